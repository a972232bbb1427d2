// The player market: the level gate, selections, the pending state that
// 23/65 clears, the editors' arrows, the entry list of 23/63, and every
// request as the bytes leaving the composer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "items/market_forms.h"
#include "net/field_codec.h"
#include "platform/browser.h"
#include "platform/settings.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

using fixtures::BodyWriter;
using nettest::B;

// Drives both market windows by calling their button methods directly, feeds replies in through
// Receive, and reads the outgoing requests from net_.
class MarketTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    // 20 is the lowest value that passes the gate; the first test sets 19 to fall just short of
    // it.
    player_.SetAttribute(35, 20);
    menu_ = new TWk_SaleMenu();
    list_ = new TWk_SaleNetMenu();
    UIHandler->AddWindow(menu_);
    UIHandler->AddWindow(list_);
    SaleMenu = menu_;
    SaleNetMenu = list_;
    ItemWindowLinks().SetEventDone = [this] { ++eventsDone_; };
  }
  void TearDown() override {
    SaleMenu = nullptr;
    SaleNetMenu = nullptr;
    ItemWindowTest::TearDown();
  }
  void Receive(const std::string& body) {
    // The first byte selects the major number, and the rest, starting with the minor, is passed as
    // a view into body. An empty body would make substr throw.
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Every request button of the account window, each with a reason to send.
  void PressAllRequestButtons() {
    // Six requests are tried in all: gold in and out, items in and out, and two list requests. The
    // item requests also need icons that the caller has selected beforehand, since without a
    // selection they send nothing in any case.
    menu_->GoldEditor->SetText("5");
    menu_->GoldIn();
    menu_->MarketEditor->SetText("5");
    menu_->GoldOut();
    menu_->ItemsIn();
    menu_->ItemsOut();
    menu_->ListRequest(44);
    menu_->ListRequest(42);
  }
  void Select(TWk_SaleIcon& icon) {
    // Two pixels inside the corner is enough to hit the icon. Pressing a selected icon again
    // unselects it, so a repeated call undoes the first.
    icon.LeftButtonDown(ssLeft, icon.AbsolutePos().X + 2, icon.AbsolutePos().Y + 2);
  }

  TWk_SaleMenu* menu_ = nullptr;
  TWk_SaleNetMenu* list_ = nullptr;
  int eventsDone_ = 0;
  std::vector<std::pair<std::string, int32_t>> shown_;
  // Declared after shown_, so it is destroyed first and its callback cannot write to a vector that
  // is already gone.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterMarketMessages}};
};

TEST_F(MarketTest, BelowLevelTwentyEveryRequestIsRefusedButTheArrowsWork) {
  player_.SetAttribute(35, 19);
  Put(1, kBagPotion, 2);
  // SaleItems and ListIcons share their index, so filling entry 1 gives ListIcons[1] something to
  // select.
  player_.SaleItems[1].ItemId = kBagHerb;
  player_.SaleItems[1].Count = 1;
  Select(*menu_->BagIcons[1]);
  Select(*menu_->ListIcons[1]);
  PressAllRequestButtons();
  EXPECT_TRUE(net_.Sent().empty());
  // Exactly one notice per request also shows that selecting the two icons below the level raised
  // none.
  EXPECT_EQ(shown_.size(), 6u);
  for (const auto& s : shown_)
    EXPECT_EQ(s, (std::pair<std::string, int32_t>{"Can't use until LV20", 2000}));
  menu_->GoldEditor->SetText("7");
  menu_->Arrow(false, true);
  EXPECT_EQ(menu_->GoldEditor->Text, "8");
}

TEST_F(MarketTest, GoldAndSelectedItemsGoOutInOrderAndEmptyAmountsSendNothing) {
  // Empty text is rewritten as "0" and then treated like a typed zero: neither sends a request.
  menu_->GoldEditor->SetText("");
  menu_->GoldIn();
  EXPECT_EQ(menu_->GoldEditor->Text, "0");
  menu_->GoldEditor->SetText("0");
  menu_->GoldIn();
  EXPECT_TRUE(net_.Sent().empty());

  menu_->GoldEditor->SetText("1234567");
  menu_->GoldIn();
  // 70,000 does not fit in 16 bits, so the expected bytes also prove that the amount travels at
  // full width.
  menu_->MarketEditor->SetText("70000");
  menu_->GoldOut();
  EXPECT_EQ(menu_->GoldEditor->Text, "0");
  // The slots are pressed as 3, 1, 7 but leave as 1, 3, 7: the request lists them by slot number,
  // not in the order of selection.
  for (int slot : {3, 1, 7})
    Put(slot, kBagPotion, 1);
  Put(9, kBagHerb, 1);
  for (int slot : {3, 1, 7, 9})
    Select(*menu_->BagIcons[size_t(slot)]);
  Select(*menu_->BagIcons[9]);   // a second press unselects
  Select(*menu_->BagIcons[20]);  // an empty slot is not selected
  menu_->ItemsIn();
  menu_->ItemsOut();  // nothing selected in the list: nothing sent
  // Three requests leave with no 23/65 between them, so moving gold or bringing items in does not
  // block the next request. Slot 9, pressed twice, is missing from the last one.
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{
                             BodyWriter(26, 3).u32(1'234'567).take(),
                             BodyWriter(26, 4).u32(70'000).take(),
                             B({23, 40, 1, 3, 7}),
                         }));
}

