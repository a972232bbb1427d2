// The farm restock, sally and blueprint book windows, and the developers'
// building test window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/building_layout.h"
#include "features/city/windows/build_test_forms.h"
#include "features/city/windows/mill_form.h"
#include "features/city/windows/sce_book_form.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/simulate_form.h"
#include "fixtures/table_writers.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/dispatcher.h"
#include "tests/city/city_fixture.h"
#include "world/actor_set.h"

namespace {

using citytest::CityRecord;
using nettest::B;

// The slot goes out as the last byte of 92/43, so the expected messages use it too.
constexpr uint8_t kMillSlot = 4;

// The windows are reached through global pointers, so the fixture owns them and sets the pointers
// for the length of one test.
class CityFarmWindows : public ::testing::Test, public citytest::CityFixture {
 protected:
  CityFarmWindows() {
    // A farm costs 7 gold and 3 ore a unit.
    namespace f = tables::building_field;
    fixtures::TableFileWriter w(tables::kBuildingLayout);
    // Factor and exponent are stored as the raw 8 bytes of a double. With both at 1.0 the cost of
    // several units is the plain product, 3 farms at 7 gold making 21.
    fixtures::Bytes one(8);
    const double v = 1.0;
    std::memcpy(one.data(), &v, 8);
    // Both kinds need a row: 140 carries the costs that the restock charges, 147 is the mill
    // itself and costs nothing here.
    for (const uint16_t kind : {140, 147})
      w.Add()
          .U16(f::Id, kind)
          .U16(f::Resource1, kind)
          .U16(f::Resource2, kind)
          .U16(f::Resource3, kind)
          .U8(f::MaxLevel, 5)
          .U16(f::CostGold, kind == 140 ? 7 : 0)
          .U16(f::CostOre, kind == 140 ? 3 : 0)
          .Raw(f::CostFactor, one)
          .Raw(f::CostExponent, one)
          .U8(f::MaxPerCity, 5);
    tables::ListNoticeSink notices;
    buildings_.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
    MillForm = &mill_;
    SimulateForm = &sally_;
    city_.Gold = city_.Ore = city_.Food = city_.People = 1000;
  }
  // The members are destroyed after this body, so the pointers are cleared while the windows still
  // exist.
  ~CityFarmWindows() override {
    SimulateForm = nullptr;
    MillForm = nullptr;
  }
  // The own city with a mill whose farm holds `stock`.
  void Mill(float stock) {
    // Resources are set after the layout is received, and what was sent or shown until then is
    // dropped, so a test sees only the results of its own steps.
    TStructRec mill = CityRecord(147, 30, 40);
    mill.Stock = stock;
    Recv(citytest::Layout(citytest::kOwnId, {{kMillSlot, mill}}));
    const float gold = 1000;
    city_.Gold = city_.Ore = city_.Food = city_.People = gold;
    session_.ClearSent();
    Shown.clear();
  }
  // Joins each text with its display time, so one comparison checks both: "Max soldiers is 6/1200"
  // is a text shown for 1200 ms.
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const TShown& s : Shown)
      t.push_back(s.Text + "/" + std::to_string(s.Ms));
    return t;
  }
  // Clears the shown texts after setting the editor, so that later checks see only the step that
  // follows. Sent messages are kept; a test clears those itself.
  void Type(TFq_Editor& e, const std::string& text) {
    e.SetText(text);
    Shown.clear();
  }

  TMillForm mill_;
  TSimulateForm sally_;
};

const std::string kAtMax = "Farm restock at max50pcs /1200";

TEST_F(CityFarmWindows, TheMillButtonOpensTheRestockForTheSelectedBuilding) {
  Mill(40);
  selected_.SelectedObject = uint16_t(city_.ObjectOfSlot(kMillSlot));
  // A leftover amount, so that the 0 below proves that opening the window resets it.
  mill_.AmountEditor->SetText("7");
  selected_.ActionClick(11);
  EXPECT_TRUE(mill_.Visible);
  EXPECT_EQ(mill_.FarmSlot, kMillSlot);
  EXPECT_EQ(mill_.AmountEditor->Text, "0");
}

TEST_F(CityFarmWindows, RestockingFillsTheFarmUpToFifty) {
  Mill(40);
  mill_.FarmSlot = kMillSlot;
  mill_.ShowForFarm();
  mill_.MaxClick();
  // 50 less the 40 in stock leaves room for 10.
  EXPECT_EQ(mill_.AmountEditor->Text, "10");
  mill_.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({92, 43, 10, kMillSlot})});
  EXPECT_FALSE(mill_.Visible);

  // No new stock has been received, so the farm still counts 40 and the room is again 10. An
  // amount of 11 would make 51 and is refused.
  mill_.ShowForFarm();
  session_.ClearSent();
  Type(*mill_.AmountEditor, "11");
  mill_.OkClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{kAtMax});
  EXPECT_TRUE(mill_.Visible);

  // The arrows: 9 goes to 10, and 10 is refused.
  Type(*mill_.AmountEditor, "9");
  mill_.Increase();
  EXPECT_EQ(mill_.AmountEditor->Text, "10");
  EXPECT_TRUE(Texts().empty());
  mill_.Increase();
  EXPECT_EQ(mill_.AmountEditor->Text, "10");
  EXPECT_EQ(Texts(), std::vector<std::string>{kAtMax});
  mill_.Decrease();
  EXPECT_EQ(mill_.AmountEditor->Text, "9");
  Type(*mill_.AmountEditor, "1");
  mill_.Decrease();
  EXPECT_EQ(mill_.AmountEditor->Text, "1") << "never below 1";
}

