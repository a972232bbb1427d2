// The shared checks before a request: teleports, equipping the player and the
// partners, the security lock, skill SP and requirements, and the windows
// that take the map's clicks or are closed as a group. Tables are written
// through the fixture writers; windows are spies registered by class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "gui/forms/form.h"
#include "gui/manager/ui_handler.h"
#include "player/usability_checks.h"
#include "tests/player/player_fixture.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Lines = std::vector<std::string>;

namespace itf = tables::item_field;
namespace npf = tables::npc_field;
namespace skf = tables::skill_field;

// Items: 2000 + r is worn equipment of restriction r (0..14).
constexpr uint16_t kRestricted = 2000;
// The two levels sit on either side of the limit: SetUp gives the player and every partner level
// 10, so the item asking for 10 must pass and the one asking for 11 must fail.
constexpr uint16_t kLevel10 = 3010;
constexpr uint16_t kLevel11 = 3011;
constexpr uint16_t kTool = 3100;         // a collecting tool
constexpr uint16_t kNotWorn = 3200;      // no equipment position
constexpr uint16_t kMachinePart = 3300;  // position 12
// Level 50 is far above the level 10 of the player and the partners, so a partner that may wear
// this item shows that its own item is exempt from the level test.
constexpr uint16_t kExclusive = 3400;    // only NPC 13001 wears it; level 50
constexpr uint16_t kPouch = 25154;       // bag items
constexpr uint16_t kSack = 25155;
// The table row written for this item carries a name and an equipment position but no job, so the
// refusal for another job goes by the item id. The id must therefore stay as it is.
constexpr uint16_t kJobItem = 21191;      // for job 8 only
constexpr uint16_t kWeapon = 25025;       // weapon class 1, restriction 3
constexpr uint16_t kPartnerOnly = 25007;  // special NPCs and companions only

// Partner NPCs: body type, byte 57, byte 89 and the mercenary word vary.
constexpr uint32_t kNpcA = 13001;  // body 1, 57 = 0, 89 = 0
constexpr uint32_t kNpcB = 13002;  // body 2, 57 = 4, 89 = 1
constexpr uint32_t kNpcC = 13003;  // body 3, 89 = 8
constexpr uint32_t kNpcD = 13004;  // body 4, 89 = 2
constexpr uint32_t kMercenary = 13005;
constexpr uint32_t kCompanion = 12002;

// The row also holds a flat cost of 5, which lets the SP test show that the percentage wins when
// both are filled in.
constexpr uint16_t kPercentSkill = 20001;  // 30 % of the maximum SP
constexpr uint16_t kFixedSkill = 20002;    // 40 SP; requirement 1
constexpr uint16_t kLevelSkill = 20003;    // requirement 0
constexpr uint16_t kHighSkill = 20004;     // requirement 15

constexpr uint16_t kNoTeleportScene = 10300;  // restriction bit 4
constexpr uint16_t kOpenScene = 10301;        // other restriction bits

// A window of a table row's class that notes its Hide.
struct CheckSpyWindow : TFq_Form {
  // The window keeps a reference to the log, so the log must outlive it. The class name is set
  // here because the checks find a window by its class and then look at Visible.
  CheckSpyWindow(Lines& log, const std::string& windowClass, bool shown) : log_(log) {
    ClassName = windowClass;
    Visible = shown;
  }
  // The note is written on every call, shown or not, so a Hide sent to a window that was already
  // hidden would appear in the log as an extra entry.
  void Hide() override {
    log_.push_back(ClassName);
    TFq_Form::Hide();
  }

 private:
  Lines& log_;
};

