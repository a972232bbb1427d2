/*
 * Drives the hotkey bar through its public calls and mouse handlers, with a small item and skill
 * table in memory, and checks four outcomes: what the slots and the page table hold, which use is
 * pending, which texts appear and which request bytes are queued. Assignments is the stored state,
 * indexed by page 1 to 3 and slot 1 to 8, while Slots are the eight controls that show the current
 * page. Using a target item or skill outside battle takes two steps: UseSlot arms it and changes
 * the cursor, then a click on the player or a pet sends it or refuses it. In battle the same slots
 * act through links to the commanded fighter and arm nothing. The tests reach the code under test
 * through global pointers and link tables, so each local object put there has to be taken out
 * again.
 */
#include "hud/hotkey_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/form_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/fixture_writers.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "hud/hotkey_links.h"
#include "items/drag_item.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "player/battle_item_answers.h"
#include "player/item_use_request.h"
#include "player/player.h"
#include "player/player_links.h"
#include "player/usability_checks.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
namespace itf = tables::item_field;

constexpr uint16_t kHerb = 30001;    // stackable
constexpr uint16_t kSword = 30002;   // worn: refused
constexpr uint16_t kFire = 12001;    // a skill of battle only
constexpr uint16_t kPotion = 30003;  // heals HP: a target item
constexpr uint16_t kHeal = 12002;    // heals the target's HP: a target skill
// Index into the player's SkillGrades, shared by several test skills. One grade at 40 therefore
// teaches all skills whose record carries this key, while a record with kKey + 1 stays unlearned.
constexpr uint16_t kKey = 40;

// Members are destroyed in reverse order, so the bar goes first and the session last. shown_
// stands before box_ because the box's callback writes into it.
class HotKeyBarTest : public ::testing::Test {
 protected:
  // Builds the tables first and then the player, since the player's bag refers to item ids of the
  // table. The global pointers are set to members of the fixture, which live until after TearDown.
  void SetUp() override {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHerb, "Herb");
    AddItem(w, kSword, "Sword").U8(itf::EquipPos, 1);
    // Bonus attribute 25 is the HP that the target tests lower, so this record counts as a healing
    // item. The herb has no bonus at all and serves as the item that can be carried and placed but
    // not used on a target.
    AddItem(w, kPotion, "Potion").U16(itf::BonusAttr1, 25).I32(itf::BonusValue1, 150);
    // Carries the same bonus attribute as the potion, so a refusal of this item can only come from
    // its kind.
    AddItem(w, 30004, "Tonic").U8(itf::Kind, 24).U16(itf::BonusAttr1, 25);
    AddItem(w, 30005, "Lamp").U8(itf::SubKind, 130);
    AddItem(w, 30006, "Torch").U8(itf::SubKind, 58);
    AddItem(w, 30007, "Mirror").U8(itf::Kind, 236);
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    namespace sf = tables::skill_field;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    // The action kind separates the skills: 1 is refused outside battle, 7 can be armed for a
    // target, and 6 can be armed but is refused on the player. Id 17011 has kind 7 and is still
    // kept to battle, which shows that its id counts as well.
    skills.Add().U16(sf::Id, kFire).U16(sf::Key, kKey).U8(sf::ActionKind, 1);
    skills.Add().U16(sf::Id, kHeal).U16(sf::Key, kKey).U8(sf::ActionKind, 7).U16(sf::SpCost, 20);
    // The key is 41, for which the player has no grade. This is the skill used wherever a test
    // needs one the player has not learned.
    skills.Add().U16(sf::Id, 12003).U16(sf::Key, kKey + 1).U8(sf::ActionKind, 7);
    skills.Add().U16(sf::Id, 12004).U16(sf::Key, kKey).U8(sf::ActionKind, 6);
    skills.Add().U16(sf::Id, 17011).U16(sf::Key, kKey).U8(sf::ActionKind, 7);
    skills.Add()
        .Str(sf::Name, sf::NameCapacity, "Roar")
        .U16(sf::Id, 65535)
        .U16(sf::Key, kKey)
        .U8(sf::ActionKind, 7);
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;
    MouseInfo = &mouse_;
    player_.SkillGrades[kKey] = 1;
    // Attribute 25 is the current HP and 26 the current SP. The SP of 30 covers the heal's cost of
    // 20, and tests lower either value to reach the refusals.
    for (const auto& [attr, value] :
         std::vector<std::pair<int32_t, int32_t>>{{205, 100}, {206, 100}, {25, 100}, {26, 30}})
      player_.SetAttribute(attr, value);
    // Slots 10 to 14 take the ids 30003 to 30007 in order, for example slot 12 holds 30003 + 12 -
    // 10 = 30005. The battle test later expects slot 10 for the potion.
    for (uint8_t s = 10; s <= 14; ++s) {
      player_.Inventory[s].ItemId = uint16_t(kPotion + s - 10);
      player_.Inventory[s].Count = 1;
    }
    LocalPlayer = &player_;
    player_.Inventory[4].ItemId = kHerb;
    player_.Inventory[4].Count = 3;
    // An odd value on purpose: the server list test looks for this 7 on the slot to prove that
    // wear comes from the carried item, as the records have no field for it.
    player_.Inventory[4].Wear = 7;
    player_.Inventory[9].ItemId = kSword;
    player_.Inventory[9].Count = 1;
    HotKeyForm = &bar_;
  }
  // Runs before the members are destroyed, so no global is left pointing at a dead table, player
  // or bar. The link tables are emptied too, because tests store lambdas there that capture their
  // own locals.
  void TearDown() override {
    HotKeyLinks() = {};
    ItemWindowLinks() = {};
    DragItem = nullptr;
    InputDevice = nullptr;
    MouseInfo = nullptr;
    SkillTable = nullptr;
    HotKeyForm = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  // Feeds the records to the handlers of major 40 as if the server had sent them. The leading 1 is
  // the minor, and the five-byte records follow it without a count.
  void Receive(const std::string& records) {
    net_.Connect.Handlers.DispatchMessage(40, B({1}) + records);
  }
  // The id goes low byte first: 30001 is 0x7531 and becomes 0x31, 0x75. Page and slot are passed
  // through unchecked, so tests can build records that are out of range.
  static std::string Record(int kind, int id, int page, int slot) {
    return B({kind, id & 0xFF, id >> 8, page, slot});
  }

  nettest::NetSession net_{
      [](net::Dispatcher& h, net::Composer& b) { RegisterHotKeyMessages(h, b); },
      [](net::Dispatcher&, net::Composer& b) { RegisterBattleItemRequests(b); }};
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& t, int32_t) { shown_.push_back(t); }};
  std::unique_ptr<TFItem> items_;
  TFSkill skills_;
  TMouseInfo mouse_;
  TPlayer player_;
  TFq_HotKeyForm bar_;
};

