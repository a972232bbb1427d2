// The partner summon and cage windows: the refusal ladders of both
// instances in their order, the bodies that go out (86/16 and, through the
// partner line-up, 19/7), the openings refused with a full battle party or
// in group PVP, the six drawn rows that follow the scroll, and the replies
// 19/12 and 86/20.
#include "panels/partner_cage_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace partner_cage_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kFox = 12'101;      // may be caged: NPC byte 89 set
constexpr uint16_t kPlain = 12'103;    // NPC byte 89 clear
constexpr uint16_t kMarked = 12'104;   // NPC byte 105 set
constexpr uint16_t kSpecial = 17'767;  // never caged
constexpr uint16_t kSword = 11'001;
constexpr uint16_t kBoundSword = 11'002;  // non-tradeable
constexpr uint16_t kBag = 25'154;
constexpr uint8_t kItemSlot = 7;
constexpr uint32_t kPlayerId = 900;

class PartnerCageTest : public PicDbTest {
 protected:
  void SetUp() override {
    // The base set-up runs first and its tear-down last, so the picture fixture is there while the
    // windows are built and destroyed.
    PicDbTest::SetUp();
    namespace nf = tables::npc_field;
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter npcs(tables::kNpcLayout, {});
    // kSpecial gets the same partner form flag as the fox, so its refusal can come only from its
    // id.
    for (const uint16_t id : {kFox, kSpecial})
      npcs.Add().U16(nf::Id, id).U8(nf::PartnerForm, 1);
    for (int32_t k = 1; k <= 9; ++k)
      npcs.Add().U16(nf::Id, CompanionIdOfIndex(k)).U8(nf::PartnerForm, 1);
    npcs.Add().U16(nf::Id, kPlain);
    // The partner form is set here too, which leaves byte 105 as the only reason to refuse this
    // partner.
    npcs.Add().U16(nf::Id, kMarked).U8(nf::PartnerForm, 1).U8(nf::Byte105, 1);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword");
    AddItem(w, kBoundSword, "Bound Sword").U16(tables::item_field::RestrictFlags, 2);
    AddItem(w, kBag, "Bag");
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    player_.CharId = kPlayerId;
    LocalPlayer = &player_;
    // The windows are created after the tables and the player are installed, and TearDown destroys
    // them before those globals are cleared.
    summon_ = std::make_unique<THv_SummonFNpcForm>();
    HvSummonFNpcForm = summon_.get();
    cage_ = std::make_unique<THv_NPCCageForm>();
    HvNPCCageForm = cage_.get();
    // These hooks join the cage window to the partner messages: one supplies the text of the 19/7
    // request, the other receives the 19/12 result. They are global, so TearDown resets them.
    PartnerLinks().CageRequestText = &CageRequestText;
    PartnerLinks().CageResult = &THv_NPCCageForm::RevCage;
  }
  void TearDown() override {
    PartnerLinks() = {};
    cage_.reset();
    summon_.reset();
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }

  // A partner with lives and potential in pet slot `slot`, listed at `order`.
  TFollowNpc& Partner(uint8_t slot, uint8_t order, uint32_t npc) {
    // The player owns the partner. The returned reference ends when Reset runs or when another
    // partner is put in the same slot.
    auto pet = std::make_unique<TFollowNpc>(3450 + slot, 0);
    pet->CharId = npc;
    pet->LookReady = 1;
    pet->ListOrder = order;
    pet->Name = "P" + std::to_string(slot);
    pet->Potential = 2;
    // The lives are kept in the loyalty attribute, so the "no lives" cases store 0 there.
    pet->StoreAttribute(attr::kLoyalty, 3);
    player_.Pets[slot] = std::move(pet);
    return *player_.Pets[slot];
  }
  // The local player commands his own fighter in a battle of `kind`.
  void InBattle(uint8_t kind = 1) {
    field_.BattleKind(kind);
    field_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1});
    // The summon window stays open only while the player's own fighter is commanded, so slot 1 is
    // both placed and chosen.
    field_.Open().CommandedSlot = 1;
  }
  // Undoes whatever a case may have set on the player. The battle field is not touched, so one
  // InBattle call serves a whole loop.
  void Reset() {
    for (auto& pet : player_.Pets)
      pet.reset();
    player_.CurrentPetSlot = 0;
    player_.BattleParty = {};
    player_.CraftPartnerSlot = 0;
    player_.PartnerTable = {};
  }
  // Painting is more than drawing here: it assigns partners to the rows, and it is when the summon
  // window notices that it has to close.
  void Paint(THv_SummonFNpcForm& form) { form.PaintTree(device_); }
  Told Said() { return std::exchange(told_, {}); }

  TFNpc npcs_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  fixtures::FightFieldBuilder field_;
  TFq_HInputDevice device_;
  std::unique_ptr<THv_SummonFNpcForm> summon_;
  std::unique_ptr<THv_NPCCageForm> cage_;
  Told told_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
  nettest::NetSession net_{RegisterPartnerSummonMessages, RegisterPartnerMessages};
};