// The checks read global pointers and link hooks, not arguments. This fixture therefore points the
// globals at its own tables, player and window handler before each test and clears them
// afterwards. Messages collect in told_ and closed windows in hidden_, and the tests compare both
// logs whole, so an extra message or a wrong order fails as well.
class UsabilityChecksTest : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    // The tables are loaded before the player and the partners are built, so the item, NPC, skill
    // and scene globals are already set when MakePet runs.
    LoadTables();
    player_ = std::make_unique<TPlayer>(0);
    player_->BodyType = 1;
    // Attribute 35 is the level the equipment checks compare with an item's required level.
    player_->StoreAttribute(35, 10);
    // Scene 10001 is blocked by no teleport rule, so a refusal in a test comes from what that test
    // sets.
    player_->SceneNumber = 10001;
    LocalPlayer = player_.get();
    // Slots 1 to 4 hold NPCs A to D in order, which the restriction test relies on when it uses
    // one number as body type and as slot. Slot 7 stays empty and serves as the missing partner.
    const std::pair<int32_t, uint32_t> partners[] = {{1, kNpcA}, {2, kNpcB},      {3, kNpcC},
                                                     {4, kNpcD}, {5, kMercenary}, {6, kCompanion}};
    for (const auto& [slot, npc] : partners)
      MakePet(*player_, slot, npc).StoreAttribute(35, 10);
    handler_ = new TFq_UIHandler(nullptr);
    UIHandler = handler_;
  }

  void TearDown() override {
    // The global is cleared before the handler is deleted, so nothing can reach a dead handler
    // through it.
    UIHandler = nullptr;
    delete handler_;
    // Tests install hooks that capture the fixture or answer fixed values. Resetting both link
    // sets keeps them from leaking into the next test.
    UsabilityLinks() = {};
    ItemTableLinks() = {};
    ItemTable = nullptr;
    NpcTable = nullptr;
    SkillTable = nullptr;
    SceneTable = nullptr;
    LocalPlayer = nullptr;
    player_.reset();
    PlayerWorldTest::TearDown();
  }

  // Each table is written to bytes and read back with the same test keys, so the checks run on
  // rows that went through the real loaders. The globals only point at the tables; the fixture
  // members own them.
  void LoadTables() {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    // The lambda returns a reference so that callers can go on setting fields on the stored row.
    // With a plain auto return type they would fill in a copy and the table would miss those
    // fields. Position 0 means the item is not worn equipment.
    const auto worn = [&items](uint16_t id, const char* name, uint8_t pos = 1) -> auto& {
      return AddItem(items, id, name).U8(itf::EquipPos, pos);
    };
    // The restriction can be read off the id: item 2007 carries restriction 7, and the restriction
    // test computes its ids the same way.
    for (uint8_t r = 0; r <= 14; ++r)
      worn(uint16_t(kRestricted + r), "Restricted").U8(itf::EquipRestriction, r);
    worn(kLevel10, "Helm").U8(itf::RequiredLevel, 10);
    worn(kLevel11, "Crown").U8(itf::RequiredLevel, 11);
    worn(kTool, "Pick").U8(itf::SubKind, 117);
    worn(kNotWorn, "Potion", 0);
    worn(kMachinePart, "Gear", 12);
    worn(kExclusive, "Fang").U16(itf::ExclusivePartner, uint16_t(kNpcA)).U8(itf::RequiredLevel, 50);
    // Level 5 lies between the player's level 10 and the level 0 given to one partner later, so
    // the same pouch passes one level test and fails the other.
    worn(kPouch, "Pouch", 0).U8(itf::RequiredLevel, 5);
    worn(kSack, "Sack", 0);
    worn(kJobItem, "Staff");
    worn(kWeapon, "Claw").U8(itf::EquipRestriction, 3);
    worn(kPartnerOnly, "Saddle");
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();

    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    const auto npc = [&npcs](uint32_t id, uint8_t body, uint8_t b57, uint8_t b89) -> auto& {
      return npcs.Add()
          .Str(npf::Name, npf::NameCapacity, "Npc")
          .U16(npf::Id, uint16_t(id))
          .U8(npf::BodyType, body)
          .U8(npf::AttributeType, b57)
          .U8(npf::PartnerForm, b89);
    };
    npc(kNpcA, 1, 0, 0);
    npc(kNpcB, 2, 4, 1);
    npc(kNpcC, 3, 0, 8);
    npc(kNpcD, 4, 0, 2);
    npc(kMercenary, 1, 0, 0).U16(npf::Mercenary, 1);
    npc(kCompanion, 1, 0, 0);
    npcs_.LoadFromBytes(npcs.Write(), kTestKeys, notices);
    NpcTable = &npcs_;

    fixtures::TableFileWriter skills(tables::kSkillLayout, kTestKeys);
    const auto skill = [&skills](uint16_t id, uint16_t key) -> auto& {
      return skills.Add()
          .Str(skf::Name, skf::NameCapacity, "Skill")
          .U16(skf::Id, id)
          .U16(skf::Key, key);
    };
    // With both fields set, 27 SP out of 95 would cover the flat cost of 5 but not the 30 percent,
    // so the two rules give different answers.
    skill(kPercentSkill, 1).U8(skf::SpPercent, 30).U16(skf::SpCost, 5);
    skill(kFixedSkill, 2).U16(skf::SpCost, 40).U16(skf::Requirement, 1);
    skill(kLevelSkill, 3);
    skill(kHighSkill, 4).U16(skf::Requirement, 15);
    skills_ = std::make_unique<TFSkill>();
    skills_->LoadFromBytes(skills.Write(), kTestKeys, notices);
    SkillTable = skills_.get();

    fixtures::TableFileWriter scenes(tables::kSceneLayout, kTestKeys);
    namespace scf = tables::scene_field;
    scenes.Add().U16(scf::Id, 10000);  // the house template every scene table has
    // The two scenes isolate one bit. This one has bit 4 together with bit 1 (value 5), and the
    // next has every bit except 4 (value 251), so only bit 4 can explain the different answers.
    scenes.Add().U16(scf::Id, kNoTeleportScene).U8(scf::RestrictFlags, 4 | 1);
    scenes.Add().U16(scf::Id, kOpenScene).U8(scf::RestrictFlags, 0xFF & ~4);
    scenes_ = std::make_unique<TFSceneData>();
    scenes_->ReadBytes(scenes.Write(), kTestKeys, notices);
    SceneTable = scenes_.get();
    // All four loads share one notice sink, so a complaint from any table fails here, before a
    // wrong row can distort a check.
    ASSERT_EQ(notices.Notices, Lines{});
  }

  // The returned reference lets a test switch Visible later. The window stays registered for the
  // rest of the test, so a test that needs it out of the way must hide it.
  CheckSpyWindow& AddWindow(const std::string& windowClass, bool shown) {
    auto* window = new CheckSpyWindow(hidden_, windowClass, shown);
    handler_->AddWindow(window);
    return *window;
  }

  // The messages shown since the last call, as "text @ms".
  Lines Told() { return std::exchange(told_, {}); }

  std::unique_ptr<TPlayer> player_;
  std::unique_ptr<TFItem> items_;
  TFNpc npcs_;
  std::unique_ptr<TFSkill> skills_;
  std::unique_ptr<TFSceneData> scenes_;
  TFq_UIHandler* handler_ = nullptr;
  Lines told_;
  // Window closings and the drag reset go into this one log, which makes their relative order
  // visible.
  Lines hidden_;
  // The callback writes to told_, so that member is declared above this one: it is built earlier
  // and destroyed later.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + " @" + std::to_string(ms));
  }};
};