// A drop stores the assignment, shows it on the control and sends 40/1 with kind, id, page and
// slot. The third argument asks for that request, and a page of -1 means the page now shown.
TEST_F(HotKeyBarTest, DroppingItemsAndSkillsSendsOneRequestEach) {
  struct Case {
    const char* name;
    uint8_t kind;
    uint16_t id;
    uint8_t slot;
    bool placed;
    std::vector<std::string> sent;
    std::vector<std::string> messages;
  };
  // The two refusals differ: a worn item is in the bag and gets a text, while an item that is not
  // carried is dropped in silence. Slot 9 of the bag holds the sword, so only its equip position
  // can be the reason.
  const std::vector<Case> cases = {
      {"carried stackable item", 1, kHerb, 3, true, {B({40, 1, 1, 0x31, 0x75, 1, 3})}, {}},
      {"worn item refused", 1, kSword, 2, false, {}, {"Can't place"}},
      {"item not carried", 1, 30099, 5, false, {}, {}},
      {"skill", 2, kFire, 8, true, {B({40, 1, 2, 0xE1, 0x2E, 1, 8})}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.ClearSent();
    shown_.clear();
    // Without this a refused case could read an assignment left by the case before it and fail for
    // the wrong reason.
    bar_.ClearAll();
    const bool placed = c.kind == 1 ? bar_.PlaceItem(c.slot, c.id, true, -1)
                                    : bar_.PlaceSkill(c.slot, c.id, true, -1);
    EXPECT_EQ(placed, c.placed);
    EXPECT_EQ(net_.Sent(), c.sent);
    EXPECT_EQ(shown_, c.messages);
    EXPECT_EQ(bar_.Assignments[1][c.slot].Id, c.placed ? c.id : 0);
    EXPECT_EQ(bar_.Slots[c.slot]->Id(), c.placed ? c.id : 0);
    // The request has to leave in the same call. Bytes left in the buffer would end up in front of
    // the next request.
    EXPECT_TRUE(bar_.RequestBuffer.empty());
  }
  EXPECT_EQ(bar_.Slots[8]->Kind, 2);
}

// A skill the player lacks is placed only when a pet in the list knows it
// among its NPC record's innate skills.
TEST_F(HotKeyBarTest, ASkillThePlayerLacksIsPlacedWhenAPetKnowsIt) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  // The skill sits in the second two-byte entry, after an empty first one, so the search must not
  // stop at the first entry or at a zero.
  npcs.Add().U16(nf::Id, 3450).U16(nf::Skills + 2, 12003);
  npcs.Add().U16(nf::Id, 3451).U16(nf::Skills, 12004);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  // Points at a table local to this test. It is cleared at the end, after the pet whose record
  // index refers to it.
  NpcTable = &table;
  struct Case {
    const char* name;
    uint16_t petNpc;  // 0: no pet
    bool placed;
  };
  const std::vector<Case> cases = {
      {"no pet", 0, false},
      {"a pet without it", 3451, false},
      {"a pet knowing it", 3450, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar_.ClearAll();
    player_.Pets[2].reset();
    // A pet counts here when its look is ready, it has a place in the list and its record index
    // leads to the NPC table. The index is looked up by id, since it is a position in the table
    // and not the id itself.
    if (c.petNpc) {
      player_.Pets[2] = std::make_unique<TFollowNpc>(c.petNpc, 0);
      player_.Pets[2]->LookReady = 1;
      player_.Pets[2]->ListOrder = 1;
      player_.Pets[2]->NpcRecordIndex = uint16_t(table.IndexOf(c.petNpc));
    }
    EXPECT_EQ(bar_.PlaceSkill(6, 12003, false, -1), c.placed);
    EXPECT_EQ(bar_.Assignments[1][6].Id, c.placed ? 12003 : 0);
  }
  player_.Pets[2].reset();
  NpcTable = nullptr;
}

TEST_F(HotKeyBarTest, TheServerListFillsAllThreePagesAndSkipsBadRecords) {
  // Two of the nine entries are good: the first herb and the skill on page 3, slot 8. The rest
  // fail by page 0, page 4, slot 9, slot 0, an item not carried, an unknown kind and a last record
  // that is one byte short. The good record on page 3 comes before most bad ones, and each skipped
  // record must still use up its five bytes.
  Receive(Record(1, kHerb, 1, 1) + Record(2, kFire, 3, 8) + Record(1, kHerb, 0, 2) +
          Record(2, kFire, 4, 2) + Record(2, kFire, 2, 9) + Record(2, kFire, 2, 0) +
          Record(1, 30099, 2, 4) + Record(7, kFire, 2, 5) + B({2, 0xE1, 0x2E, 2}));
  EXPECT_EQ(bar_.Slots[1]->Id(), kHerb);
  // The wear is read from the matching bag entry when the slot is shown.
  EXPECT_EQ(bar_.Slots[1]->Wear, 7);
  EXPECT_EQ(bar_.Assignments[3][8].Kind, 2);
  EXPECT_EQ(bar_.Assignments[3][8].Id, kFire);
  // Walks all 24 places, so a bad record that was stored under a neighbouring page or slot would
  // be noticed too.
  for (uint8_t p = 1; p <= 3; ++p)
    for (uint8_t s = 1; s <= 8; ++s) {
      const bool filled = (p == 1 && s == 1) || (p == 3 && s == 8);
      EXPECT_EQ(bar_.Assignments[p][s].Id != 0, filled) << int(p) << "/" << int(s);
    }
  EXPECT_TRUE(net_.Sent().empty());  // the server's own list is not echoed
  const std::vector<std::string>& log = net_.Log.Lines();
  EXPECT_NE(std::find(log.begin(), log.end(), "hot key record skipped: page 0, slot 2"), log.end());
}

// There are two kinds of bad page byte. Pages 0 and 4 are skipped and reading goes on, while 128
// raises a range error that stops the list at that record.
TEST_F(HotKeyBarTest, APageByteOf128EndsTheListKeepingWhatCameBefore) {
  EXPECT_THROW(Receive(Record(1, kHerb, 1, 2) + Record(2, kFire, 128, 3) + Record(2, kFire, 1, 4)),
               ERangeError);
  EXPECT_EQ(bar_.Assignments[1][2].Id, kHerb);
  EXPECT_EQ(bar_.Assignments[1][4].Id, 0);
  std::string many;
  // 256 records are one more than a byte can count. Here the error comes before anything is
  // stored, so slot 5 stays empty although every record is valid by itself.
  for (int i = 0; i < 256; ++i)
    many += Record(2, kFire, 1, 5);
  EXPECT_THROW(Receive(many), ERangeError);
  EXPECT_EQ(bar_.Assignments[1][5].Id, 0);
}

// Turning the page changes what the eight controls show and leaves the stored assignments alone.
TEST_F(HotKeyBarTest, PagesWrapAndShowTheirOwnAssignments) {
  bar_.PlaceSkill(2, kFire, false, 3);
  EXPECT_EQ(bar_.Slots[2]->Id(), 0);  // another page: stored only
  // Starts on page 1, so the first step back wraps to 3 and the next step forward wraps to 1. The
  // remaining steps cross both borders again and pass the middle page in each direction.
  const std::vector<std::pair<bool, uint8_t>> steps = {{false, 3}, {true, 1},  {true, 2}, {true, 3},
                                                       {true, 1},  {false, 3}, {false, 2}};
  for (const auto& [next, page] : steps) {
    next ? bar_.NextPage() : bar_.PrevPage();
    EXPECT_EQ(bar_.Page, page);
    EXPECT_EQ(bar_.Slots[2]->Id(), page == 3 ? kFire : 0);
    EXPECT_EQ(bar_.Slots[2]->Page, page);
  }
}

// UseSlot picks its answer from the item's or skill's record before anything is sent. A usable
// entry becomes the pending use and turns the cursor to kind 7, while a refused one leaves nothing
// pending.
TEST_F(HotKeyBarTest, UsingASlotArmsATargetUseOrSaysWhyNot) {
  struct Case {
    const char* name;
    uint8_t kind;
    uint16_t id;
    bool armed;
    const char* message;  // nullptr: none
  };
  // The order matters in two places: a refused entry follows an armed one, the herb after the
  // potion and the battle skill after the heal. Both expect a pending kind of 0, so a use armed
  // earlier must not outlive a refused one.
  const std::vector<Case> cases = {
      {"potion", 1, kPotion, true, nullptr},
      {"item without a bonus", 1, kHerb, false, "Not needed now"},
      {"battle item", 1, 30004, false, "For use in battle"},
      {"sub-kind 130", 1, 30005, false, nullptr},
      {"sub-kind 58", 1, 30006, false, "Fire effect"},
      {"kind 236", 1, 30007, false, "Can't use on yourself"},
      {"item no longer carried", 1, 30099, false, nullptr},  // passed over in silence
      {"heal skill", 2, kHeal, true, nullptr},
      {"battle skill", 2, kFire, false, "Can only use in battle"},
      {"17011, a target skill kept to battles", 2, 17011, false, "Can only use in battle"},
      {"skill not learned", 2, 12003, false, "Can't use this"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    // Fills the control directly and so bypasses the checks of PlaceItem and PlaceSkill. That is
    // how a slot can show an item no longer carried or a skill not learned.
    bar_.ShowSlot(6, c.kind, c.id, -1, 0);
    bar_.UseSlot(6);
    EXPECT_EQ(bar_.PendingKind, c.armed ? c.kind : 0);
    EXPECT_EQ(bar_.PendingId, c.armed ? c.id : 0);
    EXPECT_EQ(mouse_.NormalKind, c.armed ? 7 : 0);
    EXPECT_EQ(shown_, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

// Each refusal is set up alone and undone before the next: SP 10 against a cost of 20, then map
// 10701. The texts are compared once at the end, so their order shows which check answered.
TEST_F(HotKeyBarTest, SlotsAreRefusedOnTheClosedMapForLowSpAndDoNothingInBattleWithoutAFighter) {
  bar_.PlaceSkill(2, kHeal, false, -1);
  player_.SetAttribute(26, 10);
  EXPECT_FALSE(bar_.UseSlot(2));
  player_.SetAttribute(26, 30);
  player_.MapNo = 10701;
  EXPECT_FALSE(bar_.UseSlot(2));
  player_.MapNo = 1;
  player_.BattleState = 1;
  bar_.UseSlot(2);  // no battle field: no commanded fighter to act
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shown_, (std::vector<std::string>{"Low SP", "Temporarily unavailable here"}));
  EXPECT_EQ(bar_.PendingKind, 0);
  // The slot numbers run from 1 to 8, so 0 and 9 are the nearest values outside. Both must be
  // turned away before they index the slots.
  EXPECT_FALSE(bar_.UseSlot(0));
  EXPECT_FALSE(bar_.UseSlot(9));
}

// The mini layout hides the slot controls but keeps the page and its assignments, so a use by slot
// number still follows the page. The skill is stored on page 2, which is why the same call fails
// on page 1 and works after one turn.
TEST_F(HotKeyBarTest, FunctionKeysWorkInTheMiniLayoutOnTheShownPage) {
  bar_.PlaceSkill(3, kHeal, false, 2);
  bar_.ToggleMini();
  EXPECT_EQ(bar_.Layout, 3);
  EXPECT_FALSE(bar_.UseSlot(3));  // page 1 shows nothing there
  bar_.NextPage();
  EXPECT_TRUE(bar_.UseSlot(3));
  bar_.ToggleMini();
  EXPECT_EQ(bar_.Layout, 1);
}

// Whether the use helps is decided at the click and not when it is armed: at full HP UseSlot still
// succeeds and the click then refuses.
TEST_F(HotKeyBarTest, TheTargetClickOnThePlayerSendsTheUseOnlyWhenItHelps) {
  struct Case {
    const char* name;
    uint8_t kind;
    uint16_t id;
    int32_t hp;
    std::vector<std::string> sent;
    std::vector<std::string> messages;
  };
  // In the 23/20 body the kind and the id come first, then a zero and the target: 2 stands for the
  // player, with row and id zero here. 12004 can be armed like the others, as its kind 6 rules out
  // only the player as a target.
  const std::vector<Case> cases = {
      {"potion at full HP", 1, kPotion, 100, {}, {"Not needed now"}},
      {"potion when hurt", 1, kPotion, 40, {B({23, 20, 1, 0x33, 0x75, 0, 2, 0, 0, 0, 0, 0})}, {}},
      {"heal at full HP", 2, kHeal, 100, {}, {"No need to heal"}},
      {"heal when hurt", 2, kHeal, 40, {B({23, 20, 2, 0xE2, 0x2E, 0, 2, 0, 0, 0, 0, 0})}, {}},
      {"self heal of kind 6", 2, 12004, 40, {}, {"Can't use on yourself"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.ClearSent();
    shown_.clear();
    player_.SetAttribute(25, c.hp);
    bar_.ShowSlot(1, c.kind, c.id, -1, 0);
    ASSERT_TRUE(bar_.UseSlot(1));
    bar_.UsePendingOnPlayer();
    EXPECT_EQ(net_.Sent(), c.sent);
    EXPECT_EQ(shown_, c.messages);
    // A click ends the pending use whether or not a request went out. Otherwise the cursor would
    // stay in target mode after a refusal.
    EXPECT_EQ(bar_.PendingKind, 0);
    EXPECT_EQ(mouse_.NormalKind, 0);
  }
  net_.ClearSent();
  bar_.UsePendingOnPlayer();  // nothing pending: nothing sent
  EXPECT_TRUE(net_.Sent().empty());
}

// Both places change, so the server gets two requests. Each names the content after the swap: slot
// 1 now holds the skill and slot 5 the herb.
TEST_F(HotKeyBarTest, DraggingASlotOntoAnotherSwapsThemAndReportsTheSourceFirst) {
  bar_.PlaceItem(1, kHerb, false, -1);
  bar_.PlaceSkill(5, kFire, false, -1);
  bar_.SwapSlots(1, 5);
  EXPECT_EQ(bar_.Assignments[1][5].Id, kHerb);
  EXPECT_EQ(bar_.Assignments[1][1].Id, kFire);
  EXPECT_EQ(bar_.Slots[1]->Kind, 2);
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({40, 1, 2, 0xE1, 0x2E, 1, 1}),
                                                   B({40, 1, 1, 0x31, 0x75, 1, 5})}));
}

// AskRemove remembers the slot in RemovalSlot and waits for an answer, with 0 meaning that no
// question is open. The two kinds return differently on Cancel: a skill is reported to the server
// again and an item is not.
TEST_F(HotKeyBarTest, RemovalClearsAndReportsCancelRestores) {
  bar_.PlaceItem(1, kHerb, false, -1);
  bar_.PlaceSkill(2, kFire, false, -1);
  bar_.AskRemove(1);
  bar_.CancelRemove();  // an item comes back without a request
  EXPECT_EQ(bar_.Slots[1]->Id(), kHerb);
  EXPECT_TRUE(net_.Sent().empty());
  bar_.AskRemove(2);
  bar_.CancelRemove();  // a skill is reported again
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({40, 1, 2, 0xE1, 0x2E, 1, 2})}));
  net_.ClearSent();
  bar_.AskRemove(2);
  bar_.ConfirmRemove();
  EXPECT_EQ(bar_.Assignments[1][2].Id, 0);
  EXPECT_EQ(bar_.Slots[2]->Id(), 0);
  // A removal uses the same 40/1 body as a placement, with kind and id both 0 for the given page
  // and slot.
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({40, 1, 0, 0, 0, 1, 2})}));
  EXPECT_EQ(bar_.RemovalSlot, 0);
  bar_.AskRemove(2);  // an empty slot asks nothing
  EXPECT_EQ(bar_.RemovalSlot, 0);
}

