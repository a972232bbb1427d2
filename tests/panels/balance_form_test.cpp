// The HP/SP balance window: the refusal ladders of both directions with
// their words and the bodies that go out, the frame's clamp of the amounts
// to the stores and the halved gains, the step buttons, the stores reply
// (full and cut short), and the openers' marks.
#include "panels/balance_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "gui/lists/editor.h"
#include "gui/widgets/scroll_bar.h"
#include "items/thing_manage.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace balance_form_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

// Low byte first: 300 gives 2C 01 00 00. The casts are needed because a braced list of int does
// not accept a uint32_t without one.
std::string Le32(uint32_t v) {
  return B({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

// The request's layout: major 23, minor 169, the direction, the amount as four bytes, and a last
// byte that is 1 when the window was opened by the item.
std::string Transfusion(uint8_t direction, uint32_t amount, uint8_t byItem) {
  return B({23, 169, direction}) + Le32(amount) + B({byItem});
}

class BalanceTest : public ::testing::Test {
 protected:
  BalanceTest() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHpBottleItem, "HP Bottle");
    AddItem(w, kSpBottleItem, "SP Bottle");
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    // The globals are set before the form is built, and the destructor drops the form before it
    // clears them, so the form never lives without them.
    ItemTable = items_.get();
    LocalPlayer = &player_;
    ThingManage = &things_;
    form_ = std::make_unique<TBalanceForm>();
    BalanceForm = form_.get();
    PutBottles();
  }
  ~BalanceTest() override {
    form_.reset();
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  void PutBottles(bool hp = true, bool sp = true) {
    // Emptying the whole inventory first keeps a bottle from an earlier case out of one that needs
    // it missing.
    player_.Inventory = {};
    if (hp) player_.Inventory[4] = Thing(kHpBottleItem);
    if (sp) player_.Inventory[9] = Thing(kSpBottleItem);
  }
  static TThing Thing(uint16_t id) {
    TThing t;
    t.ItemId = id;
    t.Count = 1;
    return t;
  }
  // Hands over the messages and empties the list, so each check sees just what was said since the
  // last one.
  Told Said() { return std::exchange(told_, {}); }

  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TThingManage things_;
  std::unique_ptr<TBalanceForm> form_;
  nettest::NetSession net_{RegisterBalanceMessages};
  Told told_;
  // A message is recorded as its text, a slash and its time, so "Can't use in battle/1200" checks
  // both at once. told_ is declared above this member and so outlives the callback that writes to
  // it.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(BalanceTest, BothDirectionsRefuseInTheirOrderAndSendTheAmountTaken) {
  struct Case {
    const char* Name;
    uint8_t Direction;  // 1 SP to HP, 2 HP to SP
    int32_t Hp, Sp, Amount;
    bool Battle, HpBottle, SpBottle;
    const char* Told;  // "" when sent
  };
  // The first case fails other checks too, which shows that battle is tested first. The stores end
  // at 50,000,000: from 49,999,999 an amount of 4 would add 2 and is refused, while 2 adds 1 and
  // just fits. The smallest amount is 2 because half of 1 rounds down to nothing. An odd 5 is sent
  // as 5, not rounded to 4.
  const Case cases[] = {
      {"in battle before all", 1, 0, 0, 0, true, false, false, "Can't use in battle/1200"},
      {"one is too few", 1, 100, 100, 1, false, true, true, "Enter at least 2/1200"},
      {"two moves one", 1, 100, 100, 2, false, true, true, ""},
      {"no HP bottle", 1, 100, 100, 5, false, false, true,
       "To transfuse HP and SP Empty Bottles needed/1500"},
      {"no SP bottle", 2, 100, 100, 5, false, true, false,
       "To transfuse HP and SP Empty Bottles needed/1500"},
      {"SP store short", 1, 0, 4, 5, false, true, true, "No transfusion tool/1200"},
      {"HP store short", 2, 4, 0, 5, false, true, true, "Lack of amount in Red/1200"},
      {"HP store would pass its top", 1, 49'999'999, 10, 4, false, true, true,
       "Empty bottle at max/1200"},
      {"HP store reaches its top", 1, 49'999'999, 10, 2, false, true, true, ""},
      {"SP store would pass its top", 2, 10, 49'999'999, 4, false, true, true,
       "Empty bottle at max/1200"},
      {"an odd amount goes whole", 2, 5, 0, 5, false, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    player_.HpBottleStore = c.Hp;
    player_.SpBottleStore = c.Sp;
    player_.BattleRole = c.Battle ? 1 : 0;
    PutBottles(c.HpBottle, c.SpBottle);
    // No Refresh() runs between typing the amount and converting, so the amount is not clamped
    // first and the cases of a short store can be reached.
    form_->Show();
    (c.Direction == 1 ? form_->SpAmountEditor : form_->HpAmountEditor)
        ->SetText(std::to_string(c.Amount));
    net_.ClearSent();
    c.Direction == 1 ? form_->ConvertToHp() : form_->ConvertToSp();
    // An empty Told has a zero as its first character, which stands for no message and one body
    // sent; otherwise one message is expected and no body.
    EXPECT_EQ(Said(), c.Told[0] ? Told{c.Told} : Told{});
    EXPECT_EQ(net_.Sent(),
              c.Told[0] ? Bodies{} : Bodies{Transfusion(c.Direction, uint32_t(c.Amount), 0)});
    EXPECT_TRUE(form_->Visible) << "the window stays open";
  }
}

TEST_F(BalanceTest, OnlyTheItemOpeningMarksTheRequest) {
  player_.HpBottleStore = 300;
  form_->OpenWithItem();
  form_->HpAmountEditor->SetText("10");
  form_->ConvertToSp();
  EXPECT_EQ(net_.Sent(), Bodies{Transfusion(2, 10, 1)});
  // Hiding drops the item mark, so a later opening does not inherit it.
  form_->Hide();
  EXPECT_FALSE(form_->OpenedByItem);

  net_.ClearSent();
  form_->OpenFromFurniture();
  form_->HpAmountEditor->SetText("10");
  form_->ConvertToSp();
  EXPECT_EQ(net_.Sent(), Bodies{Transfusion(2, 10, 0)});

  // The furniture asks for both bottles before the window opens.
  form_->Hide();
  PutBottles(true, false);
  form_->OpenFromFurniture();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(Said(), Told{"To transfuse HP and SP Empty Bottles needed/1500"});
}

TEST_F(BalanceTest, TheFrameClampsAmountsToTheStoresAndShowsHalfInTheOtherColumn) {
  player_.SpBottleStore = 300;
  player_.HpBottleStore = 41;
  form_->Show();
  form_->SpAmountEditor->SetText("900");
  form_->HpAmountEditor->SetText("");
  // Refresh cuts 900 down to the 300 in store and turns an empty field into 0. The slider's Total
  // is one more than the store because its positions run from 0 to 300.
  form_->Refresh();
  EXPECT_EQ(form_->SpAmountEditor->Text, "300");
  EXPECT_EQ(form_->HpAmountEditor->Text, "0");
  EXPECT_EQ(form_->SpStoreEditor->Text, "300");
  EXPECT_EQ(form_->HpStoreEditor->Text, "41");
  EXPECT_EQ(form_->HpGainEditor->Text, "150");
  EXPECT_EQ(form_->SpSlider->Total, 301);
  EXPECT_EQ(form_->SpSlider->Position, 300);

  form_->SpAmountEditor->SetText("5");
  form_->Refresh();
  // Half of 5 is rounded down.
  EXPECT_EQ(form_->HpGainEditor->Text, "2");

  // The steps move the slider and write its place; the frame clamps again.
  form_->HpAmountEditor->SetText("40");
  // Brings the slider to the typed 40, since the steps start from the slider and not from the
  // text.
  form_->Refresh();
  form_->StepHp(true);
  form_->StepHp(true);
  // The steps alone may pass the store of 41; the next Refresh brings the amount back to 41, and
  // half of that shows as 20.
  EXPECT_EQ(form_->HpAmountEditor->Text, "42");
  form_->Refresh();
  EXPECT_EQ(form_->HpAmountEditor->Text, "41");
  EXPECT_EQ(form_->SpGainEditor->Text, "20");
  form_->StepHp(false);
  EXPECT_EQ(form_->HpAmountEditor->Text, "40");
  // Hiding clears the amount, so the window does not reopen with an old one.
  form_->Hide();
  EXPECT_EQ(form_->HpAmountEditor->Text, "0");
}

TEST_F(BalanceTest, TheStoresReplyWritesWhatTheAutomaticUseReads) {
  // The reply holds the HP store and then the SP store, four bytes each.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({23, 174}) + Le32(1'234'567) + Le32(89)));
  EXPECT_EQ(player_.HpBottleStore, 1'234'567);
  EXPECT_EQ(player_.SpBottleStore, 89);
  // A value cut off reads as 0.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({23, 174}) + Le32(77) + B({1, 2})));
  EXPECT_EQ(player_.HpBottleStore, 77);
  // Two of the four bytes came, and they count as 0 rather than 0x0201.
  EXPECT_EQ(player_.SpBottleStore, 0);
  // A reply without any values is still handled, and it sets the store to 0 instead of leaving the
  // earlier 77.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({23, 174})));
  EXPECT_EQ(player_.HpBottleStore, 0);
}

}  // namespace
}  // namespace balance_form_test