TEST_F(UsabilityChecksTest, TeleportRefusalTellsTheFirstRuleThatHolds) {
  struct Case {
    const char* name;
    std::function<void(TPlayer&)> set;
    const char* told;  // nullptr: allowed, nothing told
  };
  // Cases that set two conditions fix the order of the rules. Battle on a blocked map reports the
  // battle text, a castle scene during a quest reports the castle's 1000 ms text, and collecting
  // while mining reports the collecting text.
  const Case cases[] = {
      {"free", [](TPlayer&) {}, nullptr},
      {"battle on a blocked map",
       [](TPlayer& p) {
         p.BattleState = 1;
         p.SceneNumber = 10004;
       },
       "Can't use here @1500"},
      {"blocked map", [](TPlayer& p) { p.SceneNumber = 10004; }, "Can't teleport @1500"},
      {"castle scene", [](TPlayer& p) { p.SceneNumber = 10504; }, "Can't teleport @1000"},
      {"castle scene in a quest",
       [](TPlayer& p) {
         p.SceneNumber = 10504;
         p.QuestTeleportFlags[1] = 1;
       },
       "Can't teleport @1000"},
      {"quest", [](TPlayer& p) { p.QuestTeleportFlags[0] = 1; }, "Can't teleport in quest @1500"},
      {"help mode", [](TPlayer& p) { p.WalkBlocked = 1; }, "Can't teleport in quest @1500"},
      {"second stall", [](TPlayer& p) { p.SecondStallOpen = 1; }, "Can't teleport @1500"},
      {"item stall", [](TPlayer& p) { p.ItemStallOpen = 1; }, "Can't teleport @1500"},
      {"pet stall", [](TPlayer& p) { p.PetStallOpen = 1; }, "Can't teleport @1500"},
      {"vehicle", [](TPlayer& p) { p.VehicleState = 2; }, "Can't teleport @1500"},
      {"further state", [](TPlayer& p) { p.TeleportBlockState = 1; }, "Can't teleport @2000"},
      {"collecting and mining",
       [](TPlayer& p) {
         p.ToolAction = 1;
         p.Gathering = 1;
       },
       "Can't teleport @2000"},
      {"mining", [](TPlayer& p) { p.Gathering = 1; }, "Can't teleport now @2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player for each case keeps flags of one case from triggering a rule in the next.
    TPlayer fresh(0);
    LocalPlayer = &fresh;
    fresh.SceneNumber = 10001;
    c.set(fresh);
    EXPECT_EQ(TeleportRefused(), c.told != nullptr);
    EXPECT_EQ(Told(), c.told ? Lines{c.told} : Lines{});
  }
  // The last case's player went out of scope with the loop, so the global must point at a living
  // player before the next check.
  LocalPlayer = player_.get();

  // The three trade windows, each only while shown.
  for (const char* trade : {"TWk_TradeFNpcMenu", "TGy_TradeItemForm", "TGy_TradeUtensilForm"}) {
    SCOPED_TRACE(trade);
    CheckSpyWindow& window = AddWindow(trade, false);
    EXPECT_FALSE(TeleportRefused());
    window.Visible = true;
    EXPECT_TRUE(TeleportRefused());
    EXPECT_EQ(Told(), Lines{"Can't teleport @2000"});
    // The window is hidden again because it stays registered; left shown, it would refuse the
    // teleport in the next round's opening check.
    window.Visible = false;
  }
}

TEST_F(UsabilityChecksTest, BlockedMapsByRuleSceneRecordAndGuildVeto) {
  struct Case {
    uint16_t map;
    bool blocked;
  };
  // Only scenes 10000, 10300 and 10301 have rows in the scene table, so the other blocked maps are
  // refused by their number. Scene 10504 is not blocked here although TeleportRefused turns it
  // down, because the castle is a separate rule with its own message time.
  const Case plain[] = {{10004, true},       {63501, true}, {kNoTeleportScene, true},
                        {kOpenScene, false}, {10075, true}, {10041, true},
                        {10053, false},      {10079, true}, {10072, true},
                        {10504, false},      {10001, false}};
  for (const Case& c : plain)
    EXPECT_EQ(IsTeleportBlockedMap(c.map), c.blocked) << c.map;

  // The castle's veto comes from the guilds.
  UsabilityLinks().IsBlockedScene = [](uint16_t scene) { return scene == 10002; };
  // Without the hook no guild veto applies. With it, 10002 is blocked and 10001 still passes, so
  // the hook's answer for the given scene is what counts.
  EXPECT_TRUE(IsTeleportBlockedMap(10002));
  EXPECT_FALSE(IsTeleportBlockedMap(10001));
}

// Restriction 0..14 for the player (body types 1..4; only the body-2 player
// has type byte 4) and for partners of NPCs A..D: one letter per column.
TEST_F(UsabilityChecksTest, EquipRestrictionColumns) {
  struct Row {
    uint8_t restriction;
    const char* player;   // bodies 1, 2, 3, 4
    const char* partner;  // NPCs A, B, C, D
  };
  // The partner column depends on more than the body type. Restriction 11, for example, accepts B
  // and C, whose byte 89 is 1 and 8, and refuses A and D, where it is 0 and 2.
  const Row rows[] = {
      {0, "YYYY", "YYYY"},  {1, "YNYN", "YNYN"},  {2, "NYNY", "NYNY"},  {3, "YYYY", "NNNN"},
      {4, "YNNN", "YNNN"},  {5, "NYNN", "NYNN"},  {6, "NNYN", "NNYN"},  {7, "NNNY", "NNNY"},
      {8, "NNNN", "YYYY"},  {9, "NNNN", "YNNN"},  {10, "YYYY", "YNNN"}, {11, "YYYY", "NYYN"},
      {12, "NYNN", "NYNN"}, {13, "NNNN", "NYYN"}, {14, "YYYY", "NNNN"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.restriction));
    const uint16_t item = uint16_t(kRestricted + row.restriction);
    for (uint8_t column = 0; column < 4; ++column) {
      player_->BodyType = uint8_t(column + 1);
      // The same player is used for all rows, so the type byte has to be written back to 0 for the
      // other bodies, or the 4 of body 2 would carry over.
      player_->StoreAttribute(24, column == 1 ? 4 : 0);
      EXPECT_EQ(CanEquipItem(item, false), row.player[column] == 'Y') << "body " << column + 1;
      EXPECT_EQ(CanEquipPartnerItem(uint8_t(column + 1), item, false), row.partner[column] == 'Y')
          << "partner " << column + 1;
    }
  }
  EXPECT_EQ(Told(), Lines{});  // show false tells nothing
}