// Item bonuses are stored with an offset of 100, so 115 reads as +15 and 90 as -10. The attribute
// decides the label and the percent sign: 99 prints its number without a label, and 250 adds
// nothing to the hint.
TEST_F(HotKeyBarTest, HintsNameTheShortcut) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 30010, "Charm")
      .U16(itf::BonusAttr1, 210)
      .I32(itf::BonusValue1, 115)
      .U16(itf::BonusAttr2, 100)
      .I32(itf::BonusValue2, 90);
  AddItem(w, 30011, "Stone")
      .U16(itf::BonusAttr1, 99)
      .I32(itf::BonusValue1, 103)
      .U16(itf::BonusAttr2, 250)
      .I32(itf::BonusValue2, 150);
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  namespace sf = tables::skill_field;
  fixtures::TableFileWriter skills(tables::kSkillLayout);
  // The three records cover a plain SP cost, a cost with power, and a cost given as a share of the
  // maximum SP. The byte at 117 holds that percentage and replaces the SP part, and the number at
  // 122 is printed as the power. 10001 has no record here, so its name cannot come from the table.
  skills.Add().Str(sf::Name, sf::NameCapacity, "Mend").U16(sf::Id, 12010).U16(sf::SpCost, 12);
  skills.Add()
      .Str(sf::Name, sf::NameCapacity, "Blast")
      .U16(sf::Id, 12011)
      .U16(sf::SpCost, 5)
      .U16(122, 40);
  skills.Add().Str(sf::Name, sf::NameCapacity, "Surge").U16(sf::Id, 12012).U8(117, 30).U16(122, 7);
  TFSkill table;
  table.LoadFromBytes(skills.Write(), {}, notices);
  SkillTable = &table;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {TFq_HotKeyForm::ItemHint(30010), "Charm ATK: +15 Bulletproof: -10%"},
      {TFq_HotKeyForm::ItemHint(30011), "Stone +3"},
      {TFq_HotKeyForm::SkillHint(10001), "Basic Attack"},
      {TFq_HotKeyForm::SkillHint(12010), "Mend SP:12"},
      {TFq_HotKeyForm::SkillHint(12011), "Blast SP:5 Pow:40"},
      {TFq_HotKeyForm::SkillHint(12012), "Surge 30%MaxSP Pow:7"},
  };
  for (const auto& [hint, expected] : cases)
    EXPECT_EQ(hint, expected);
  // The table is a local of this test and ends with it, and the item table goes back to the
  // fixture's for the same reason.
  SkillTable = nullptr;
  ItemTable = items_.get();
}