TEST_F(PartnerCageTest, TheCageRefusesInItsOrderAndSendsThePartnerAndTheItemSlot) {
  struct Case {
    const char* Name;
    uint32_t Npc;
    void (*Set)(TPlayer&, TFollowNpc&);
    const char* Told;  // "" when sent
  };
  const auto none = [](TPlayer&, TFollowNpc&) {};
  // The captureless lambdas convert to plain function pointers, so each row can carry its own
  // change. Every row but the last few breaks one rule; "caged before the lives" breaks two and
  // shows that the cage is checked first.
  const Case cases[] = {
      {"the follower", kFox, [](TPlayer& p, TFollowNpc&) { p.CurrentPetSlot = 2; },
       "Item cant be used by partner/2000"},
      {"ridden", kFox, [](TPlayer&, TFollowNpc& f) { f.Carried = 1; },
       "Cant use when partner riding/2000"},
      {"NPC byte 89 clear", kPlain, none, "Cant be applied/2000"},
      {"NPC byte 105 set", kMarked, none, "Cant be applied/2000"},
      {"a partner the cage never takes", kSpecial, none, "Partner cant use this/2000"},
      {"no potential", kFox, [](TPlayer&, TFollowNpc& f) { f.Potential = 0; },
       "Partner doesnt have potential/2000"},
      {"caged before the lives", kFox,
       [](TPlayer&, TFollowNpc& f) {
         f.Caged = 1;
         f.StoreAttribute(attr::kLoyalty, 0);
       },
       "Pet in cage/2000"},
      {"no lives", kFox, [](TPlayer&, TFollowNpc& f) { f.StoreAttribute(attr::kLoyalty, 0); },
       "No Life, cant use Cage/2000"},
      {"a worn non-tradeable item", kFox,
       [](TPlayer&, TFollowNpc& f) { f.EquipLooks[3].ItemId = kBoundSword; },
       "Inventory[ Bound Sword ]For non-tradeable items, can't use/2000"},
      {"a carried item in another's look", kFox,
       [](TPlayer&, TFollowNpc& f) {
         f.CostumeLooks[9].ItemId = kSword;
         f.CostumeLooks[9].LookItemId = kBag;
       },
       "Inventory[ Sword ]For non-tradeable items, can't use/2000"},
      {"a bag that holds items", kFox,
       [](TPlayer&, TFollowNpc& f) {
         f.CostumeLooks[11].ItemId = kBag;
         f.CostumeLooks[11].BagNumber = 2;
       },
       "Inventory[ Bag ]Item is non-tradeable/2000"},
      {"costume slot 12 is not looked at", kFox,
       [](TPlayer&, TFollowNpc& f) { f.CostumeLooks[12].ItemId = kBoundSword; }, ""},
      {"a free partner", kFox, none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    Partner(5, 1, CompanionIdOfIndex(1));
    c.Set(player_, Partner(2, 2, c.Npc));
    // The item slot is armed before the window is shown, and it goes out as the last byte of the
    // request.
    ArmPartnerCage(kItemSlot);
    ShowPartnerCage();
    // An assertion, because the paint and the click below mean nothing while the window is closed.
    ASSERT_TRUE(cage_->Visible);
    Paint(*cage_);
    net_.ClearSent();
    cage_->PartnerClick(1);
    EXPECT_EQ(Said(), c.Told[0] ? Told{c.Told} : Told{});
    EXPECT_EQ(net_.Sent(), c.Told[0] ? Bodies{} : Bodies{B({19, 7, 2, kItemSlot})});
    EXPECT_TRUE(cage_->Visible) << "the window waits for the server";
    // The item slot stays armed after a request as well as after a refusal, since only the
    // server's answer ends the use.
    EXPECT_EQ(cage_->ItemSlot, kItemSlot);
    // Hidden before the next Reset destroys the partners that this window lists.
    cage_->Hide();
  }
}

TEST_F(PartnerCageTest, TheSummonRefusesInItsOrderAndThenSendsAndCloses) {
  const uint16_t companion = CompanionIdOfIndex(1);
  struct Case {
    const char* Name;
    void (*Set)(TPlayer&, TFollowNpc&);
    const char* Told;  // "" when sent
  };
  // The hate limit is tested on both sides: 80 refuses and 79 passes. The party and the craft case
  // both name pet slot 4, the slot of the partner being clicked.
  const Case cases[] = {
      {"the follower", [](TPlayer& p, TFollowNpc&) { p.CurrentPetSlot = 4; }, "Already out/2000"},
      {"no lives", [](TPlayer&, TFollowNpc& f) { f.StoreAttribute(attr::kLoyalty, 0); },
       "Cant fight with 0 lives!/2000"},
      {"caged", [](TPlayer&, TFollowNpc& f) { f.Caged = 1; }, "Pet is in cage/2000"},
      {"hate 80", [](TPlayer& p, TFollowNpc&) { p.PartnerTable[1][5] = 80; },
       "Partner hate is over 80/2000"},
      {"hate 79 passes", [](TPlayer& p, TFollowNpc&) { p.PartnerTable[1][5] = 79; }, ""},
      {"already in the party", [](TPlayer& p, TFollowNpc&) { p.BattleParty[3] = 4; },
       "Already out/2000"},
      {"crafting", [](TPlayer& p, TFollowNpc&) { p.CraftPartnerSlot = 4; },
       "Partner busy with craft/2000"},
      {"a free partner", [](TPlayer&, TFollowNpc&) {}, ""},
  };
  // Called once before the loop: the summon needs a running battle, and Reset leaves it alone.
  InBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    c.Set(player_, Partner(4, 1, companion));
    OpenPartnerSummon(kItemSlot);
    ASSERT_TRUE(summon_->Visible);
    Paint(*summon_);
    net_.ClearSent();
    summon_->PartnerClick(0);
    EXPECT_EQ(Said(), c.Told[0] ? Told{c.Told} : Told{});
    EXPECT_EQ(net_.Sent(), c.Told[0] ? Bodies{} : Bodies{B({86, 16, 4, kItemSlot})});
    // Unlike the cage, the summon closes and disarms itself as soon as its request is sent. A
    // refusal leaves the window open with its item slot, so another partner can be chosen.
    EXPECT_EQ(summon_->Visible, c.Told[0] != 0);
    EXPECT_EQ(summon_->ItemSlot, c.Told[0] ? kItemSlot : 0);
    summon_->Hide();
  }
  // Disarmed, a click does nothing.
  net_.ClearSent();
  // Item slot 0 means that no item is in use, and the click stops there without a request or a
  // message.
  summon_->ItemSlot = 0;
  summon_->PartnerClick(0);
  EXPECT_EQ(net_.Sent(), Bodies{});
  EXPECT_EQ(Said(), Told{});
}