TEST_F(UsabilityChecksTest, PlayerEquipStepsAndTheirMessages) {
  struct Case {
    const char* name;
    uint16_t item;
    const char* told;  // nullptr: may equip
  };
  const Case cases[] = {
      {"level 10 at level 10", kLevel10, nullptr},
      {"level 11 at level 10", kLevel11, "Insufficient level @2000"},
      {"machine part", kMachinePart, nullptr},
      {"not worn equipment", kNotWorn, "Not suitable @2000"},
      {"a partner's own item", kExclusive, "Insufficient level @2000"},
      {"another job's item", kJobItem, "Not suitable @2000"},
  };
  // Job 7 makes the staff unsuitable; the same item passes below once the hook answers 8.
  ItemTableLinks().LocalJob = [] { return 7; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CanEquipItem(c.item, true), c.told == nullptr);
    EXPECT_EQ(Told(), c.told ? Lines{c.told} : Lines{});
  }
  // At level 10 the partner's item failed on its level of 50. Raising the player to 60 removes
  // that refusal and reveals the next one, which shows that the level is tested before the
  // suitability.
  player_->StoreAttribute(35, 60);
  EXPECT_FALSE(CanEquipItem(kExclusive, true));
  EXPECT_EQ(Told(), Lines{"Not suitable @2000"});
  ItemTableLinks().LocalJob = [] { return 8; };
  EXPECT_TRUE(CanEquipItem(kJobItem, true));

  // Collecting comes first and lets only the tool through.
  player_->ToolAction = 1;
  // At level 60 the crown would pass its level test, so this refusal comes from the collecting
  // alone.
  EXPECT_FALSE(CanEquipItem(kLevel11, true));
  EXPECT_EQ(Told(), Lines{"Collecting, can't take off @2000"});
  EXPECT_TRUE(CanEquipItem(kTool, true));
  player_->ToolAction = 0;

  // A second bag names the one worn in costume slots 7..11.
  player_->CostumeLooks[9].ItemId = kSack;
  EXPECT_FALSE(CanEquipItem(kPouch, true));
  EXPECT_EQ(Told(), Lines{"Already equipped Sack @1500"});
  EXPECT_FALSE(CanEquipItem(kPouch, false));
  EXPECT_EQ(Told(), Lines{});
}

