// The equipment requests of the status window's member: the refusal texts of
// the player and the partners, the battle rules, the request bodies through
// the real composer, dropping and destroying worn items with their
// questions, and drops on the window's equipment cells.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/robot_table.h"
#include "data/robot_talk_layouts.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/ground_items.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "platform/arith_errors.h"
#include "player/usability_checks.h"
#include "tests/player/player_fixture.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
namespace itf = tables::item_field;
namespace npf = tables::npc_field;

// These ids get their rows in LoadTables, and the rule noted beside each one is the field set
// there. The expected refusal texts follow from those fields, so a changed row changes the outcome
// of several tests.
constexpr uint16_t kRuleSword = 5001;   // position 1
constexpr uint16_t kHighSword = 5002;   // required level 30
constexpr uint16_t kBodyOne = 5003;     // restriction 4: body type 1
constexpr uint16_t kPotion = 5004;      // no position
constexpr uint16_t kPetOnly = 5005;     // restriction 8
constexpr uint16_t kNoPets = 5006;      // restriction flag 64
constexpr uint16_t kRuleFang = 5007;    // made for NPC A only, level 50
constexpr uint16_t kPlain = 5008;       // restriction flag 128: no discard
constexpr uint16_t kAskFirst = 5009;    // restriction flag 1: ask before dropping
constexpr uint16_t kPlayerOnly = 5010;  // restriction 3
constexpr uint16_t kRuleRing = 5011;    // position 17
constexpr uint16_t kPouch = 25154;      // a bag, position 17
constexpr uint16_t kMech = 5012;        // position 18, kind 55, robot kRobot
constexpr uint16_t kRobot = 700;        // a robot of NPC kOtherNpc
constexpr uint32_t kOtherNpc = 13009;

// SetUp puts NPC A in partner slot 1 and the mercenary in slot 2. Slot 3 stays empty, which the
// put-on cases use for a position with nobody behind it.
constexpr uint32_t kNpcA = 13001;
constexpr uint32_t kMercenary = 13005;

// Stands in for the question box: it records text and time and opens nothing. A test answers a
// question by calling OnOK or OnCancel itself, so what was sent before and after the answer can be
// told apart.
struct TRecordingBox : TFq_TalkMsgFormPlus {
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Shown.emplace_back(text, ms);
  }
  std::vector<std::pair<std::string, int32_t>> Shown;
};