TEST_F(PartnerCageTest, AFullPartyOrGroupPvpKeepsTheWindowsClosed) {
  Partner(1, 1, kFox);
  // Entry 0 is not a place in the party; the four places after it are all taken.
  player_.BattleParty = {0, 1, 2, 3, 5};
  OpenPartnerSummon(kItemSlot);
  ShowPartnerCage();
  EXPECT_FALSE(summon_->Visible);
  EXPECT_FALSE(cage_->Visible);
  EXPECT_EQ(Said(), (Told{"Reached max partners/2000", "Reached max partners/2000"}));

  // The last place is freed so that the party check passes and only the battle kind can refuse.
  player_.BattleParty = {0, 1, 2, 3, 0};
  InBattle(9);
  OpenPartnerSummon(kItemSlot);
  EXPECT_FALSE(summon_->Visible);
  EXPECT_EQ(Said(), Told{"Cant use in GroupPVP/2000"});

  // A partner the NPC table does not know ends the list: none is listed.
  field_.Open().BattleKind = 1;
  // The partner keeps its slot and order, but its id has no row in the NPC table. With an empty
  // list the window has nothing to offer and stays closed.
  player_.Pets[1]->CharId = 19'999;
  OpenPartnerSummon(kItemSlot);
  EXPECT_FALSE(summon_->Visible);
}