TEST_F(UsabilityChecksTest, PartnerEquipStepsAndVerdicts) {
  // No partner: slot 0, a slot beyond the ten and an empty slot.
  for (const uint8_t slot : {0, 7, 11, 255})
    EXPECT_FALSE(CanEquipPartnerItem(slot, kLevel10, true));
  EXPECT_EQ(Told(), Lines{});

  struct Case {
    const char* name;
    uint8_t slot;
    uint16_t item;
    const char* told;  // nullptr: may equip
  };
  // The mercenary cases show that the kind of item is judged before the ban on changing equipment,
  // and that the ban holds even for an unrestricted item. The weapon has restriction 3, which no
  // partner passes for ordinary equipment, yet partner 2 may wear it because its byte 89 is set.
  const Case cases[] = {
      {"level 11 at level 10", 1, kLevel11, "Insufficient level @2000"},
      {"own item skips the level test", 1, kExclusive, nullptr},
      {"another partner's item", 2, kExclusive, "Not suitable @2000"},
      {"mercenary, unsuitable kind", 5, kNotWorn, "Not suitable @2000"},
      {"mercenary, restricted", 5, uint16_t(kRestricted + 3), "Can't change equips @2000"},
      {"mercenary, allowed", 5, kRestricted, "Can't change equips @2000"},
      {"weapon with byte 89 set", 2, kWeapon, nullptr},
      {"weapon with byte 89 clear", 1, kWeapon, "Not suitable @2000"},
      {"saddle on a plain partner", 1, kPartnerOnly, "Not suitable @2000"},
      {"saddle on a companion", 6, kPartnerOnly, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CanEquipPartnerItem(c.slot, c.item, true), c.told == nullptr);
    EXPECT_EQ(Told(), c.told ? Lines{c.told} : Lines{});
  }

  // The cage, then the partner trade window trading this very slot.
  player_->Pets[1]->Caged = 1;
  EXPECT_FALSE(CanEquipPartnerItem(1, kRestricted, true));
  EXPECT_EQ(Told(), Lines{"Pet is in cage, can't equip @2000"});
  // The cage is opened again so that the next refusal can only come from the trade.
  player_->Pets[1]->Caged = 0;
  AddWindow("TWk_TradeFNpcMenu", true);
  // Both parts are needed: the trade window is shown and the hook names slot 1. Partner 3 passes
  // below with the same window open.
  UsabilityLinks().TradedPartnerSlot = [] { return uint8_t(1); };
  EXPECT_FALSE(CanEquipPartnerItem(1, kRestricted, true));
  EXPECT_EQ(Told(), Lines{"Trading, can't equip @2000"});
  EXPECT_TRUE(CanEquipPartnerItem(3, kRestricted, true));

  // Bags are tested on the partner's own slots (not the player's), before
  // its level.
  player_->CostumeLooks[7].ItemId = kSack;
  // Level 0 is below the pouch's 5. The level message that follows proves that the sack on the
  // player did not count, since a worn bag would have been reported earlier.
  player_->Pets[3]->StoreAttribute(35, 0);
  EXPECT_FALSE(CanEquipPartnerItem(3, kPouch, true));
  EXPECT_EQ(Told(), Lines{"Insufficient level @2000"});
  // Slot 11 is the last of the bag slots. The level is still too low, but now the bag message
  // appears, so the bag test runs before the level test.
  player_->Pets[3]->CostumeLooks[11].ItemId = kSack;
  EXPECT_FALSE(CanEquipPartnerItem(3, kPouch, true));
  EXPECT_EQ(Told(), Lines{"Already equipped Sack @1500"});
}