// Layout 2 lays the slots out in a row and layout 1 in a column. An unknown number such as 5
// changes nothing and leaves layout 1 in place.
TEST_F(HotKeyBarTest, LayoutsPlaceTheSlots) {
  bar_.SetLayout(2);
  EXPECT_EQ(bar_.Slots[1]->Left, 25);
  EXPECT_EQ(bar_.Slots[8]->Top, 15);
  EXPECT_EQ(bar_.Width, 274);
  bar_.SetLayout(1);
  EXPECT_EQ(bar_.Slots[8]->Left, 5);
  EXPECT_EQ(bar_.Slots[8]->Top, 215);
  bar_.SetLayout(5);
  EXPECT_EQ(bar_.Layout, 1);
}

// --- The slot controls and the mouse --------------------------------------------------

TEST_F(HotKeyBarTest, ASkillButtonClicksOnlyWhenPressedAndReleasedOnItself) {
  // Painting works out which control is under the mouse, so the look changes with a frame and not
  // with the mouse position alone. The looks are 0 at rest, 1 under the mouse, 2 pressed and 3
  // disabled.
  TFq_HInputDevice device;
  Tfq_SkillButton button;
  button.SetPicture("", 10, 10, 24, 24, true, 0, 0, 24, 24);
  button.PictureIndex = 3;
  int clicks = 0;
  button.OnLeftUp = [&clicks] { ++clicks; };
  // Does one frame: the mouse moves, the object found by the last frame is forgotten, and the
  // paint finds the new one. Without the clearing step the button could still count as being under
  // a mouse that has left it.
  const auto frame = [&](int32_t x, int32_t y) {
    device.SetMousePos(x, y);
    device.ClearStopObject();
    button.PaintTree(device);
  };
  frame(20, 20);
  EXPECT_EQ(button.LookState, 1);
  button.LeftButtonDown(ssLeft, 20, 20);
  EXPECT_TRUE(button.Pressed);
  EXPECT_EQ(button.LookState, 2);
  frame(200, 200);  // the mouse leaves: no longer pressed, no click
  EXPECT_EQ(button.LookState, 0);
  // The release comes after a frame outside the button, which has already dropped the pressed
  // state, so it must not count as a click.
  button.LeftButtonUp(0, 200, 200);
  EXPECT_EQ(clicks, 0);
  frame(20, 20);
  button.LeftButtonDown(ssLeft, 20, 20);
  button.LeftButtonUp(0, 20, 20);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.LookState, 1);
  button.Disabled = true;
  button.LeftButtonDown(ssLeft, 20, 20);
  EXPECT_EQ(shown_, std::vector<std::string>{"Can't use this"});
  frame(20, 20);
  EXPECT_EQ(button.LookState, 3);
}