TEST_F(MarketTest, ItemsTheMarketRefusesAreNotSelected) {
  Put(2, kBagBox, 1);  // restriction bit 4 is not one of 1, 2, 32
  Put(4, kBagPotion, 1);
  Select(*menu_->BagIcons[2]);
  EXPECT_TRUE(menu_->BagIcons[2]->Selected);
  // A bag whose item the market refuses: restriction bit 2.
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  // The same potion can be selected with the fixture's own table. Only the flags in this second
  // table differ for the check, which therefore has to read ItemTable at the time of the press.
  AddItem(w, kBagPotion, "Potion").U16(tables::item_field::RestrictFlags, 2);
  const std::unique_ptr<TFItem> refusing = LoadItems(w, notices_);
  ItemTable = refusing.get();
  Select(*menu_->BagIcons[4]);
  EXPECT_FALSE(menu_->BagIcons[4]->Selected);
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{"Can't be sold", 2000}}));
  // refusing is destroyed when the test body ends, so the global must go back to the fixture's
  // table before teardown runs.
  ItemTable = items_.get();
}

TEST_F(MarketTest, APendingRequestBlocksEveryRequestButtonUntil23_65) {
  Put(1, kBagPotion, 1);
  player_.SaleItems[2].ItemId = kBagHerb;
  player_.SaleItems[2].Count = 1;
  menu_->ListRequest(42);
  // The value tells which request is waiting: 42 sets 2, 44 sets 1, and Collect on the list window
  // sets 3.
  EXPECT_EQ(player_.MarketPending, 2);
  ASSERT_EQ(net_.Sent(), std::vector<std::string>{B({23, 42})});
  net_.ClearSent();
  // Selecting is still possible while a request is pending; the selection in the list is used
  // further down.
  Select(*menu_->BagIcons[1]);
  Select(*menu_->ListIcons[2]);
  PressAllRequestButtons();
  list_->Collect();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_TRUE(shown_.empty()) << "a pending request refuses without a text";

  Receive(B({23, 65}));
  EXPECT_EQ(player_.MarketPending, 0);
  // The entry selected during the wait is still selected, so slot 2 goes out at once after the
  // release. This request does not block the list request that follows it.
  menu_->ItemsOut();
  menu_->ListRequest(44);
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({23, 41, 2}), B({23, 44})}));
  EXPECT_EQ(player_.MarketPending, 1);
}

TEST_F(MarketTest, TheEditorsArrowsStopAtTheirBounds) {
  // The first argument of the menu's Arrow picks the market editor (true) or the gold editor
  // (false), and the second raises or lowers. The list window's Arrow has only the direction. Gold
  // stops at 9,999,999 and the list amount at 9,999,998. On the way down the list amount stays at
  // 1, yet a 0 already there is not lifted to 1. Lowering an empty editor leaves the market amount
  // empty but turns the gold amount into "0".
  const struct {
    std::function<TFq_Editor&()> editor;
    std::function<void()> arrow;
    std::string before, after;
  } cases[] = {
      {[this]() -> TFq_Editor& { return *menu_->GoldEditor; },
       [this] { menu_->Arrow(false, true); }, "9999999", "9999999"},
      {[this]() -> TFq_Editor& { return *menu_->MarketEditor; },
       [this] { menu_->Arrow(true, true); }, "1999999999", "2000000000"},
      {[this]() -> TFq_Editor& { return *menu_->MarketEditor; },
       [this] { menu_->Arrow(true, false); }, "", ""},
      {[this]() -> TFq_Editor& { return *menu_->GoldEditor; },
       [this] { menu_->Arrow(false, false); }, "", "0"},
      {[this]() -> TFq_Editor& { return *list_->AmountEditor; }, [this] { list_->Arrow(false); },
       "1", "1"},
      {[this]() -> TFq_Editor& { return *list_->AmountEditor; }, [this] { list_->Arrow(false); },
       "0", "0"},
      {[this]() -> TFq_Editor& { return *list_->AmountEditor; }, [this] { list_->Arrow(true); },
       "9999997", "9999998"},
      {[this]() -> TFq_Editor& { return *list_->AmountEditor; }, [this] { list_->Arrow(true); },
       "9999998", "9999998"},
  };
  for (const auto& c : cases) {
    c.editor().Text = c.before;
    // The text is written directly here, so its length has to be set along with it to keep the two
    // in step.
    c.editor().TextLength = int32_t(c.before.size());
    c.arrow();
    EXPECT_EQ(c.editor().Text, c.after) << c.before;
  }
}