TEST_F(UsabilityChecksTest, SecurityLockRefusesLockedActionsUntilUnlocked) {
  UsabilityLinks().LockFeatureOn = [] { return true; };
  player_->SecurityLockSet = 1;
  player_->LockedKinds[2] = 1;
  player_->LockedKinds[5] = 1;
  // The second argument picks the wording for the same locked kind: 0 speaks of trading items, 2
  // of bidding and 1 gives the general trade text.
  EXPECT_TRUE(CheckSecurityLock(2, 0));
  EXPECT_TRUE(CheckSecurityLock(2, 2));
  EXPECT_TRUE(CheckSecurityLock(2, 1));
  EXPECT_TRUE(CheckSecurityLock(5, 0));
  EXPECT_FALSE(CheckSecurityLock(3, 0));  // stalls are not locked
  EXPECT_FALSE(CheckSecurityLock(0, 0));
  EXPECT_FALSE(CheckSecurityLock(8, 0));
  EXPECT_FALSE(IsSecurityLocked(true));
  // The four texts match the four refusals in call order; the calls that passed added nothing.
  EXPECT_EQ(Told(), (Lines{"Unlock to trade items @2000", "Unlock trade to bid @2000",
                           "Trade is locked @2000", "Unlock to discard items @2000"}));
  player_->LockedKinds[1] = 1;
  EXPECT_TRUE(IsSecurityLocked(false));
  EXPECT_EQ(Told(), Lines{"Trade is locked @2000"});

  // Unlocked since login, no code set, or the feature off: all pass.
  const std::function<void()> opens[] = {
      [this] { player_->SecurityUnlocked = 1; },
      [this] { player_->SecurityLockSet = 0; },
      [] { UsabilityLinks().LockFeatureOn = nullptr; },
  };
  for (const auto& open : opens) {
    // Each round restores the full lock and then undoes one condition, so every one of the three
    // is shown to be enough by itself. Kind 2 stays marked as locked throughout.
    player_->SecurityUnlocked = 0;
    player_->SecurityLockSet = 1;
    UsabilityLinks().LockFeatureOn = [] { return true; };
    open();
    EXPECT_FALSE(CheckSecurityLock(2, 0));
    EXPECT_FALSE(CheckSecurityLock(2, 2));
  }
  EXPECT_EQ(Told(), Lines{});
}