// Builds a player with two partners, small tables and a real composer. Requests are read back
// through Sent(), timed refusals through Texts(), and questions and discard refusals through
// msgBox_.Shown.
class EquipRulesTest : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    // The recorders outlive a SetUp call, and one test runs TearDown and SetUp again for each of
    // its cases, so they are emptied here as well.
    shown_.clear();
    msgBox_.Shown.clear();
    TFConnect::SetComposer(nullptr);
    session_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& builders) { RegisterEquipRequests(builders); }});
    LoadTables();
    player_ = std::make_unique<TPlayer>(0);
    player_->BodyType = 1;
    // Attribute 35 is what the level checks read. At 10 the player falls short of the level 30
    // blade but is just high enough to drop an item without the low-level question.
    player_->StoreAttribute(35, 10);
    player_->OnlineTimeEnough = 1;
    player_->SceneNumber = 10001;
    LocalPlayer = player_.get();
    // ListOrder equals the slot, so the same number names a partner in Show(), in Partner() and in
    // the expected bodies. PartnerState 1 makes both ready; at 0 a put-on ends silently.
    for (const auto& [slot, npc] : {std::pair{1, kNpcA}, std::pair{2, kMercenary}}) {
      TFollowNpc& pet = MakePet(*player_, slot, npc);
      pet.ListOrder = uint8_t(slot);
      pet.PartnerState = 1;
      pet.StoreAttribute(35, 10);
    }
    EquipManage = &manage_;
    form_ = std::make_unique<TFq_EquipForm2>();
    EquipForm = form_.get();
    MsgBox = &msgBox_;
  }

  // The global pointers are cleared before the objects they point to are freed. The rule links
  // must go too, because EnterBattle stores lambdas there that capture this fixture.
  void TearDown() override {
    MsgBox = nullptr;
    EquipForm = nullptr;
    form_.reset();
    EquipManage = nullptr;
    EquipRuleLinks() = {};
    UsabilityLinks() = {};
    LocalPlayer = nullptr;
    player_.reset();
    ItemTable = nullptr;
    NpcTable = nullptr;
    RobotTable = nullptr;
    session_.reset();
    PlayerWorldTest::TearDown();
  }

  // Writes the three tables as bytes and reads them back through the real loaders. The global
  // table pointers point into fixture members, which therefore have to live as long as the rules
  // are in use.
  void LoadTables() {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    // The auto& return hands back the row itself, so fields chained after the call land in the
    // table. The position defaults to 1, so a row that names only a restriction is still wearable.
    const auto worn = [&items](uint16_t id, const char* name, uint8_t pos = 1) -> auto& {
      return AddItem(items, id, name).U8(itf::EquipPos, pos);
    };
    worn(kRuleSword, "Sword");
    worn(kHighSword, "Blade").U8(itf::RequiredLevel, 30);
    worn(kBodyOne, "Vest").U8(itf::EquipRestriction, 4);
    worn(kPotion, "Potion", 0);
    worn(kPetOnly, "Collar").U8(itf::EquipRestriction, 8);
    worn(kNoPets, "Crown").U16(itf::RestrictFlags, 64);
    // Carries two rules at once: the player at level 10 is refused for the level of 50, while NPC
    // A, for whom it is made, wears it at the same level.
    worn(kRuleFang, "Fang").U16(itf::ExclusivePartner, uint16_t(kNpcA)).U8(itf::RequiredLevel, 50);
    worn(kPlain, "Plain").U16(itf::RestrictFlags, 128);
    worn(kAskFirst, "Heirloom").U16(itf::RestrictFlags, 1);
    worn(kPlayerOnly, "Cape").U8(itf::EquipRestriction, 3);
    worn(kRuleRing, "Ring", 17);
    worn(kPouch, "Pouch", 17);
    worn(kMech, "Mech", 18).U8(itf::Kind, 55).U16(itf::LookWord1, kRobot);
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();

    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    const auto npc = [&npcs](uint32_t id) -> auto& {
      return npcs.Add()
          .Str(npf::Name, npf::NameCapacity, "Npc")
          .U16(npf::Id, uint16_t(id))
          .U8(npf::BodyType, 1);
    };
    npc(kNpcA);
    npc(kMercenary).U16(npf::Mercenary, 1);
    npcs_.LoadFromBytes(npcs.Write(), kTestKeys, notices);
    NpcTable = &npcs_;

    fixtures::TableFileWriter robots(tables::kRobotLayout);
    namespace rbf = tables::robot_field;
    // The robot's class is 13009, which is neither partner's id (13001 and 13005). This makes the
    // mech another partner's and brings up the question in the mech test.
    robots.Add()
        .Str(rbf::Name, rbf::NameCapacity, "Robot")
        .U16(rbf::Id, kRobot)
        .U16(rbf::RobotClass, uint16_t(kOtherNpc));
    robots_.LoadFromBytes(robots.Write(), {}, notices);
    RobotTable = &robots_;
  }

  // Adds one piece without emptying the slot first, so a test that fills the same slot again calls
  // Clear() before it.
  void Bag(uint8_t slot, uint16_t id) { player_->Inventory[slot].AddItems(id, 1, {}); }
  void Show(uint8_t position) { form_->MemberIndex = position; }
  // Usable for slots 1 and 2 only, the ones SetUp fills; the pointer is followed without a check.
  TFollowNpc& Partner(int32_t slot) { return *player_->Pets[size_t(slot)]; }
  std::vector<std::string> Sent() const { return session_->Sent(); }
  // Gives the timed texts without their durations. Questions don't appear here, since they go to
  // msgBox_.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& shown : shown_)
      out.push_back(shown.first);
    return out;
  }
  // Sets the battle state and the answer to who is being commanded. The flags go by position: the
  // tests set the second for a fighter that is done, the fourth for one that has moved and the
  // fifth for a clone. The fighter is captured by value because callers pass a temporary.
  void EnterBattle(TCommandedFighter fighter) {
    player_->BattleState = 1;
    EquipRuleLinks().CommandedFighter = [fighter] { return fighter; };
    EquipRuleLinks().CommitCommand = [this] { ++commits_; };
  }

  std::optional<nettest::NetSession> session_;
  std::unique_ptr<TFItem> items_;
  TFNpc npcs_;
  TFRobot robots_;
  std::unique_ptr<TPlayer> player_;
  TEquipManage manage_;
  std::unique_ptr<TFq_EquipForm2> form_;
  TRecordingBox msgBox_;
  int32_t commits_ = 0;
  std::vector<std::pair<std::string, int32_t>> shown_;
  // Declared after shown_, which its callback writes to, so it is destroyed before that list is.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