TEST_F(HotKeyBarTest, AnItemSlotShowsTheMiddleOfItsPictureUnderTheForbiddenMark) {
  // The buffers have to exist before the picture store is given FrameBuffer, and the store is
  // deleted before they are freed.
  AllocateWorkBuffers();
  PicDB = new TFq_CachePicDB();
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  // Each marked pixel has a colour of its own, so a reading tells exactly which source pixel
  // landed there. The slot shows 24 of the 32 columns and rows: (4, 3) must land at (0, 0) and
  // (27, 26) at (23, 23).
  const fixtures::Rgb base{20, 180, 20}, corner{200, 20, 20}, inner{20, 20, 200},
      last{200, 200, 20}, mark{240, 240, 240};
  fixtures::Picture item(32, 32, base);
  item.At(0, 0) = corner;
  item.At(4, 3) = inner;
  item.At(27, 26) = last;
  PicDB->AddPicture(fixtures::MakeBmp(item), "item", "", 0, true);
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(8, 8, mark)), "Icon_Forbid_2", "", 0, true);
  const auto pixel = [](const TFq_GrBasic& slot, int32_t dx, int32_t dy) {
    const TPoint at = slot.AbsolutePos();
    return FrameBuffer[size_t(at.Y + dy) * ScreenWidth + size_t(at.X + dx)];
  };
  // Converts to the 16-bit pixels of the frame buffer with 5, 6 and 5 bits. For the corner colour
  // 200, 20, 20 that gives 25, 5 and 2, which is 51200 + 160 + 2 = 51362.
  const auto rgb = [](fixtures::Rgb c) {
    return uint16_t(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3));
  };
  const int32_t picture = PicDB->IndexOfName("item");
  bar_.ShowSlot(1, 1, kHerb, picture, 0);
  bar_.ShowSlot(2, 2, kFire, picture, 0);
  bar_.SetSlotForbidden(1, true);
  bar_.Slots[1]->Paint();
  bar_.Slots[2]->Paint();
  EXPECT_EQ(pixel(*bar_.Slots[1], 0, 0), rgb(inner));  // the item picture moved by (4, 3)
  EXPECT_EQ(pixel(*bar_.Slots[1], 23, 23), rgb(last));
  EXPECT_EQ(pixel(*bar_.Slots[1], 24, 24), 0);  // nothing outside the 24 x 24 slot
  // The mark is smaller than the slot and drawn inside it, so it covers (4, 4) while the item
  // picture still shows at (0, 0).
  EXPECT_EQ(pixel(*bar_.Slots[1], 4, 4), rgb(mark));
  EXPECT_EQ(pixel(*bar_.Slots[2], 0, 0), rgb(corner));  // a skill picture unshifted
  EXPECT_EQ(pixel(*bar_.Slots[2], 4, 4), rgb(base));
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
}

// The drop is judged by the object under the mouse at the release. Another slot swaps, no object
// at all asks for removal, and the bar or the slot itself simply brings the icon back.
TEST_F(HotKeyBarTest, ADraggedSlotSwapsIsRemovedOrComesBackByWhereItIsDropped) {
  TFq_HInputDevice device;
  TFq_DragItem drag;
  InputDevice = &device;
  DragItem = &drag;
  bar_.Visible = true;
  struct Case {
    const char* name;
    TFq_GrBasic* target;
    uint16_t slot1;     // the shortcut of slot 1 after the drop
    const char* hint1;  // "": blank until the question is answered
    bool asked;
    std::vector<std::string> sent;
  };
  // In the removal case the slot keeps its id and only the hint is blank, since the assignment
  // stays until the answer. The hint " SP:0" belongs to the battle skill, whose record has neither
  // a name nor a cost.
  const std::vector<Case> cases = {
      {"onto slot 5",
       bar_.Slots[5],
       kFire,
       " SP:0",
       false,
       {B({40, 1, 2, 0xE1, 0x2E, 1, 1}), B({40, 1, 1, 0x31, 0x75, 1, 5})}},
      {"onto the empty map", nullptr, kHerb, "", true, {}},
      {"onto the bar itself", &bar_, kHerb, "Herb", false, {}},
      {"onto its own slot", bar_.Slots[1], kHerb, "Herb", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar_.ClearAll();
    // The drop on the empty map leaves its question open, so the remembered slot is reset here to
    // keep it out of the next case.
    bar_.RemovalSlot = 0;
    bar_.PlaceItem(1, kHerb, false, -1);
    bar_.PlaceSkill(5, kFire, false, -1);
    // Gives the slot a picture index other than -1, so that the -1 read after the press proves the
    // icon was taken off.
    bar_.Slots[1]->PictureIndex = 3;
    net_.ClearSent();
    bar_.Slots[1]->LeftButtonDown(ssLeft, 5, 30);
    ASSERT_TRUE(drag.Visible);
    EXPECT_EQ(drag.ItemId, kHerb);
    EXPECT_EQ(bar_.Slots[1]->PictureIndex, -1);  // the icon goes with the mouse
    // Sets the object under the mouse by hand, so the test needs no painted window at the drop
    // point.
    device.FStopObject = c.target;
    drag.LeftButtonUp(0, 5, 30);
    EXPECT_EQ(bar_.Slots[1]->Id(), c.slot1);
    EXPECT_EQ(bar_.Slots[1]->Hint, c.hint1);
    EXPECT_EQ(bar_.RemovalSlot, c.asked ? 1 : 0);
    EXPECT_EQ(net_.Sent(), c.sent);
  }
}

// A skill slot dragged onto another window's control is offered to the
// auto-battle settings; an item slot is not. The bar keeps both.
TEST_F(HotKeyBarTest, ASkillDroppedOutsideTheBarIsOfferedToTheAutoBattleSettings) {
  TFq_HInputDevice device;
  TFq_DragItem drag;
  InputDevice = &device;
  DragItem = &drag;
  bar_.Visible = true;
  std::vector<std::pair<TFq_GrBasic*, uint16_t>> offered;
  // Answers true, as if the other window had taken the skill. Even then the bar must keep its own
  // assignment and send nothing.
  HotKeyLinks().DropOnAutoBattleKey = [&](TFq_GrBasic* target, uint16_t id) {
    offered.emplace_back(target, id);
    return true;
  };
  TFq_GrBasic other;
  bar_.PlaceItem(1, kHerb, false, -1);
  bar_.PlaceSkill(5, kFire, false, -1);
  for (uint8_t slot : {1, 5}) {
    bar_.Slots[slot]->PictureIndex = 3;
    bar_.Slots[slot]->LeftButtonDown(ssLeft, 5, 30);
    device.FStopObject = &other;
    drag.LeftButtonUp(0, 5, 30);
  }
  EXPECT_EQ(offered, (std::vector<std::pair<TFq_GrBasic*, uint16_t>>{{&other, kFire}}));
  EXPECT_EQ(bar_.Slots[5]->Id(), kFire);
  EXPECT_EQ(bar_.Slots[1]->Id(), kHerb);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(HotKeyBarTest, ABagItemDroppedOnASlotIsPlaced) {
  // The bar itself is not a valid target, only one of its slots. The false result leaves the drop
  // to be handled elsewhere.
  EXPECT_FALSE(DropItemOnHotKey(&bar_, kHerb));
  EXPECT_TRUE(DropItemOnHotKey(bar_.Slots[3], kHerb));
  EXPECT_EQ(bar_.Assignments[1][3].Id, kHerb);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({40, 1, 1, 0x31, 0x75, 1, 3})});
}