TEST_F(MarketTest, TheListFillsFromItsEntriesAndCollectsTheTickedOnes) {
  BodyWriter w(23, 63);
  w.i32(4'321);
  // An entry is its number, the item id, the count, two further bytes, the forge level and the
  // state. Here that gives entry 1, three potions, forge level 2 and state 0.
  w.u8(1).u16(kBagPotion).u8(3).u8(10).u8(0).u8(2).u8(0);  // sold: tickable
  w.u8(4).u16(kBagHerb).u8(1).u8(0).u8(0).u8(0).u8(2);     // for sale
  w.u8(5).u16(kBagRing).u8(1).u8(0).u8(0).u8(0).u8(3);     // competing
  Receive(w.take());
  EXPECT_TRUE(list_->Visible);
  EXPECT_EQ(list_->ListGold, 4'321);
  EXPECT_EQ(list_->EntryIcons[1]->ItemId, kBagPotion);
  EXPECT_EQ(list_->EntryIcons[1]->Count, 3);
  EXPECT_EQ(list_->EntryIcons[1]->ForgeLevel, 2);
  // Index 0 is unused, so entry numbers serve directly as indexes. The last byte of entries 4 and
  // 5 arrives here as 2 and 3.
  EXPECT_EQ(list_->States, (std::array<uint8_t, 11>{0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0}));
  list_->Tick(4);  // for sale: ignored
  list_->Tick(5);  // competing: ticked
  list_->Tick(1);
  list_->Tick(2);  // no item
  // Ticking turns state 0 or 3 into 1. State 2 is left alone, and so is entry 2, which holds no
  // item although its state is 0 as well.
  EXPECT_EQ(list_->States, (std::array<uint8_t, 11>{0, 1, 0, 0, 2, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(list_->TickBoxes[1]->PictureName, "icon_Check");

  list_->AmountEditor->SetText("300");
  list_->Collect();
  // The amount comes first, then the ticked entries in ascending order, although 5 was ticked
  // before 1.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{BodyWriter(23, 43).u32(300).u8(1).u8(5).take()});
  EXPECT_EQ(list_->States[1], 0);
  EXPECT_EQ(player_.MarketPending, 3);
  EXPECT_EQ(list_->AmountEditor->Text, "0");
}

TEST_F(MarketTest, AnEmptyListIsShownAndABadEntryNumberEndsTheReading) {
  Receive(BodyWriter(23, 63).u8(1).u16(kBagPotion).u8(1).u32(0).take());
  list_->Hide();
  // Four bytes of gold with no entry after them form a complete list, so the window still opens.
  Receive(BodyWriter(23, 63).i32(0).take());
  EXPECT_TRUE(list_->Visible);
  EXPECT_EQ(list_->EntryIcons[1]->ItemId, 0);

  list_->Hide();
  BodyWriter w(23, 63);
  w.i32(1);
  w.u8(2).u16(kBagPotion).u8(1).u8(0).u8(0).u8(0).u8(0);
  // Entries run from 1 to 10, so 11 is the first number past the end and reading stops with an
  // exception. Entry 2 was stored as soon as it was read and is not rolled back, but the window is
  // not shown, because that step is never reached.
  w.u8(11).u16(kBagHerb).u8(1).u8(0).u8(0).u8(0).u8(0);
  EXPECT_THROW(Receive(w.take()), net::RangeError);
  EXPECT_EQ(list_->EntryIcons[2]->ItemId, kBagPotion) << "what was read stays";
  EXPECT_FALSE(list_->Visible);
}

TEST_F(MarketTest, TheWebPageComesFromTheSettingAndClosingEndsTheEvent) {
  std::vector<std::vector<std::string>> started;
  // The replacement records the command line instead of starting a program. It holds a reference
  // to the local started, so it must be removed before the test returns.
  ProgramStarter() = [&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  };
  menu_->OpenWebPage();
  EXPECT_TRUE(started.empty()) << "no page is set by default";
  platform::ClientSettings().Set("market.url", "https://market.example/");
  menu_->OpenWebPage();
  EXPECT_EQ(started,
            (std::vector<std::vector<std::string>>{{"xdg-open", "https://market.example/"}}));
  // The setting and the starter live outside the fixture, so both are reset here to keep them from
  // reaching later tests.
  platform::ClientSettings().Set("market.url", "");
  ProgramStarter() = SpawnProgram;

  Receive(B({23, 67, 1}));
  Receive(B({23, 67, 0}));
  // Two replies but a single notice: just one of the codes 1 and 0 raises the text.
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{"Can't load website", 2000}}));

  Receive(B({23, 64}));
  EXPECT_TRUE(menu_->Visible);
  list_->Show();
  menu_->CloseMarket();
  EXPECT_FALSE(menu_->Visible);
  EXPECT_FALSE(list_->Visible);
  // Closing hides both windows but reports the end of the event once, not once per window.
  EXPECT_EQ(eventsDone_, 1);
}

}  // namespace
}  // namespace itemtest