TEST_F(PartnerCageTest, TheSummonClosesOutsideBattleOrWhileAPartnerIsCommanded) {
  Partner(1, 1, kFox);
  InBattle();
  OpenPartnerSummon(kItemSlot);
  Paint(*summon_);
  EXPECT_TRUE(summon_->Visible);
  field_.Place({.Slot = 2, .Id = kFox, .Kind = 3});
  // Command passes from the player's fighter to the partner. The window is still open at this
  // moment, and the next paint closes it.
  field_.Open().CommandedSlot = 2;
  Paint(*summon_);
  EXPECT_FALSE(summon_->Visible);
  // The cage window lives outside battles.
  CloseFightField();
  ArmPartnerCage(kItemSlot);
  ShowPartnerCage();
  // The same paint that closed the summon leaves the cage window open, so the battle condition
  // belongs to the summon alone.
  Paint(*cage_);
  EXPECT_TRUE(cage_->Visible);
}

TEST_F(PartnerCageTest, SixRowsAreDrawnAndTheScrollMovesThem) {
  // Slots and list order run against each other: order 1 is in slot 10 and order 8 in slot 3. A
  // list built by slot would come out reversed.
  for (uint8_t k = 1; k <= 8; ++k)
    Partner(uint8_t(11 - k), k, CompanionIdOfIndex(k));
  ArmPartnerCage(kItemSlot);
  ShowPartnerCage();
  Paint(*cage_);
  ASSERT_EQ(cage_->PartnerList->Count(), 8);
  // Collects the pet slots of the visible panels from top to bottom; panels without a partner are
  // left out.
  const auto shown = [this] {
    std::vector<int> slots;
    for (const TGy_MiniPetInfo* panel : cage_->PartnerPanels)
      if (panel->Visible) slots.push_back(panel->FIndex);
    return slots;
  };
  EXPECT_EQ(shown(), (std::vector<int>{10, 9, 8, 7, 6, 5}));
  // One step moves the window by one line: slot 10 leaves at the top and slot 4 comes in at the
  // bottom. The panels change only with the paint that follows.
  cage_->PartnerList->ScrollDown();
  Paint(*cage_);
  EXPECT_EQ(shown(), (std::vector<int>{9, 8, 7, 6, 5, 4}));
  // A click reads the partner of the line, not of the row.
  cage_->PartnerClick(7);
  EXPECT_EQ(net_.Sent(), Bodies{B({19, 7, 3, kItemSlot})});
}

TEST_F(PartnerCageTest, TheCageReplyMarksThePartnerAndCutsItsText) {
  Partner(3, 1, kFox).Name = "Wolf";
  // The long name is there to push the reply text past its limit.
  Partner(6, 2, CompanionIdOfIndex(2)).Name = std::string(20, 'x');
  ArmPartnerCage(kItemSlot);
  ShowPartnerCage();
  // Released: the window stays open.
  player_.Pets[3]->Caged = 1;
  // The body holds the action and then the pet slot: 2 releases and 1 cages.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({19, 12, 2, 3})));
  EXPECT_EQ(player_.Pets[3]->Caged, 0);
  EXPECT_TRUE(cage_->Visible);
  // The name's 4 bytes and the text's 14 make 18, so nothing is cut here. The caged case below
  // stops at 20 + 9 = 29 bytes.
  EXPECT_EQ(Said(), Told{"Wolf\xA4\x77\xB1\x71\xC5\xA2\xA4\x6C\xA4\xA4\xA9\xF1\xA5\x58/2000"});
  // Caged: the window closes; 20 name bytes leave 9 of the text's 12.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({19, 12, 1, 6})));
  EXPECT_EQ(player_.Pets[6]->Caged, 1);
  EXPECT_FALSE(cage_->Visible);
  EXPECT_EQ(Said(), Told{std::string(20, 'x') + "\xA4\x77\xA9\xF1\xA4\x4A\xC3\x64\xAA/2000"});
  // An empty slot, an unknown action or a short body changes nothing.
  for (const std::string& body : {B({19, 12, 1, 9}), B({19, 12, 3, 3}), B({19, 12, 1})})
    net_.Connect.DispatchBody(body);
  // Partner 3 was named with the unknown action 3 and is still uncaged, so a code other than 1 or
  // 2 does not fall through to either action.
  EXPECT_EQ(player_.Pets[3]->Caged, 0);
  EXPECT_EQ(Said(), Told{});
}

TEST_F(PartnerCageTest, TheServersSummonRefusalIsCodeOne) {
  EXPECT_TRUE(net_.Connect.DispatchBody(B({86, 20, 1})));
  // Code 2 is accepted by the dispatcher but shows nothing, so a single message is left from the
  // two replies.
  EXPECT_TRUE(net_.Connect.DispatchBody(B({86, 20, 2})));
  EXPECT_EQ(Said(), Told{"Reached max players/2000"});
}

}  // namespace
}  // namespace partner_cage_test