// Near an edge the bar changes between row and column while it is held. The grab point is swapped
// from (30, 10) to (10, 30), so the mouse stays over the same part of the turned bar.
TEST_F(HotKeyBarTest, DraggedToAnEdgeTheBarTurnsAroundTheMouse) {
  bar_.SetLayout(2);
  bar_.Grabbed = true;
  bar_.GrabX = 30;
  bar_.GrabY = 10;
  bar_.MouseMove(0, 15, 300);  // the left edge
  EXPECT_EQ(bar_.Layout, 1);
  EXPECT_EQ(bar_.Left, 0);
  EXPECT_EQ(bar_.GrabX, 10);
  EXPECT_EQ(bar_.GrabY, 30);
  // (10, 10) is close to both the left and the top edge. If each edge were obeyed in turn, the bar
  // would switch layout with every mouse move in the corner.
  bar_.MouseMove(0, 10, 10);  // the top-left corner right after: no flip back
  EXPECT_EQ(bar_.Layout, 1);
  bar_.MouseMove(0, 400, 10);  // the top edge away from the corners
  EXPECT_EQ(bar_.Layout, 2);
  EXPECT_EQ(bar_.Top, 0);
  bar_.MouseMove(0, 700, 300);
  EXPECT_EQ(bar_.Layout, 2);  // no edge: no turn
  bar_.Grabbed = false;
  // Restored from mini near the right edge, the bar stays on the screen.
  bar_.SetLayout(1);
  // Only 10 pixels remain to the right edge of the 800 pixel screen, less than the mini bar's
  // width of 31. Coming back to the full layout must therefore move the bar to the left.
  bar_.Left = 790;
  bar_.Top = 200;
  bar_.ToggleMini();
  EXPECT_EQ(bar_.Layout, 3);
  EXPECT_EQ(bar_.Width, 31);
  EXPECT_FALSE(bar_.Slots[1]->Visible);
  bar_.ToggleMini();
  EXPECT_EQ(bar_.Layout, 1);
  EXPECT_GE(bar_.Left, 0);
  EXPECT_LE(bar_.Right(), 800);
}

