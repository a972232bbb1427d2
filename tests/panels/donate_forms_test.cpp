// The guild donation window and the weapon bank: the refusals before the
// window shows, which bag slots each window offers, the preview of the
// selected weapons (the worked example of three 53005), the gold editor's
// checks (with the Delphi number rule and the 64-bit limit), the bodies of
// 39/15, 39/52 (amounts the field cannot carry are left out) and 39/53, and
// the guild stocks 39/21 and 39/27 with the donation's answer 39/22.
#include "panels/donate_forms.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/events/event_manage.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_prompts.h"
#include "features/guild/guild_records.h"
#include "gui/lists/editor.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace donate_forms_test {
namespace {

namespace f = tables::item_field;
using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kSword = 53005;     // row 5: 200 gold, 500 wood, 100 clot
constexpr uint16_t kSpear = 53011;     // row 11
constexpr uint16_t kHerb = 2001;       // class 3: offered, worth nothing
constexpr uint16_t kQuest = 2002;      // kind 21: never offered
constexpr uint16_t kUnclassed = 2003;  // class 9: not offered

// Low byte first: 500 is 0x1F4 and gives F4 01 00 00. The last shift needs no mask, since only
// eight bits are left.
std::string Le32(uint32_t v) {
  return B({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

class DonateTest : public ::testing::Test {
 protected:
  // Builds a small item table in memory and sets the global pointers before the two windows are
  // created. Both windows look at the same bag, so a test can compare what they offer.
  DonateTest() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword Crate").U8(f::Kind, 53);
    AddItem(w, kSpear, "Spear Crate").U8(f::Kind, 53);
    AddItem(w, kHerb, "Herb").U8(f::Kind, 3).U8(f::Byte44, 3);
    AddItem(w, kQuest, "Letter").U8(f::Kind, 21).U8(f::Byte44, 3);
    AddItem(w, kUnclassed, "Rock").U8(f::Kind, 3).U8(f::Byte44, 9);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    OrganManage = &guild_;
    player_.Gold = 1'000;
    donate_ = std::make_unique<TFq_DonateForm>();
    DonateForm = donate_.get();
    bank_ = std::make_unique<TFq_ArmyWeaponBank>();
    ArmyWeaponBank = bank_.get();
    // The bag used by all tests: weapons in slots 1 and 30, and in slots 2 to 4 one item that is
    // offered without worth and two that are not offered. Slot 30 lies above the 25 icons the bank
    // can deposit.
    Put(1, kSword, 3);
    Put(2, kHerb, 4);
    Put(3, kQuest, 1);
    Put(4, kUnclassed, 1);
    Put(30, kSpear, 2);
  }
  ~DonateTest() override {
    // The windows are destroyed first, while the table, player and guild pointers are still set.
    bank_.reset();
    donate_.reset();
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }
  void Put(uint8_t slot, uint16_t id, uint8_t count) {
    player_.Inventory[slot].ItemId = id;
    player_.Inventory[slot].Count = count;
  }
  // Hands over the notices and empties the list, so a check sees just what was said since the
  // previous call.
  Told Said() { return std::exchange(told_, {}); }
  // Icon numbers equal bag slots and start at 1; element 0 of the 51 is not looked at. An ItemId
  // of 0 means the slot is not offered.
  std::vector<int> Offered(const std::array<TFq_DonateItem*, 51>& icons) {
    std::vector<int> slots;
    for (int i = 1; i <= 50; ++i)
      if (icons[size_t(i)]->ItemId != 0) slots.push_back(i);
    return slots;
  }

  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TWk_OrganManage guild_;
  std::unique_ptr<TFq_DonateForm> donate_;
  std::unique_ptr<TFq_ArmyWeaponBank> bank_;
  // The record and prompt handlers are registered as well, because the stock messages and the
  // donation's answer are tested in this fixture too.
  nettest::NetSession net_{RegisterDonateMessages, [](net::Dispatcher& h, net::Composer& b) {
                             RegisterGuildRecordMessages(h);
                             RegisterGuildPromptMessages(h, b);
                           }};
  // Declared before timed_, whose lambda writes to it, so it is built earlier and destroyed later.
  Told told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(DonateTest, TheWindowShowsOnlyOutsideBattlesStallsAndTheClosedScene) {
  TEventManage events;
  // Points at a local object and is therefore cleared at the end of the test. EXPECT failures do
  // not leave the function, so that line is still reached.
  EventManage = &events;
  const struct {
    const char* Name;
    void (*Set)(TPlayer&, TEventManage&);
    const char* Told;
  } cases[] = {
      {"an event talk", [](TPlayer&, TEventManage& e) { e.Running = 1; }, "Cant donate now/2000"},
      {"a battle", [](TPlayer& p, TEventManage&) { p.BattleRole = 2; }, "Cant donate now/2000"},
      {"scene 10701", [](TPlayer& p, TEventManage&) { p.MapNo = 10701; }, "Cant donate now/2000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // All three conditions are reset before the case sets its own, so the refusal can have no
    // other cause.
    player_.BattleRole = 0;
    player_.MapNo = 0;
    events.Running = 0;
    c.Set(player_, events);
    donate_->Show();
    EXPECT_FALSE(donate_->Visible);
    EXPECT_EQ(Said(), Told{c.Told});
  }
  events.Running = 0;
  player_.MapNo = 100;
  player_.BattleRole = 0;
  donate_->Show();
  EXPECT_TRUE(donate_->Visible);
  EventManage = nullptr;
}

TEST_F(DonateTest, EachWindowOffersItsSlotsAndTheWeaponsPreviewTheirWorth) {
  donate_->Show();
  donate_->SyncIcons();
  EXPECT_EQ(Offered(donate_->Icons), (std::vector<int>{1, 2, 30}));
  player_.Inventory[2].ItemStallMarked = true;
  // The mark alone does not change the icons; they follow the bag when SyncIcons runs.
  donate_->SyncIcons();
  EXPECT_EQ(Offered(donate_->Icons), (std::vector<int>{1, 30})) << "a slot of the stall is kept";
  player_.Inventory[2].ItemStallMarked = false;
  donate_->SyncIcons();

  donate_->IconClicked(1);
  donate_->IconClicked(2);  // no weapon: sent, but worth nothing
  donate_->IconClicked(7);  // empty: nothing
  // Three swords at 200 gold give 600. The herb in slot 2 adds nothing, and the click on empty
  // slot 7 selects nothing.
  EXPECT_EQ(donate_->PreviewItemGold, 600);
  // Three swords give 3 * 500 = 1500 at index 3 and 3 * 100 = 300 at index 4.
  EXPECT_EQ(donate_->PreviewResources, (std::array<int32_t, 5>{0, 0, 0, 1'500, 300}));
  donate_->IconClicked(30);
  // The stack counts as a whole: two spears at 1200 add 2400, for 3000 in all.
  EXPECT_EQ(donate_->PreviewItemGold, 600 + 2 * 1'200);
  EXPECT_EQ(donate_->PreviewResources[1], 2 * 2'400);
  // A second click takes the selection back, and the preview falls to the swords' 600 again.
  donate_->IconClicked(30);
  EXPECT_EQ(donate_->PreviewItemGold, 600);

  bank_->SyncIcons();
  // The herb, which the donation window offers, is missing here: of the five items in the bag, the
  // bank offers just the two weapon crates.
  EXPECT_EQ(Offered(bank_->Icons), (std::vector<int>{1, 30}));
}

TEST_F(DonateTest, GoldIsCheckedAsTypedAndTheDonationCarriesGoldAndSlots) {
  // Leaves room for 500 more: 600 would make 2,000,000,100 and is refused, while 500 makes exactly
  // 2,000,000,000 and is accepted.
  guild_.Resources[1] = 1'999'999'500;
  donate_->Show();
  donate_->SyncIcons();
  const struct {
    const char* Text;
    // The amount held after the entry. A refused number leaves the earlier one in place, so 95
    // survives 1001 and 600; text that is no number sets 0. The cases depend on their order.
    int32_t Kept;
    Told Said;
  } typed[] = {
      {"095", 95, {}},
      {"1001", 95, {"Gold exceeds/1200"}},
      {"600", 95, {"Gold above limit/1200"}},
      {"9999999999", 0, {}},  // above 32 bits: no number, never wrapped
      {"abc", 0, {}},
      {"500", 500, {}},
  };
  for (const auto& t : typed) {
    SCOPED_TRACE(t.Text);
    donate_->GoldEditor->Text = t.Text;
    // Called by hand after Text is assigned, so that the check runs on the new text.
    donate_->GoldChanged();
    EXPECT_EQ(donate_->DonateGold, t.Kept);
    EXPECT_EQ(Said(), t.Said);
  }
  EXPECT_EQ(donate_->GoldEditor->Text, "500");
  EXPECT_EQ(donate_->DonateGold / 10, 50) << "the contribution line's gain";

  donate_->IconClicked(30);
  donate_->IconClicked(2);
  donate_->ConfirmClick();
  // Gold takes four bytes, then one byte follows per selected slot. Slots go out in ascending
  // order, though 30 was clicked before 2.
  EXPECT_EQ(net_.Sent(), Bodies{B({39, 15}) + Le32(500) + B({2, 30})});
  EXPECT_FALSE(donate_->Visible);
  EXPECT_EQ(donate_->Icons[30]->Selected, 0) << "hiding clears the selections";
  EXPECT_EQ(donate_->GoldEditor->Text, "0");

  // No number still sends gold 0; more than is carried sends nothing.
  net_.ClearSent();
  donate_->Show();
  donate_->GoldEditor->Text = "";
  donate_->ConfirmClick();
  EXPECT_EQ(net_.Sent(), Bodies{B({39, 15}) + Le32(0)});
  net_.ClearSent();
  donate_->Show();
  donate_->GoldEditor->Text = "1001";
  // GoldChanged was not called for this text, so the refusal shows that confirming checks the
  // typed amount again.
  donate_->ConfirmClick();
  EXPECT_EQ(net_.Sent(), Bodies{});
  EXPECT_TRUE(donate_->Visible);
  EXPECT_EQ(Said(), Told{"Gold exceeds/1200"});
}

TEST_F(DonateTest, TheWeaponBankSendsWhatItsFieldsCarry) {
  bank_->WithdrawClick();
  std::string zeros = B({39, 52});
  for (int k = 1; k <= 7; ++k)
    zeros += B({k, 0, 0});
  EXPECT_EQ(net_.Sent(), Bodies{zeros}) << "seven zero groups";

  net_.ClearSent();
  // Element 0 is a filler, so that the index matches editors 1 to 7.
  const char* amounts[] = {"", "12", "x", "65535", "65536", "9999999999", "300", "0"};
  for (size_t k = 1; k <= 7; ++k)
    bank_->AmountEditors[k]->Text = amounts[k];
  bank_->WithdrawClick();
  // Fields 2, 4 and 5 are missing: "x" is no number, and 65536 and 9999999999 do not fit two
  // bytes. 65535 just fits as FF FF, and 300 is 1 * 256 + 44, sent as 44, 1.
  EXPECT_EQ(net_.Sent(), Bodies{B({39, 52, 1, 12, 0, 3, 0xFF, 0xFF, 6, 44, 1, 7, 0, 0})});
  for (size_t k = 1; k <= 7; ++k)
    EXPECT_EQ(bank_->AmountEditors[k]->Text, "0");

  // Only icons 1..25 are put in; nothing selected sends nothing.
  net_.ClearSent();
  bank_->SyncIcons();
  bank_->DepositClick();
  EXPECT_EQ(net_.Sent(), Bodies{});
  bank_->IconClicked(1);
  bank_->IconClicked(30);
  bank_->DepositClick();
  EXPECT_EQ(net_.Sent(), Bodies{B({39, 53, 1})});
  EXPECT_EQ(bank_->Icons[30]->Selected, 1) << "selections survive the deposit";
}

TEST_F(DonateTest, TheGuildStocksAndTheDonationsAnswer) {
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 21, 3}) + Le32(4'200)));
  EXPECT_EQ(guild_.Resources[3], 4'200);
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 27, 7}) + Le32(12)));
  // Counters from this message are stored four places further on, so index 7 lands in element 11.
  EXPECT_EQ(guild_.GuildCounters[4 + 7], 12);
  // The message still counts as read: a bad index is no malformed body, unlike the short one
  // below.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 21, 8}) + Le32(1))) << "an index past 7 is ignored";
  EXPECT_EQ(guild_.Resources, (std::array<int32_t, 8>{0, 0, 0, 4'200, 0, 0, 0, 0}));
  EXPECT_FALSE(net_.Connect.DispatchBody(B({39, 27, 1, 2})));
  // The body named index 1, so element 4 + 1 is the one that must stay untouched when the value is
  // cut short.
  EXPECT_EQ(guild_.GuildCounters[5], 0);
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 22, 0})));
  // Answer 0 reports success and 1 a failure; Said below relies on this order.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({39, 22, 1})));
  EXPECT_EQ(Said(), (Told{"Donated/1200", "Can't donate/1200"}));
}

}  // namespace
}  // namespace donate_forms_test