// One put-on try from bag slot 4, which is why each expected body ends in 4. A case with neither
// text nor body is a silent refusal, such as the potion, which has no position.
struct TPutOnCase {
  const char* Name;
  uint16_t Item;
  uint8_t Position;  // the member shown
  const char* Told;  // nullptr: nothing told
  std::string Body;  // empty: nothing sent
};

TEST_F(EquipRulesTest, PutOnRefusesWithTheRuleTextOrSendsTheBody) {
  // Minor 11 is the player's put-on and 17 the partner's, with the partner slot in front: {23, 17,
  // 1, 4} puts bag slot 4 on partner 1. The fang appears twice to show that the level is skipped
  // only for the partner it is made for.
  const TPutOnCase cases[] = {
      {"plain sword", kRuleSword, 0, nullptr, B({23, 11, 4})},
      {"level 30 at 10", kHighSword, 0, "Insufficient level", ""},
      {"body type 1 item", kBodyOne, 0, nullptr, B({23, 11, 4})},
      {"partners only", kPetOnly, 0, "Not suitable", ""},
      {"made for a partner", kRuleFang, 0, "Insufficient level", ""},
      {"not equipment", kPotion, 0, nullptr, ""},
      {"partner sword", kRuleSword, 1, nullptr, B({23, 17, 1, 4})},
      {"partner, partners only", kPetOnly, 1, nullptr, B({23, 17, 1, 4})},
      {"partner, player only", kPlayerOnly, 1, "Not suitable", ""},
      {"partner, no pets flag", kNoPets, 1, "Pet can't equip", ""},
      {"partner level", kHighSword, 1, "Insufficient level", ""},
      {"own partner skips the level", kRuleFang, 1, nullptr, B({23, 17, 1, 4})},
      {"mercenary", kRuleSword, 2, "Can't change equips", ""},
      {"nobody at position 3", kRuleSword, 3, nullptr, ""},
  };
  for (const TPutOnCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // All cases share slot 4 and the recorders, so what the case before left behind is removed
    // first.
    player_->Inventory[4].Clear();
    Bag(4, c.Item);
    Show(c.Position);
    shown_.clear();
    session_->ClearSent();
    manage_.PutOn(4);
    EXPECT_EQ(Texts(), c.Told ? std::vector<std::string>{c.Told} : std::vector<std::string>{});
    EXPECT_EQ(Sent(),
              c.Body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Body});
  }
}