TEST_F(CityFarmWindows, AFarmAboveFiftyIsOfferedNothingAndNothingNegativeIsSent) {
  Mill(53);
  mill_.FarmSlot = kMillSlot;
  mill_.ShowForFarm();
  mill_.MaxClick();
  // 50 less 53 would be -3; the offer stops at 0. OK then still answers with the limit's text, as
  // the stock is already past it.
  EXPECT_EQ(mill_.AmountEditor->Text, "0");
  mill_.OkClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{kAtMax});
}

TEST_F(CityFarmWindows, TheCostsAreThoseOfAsManyFarmsAndAreChecked) {
  Mill(10);
  mill_.FarmSlot = kMillSlot;
  mill_.ShowForFarm();
  Type(*mill_.AmountEditor, "3");
  // The costs are worked out while painting, so they are read only after Paint: 3 times 7 gold and
  // 3 times 3 ore.
  mill_.Paint();
  EXPECT_EQ(mill_.GoldCost, 21);
  EXPECT_EQ(mill_.OreCost, 9);
  EXPECT_EQ(mill_.FarmStockShown, 10);
  // An empty amount counts 0 and is shown as 0.
  Type(*mill_.AmountEditor, "");
  mill_.Paint();
  EXPECT_EQ(mill_.AmountEditor->Text, "0");
  EXPECT_EQ(mill_.GoldCost, 0);

  // Too little gold for three: the arrows stay and OK sends nothing.
  city_.Gold = 20;
  // Three farms need 21 gold, one more than the city has.
  Type(*mill_.AmountEditor, "3");
  mill_.Increase();
  EXPECT_EQ(mill_.AmountEditor->Text, "3");
  mill_.OkClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(mill_.Visible);

  // While the city fights: both refusals, nothing sent.
  city_.Gold = 1000;
  // Gold is back at 1000, so the fight is the only reason left to refuse.
  city_.Fighting = true;
  Shown.clear();
  mill_.OkClick();
  EXPECT_TRUE(Sent().empty());
  // The extra parentheses keep the macro from splitting its arguments at the comma between the two
  // texts.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Can't do while in battle/2000",
                                               "Can't use in battle/1200"}));
}

TEST_F(CityFarmWindows, TheSallyCountStaysInOneToSix) {
  Mill(0);
  sally_.Show();
  EXPECT_EQ(sally_.CountEditor->Text, "1");
  sally_.Decrease();
  EXPECT_EQ(sally_.CountEditor->Text, "1");
  // Five steps from 1 reach 6 without a message; only the sixth is refused with one.
  for (int i = 0; i < 5; ++i)
    sally_.Increase();
  EXPECT_EQ(sally_.CountEditor->Text, "6");
  EXPECT_TRUE(Texts().empty());
  sally_.Increase();
  EXPECT_EQ(sally_.CountEditor->Text, "6");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Max soldiers is 6/1200"});

  // Typed counts are put right at the next paint.
  struct Case {
    const char* Typed;
    const char* Shown;
    std::vector<std::string> Texts;
  };
  // Too high a count is lowered silently and an empty one becomes 1 silently, while a typed 0 also
  // shows the minimum text. The case with 4 must stay last, because the sally below sends the
  // count it leaves in the editor.
  for (const Case& c : {Case{"9", "6", {}}, Case{"0", "1", {"Min soldiers 1 /1200"}},
                        Case{"", "1", {}}, Case{"4", "4", {}}}) {
    Type(*sally_.CountEditor, c.Typed);
    sally_.Paint();
    EXPECT_EQ(sally_.CountEditor->Text, c.Shown) << c.Typed;
    EXPECT_EQ(Texts(), c.Texts) << c.Typed;
  }

  // Sally sends the count and the window stays.
  sally_.SallyClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({92, 38, 4})});
  EXPECT_TRUE(sally_.Visible);
  // No paint runs between typing and clicking, so the 7 is still there and the click itself has to
  // refuse it.
  Type(*sally_.CountEditor, "7");
  session_.ClearSent();
  sally_.SallyClick();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CityFarmWindows, TheBlueprintBookOpensOnTheServersWord) {
  TSceBookForm book;
  // Set before the dispatch, since the handler has only this pointer to find the window.
  SceBookForm = &book;
  net::Dispatcher handlers;
  RegisterSceBookMessages(handlers);
  EXPECT_FALSE(book.Visible);
  handlers.DispatchMessage(23, B({237}));
  EXPECT_TRUE(book.Visible);
  ASSERT_TRUE(book.CloseButton->OnLeftUp);
  book.CloseButton->OnLeftUp();
  EXPECT_FALSE(book.Visible);
  SceBookForm = nullptr;
}

TEST_F(CityFarmWindows, TheBuildingTestWindowHidesAndShowsTheCitysActors) {
  THumManage actors;
  HumManage = &actors;
  TBuildTestForm test;
  // The caption names the present state, not what a click will do: it reads "Show" while the
  // actors are shown and "Hide" once they are hidden.
  EXPECT_EQ(test.ActorsButton->Caption, "Show");
  test.ActorsButton->OnLeftUp();
  EXPECT_EQ(actors.ShowCityActors, 0);
  EXPECT_EQ(test.ActorsButton->Caption, "Hide");
  test.ActorsButton->OnLeftUp();
  EXPECT_EQ(actors.ShowCityActors, 1);
  EXPECT_EQ(test.ActorsButton->Caption, "Show");
  HumManage = nullptr;
  // This window only has to be built without showing itself.
  TMakeStructForm empty;
  EXPECT_FALSE(empty.Visible);
}

}  // namespace