TEST_F(UsabilityChecksTest, SkillSpAndRequirement) {
  struct SpCase {
    uint16_t sp, skill, maxSp;
    bool enough;
  };
  // Thirty percent of 95 is 28.5 and 28 SP is enough, so the fraction is dropped. A maximum of 0
  // needs 0 SP. The fixed cost ignores the maximum: 39 fails against 40 even with 1000. An unknown
  // skill is refused whatever the SP.
  const SpCase sp[] = {
      {28, kPercentSkill, 95, true}, {27, kPercentSkill, 95, false}, {0, kPercentSkill, 0, true},
      {40, kFixedSkill, 95, true},   {39, kFixedSkill, 1000, false}, {999, 9999, 95, false},
  };
  for (const SpCase& c : sp)
    EXPECT_EQ(HasSkillSp(c.sp, c.skill, c.maxSp), c.enough) << c.skill << " " << c.sp;

  struct RequirementCase {
    uint16_t value, skill;
    bool met;
  };
  // The requirement is an inclusive lower bound: 14 fails against 15 and 15 passes. Skill 9999 has
  // no row and counts as not met.
  const RequirementCase req[] = {
      {0, kFixedSkill, false}, {1, kFixedSkill, true}, {0, kLevelSkill, true},
      {14, kHighSkill, false}, {15, kHighSkill, true}, {5, 9999, false},
  };
  for (const RequirementCase& c : req)
    EXPECT_EQ(MeetsSkillRequirement(c.value, c.skill), c.met) << c.skill << " " << c.value;

  // Both values would pass with the table loaded, 100 SP against 40 and 100 against a requirement
  // of 0, so a missing table alone means refusal.
  SkillTable = nullptr;
  EXPECT_FALSE(HasSkillSp(100, kFixedSkill, 95));
  EXPECT_FALSE(MeetsSkillRequirement(100, kLevelSkill));
}

