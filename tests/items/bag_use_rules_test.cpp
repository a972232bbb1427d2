// The special items of the status window's bag: each refuses with its text,
// sends its own request or asks first, and the answers send the chosen
// values.
#include <string>
#include <vector>

#include "data/attribute_codes.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "items/item_grid.h"
#include "items/item_use.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "player/item_use_request.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

using nettest::B;
using Texts = std::vector<std::string>;

constexpr uint16_t kExpandBag = 34078;   // wants one free cell, sends 23/74
constexpr uint16_t kTriple = 34231;      // wants three free cells, sends 23/75
constexpr uint16_t kBackpack = 34235;    // only while the backpack can grow
constexpr uint16_t kHouseOnly = 39408;   // used in the house only
constexpr uint16_t kVoucher = 34623;     // once per auto-teach status
constexpr uint16_t kMallToken = 34422;   // for the mall's slot game
constexpr uint16_t kScroll = 34328;      // ability scroll of field 4
constexpr uint16_t kLetter = 3001;       // kind 26: 25/80
constexpr uint16_t kRenameCard = 3002;   // sub-kind 179: 23/181
constexpr uint16_t kGiftBox = 3003;      // a box with contents: asks, then 23/15
constexpr uint16_t kForgetPill = 34089;  // lowers one stat of the player
constexpr uint16_t kRewardBox = 30562;   // pick one of two rewards
constexpr uint16_t kHouse = 36003;
constexpr uint16_t kRewardA = 25106, kRewardB = 25228;
constexpr uint16_t kPartnerPill = 34137;  // moves a point between two stats of a partner
constexpr uint32_t kPartnerNpc = 14'020;
constexpr uint16_t kPurse = 34232;      // opens the purse window
constexpr uint16_t kPhotoBook = 30222;  // the photo book
constexpr uint16_t kBookCard = 3004;    // sub-kind 101: the collection book

class BagUseRulesTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kBagPotion, "Potion").U8(f::Kind, 16);
    for (const uint16_t id :
         {kExpandBag, kTriple, kBackpack, kHouseOnly, kVoucher, kScroll, kForgetPill, kRewardBox,
          kHouse, kRewardA, kRewardB, kPartnerPill, kPurse, kPhotoBook})
      AddItem(w, id, "I" + std::to_string(id));
    AddItem(w, kMallToken, "Token");
    AddItem(w, kLetter, "Letter").U8(f::Kind, 26);
    AddItem(w, kRenameCard, "Card").U8(f::SubKind, 179);
    AddItem(w, kBookCard, "Book").U8(f::SubKind, 101);
    AddItem(w, kGiftBox, "Gift").U8(f::Kind, 17).U16(f::Content, 5);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    form_->Grid->SetItemTable(ItemTable);
    MsgBox = &question_;
    InfoMsgBox = &list_;
    MsgBox3 = &list3_;
    TFConnect::SetComposer(nullptr);
    ItemUseRequest = {};
    form_->Show();
  }
  void TearDown() override {
    MsgBox = nullptr;
    InfoMsgBox = nullptr;
    MsgBox3 = nullptr;
    NpcTable = nullptr;
    ItemUseRequest = {};
    ItemWindowTest::TearDown();
  }
  // Fills all but `free` cells of the status window's grid.
  void LeaveFreeCells(uint8_t free) {
    for (uint8_t cell = 1; cell <= 50 - free; ++cell) {
      uint8_t at = cell;
      form_->Grid->AddItem(kBagPotion, 1, at);
    }
  }

  nettest::NetSession net_{[](net::Dispatcher& h, net::Composer& b) {
    RegisterItemUseRequest(b);
    RegisterItemUseMessages(h, b);
    // The timed-effect bar owns 23/158; here its argument is shown whole.
    b.on(
        23, 158,
        [](uint8_t, uint32_t arg, net::BodyList& out) {
          out.add(net::Body(23, 158).u32(arg).take());
        },
        "test");
  }};
  Texts shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus list_;
  TFq_TalkMsgFormPlus list3_;
  TFNpc npcs_;
};

// Items that send their own request with the slot at once.
TEST_F(BagUseRulesTest, SpecialItemsSendTheirOwnRequest) {
  struct Case {
    uint16_t Id;
    std::string Sent;
  };
  for (const Case& c : {Case{kExpandBag, B({23, 74, 7})}, Case{kTriple, B({23, 75, 7, 0})},
                        Case{kBackpack, B({23, 75, 7, 0})}, Case{kVoucher, B({23, 75, 7, 0})},
                        Case{kLetter, B({25, 80, 7})}, Case{kRenameCard, B({23, 181, 7})}}) {
    net_.ClearSent();
    things_.AwaitingSlot = 9;
    form_->RequestCell1 = 0;
    Put(7, c.Id, 1);
    form_->IconDblClick(7);
    EXPECT_EQ(net_.Sent(), Texts{c.Sent}) << c.Id;
  }
  EXPECT_TRUE(shown_.empty());
}