// A double click on a bag icon puts worn equipment and machine parts on the
// member the window shows, after the checks of every use.
TEST_F(EquipRulesTest, ADoubleClickPutsEquipmentOnTheMemberShown) {
  TThingManage things;
  ThingManage = &things;
  form_ = std::make_unique<TFq_EquipForm2>();
  // The assignment above frees the form made in SetUp, so the global pointer has to move to the
  // new one at once.
  EquipForm = form_.get();
  int32_t forgotten = 0;
  ItemWindowLinks().ForgetHotKeyItem = [&forgotten] { ++forgotten; };
  struct Case {
    const char* Name;
    uint16_t Item;
    uint8_t Member;
    // Runs after the loop has put the shared state back, so a case changes only what it names and
    // the next one starts from the same ground.
    std::function<void()> Before;
    const char* Told;  // nullptr: nothing told
    std::string Body;  // empty: nothing sent
  } cases[] = {
      {"worn by the player", kRuleSword, 0, nullptr, nullptr, B({23, 11, 4})},
      {"worn by a partner", kRuleSword, 1, nullptr, nullptr, B({23, 17, 1, 4})},
      {"a partner not ready", kRuleSword, 1, [this] { Partner(1).PartnerState = 0; }, nullptr, ""},
      {"a row item, off the row", kRuleRing, 0, nullptr, nullptr, B({23, 114, 4, 9})},
      {"a tactics bag is not worn", kPouch, 0, nullptr, nullptr, ""},
      {"no equipment", kPotion, 0, nullptr, nullptr, ""},
      {"a locked slot", kRuleSword, 0, [this] { form_->Icons[4]->LockFlags[0] = 1; },
       "Locked, can't use item", ""},
      {"in battle, another member's command", kRuleSword, 0,
       [this] {
         // The window shows member 0 while the command being entered belongs to member 1. That
         // mismatch is what gets refused; with both at 0 the same sword would be sent.
         player_->BattleRole = 1;
         form_->BattleMemberIndex = 1;
       },
       "Select character", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    player_->Inventory[4].Clear();
    Bag(4, c.Item);
    // Undoes what a Before step may have changed: the battle role, the partner's readiness, the
    // commanded member and the lock on slot 4.
    player_->BattleRole = 0;
    Partner(1).PartnerState = 1;
    form_->ShowMember(c.Member);
    form_->BattleMemberIndex = c.Member;
    form_->Icons[4]->LockFlags[0] = 0;
    if (c.Before) c.Before();
    shown_.clear();
    session_->ClearSent();
    form_->IconDblClick(4);
    EXPECT_EQ(Texts(), c.Told ? std::vector<std::string>{c.Told} : std::vector<std::string>{});
    EXPECT_EQ(Sent(),
              c.Body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Body});
  }
  // Every double click but the refused battle one drops a pending hot-key
  // use first.
  EXPECT_EQ(forgotten, int32_t(std::size(cases)) - 1);
  // The link captures a local counter by reference, and the fixture's TearDown doesn't reset this
  // set of links, so it is cleared before the counter goes out of scope.
  ItemWindowLinks() = {};
  EquipForm = nullptr;
  form_.reset();
  ThingManage = nullptr;
}

// A double click on a worn or row cell, or a right release on a worn, row
// or mech cell, takes the item off into the first free bag place; a tactics
// bag leaves the row only by the right button, the mech never.
TEST_F(EquipRulesTest, ACellClickedTwiceOrRightReleasedTakesItsItemOff) {
  TThingManage things;
  ThingManage = &things;
  form_ = std::make_unique<TFq_EquipForm2>();
  EquipForm = form_.get();
  form_->Visible = true;
  form_->ShowMember(0);
  // A worn cell's icon number is its position. For the row and the mech the costume index is the
  // icon number less 7, so icon 14 shows index 7, icon 15 shows index 8 and icon 19 shows index
  // 12.
  player_->EquipLooks[1].ItemId = kRuleSword;
  player_->CostumeLooks[7].ItemId = kRuleRing;
  player_->CostumeLooks[8].ItemId = kPouch;
  player_->CostumeLooks[12].ItemId = kMech;
  // Takes bag place 1, so the first free place is 2, the number seen as the target in the bodies
  // below.
  Bag(1, kPotion);
  // The items were written straight into the player, so the window is brought up to date before
  // its cells are clicked.
  form_->SyncFromInventory();
  const auto twice = [this](int32_t icon) { form_->EquipIcons[size_t(icon)]->DblClick(); };
  const auto right = [this](int32_t icon) {
    form_->EquipIcons[size_t(icon)]->RightButtonUp(ssRight, 0, 0);
  };
  struct Case {
    const char* Name;
    std::function<void()> Click;
    std::string Body;  // empty: nothing sent
  } cases[] = {
      {"worn cell, twice", [&] { twice(1); }, B({23, 12, 1, 2, 0})},
      {"worn cell, right", [&] { right(1); }, B({23, 12, 1, 2, 0})},
      {"row cell, twice", [&] { twice(14); }, B({23, 112, 7, 2})},
      {"tactics bag, twice", [&] { twice(15); }, ""},
      {"tactics bag, right", [&] { right(15); }, B({23, 112, 8, 2})},
      {"mech cell, right", [&] { right(19); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    session_->ClearSent();
    c.Click();
    EXPECT_EQ(Sent(),
              c.Body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Body});
  }
  EXPECT_TRUE(shown_.empty());

  // A full bag: nothing sent, the player told.
  for (uint8_t slot = 2; slot <= 50; ++slot)
    Bag(slot, kPotion);
  // Places 2 to 50 were filled behind the window's back. Together with place 1 no free place is
  // left for the item taken off.
  form_->SyncFromInventory();
  session_->ClearSent();
  twice(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{"No inventory space", 1000}}));
  EquipForm = nullptr;
  form_.reset();
  ThingManage = nullptr;
}