TEST_F(UsabilityChecksTest, MapClicksBlockedByShownWindowsAndBusyFlags) {
  AddWindow("TFq_EquipForm2", true);  // not one that takes the map's clicks
  CheckSpyWindow& park = AddWindow("TParkForm", false);
  // The mail box is shown from the start, but no hook reports an open mail yet, so the clicks
  // still reach the map.
  CheckSpyWindow& mail = AddWindow("TFurMailBoxForm", true);
  EXPECT_FALSE(MapClicksBlocked());
  park.Visible = true;
  EXPECT_TRUE(MapClicksBlocked());
  park.Visible = false;

  // The mail box only with a mail open.
  UsabilityLinks().FurMailOpen = [] { return true; };
  EXPECT_TRUE(MapClicksBlocked());
  // An open mail does not block either once its window is hidden; the two conditions must hold
  // together.
  mail.Visible = false;
  EXPECT_FALSE(MapClicksBlocked());

  // No blocking window is shown at this point, so the busy flag is enough by itself.
  player_->GuildEventBusy = 1;
  EXPECT_TRUE(MapClicksBlocked());
}

TEST_F(UsabilityChecksTest, ServiceWindowsCloseInTheirOrderOnlyWhenShown) {
  UsabilityLinks().ResetDragItem = [this] { hidden_.push_back("drag item"); };
  // Registered out of order, with one of them hidden and one not a service
  // window.
  for (const char* windowClass : {"TFq_SystemForm", "TGy_CompoundForm", "TParkForm",
                                  "TMoneyAccountForm", "TWk_MoneyMenu", "TKz_ShoppingForm"})
    AddWindow(windowClass, true);
  AddWindow("TGy_InnForm", false);
  CloseServiceWindows();
  // The drag item is reset before any window closes, and the order is the function's own: the
  // system form was registered first and closes last. The inn is absent because it was hidden, and
  // the park form because it is not in the group.
  EXPECT_EQ(hidden_, (Lines{"drag item", "TMoneyAccountForm", "TKz_ShoppingForm",
                            "TGy_CompoundForm", "TWk_MoneyMenu", "TFq_SystemForm"}));

  hidden_.clear();
  AddWindow("TLy_OrgStoreHouseForm", true);
  // The previous call hid the compound window, so it must be shown again to be closed a second
  // time.
  WindowOfClass("TGy_CompoundForm")->Visible = true;
  CloseStoreAndCompound();
  // The drag hook is still installed but leaves no entry, so this smaller group closes its windows
  // without resetting the drag item.
  EXPECT_EQ(hidden_, (Lines{"TLy_OrgStoreHouseForm", "TGy_CompoundForm"}));
}

TEST_F(UsabilityChecksTest, WalkDoneWhenStandingAtThePathEnd) {
  player_->Idle = 1;
  // Equal count and index mean that no path step is left; 2 of 3 below is a walk still under way.
  // Standing idle is required as well.
  player_->PathCount = player_->PathIndex = 3;
  EXPECT_TRUE(IsLocalPlayerWalkDone());
  player_->PathIndex = 2;
  EXPECT_FALSE(IsLocalPlayerWalkDone());
  player_->PathIndex = 3;
  player_->Idle = 0;
  EXPECT_FALSE(IsLocalPlayerWalkDone());
  // Without a local player every check answers false, which means different things: the teleport
  // is not refused, while the equipping is. The helm would pass for the level 10 player, so its
  // refusal comes from the missing player.
  LocalPlayer = nullptr;
  EXPECT_FALSE(IsLocalPlayerWalkDone());
  EXPECT_FALSE(TeleportRefused());
  EXPECT_FALSE(CanEquipItem(kLevel10, true));
}

}  // namespace