// The purse hands its slot to the purse window.
TEST_F(BagUseRulesTest, ThePurseOpensItsWindowForItsSlot) {
  uint8_t opened = 0;
  ItemUseLinks().OpenPurse = [&](uint8_t slot) { opened = slot; };
  Put(7, kPurse, 1);
  form_->IconDblClick(7);
  EXPECT_EQ(opened, 7);
  EXPECT_TRUE(net_.Sent().empty());
  ItemUseLinks().OpenPurse = nullptr;
}

// The photo book from the bag: the interface and this window go, and the
// book opens at the page last viewed (its use from elsewhere starts over).
TEST_F(BagUseRulesTest, ThePhotoBookOpensAtItsPageWithTheInterfaceHidden) {
  std::vector<std::string> calls;
  ItemUseLinks().ShowGameUi = [&](uint8_t mode) { calls.push_back("ui " + std::to_string(mode)); };
  ItemUseLinks().OpenPhotoBook = [&](bool fromFirstPage) {
    calls.push_back(fromFirstPage ? "book from page 1" : "book at its page");
    EXPECT_FALSE(form_->Visible) << "the status window hides first";
  };
  Put(7, kPhotoBook, 1);
  form_->IconDblClick(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"ui 2", "book at its page"}));
  EXPECT_TRUE(net_.Sent().empty());
  ItemUseLinks().ShowGameUi = nullptr;
  ItemUseLinks().OpenPhotoBook = nullptr;
}

// The collection book's item opens the book and, used again, closes it.
TEST_F(BagUseRulesTest, TheCollectionItemTogglesTheBook) {
  TFq_FixedForm* book = NewWindow("TZi_CellectionForm");
  book->Visible = false;
  for (const bool shown : {true, false, true}) {
    Put(7, kBookCard, 1);
    form_->IconDblClick(7);
    EXPECT_EQ(book->Visible, shown);
  }
  EXPECT_TRUE(net_.Sent().empty());
}

// Each refusal says its text and sends nothing.
TEST_F(BagUseRulesTest, RefusalsShowTheirTextAndSendNothing) {
  struct Case {
    uint16_t Id;
    uint8_t FreeCells;
    std::string Text;
  };
  player_.BagSizeValue = 5;
  ItemWindowLinks().AutoTeachActive = [] { return true; };
  player_.ScrollBits = 0x2000;  // field 4
  for (const Case& c : {Case{kExpandBag, 0, "Free at least 1 inventory slot 2000"},
                        Case{kTriple, 2, "Free at least 3 inventory slots 2000"},
                        Case{kBackpack, 50, "Backpack is max size 1500"},
                        Case{kHouseOnly, 50, "Have to be used in House 2000"},
                        Case{kVoucher, 50, "Used voucher already 1500"},
                        Case{kMallToken, 50, "Token: use it in Mall slots game 2000"},
                        Case{kScroll, 50, "Scroll already used 1000"}}) {
    form_->Grid->Clear();
    LeaveFreeCells(c.FreeCells);
    shown_.clear();
    Put(7, c.Id, 1);
    form_->IconDblClick(7);
    EXPECT_EQ(shown_, Texts{c.Text}) << c.Id;
  }
  EXPECT_TRUE(net_.Sent().empty());
}

// The ability scroll sends its kind and slot, and the request slot is
// empty again afterwards; in battle it is refused.
TEST_F(BagUseRulesTest, AnUnreadAbilityScrollIsSentWithItsSlot) {
  player_.ScrollBits = 0x10F;  // fields 1 and 3 set, field 4 free
  Put(12, kScroll, 1);
  form_->IconDblClick(12);
  EXPECT_EQ(net_.Sent(), Texts{B({23, 158, 3, 12, 0, 0})});
  EXPECT_EQ(form_->RequestSlot, 0);
  net_.ClearSent();
  player_.BattleState = 1;
  form_->BattleMemberIndex = form_->MemberIndex;
  form_->IconDblClick(12);
  EXPECT_EQ(shown_, Texts{"Can't use here 1000"});
  EXPECT_TRUE(net_.Sent().empty());
}