TEST_F(EquipRulesTest, PartnerGatesComeInTheirOrder) {
  Bag(4, kRuleSword);
  Show(1);
  // Both obstacles are set together and lifted one at a time, so each text shows which check comes
  // first: the cage, then the stall, then readiness, which says nothing.
  Partner(1).Caged = 1;
  Partner(1).InPetStall = 1;
  manage_.PutOn(4);
  Partner(1).Caged = 0;
  manage_.PutOn(4);
  Partner(1).InPetStall = 0;
  Partner(1).PartnerState = 0;  // not ready: nothing, silently
  manage_.PutOn(4);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Pet is in cage, can't equip", "Cant equip, item on sale"}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EquipRulesTest, PlayerRefusalsNeverSpeakOfPets) {
  player_->BodyType = 2;
  Bag(4, kBodyOne);
  manage_.PutOn(4);
  // The vest suits the player again, so the second refusal can come only from the tool action.
  player_->BodyType = 1;
  player_->ToolAction = 1;
  manage_.PutOn(4);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Not suitable", "Collecting, can't take off"}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EquipRulesTest, InBattleARequestUsesUpTheCommand) {
  Bag(4, kRuleSword);
  // With only the first flag set the request goes out and the command is committed once. The
  // refusals further down must leave that count at 1.
  EnterBattle({true, false, false, false, false});
  manage_.PutOn(4);
  EXPECT_EQ(commits_, 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 11, 4})}));

  // A fighter that moved this round: the player is told, a partner not.
  session_->ClearSent();
  EnterBattle({true, false, false, true, false});
  // Opened by hand so that the check below can see the refusal close it.
  form_->Visible = true;
  manage_.PutOn(4);
  EXPECT_FALSE(form_->Visible);
  Show(1);
  // The commanded member has to match the member shown, or the other-character refusal would come
  // first and hide the silent one tested here.
  form_->BattleMemberIndex = 1;
  manage_.PutOn(4);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Can't set after move"}));

  // Another character's command is being entered.
  form_->BattleMemberIndex = 0;
  manage_.PutOn(4);
  // A done fighter ends silently; a clone partner is refused.
  form_->BattleMemberIndex = 1;
  EnterBattle({true, true, false, false, false});
  manage_.PutOn(4);
  EnterBattle({true, false, false, false, true});
  manage_.PutOn(4);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Can't set after move", "Follow role instructions",
                                               "Clone can't do this"}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(commits_, 1);
}

TEST_F(EquipRulesTest, TakeOffSendsItsBodyAndARefusalClearsTheReplacementFlags) {
  player_->EquipLooks[1].ItemId = kRuleSword;
  manage_.TakeOff(1, 7, 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 12, 1, 7, 1})}));
  // Both flags are raised so that the refused take-off can be seen to clear them; position 2 holds
  // nothing.
  player_->AutoReplaceFlags = {1, 1};
  manage_.TakeOff(2, 7, 1);  // nothing worn there
  EXPECT_EQ(player_->AutoReplaceFlags, (std::array<uint8_t, 2>{0, 0}));
  Partner(1).EquipLooks[3].ItemId = kRuleSword;
  Show(1);
  session_->ClearSent();
  manage_.TakeOff(3, 9, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 18, 1, 3, 9, 0})}));
  // A position outside the table throws, unlike an empty one, which is refused quietly.
  EXPECT_THROW(manage_.TakeOff(7, 9, 0), ERangeError);
}