TEST_F(HotKeyBarTest, OnlyASkillSomebodyKnowsIsPlacedAndCommandSkillsBecomeTheOwnOne) {
  // The body type is part of what picks the player's own command skill, so id 65535 is stored as
  // the result of CommandSkillId(4, 0).
  player_.BodyType = 4;
  struct Case {
    const char* name;
    uint16_t id;
    uint16_t stored;  // 0: not placed
  };
  // The basic attack is placed although the player has no grade for it and the table has no record
  // of it. 12003 is refused, as neither the player nor a pet knows it.
  const std::vector<Case> cases = {
      {"a learned skill", kHeal, kHeal},
      {"a skill nobody knows", 12003, 0},
      {"the basic attack", 10001, 10001},
      {"a command skill", 65535, CommandSkillId(4, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the place first, because a refused skill leaves the slot as it was and the learned
    // skill stored before would still be read.
    bar_.ClearSlot(4, 1);
    bar_.PlaceSkill(4, c.id, false, -1);
    EXPECT_EQ(bar_.Assignments[1][4].Id, c.stored);
  }
}

TEST_F(HotKeyBarTest, ACommandSkillNeedsItsFormsWeapon) {
  // The sword is in the bag from the start, yet the first use is refused: the weapon has to be
  // worn, which the test arranges through EquipLooks[6].
  HotKeyLinks().CommandWeapon = [](uint8_t) { return kSword; };
  bar_.ShowSlot(4, 2, 65505, -1, 0);
  bar_.UseSlot(4);
  EXPECT_EQ(shown_, std::vector<std::string>{" used [Roar]need [Sword]"});
  EXPECT_EQ(bar_.PendingKind, 0);
  player_.EquipLooks[6].ItemId = kSword;
  bar_.UseSlot(4);
  EXPECT_EQ(bar_.PendingKind, 2);
  // The slot holds the form's id 65505, but the use is armed under the common id 65535. The name
  // in the refusal comes from that common record too.
  EXPECT_EQ(bar_.PendingId, 65535);
}

// --- In battle and the bar's own item rules --------------------------------------

TEST_F(HotKeyBarTest, InBattleSlotsActThroughTheCommandedFighterOnly) {
  // The link returns a copy of this fighter at each call, so changing it in the loop is enough to
  // set up the next case.
  THotKeyFighter fighter;
  std::vector<std::string> calls;
  THotKeyLinks& h = HotKeyLinks();
  h.FieldShown = [] { return true; };
  h.CommandedFighter = [&fighter] { return fighter; };
  ItemWindowLinks().ChooseBattleItem = [&calls](uint16_t id, int32_t slot) {
    calls.push_back("item " + std::to_string(id) + " " + std::to_string(slot));
  };
  h.SelectSkill = [&calls](uint16_t id) { calls.push_back("skill " + std::to_string(id)); };
  bool trap = false;
  h.OnTrapCell = [&trap] { return trap; };
  player_.BattleState = 1;
  struct Case {
    const char* name;
    THotKeyFighter fighter;
    bool trap;
    uint8_t kind;
    uint16_t id;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
  };
  const THotKeyFighter none{}, ready{.Found = true};
  // Sealing is checked by what the slot does: State2 182 blocks the item, and State1 178 blocks
  // the heal but lets the attack skill through. The potion is passed on with its bag slot 10.
  const std::vector<Case> cases = {
      {"no commanded fighter: a target item", none, false, 1, kPotion, {}, {}},
      {"no commanded fighter: a skill", none, false, 2, kFire, {}, {}},
      {"a target item", ready, false, 1, kPotion, {"item 30003 10"}, {}},
      {"sealed", {.Found = true, .State2 = 182}, false, 1, kPotion, {}, {"Cant use when sealed"}},
      {"a skill", ready, false, 2, kFire, {"skill 12001"}, {}},
      {"a heal while skills are sealed",
       {.Found = true, .State1 = 178},
       false,
       2,
       kHeal,
       {},
       {"Can't use when sealed"}},
      {"an attack while skills are sealed",
       {.Found = true, .State1 = 178},
       false,
       2,
       kFire,
       {"skill 12001"},
       {}},
      {"a skill on a safe cell", ready, true, 2, kFire, {}, {"Can't atk, safe area"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fighter = c.fighter;
    trap = c.trap;
    calls.clear();
    shown_.clear();
    bar_.ShowSlot(2, c.kind, c.id, -1, 0);
    bar_.UseSlot(2);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(shown_, c.messages);
    EXPECT_EQ(bar_.PendingKind, 0);
    EXPECT_TRUE(net_.Sent().empty());
  }
  // The item chosen for the fighter: the release that follows arms nothing.
  fighter = ready;
  // A press and the release after it both reach the slot. The press marks it as chosen for the
  // fighter, and the release uses up that mark instead of arming a target use.
  bar_.ShowSlot(2, 1, kPotion, -1, 0);
  bar_.UseSlot(2);
  EXPECT_TRUE(bar_.Slots[2]->ChosenInBattle);
  bar_.SlotReleased(2);
  EXPECT_FALSE(bar_.Slots[2]->ChosenInBattle);
  EXPECT_EQ(bar_.PendingKind, 0);
}

TEST_F(HotKeyBarTest, ItemRulesUseRefuseOrAskByTheItem) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 30020, "Lantern").U8(itf::SubKind, 127);
  AddItem(w, 30021, "Fuel").U8(itf::SubKind, 121);
  AddItem(w, 34210, "Rod");
  AddItem(w, 34165, "Victory Medal");
  AddItem(w, 34166, "Flag");
  AddItem(w, 30022, "Crate").U8(itf::SubKind, 120);
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  RegisterItemUseRequest(net_.Connect.Builders);
  // Simple builders that write just their argument, so the sent body shows directly which bag slot
  // was passed. For example, item 34210 in slot 22 gives 23, 123, 22.
  for (const uint8_t minor : {107, 123})
    net_.Connect.Builders.on(
        23, minor,
        [minor](uint8_t, uint32_t arg, net::BodyList& out) {
          out.add(net::Body(23, minor).u8(uint8_t(arg)));
        },
        "test");
  // Items used at once go through the inventory's use rules.
  TThingManage things;
  ThingManage = &things;
  // Clears the global on any way out of the test. It is declared after things, so it is destroyed
  // first and the pointer never outlives the object.
  struct Restore {
    ~Restore() { ThingManage = nullptr; }
  } restore;
  bool fighter = false;
  int commits = 0;
  HotKeyLinks().FieldShown = [] { return true; };
  HotKeyLinks().CommandedFighter = [&fighter] { return THotKeyFighter{.Found = fighter}; };
  HotKeyLinks().CommitItemAction = [&commits] { ++commits; };
  bool leaderDead = false;
  HotKeyLinks().TeamLeaderDead = [&leaderDead] { return leaderDead; };
  uint8_t medalSlot = 0;
  HotKeyLinks().AskVictoryMedal = [&medalSlot](uint8_t slot) { medalSlot = slot; };
  const std::vector<std::pair<uint8_t, uint16_t>> carried = {{20, 30020}, {21, 30021}, {22, 34210},
                                                             {23, 34165}, {24, 30022}, {25, 34166}};
  for (const auto& [slot, id] : carried) {
    player_.Inventory[slot].ItemId = id;
    player_.Inventory[slot].Count = 1;
  }
  struct Case {
    const char* name;
    uint16_t id;
    uint8_t battle;
    bool leaderDead;
    std::vector<std::string> sent;
    std::vector<std::string> messages;
  };
  // Battle state 0 is outside battle, 1 is fighting and 4 is watching. Several items appear under
  // more than one state, because the same item may be sent, refused or passed over depending on
  // it.
  const std::vector<Case> cases = {
      {"sub-kind 127: used at once", 30020, 0, false, {B({23, 15, 20, 1, 0, 0})}, {}},
      {"sub-kind 127 in battle", 30020, 1, false, {}, {"Can't use here"}},
      {"fuel without a vehicle", 30021, 0, false, {}, {"Transport needed!"}},
      {"items 34210 and 34299", 34210, 0, false, {B({23, 123, 22})}, {}},
      {"items 34210 and 34299 in battle", 34210, 1, false, {}, {"Can't use in battle"}},
      {"the Victory Medal while watching", 34165, 4, false, {}, {"Battle forbidden"}},
      {"the Victory Medal, the leader dead", 34165, 1, true, {}, {"Team leader is dead"}},
      {"sub-kind 120 in battle", 30022, 1, false, {}, {"Unavailable"}},
      {"item 34166 without a commanded fighter", 34166, 1, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.ClearSent();
    shown_.clear();
    player_.BattleState = c.battle;
    leaderDead = c.leaderDead;
    bar_.ShowSlot(3, 1, c.id, -1, 0);
    bar_.UseSlot(3);
    EXPECT_EQ(net_.Sent(), c.sent);
    EXPECT_EQ(shown_, c.messages);
  }
  // Item 34166 with a commanded fighter: the request and the fighter's
  // action.
  fighter = true;
  net_.ClearSent();
  bar_.ShowSlot(3, 1, 34166, -1, 0);
  player_.BattleState = 1;
  bar_.UseSlot(3);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 107, 25})});
  // The request alone is not enough: the fighter's action has to be committed once on this side as
  // well.
  EXPECT_EQ(commits, 1);
  leaderDead = false;
  bar_.ShowSlot(3, 1, 34165, -1, 0);
  bar_.UseSlot(3);
  EXPECT_EQ(medalSlot, 23);  // the battle panel asks
  // The status window's double click: the same rules, with its own text
  // outside battle and the castle's blocked scenes refused.
  medalSlot = 0;
  shown_.clear();
  player_.BattleState = 0;
  // True means that the medal's rules dealt with the item, even when they refused it with a text.
  // Any other item returns false and shows nothing.
  EXPECT_TRUE(UseMedalFromStatusWindow(34165, 23));
  EXPECT_FALSE(UseMedalFromStatusWindow(30020, 20));
  EXPECT_EQ(shown_, std::vector<std::string>{"Use in battle only"});
  player_.BattleState = 1;
  shown_.clear();
  UsabilityLinks().IsBlockedScene = [](uint16_t) { return true; };
  EXPECT_TRUE(UseMedalFromStatusWindow(34165, 23));
  EXPECT_EQ(shown_, std::vector<std::string>{"Map not availabl"});
  // TearDown does not reset these links, so the test does. With no link set, no scene counts as
  // blocked and the medal question is asked.
  UsabilityLinks().IsBlockedScene = nullptr;
  EXPECT_TRUE(UseMedalFromStatusWindow(34165, 23));
  EXPECT_EQ(medalSlot, 23);
  player_.BattleState = 0;
  ItemTable = items_.get();
}