// A box asks first; OK sends the use with the member shown.
TEST_F(BagUseRulesTest, ABoxAsksBeforeItIsOpened) {
  Put(4, kGiftBox, 1);
  form_->IconDblClick(4);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(question_.Text, "Box contents are non-tradeable.\nOpen?");
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), Texts{B({23, 15, 4, 1, 0, 0})});
}

// Lowering a stat: at the class's floor nothing is asked; above it the
// question's OK sends the use bytes and the stat chosen.
TEST_F(BagUseRulesTest, AStatIsLoweredOnlyAboveTheFloorOfTheClass) {
  player_.Potential = 8;  // floor 10
  player_.SetAttribute(attr::kStr, 10);
  player_.SetAttribute(attr::kCon, 11);
  Put(5, kForgetPill, 1);
  form_->IconDblClick(5);
  ASSERT_NE(list_.ChoiceList, nullptr);
  list_.ChoiceClick(0);  // STR
  EXPECT_EQ(shown_, Texts{"Unable to forget 1500"});
  form_->IconDblClick(5);
  list_.ChoiceClick(1);  // CON
  EXPECT_EQ(question_.Text, "Want to retrieve 1 status point?");
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), Texts{B({23, 83, 5, 1, 0, 2})});

  // Only the player takes it.
  net_.ClearSent();
  shown_.clear();
  AddPartner(3, 1);
  form_->MemberIndex = 1;
  form_->IconDblClick(5);
  EXPECT_EQ(shown_, Texts{"Can only use on players 1500"});
}

// A reward box lists its rewards and stops there (it is never used at once
// as well); the chosen line is confirmed, then sent with the box's slot.
TEST_F(BagUseRulesTest, ARewardBoxIsUsedOnlyThroughTheChosenReward) {
  Put(9, kRewardBox, 1);
  form_->IconDblClick(9);
  EXPECT_TRUE(net_.Sent().empty());
  ASSERT_NE(list_.ChoiceList, nullptr);
  list_.ChoiceClick(1);
  EXPECT_EQ(question_.Text, "Get I25228?");
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), Texts{B({23, 75, 9, 2})});
  // The third line is "Nevermind".
  net_.ClearSent();
  form_->ConfirmChoice(2);
  EXPECT_TRUE(net_.Sent().empty());
}

// Taking a placed house back asks first; OK uses the remembered slot.
TEST_F(BagUseRulesTest, TakingAPlacedHouseBackAsksFirst) {
  player_.HouseKind = 1;
  ItemWindowLinks().HousePlaced = [] { return true; };
  Put(6, kHouse, 1);
  form_->IconDblClick(6);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(question_.Text, "Taking house back will stop crafting");
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), Texts{B({23, 15, 6, 1, 0, 0})});
  // The furniture manager is busy: nothing at all.
  net_.ClearSent();
  question_.Text.clear();
  ItemWindowLinks().FurnitureBusy = [] { return true; };
  form_->IconDblClick(6);
  EXPECT_TRUE(question_.Text.empty());
  EXPECT_TRUE(net_.Sent().empty());
}

// A partner's point moves between two stats: the same stat twice is
// refused; two stats are confirmed, and both choices go out with 23/85.
TEST_F(BagUseRulesTest, APartnerPointMovesBetweenTwoDifferentStats) {
  fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
  npcs.Add()
      .Str(tables::npc_field::Name, tables::npc_field::NameCapacity, "Pony")
      .U16(tables::npc_field::Id, uint16_t(kPartnerNpc))
      .U16(46, 10);  // base STR
  npcs_.LoadFromBytes(npcs.Write(), kTestKeys, notices_);
  NpcTable = &npcs_;
  AddPartner(3, 1);
  TFollowNpc& pony = *player_.Pets[3];
  pony.NpcRecordIndex = npcs_.IndexOf(kPartnerNpc);
  pony.Name = "Dot";
  pony.SetAttribute(attr::kLevel, 30);
  pony.SetAttribute(attr::kStr, 50);
  pony.SetAttribute(attr::kCon, 40);
  form_->MemberIndex = 1;
  Put(8, kPartnerPill, 1);

  form_->IconDblClick(8);
  list_.ChoiceClick(0);   // forget STR
  list3_.ChoiceClick(0);  // add to STR
  EXPECT_EQ(shown_, Texts{"Stat to reallocate is same 1500"});
  form_->IconDblClick(8);
  list_.ChoiceClick(0);
  list3_.ChoiceClick(1);  // add to CON
  EXPECT_EQ(question_.Text,
            "Char: Dot\rForget: STR ( 50->49)\rIncrease: CON (40->41)\rSure to use it?");
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), Texts{B({23, 85, 8, 1, 3, 1, 2})});
}

}  // namespace
}  // namespace itemtest