TEST_F(EquipRulesTest, RowRequestsCarryTheRowCellOnlyWhileBuilt) {
  Bag(6, kRuleRing);
  manage_.PutOnRowSlot(6, 3);
  manage_.MoveRowSlot(2, 5);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 114, 6, 3}), B({23, 116, 2, 5})}));
  // The manager holds the row cells in fields while the composer reads them, then sets them back
  // to 0. In the move from 2 to 5, RowPos2 carries the cell left and RowPos the cell entered.
  EXPECT_EQ(manage_.RowPos, 0);
  EXPECT_EQ(manage_.RowPos2, 0);
  // A bag that stands for no bag number is empty.
  session_->ClearSent();
  Bag(7, kPouch);
  manage_.PutOnRowSlot(7, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Empty Pouch: can't equip"}));
  // The mech cell is never emptied by a drag.
  player_->CostumeLooks[12].ItemId = kRuleSword;
  manage_.TakeOffPart(12, 8);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EquipRulesTest, EveryRequestBodyComesFromTheManagersFields) {
  // The six fields get six different values, so a body that reads the wrong field or swaps two of
  // them can't match.
  manage_.PartnerSlot = 3;
  manage_.InvSlot = 41;
  manage_.EquipSlot = 5;
  manage_.AutoFlag = 1;
  manage_.RowPos = 4;
  manage_.RowPos2 = 2;
  // The rows come in pairs, the player's minor and then the partner's, which has the partner slot
  // 3 in front. Only 12 and 18 carry the automatic flag at the end; 112 and 118 take the same
  // fields without it.
  const std::pair<uint8_t, std::string> rows[] = {
      {11, B({41})},     {17, B({3, 41})},     {12, B({5, 41, 1})}, {18, B({3, 5, 41, 1})},
      {111, B({41})},    {117, B({3, 41})},    {112, B({5, 41})},   {118, B({3, 5, 41})},
      {114, B({41, 4})}, {115, B({3, 41, 4})}, {116, B({2, 4})},    {120, B({3, 2, 4})},
      {13, B({5})},      {19, B({3, 5})},      {125, B({5})},       {126, B({3, 5})},
      {113, B({5})},     {119, B({3, 5})},     {127, B({5})},       {128, B({3, 5})},
  };
  for (const auto& [minor, fields] : rows) {
    session_->ClearSent();
    // Sends directly, past the manager's checks, so only the composer's choice of fields is
    // tested.
    FConnect->Send(23, minor, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, minor}) + fields})) << int(minor);
  }
}

TEST_F(EquipRulesTest, AnotherPartnersMechIsPutOnOnlyAfterTheQuestion) {
  Bag(5, kMech);
  manage_.PutOnMech(5, false);  // the player: no question
  Show(1);
  manage_.PutOnMech(5, false);
  ASSERT_EQ(msgBox_.Shown.size(), 1u);
  EXPECT_EQ(msgBox_.Shown[0].first, "Using others mech will limit you powers. Sure?");
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 111, 5})}));
  // The handlers stay in place after an answer, so one question serves for both: cancel adds no
  // body, then OK sends the partner's put-on without asking a second time.
  msgBox_.OnCancel();
  EXPECT_EQ(Sent().size(), 1u);
  msgBox_.OnOK();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 111, 5}), B({23, 117, 1, 5})}));
  EXPECT_EQ(msgBox_.Shown.size(), 1u);  // asked once per drop
}

TEST_F(EquipRulesTest, BagEntriesMustSuitTheWearer) {
  Bag(7, kPouch);
  // Gives the pouch bag number 2; without a number it would be refused as empty before its
  // contents were looked at.
  player_->Inventory[7].ContentFlag = 2;
  // The collar is for partners only and the player is the wearer, so the pouch is refused by the
  // name of what is in it. The sword put in its place suits the player, and the same request goes
  // through.
  player_->BagContents[7] = kPetOnly;  // bag 2, entry 2
  manage_.PutOnRowSlot(7, 1);
  player_->BagContents[7] = kRuleSword;
  manage_.PutOnRowSlot(7, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"First remove Collar inside Pouch"}));
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 114, 7, 1})}));
}

// --- Dropping and destroying worn items ---------------------------------------------

TEST_F(EquipRulesTest, APlainSwordDropsAtOnceAndAChangedOneAsksFirst) {
  player_->EquipLooks[1].ItemId = kRuleSword;
  DropEquipItem(1, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 13, 1})}));
  EXPECT_TRUE(msgBox_.Shown.empty());

  session_->ClearSent();
  // Only the look comes from another item. The question still names the sword, because its text is
  // made from the item itself.
  player_->EquipLooks[1].LookItemId = kPlain;
  DropEquipItem(1, 0);
  ASSERT_EQ(msgBox_.Shown.size(), 1u);
  EXPECT_EQ(msgBox_.Shown[0].first, "Want #RSword/#R to be destroyed?");
  EXPECT_TRUE(Sent().empty());
  msgBox_.OnOK();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 13, 1})}));
}

// Question is the part put before the common destroy question, not the whole text. An empty string
// therefore expects the plain question, while nullptr expects none and a body sent at once.
struct TDropCase {
  const char* Name;
  std::function<void(TPlayer&)> Setup;
  uint8_t Member;
  const char* Question;  // nullptr: no question
  std::string Body;      // sent at once
};