// The player's answers: OK sends the use of the remembered slot (77 with
// the slot in the place of the minor; 23/136 for item 33030, after the
// acting fighter passes its turn), Cancel forgets the slot.
TEST_F(HotKeyBarTest, BattleOnlyItemsAskBeforeLeavingTheFight) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 34164, "Smoke");
  AddItem(w, 33030, "Rope");
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  TFq_TalkMsgFormPlus box;
  MsgBox = &box;
  int turnsPassed = 0;
  // Counts how often the acting fighter passes its turn. The lambda refers to a local, so the
  // links are emptied before the test ends.
  PlayerPetLinks().SelectNextOwnFighter = [&turnsPassed] { ++turnsPassed; };
  player_.Inventory[30].ItemId = 34164;
  player_.Inventory[31].ItemId = 33030;
  bar_.ShowSlot(1, 1, 34164, -1, 0);
  bar_.ShowSlot(2, 1, 33030, -1, 0);
  bar_.UseSlot(1);  // outside battle
  EXPECT_EQ(shown_, std::vector<std::string>{"For use in battle"});
  player_.BattleState = 1;

  struct Case {
    const char* name;
    uint8_t barSlot;
    bool ok;
    std::vector<std::string> sent;
    uint8_t slotAfter;  // the remembered slot after the answer
    int turnsPassed;
    uint8_t useSent;
  };
  // OK leaves the slot number remembered after sending, while Cancel sets it to 0. Only item 33030
  // passes a turn and sets BattleUseSent, and it keeps its slot in a second field, so the two
  // questions do not mix.
  const std::vector<Case> cases = {
      {"first item, OK", 1, true, {B({77, 30})}, 30, 0, 0},
      {"first item, Cancel", 1, false, {}, 0, 0, 0},
      {"item 33030, Cancel", 2, false, {}, 0, 0, 0},
      {"item 33030, OK", 2, true, {B({23, 136, 31})}, 31, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.ClearSent();
    turnsPassed = 0;
    player_.BattleUseSent = 0;
    bar_.UseSlot(c.barSlot);
    EXPECT_EQ(box.Text, std::string("Want to use #R") + (c.barSlot == 1 ? "Smoke" : "Rope") +
                            "/#R? Leave fight?");
    if (c.ok)
      box.OkClick();
    else
      box.CancelClick();
    EXPECT_EQ(net_.Sent(), c.sent);
    // Reads the field that belongs to the item asked about: BattleUseSlot for 34164 and
    // BattleUseSlot2 for 33030.
    EXPECT_EQ(c.barSlot == 1 ? player_.BattleUseSlot : player_.BattleUseSlot2, c.slotAfter);
    EXPECT_EQ(turnsPassed, c.turnsPassed);
    EXPECT_EQ(player_.BattleUseSent, c.useSent);
  }
  // A forgotten slot sends nothing.
  net_.ClearSent();
  turnsPassed = 0;
  player_.BattleUseSlot = 0;
  ConfirmLeaveFightItem();
  // 51 is turned away just as 0 is. The check has to come before the turn is passed, or the
  // fighter would lose it for nothing.
  player_.BattleUseSlot2 = 51;
  ConfirmLeaveFightItem2();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(turnsPassed, 0);

  PlayerPetLinks() = {};
  player_.BattleState = 0;
  MsgBox = nullptr;
  ItemTable = items_.get();
}

TEST_F(HotKeyBarTest, ATargetUseOnAPetSendsItsRowAndIdWhenItHelps) {
  auto& pet = player_.Pets[3];
  pet = std::make_unique<TFollowNpc>(3450, 0);
  // Four different bytes, so the expected 4, 3, 2, 1 at the end of the body proves the order, low
  // byte first.
  pet->CharId = 0x01020304;
  pet->SetAttribute(205, 100);
  pet->SetAttribute(206, 100);
  struct Case {
    const char* name;
    int32_t hp;
    std::vector<std::string> sent;
    std::vector<std::string> messages;
  };
  // For a pet the target byte is 4, followed by the row 3 and the pet's id. The need is judged by
  // the pet's HP and not by the player's, which stays full here.
  const std::vector<Case> cases = {
      {"at full HP", 100, {}, {"Not needed now"}},
      {"hurt", 30, {B({23, 20, 1, 0x33, 0x75, 0, 4, 3, 4, 3, 2, 1})}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.ClearSent();
    shown_.clear();
    pet->SetAttribute(25, c.hp);
    bar_.ShowSlot(1, 1, kPotion, -1, 0);
    ASSERT_TRUE(bar_.UseSlot(1));
    bar_.UsePendingOnPet(3);
    EXPECT_EQ(net_.Sent(), c.sent);
    EXPECT_EQ(shown_, c.messages);
    EXPECT_EQ(mouse_.NormalKind, 0);
  }
  // A row without a pet is no target; the pending use still ends.
  net_.ClearSent();
  // The pet is still hurt and the item is armed again, so the missing pet in row 4 is the sole
  // reason that nothing is sent.
  bar_.UseSlot(1);
  bar_.UsePendingOnPet(4);
  EXPECT_EQ(bar_.PendingKind, 0);
  EXPECT_TRUE(net_.Sent().empty());
}

// The herb has no bonus and UseSlot would refuse it, but the release arms it all the same: the
// need is left for the target click.
TEST_F(HotKeyBarTest, TheReleaseOverAnItemSlotArmsItsItem) {
  bar_.PlaceItem(1, kHerb, false, -1);
  bar_.SlotReleased(1);
  EXPECT_EQ(bar_.PendingKind, 1);
  EXPECT_EQ(bar_.PendingId, kHerb);
  EXPECT_EQ(mouse_.NormalKind, 7);
  // The bag is searched again at each release, so a slot that still shows the herb reports the
  // loss instead of arming an item that is gone.
  player_.Inventory[4].ItemId = 0;  // used up meanwhile
  bar_.SlotReleased(1);
  EXPECT_EQ(shown_, std::vector<std::string>{"Unable to find item"});
}

}  // namespace