TEST_F(EquipRulesTest, DropQuestionsFollowLevelOnlineTimeAndTheItem) {
  const std::string q = "Want #RSword/#R to be destroyed?";
  // The level question looks at the player's own drop only: at level 9 the partner's sword goes
  // out at once as {23, 19, 1, 1}. Missing online time is asked about for a partner as well.
  const TDropCase cases[] = {
      {"level 9", [](TPlayer& p) { p.StoreAttribute(35, 9); }, 0, "Player LV below 10!", ""},
      {"pet at low level", [](TPlayer& p) { p.StoreAttribute(35, 9); }, 1, nullptr,
       B({23, 19, 1, 1})},
      {"online time", [](TPlayer& p) { p.OnlineTimeEnough = 0; }, 1, "Lacking online time", ""},
      {"forged", [](TPlayer& p) { p.EquipLooks[1].ForgeLevel = 2; }, 0, "", ""},
      {"stone inserted", [](TPlayer& p) { p.EquipLooks[1].InsertedItemId = 7; }, 0, "", ""},
  };
  for (const TDropCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case changes the player, so the whole world is rebuilt. SetUp also empties the question
    // box, which lets every case count its questions from zero.
    TearDown();
    SetUp();
    player_->EquipLooks[1].ItemId = kRuleSword;
    Partner(1).EquipLooks[1].ItemId = kRuleSword;
    c.Setup(*player_);
    DropEquipItem(1, c.Member);
    if (c.Question) {
      ASSERT_EQ(msgBox_.Shown.size(), 1u);
      EXPECT_EQ(msgBox_.Shown[0].first, c.Question + q);
      EXPECT_TRUE(Sent().empty());
    } else {
      EXPECT_TRUE(msgBox_.Shown.empty());
      EXPECT_EQ(Sent(), (std::vector<std::string>{c.Body}));
    }
  }
}

TEST_F(EquipRulesTest, DropAndDestroyRefusals) {
  player_->EquipLooks[1].ItemId = kRuleSword;
  TGdThingManage ground;
  GdThingManage = &ground;
  // Clears the global pointer however the test ends, including an early return from an ASSERT.
  // Being declared after ground, it runs before ground is destroyed.
  const struct Forget {
    ~Forget() { GdThingManage = nullptr; }
  } forget;
  ground.Count = 255;
  DropEquipItem(1, 0);
  // One below the limit of 255 gets past the floor check, so the next two calls meet the battle
  // check: the drop is silent, the destroy tells the player.
  ground.Count = 254;
  player_->BattleState = 1;
  DropEquipItem(1, 0);  // in battle: nothing at all
  DestroyEquipItem(1, 0);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Max number of items on floor", "Can't remove equip now"}));
  player_->BattleState = 0;
  player_->EquipLooks[2].ItemId = kPlain;
  DestroyEquipItem(2, 0);
  player_->CostumeLooks[9].ItemId = kPouch;
  // The bag number is what gets the worn pouch refused. This text and the one for the plain item
  // go to the question box as timed messages, not to the timed box.
  player_->CostumeLooks[9].BagNumber = 2;
  DestroyCostumeItem(9, 0);
  ASSERT_EQ(msgBox_.Shown.size(), 2u);
  EXPECT_EQ(msgBox_.Shown[0], (std::pair<std::string, int32_t>{"Can't discard", 1500}));
  EXPECT_EQ(msgBox_.Shown[1], (std::pair<std::string, int32_t>{"Empty item firstPouch", 1500}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_THROW(DropEquipItem(7, 0), ERangeError);
}

TEST_F(EquipRulesTest, DestroyAsksAndTheLockRefusesBoth) {
  player_->CostumeLooks[9].ItemId = kRuleRing;
  Partner(1).CostumeLooks[9].ItemId = kRuleRing;
  DestroyCostumeItem(9, 1);
  // Calling an empty handler would throw, so the test stops here if no question was set up.
  ASSERT_TRUE(msgBox_.OnOK);
  msgBox_.OnOK();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 128, 1, 9})}));

  session_->ClearSent();
  // The lock is set up through the feature link, the player's own lock and the flag for kind 5.
  // Destroying and dropping are then refused with the same text.
  UsabilityLinks().LockFeatureOn = [] { return true; };
  player_->SecurityLockSet = 1;
  player_->LockedKinds[5] = 1;
  DestroyCostumeItem(9, 0);
  DropCostumeItem(9, 0);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Unlock to discard items", "Unlock to discard items"}));
  EXPECT_TRUE(Sent().empty());
}

// --- The window's equipment cells ------------------------------------------------------

TEST_F(EquipRulesTest, DraggingABagItemOntoACellPutsItOn) {
  TFq_DragItem drag;
  drag.Show();  // a drag in progress
  Bag(4, kRuleSword);
  Bag(6, kRuleRing);
  drag.ItemId = kRuleSword;
  drag.Source = form_->Icons[4];
  form_->DropItem(drag, form_->EquipIcons[1]);
  drag.ItemId = kRuleRing;
  drag.Source = form_->Icons[6];
  // Icon 16 is costume index 9 and row cell 3; the body carries the row cell, so it ends in 3.
  form_->DropItem(drag, form_->EquipIcons[16]);  // row cell 3
  drag.Source = form_->Icons[6];
  form_->DropItem(drag, form_->Icons[9]);  // within the bag: not the cells' business
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 11, 4}), B({23, 114, 6, 3})}));
}

TEST_F(EquipRulesTest, DraggingAWornItemOutTakesItOffDestroysOrDropsIt) {
  TFq_DragItem drag;
  player_->EquipLooks[1].ItemId = kRuleSword;
  drag.ItemId = kRuleSword;
  drag.Source = form_->EquipIcons[1];
  // No server answers here, so the sword stays worn and the same drag serves three targets: a bag
  // place takes it off, no target drops it at once, and the discard button asks before destroying
  // it.
  form_->DropItem(drag, form_->Icons[12]);
  form_->DropItem(drag, nullptr);
  form_->DropItem(drag, form_->DiscardButton);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 12, 1, 12, 0}), B({23, 13, 1})}));
  ASSERT_EQ(msgBox_.Shown.size(), 1u);
  EXPECT_EQ(msgBox_.Shown[0].first, "Want #RSword/#R to be destroyed?");
}

TEST_F(EquipRulesTest, AWornItemDroppedOnARepairOrForgingWindowIsRefused) {
  TFq_DragItem drag;
  player_->EquipLooks[1].ItemId = kRuleSword;
  drag.ItemId = kRuleSword;
  drag.Source = form_->EquipIcons[1];
  const std::pair<const char*, std::pair<std::string, int32_t>> cases[] = {
      {"TYb_RepairForm", {"Remove before repair!", 1500}},
      {"TEquipEnhanceRecoverForm", {"Remove before repair!", 1500}},
      {"TReferToMaterial", {"Can't place", 2000}},
      {"TBq_plierForm", {"Can't place", 1500}}};
  for (const auto& [window, text] : cases) {
    SCOPED_TRACE(window);
    TFq_FixedForm target;
    target.ClassName = window;
    // The item lands on a child of the window, so the refusal has to find the window's class name
    // from the component that was hit.
    auto* picture = new TFq_Component(&target);  // the window's picture
    shown_.clear();
    form_->DropItem(drag, picture);
    EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{text}));
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EquipRulesTest, RowAndMechCellsTakeOffMoveAndDrop) {
  TFq_DragItem drag;
  player_->CostumeLooks[9].ItemId = kRuleRing;  // row cell 3 (icon 16)
  player_->CostumeLooks[12].ItemId = kMech;     // the mech cell
  drag.ItemId = kRuleRing;
  drag.Source = form_->EquipIcons[16];
  form_->DropItem(drag, form_->Icons[2]);
  // Icon 18 is row cell 5, so the move is sent as 3 to 5. Moves count in row cells, while taking
  // off and dropping name the costume index, here 9.
  form_->DropItem(drag, form_->EquipIcons[18]);
  form_->DropItem(drag, nullptr);
  drag.ItemId = kMech;
  drag.Source = form_->EquipIcons[19];
  form_->DropItem(drag, form_->Icons[2]);  // the mech never comes off by a drag
  // Outside any cell the mech is dropped like a row item, under index 12, although the drag to the
  // bag just before sent nothing.
  form_->DropItem(drag, nullptr);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 112, 9, 2}), B({23, 116, 3, 5}),
                                              B({23, 113, 9}), B({23, 113, 12})}));
}

}  // namespace
