// Form codes, the skill and NPC table tests, the basic skills of weapon
// kinds and the small number classes.
#include <gtest/gtest.h>

#include <tuple>

#include "data/form_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/display_globals.h"
#include "tests/data/npc_skill_fixture.h"

namespace {

namespace SKF = tables::skill_field;
namespace NF = tables::npc_field;

// CommandCode maps a body and a form to a code from 3 to 13 in these rows, and 0 means the pair
// has no code. Codes exist here for bodies 3 and 4 alone, and even there (3, 5) and (4, 7) have
// none.
TEST(FormRules, CommandCodeOfEveryPair) {
  // Each listed pair, then the pairs around them that have no code.
  const std::tuple<uint8_t, uint8_t, uint8_t> cases[] = {
      {3, 3, 3}, {3, 4, 4},  {4, 2, 4},  {4, 1, 5},  {3, 0, 6},  {3, 1, 7}, {4, 4, 8},
      {4, 5, 9}, {4, 0, 10}, {4, 6, 11}, {3, 2, 12}, {4, 3, 13}, {1, 3, 0}, {2, 0, 0},
      {2, 1, 0}, {3, 5, 0},  {4, 7, 0},  {0, 0, 0},  {5, 0, 0}};
  for (const auto& [body, form, code] : cases) {
    EXPECT_EQ(CommandCode(body, form), code) << int(body) << "," << int(form);
    // The id is 65500 plus the code, but a pair without a code must give 0 and not 65500: (4, 3)
    // gives 65513, (1, 3) gives 0.
    EXPECT_EQ(CommandSkillId(body, form), code ? 65500 + code : 0) << int(body) << "," << int(form);
  }
  // Two pairs share code 4, so the pair cannot be told back from the id alone.
  EXPECT_EQ(CommandSkillId(4, 2), 65504);
  EXPECT_EQ(CommandSkillId(3, 4), 65504);
}

// Splitting a code does not undo CommandCode. Code 3 splits into body 3 and form 1, yet
// CommandCode(3, 1) is 7, so neither function can be derived from the other.
TEST(FormRules, CommandCodePartsIsItsOwnTable) {
  const std::tuple<uint8_t, uint8_t, uint8_t> cases[] = {
      {1, 2, 0}, {2, 2, 1}, {3, 1, 3},  {4, 4, 2},  {5, 4, 1},  {6, 3, 0}, {7, 3, 1},
      {8, 4, 4}, {9, 4, 5}, {10, 4, 0}, {11, 4, 6}, {12, 3, 2}, {13, 4, 5}};
  for (const auto& [code, body, form] : cases) {
    // 99 stands in no expected row, so an output that was never written fails the comparison. A
    // return of 0 means the code was split.
    uint8_t b = 99, f = 99;
    EXPECT_EQ(CommandCodeParts(code, b, f), 0);
    EXPECT_EQ(std::tuple(b, f), std::tuple(body, form)) << int(code);
  }
  // 0 and 14 lie just outside the codes 1 to 13. The two start values differ here so that swapped
  // outputs would show as well.
  for (const uint8_t code : {0, 14, 255}) {
    uint8_t b = 99, f = 98;
    EXPECT_EQ(CommandCodeParts(code, b, f), 255);
    EXPECT_EQ(std::tuple(b, f), std::tuple(99, 98)) << "outputs untouched for " << int(code);
  }
  // 65500 and 65514 would be codes 0 and 14. 131037 is 65536 + 65501, so an id cut to 16 bits
  // would wrongly pass as a command skill.
  for (const uint32_t id : {65500u, 65514u, 0u, 131037u})
    EXPECT_FALSE(IsCommandSkillId(id)) << id;
  for (const uint32_t id : {65501u, 65507u, 65513u})
    EXPECT_TRUE(IsCommandSkillId(id)) << id;
}

TEST(FormRules, DefaultSkillOfItemKind) {
  // kind, mode, NPC id, item id, skill
  const std::tuple<uint8_t, uint8_t, uint32_t, uint16_t, uint16_t> cases[] = {
      {0, 0, 0, 0, 10001},
      {0, 7, 0, 0, 10001},
      {56, 1, 0, 0, 10002},
      {3, 2, 0, 0, 10005},
      {4, 0, 0, 0, 10019},
      {4, 1, 0, 0, 10020},
      {4, 2, 0, 0, 0},
      {58, 1, 0, 0, 10004},
      {57, 0, 0, 0, 10003},
      {11, 0, 12061, 20058, 10007},
      {11, 1, 0, 0, 10018},
      {11, 1, 12061, 20058, 10056},
      {11, 1, 12061, 20057, 10018},
      {11, 1, 12062, 20058, 10018},
      {11, 2, 12061, 20058, 0},
      {59, 3, 0, 0, 10006},
      {60, 1, 0, 0, 10007},
      {250, 0, 0, 0, 10026},
      {250, 1, 0, 0, 10027},
      {250, 2, 0, 0, 0},
      {12, 0, 0, 0, 0},
      {61, 1, 0, 0, 0}};
  // The NPC and the item matter for kind 11 in mode 1: 12061 with 20058 turns 10018 into 10056,
  // and changing either one brings 10018 back. The same pair leaves modes 0 and 2 at 10007 and 0.
  for (const auto& [kind, mode, npc, item, skill] : cases)
    EXPECT_EQ(DefaultSkillOfItemKind(kind, mode, npc, item), skill)
        << int(kind) << " mode " << int(mode) << " npc " << npc << " item " << item;
  // Skills 20037 and 20038 override the kind passed in with 250; the next id, 20039, hands kind 4
  // back unchanged.
  EXPECT_EQ(ItemKindForSkill(20037, 4), 250);
  EXPECT_EQ(ItemKindForSkill(20038, 0), 250);
  EXPECT_EQ(ItemKindForSkill(20039, 4), 4);
}

TEST(FormRules, HasWeaponMotionAsksTheKindsGroup) {
  uint16_t askedMotion = 0;
  // The link is shared state that outlives this test, while the lambda refers to a local variable.
  // It must be unset before the test returns, or a later call would write through a dead
  // reference.
  FormRulesLinks().MotionPoseFlag = [&](uint16_t motion, uint8_t group) -> uint8_t {
    askedMotion = motion;
    return group == 2 ? 1 : group == 3 ? 2 : 0;  // a flag other than 1 is no pose
  };
  EXPECT_TRUE(HasWeaponMotion(57, 9));
  // Shows that the motion number reaches the table as it was given, not turned into another index.
  EXPECT_EQ(askedMotion, 9);
  const std::tuple<uint8_t, bool> cases[] = {{0, true},   {7, true},   {9, true},   {1, false},
                                             {56, false}, {5, false},  {58, false}, {4, false},
                                             {59, false}, {11, false}, {60, false}, {12, true},
                                             {55, true},  {61, true},  {255, true}};
  for (const auto& [kind, has] : cases)
    EXPECT_EQ(HasWeaponMotion(kind, 9), has) << int(kind);
  // Without the link, kind 0 loses its pose but kind 30 keeps it, so the answer for kind 30 does
  // not come from the table.
  FormRulesLinks().MotionPoseFlag = nullptr;
  EXPECT_FALSE(HasWeaponMotion(0, 9)) << "no motion table: no pose";
  EXPECT_TRUE(HasWeaponMotion(30, 9));
}

TEST(FormRules, ListedBasicSkillsAndTheQuickSwitches) {
  for (const uint16_t id : {10001, 10012, 10015, 10016, 10018, 10020, 10023, 10027, 10050, 12100,
                            13100, 15996, 60001, 60002, 60021, 60041, 60045, 60046})
    EXPECT_TRUE(IsListedBasicSkill(id, 0, 0)) << id;
  // The listed ids have gaps: 10012 and 10015 are listed while 10013 and 10014 are not, so a plain
  // range check would not do.
  for (const uint16_t id : {0, 10000, 10013, 10014, 10017, 10021, 10022, 10028, 60003, 65535})
    EXPECT_FALSE(IsListedBasicSkill(id, 0, 0)) << id;
  EXPECT_TRUE(IsListedBasicSkill(10001, 1, 0));
  EXPECT_TRUE(IsListedBasicSkill(10001, 0, 1));
  // Either switch alone leaves 10001 listed; it takes both together to drop it.
  EXPECT_FALSE(IsListedBasicSkill(10001, 1, 1));

  // The one-argument form reads the battle field and the main window.
  FormRulesLinks().FieldQuickMode = [] { return uint8_t(2); };
  EXPECT_TRUE(IsListedBasicSkill(10001));
  FormRuleSwitches().QuickBattleSwitch = 1;
  // A field mode of 2 counts as switched on, so together with the window's switch it drops the
  // skill.
  EXPECT_FALSE(IsListedBasicSkill(10001));
  // An unset link reads as mode off, so the skill is listed again although the window's switch is
  // still 1.
  FormRulesLinks().FieldQuickMode = nullptr;
  EXPECT_TRUE(IsListedBasicSkill(10001));
  // The switch is shared by the tests in this program, so it goes back to 0 for those that run
  // later.
  FormRuleSwitches().QuickBattleSwitch = 0;
}

TEST(FormRules, NumberClasses) {
  // value, IsAction257, IsMode1245, IsNotMode1224
  const std::tuple<int32_t, bool, bool, bool> cases[] = {
      {0, false, false, true},   {1, false, true, false},   {2, false, true, false},
      {3, false, false, true},   {4, false, true, true},    {5, false, true, true},
      {24, false, false, false}, {256, false, false, true}, {257, true, false, true},
      {258, false, false, true}, {259, true, false, true},  {260, true, false, true}};
  for (const auto& [v, action, mode, not1224] : cases) {
    EXPECT_EQ(IsAction257(uint16_t(v)), action) << v;
    // IsMode1245 takes a byte. 257 would be cut to 1 and come out true, so larger values are not
    // passed to it.
    if (v < 256) {
      EXPECT_EQ(IsMode1245(uint8_t(v)), mode) << v;
    }
    // Among these rows 1, 2 and 24 give false. 4 and 5 give true here and are accepted by
    // IsMode1245 too, so the two tests are not opposites.
    EXPECT_EQ(IsNotMode1224(v), not1224) << v;
  }
  EXPECT_FALSE(IsNotMode1224(24));
  EXPECT_TRUE(IsNotMode1224(-1));
}

TEST(FormRules, OddEvenKind) {
  const std::tuple<int32_t, uint8_t> cases[] = {{1, 1}, {2, 2},  {3, 1},  {4, 2},
                                                {9, 1}, {10, 2}, {11, 0}, {12, 0},
                                                {0, 2}, {-1, 2}, {-3, 2}, {300, 0}};
  // From 1 to 10, odd gives 1 and even gives 2; 11 and above give 0. Zero and the negative numbers
  // give 2, even the odd ones -1 and -3.
  for (const auto& [body, kind] : cases)
    EXPECT_EQ(OddEvenKind(body, 77), kind) << body;
}

TEST(FormRules, SkillsBelowStatsStayEmpty) {
  CollectSkillsBelowStats(2, 255, 255, 255, 255, 255);
  CollectSkillsBelowStats(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(SkillsBelowStatsCount, 0);
  EXPECT_EQ(SkillsBelowStats[0], 0);
}

// Skills 20001..: mode byte and area byte as named; NPCs by byte 110.
class FormRulesTables : public ::testing::Test {
 protected:
  // Writes both tables as file images, loads them through LoadTable and publishes them in the
  // globals that the functions under test read. The fixture owns the tables; the globals only
  // borrow them.
  void SetUp() override {
    fixtures::TableFileWriter skills(tables::kSkillLayout, kTableKeys);
    const auto skill = [&](uint16_t id, uint8_t mode, uint8_t area) {
      skills.Add()
          .Str(SKF::Name, SKF::NameCapacity, "S")
          .U16(SKF::Id, id)
          .U8(SKF::TargetMode, mode)
          .U8(SKF::AreaShape, area);
    };
    // Has mode 1 just like 20001, yet the tests expect false for it, which shows that the id
    // counts as well as the mode byte.
    skill(10001, 1, 0);
    for (uint8_t mode = 0; mode <= 11; ++mode)
      skill(uint16_t(20000 + mode), mode, 0);
    // Same mode, different area byte, so a difference between these two skills can come from the
    // area alone.
    skill(20100, 3, 1);
    skill(20101, 3, 5);
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTableKeys);
    for (const uint8_t b : {201, 206, 211, 216, 221, 226, 200, 202})
      npcs.Add()
          .Str(NF::Name, NF::NameCapacity, "N")
          .U16(NF::Id, uint16_t(30000 + b))
          .U8(NF::Byte110, b);
    skills_ = LoadTable<TFSkill>(skills, notices_);
    npcs_ = LoadTable<TFNpc>(npcs, notices_);
    // A fatal failure here leaves the globals unset and keeps the test body from running on a
    // table that loaded with notices.
    ASSERT_TRUE(notices_.Notices.empty());
    SkillTable = skills_.get();
    NpcTable = npcs_.get();
  }
  // Runs before the fixture's members are destroyed, so the globals never point at freed tables.
  void TearDown() override {
    SkillTable = nullptr;
    NpcTable = nullptr;
  }
  tables::ListNoticeSink notices_;
  std::unique_ptr<TFSkill> skills_;
  std::unique_ptr<TFNpc> npcs_;
};

TEST_F(FormRulesTables, SkillTargetModeByModeByte) {
  // id, SkillTargetMode, IsSkillFlag116
  const std::tuple<uint16_t, bool, bool> cases[] = {
      {20000, false, false}, {20001, true, true}, {20002, true, true},   {20003, true, true},
      {20004, true, true},   {20009, true, true}, {20010, true, true},   {20011, true, true},
      {20100, false, true},  {20101, true, true}, {10001, false, false}, {29999, false, false}};
  // 20100 and 20101 both have mode 3, but area 1 turns SkillTargetMode off and leaves
  // IsSkillFlag116 on. 29999 is not in the table and gives false for both.
  for (const auto& [id, target, flag] : cases) {
    EXPECT_EQ(SkillTargetMode(id), target) << id;
    EXPECT_EQ(IsSkillFlag116(id), flag) << id;
  }
  SkillTable = nullptr;
  EXPECT_FALSE(SkillTargetMode(20001));
  EXPECT_FALSE(IsSkillFlag116(20001));
}

TEST_F(FormRulesTables, NpcByte110Classes) {
  const std::tuple<uint32_t, uint8_t, uint8_t> cases[] = {
      {30201, 201, 3}, {30206, 206, 6}, {30211, 211, 2}, {30216, 216, 5}, {30221, 221, 1},
      {30226, 226, 4}, {30200, 200, 0}, {30202, 202, 0}, {39999, 0, 0},   {95737, 0, 0}};
  // The classes do not follow the order of the bytes: 201 gives 3 and 221 gives 1. The neighbours
  // 200 and 202 give 0. 95737 is 65536 + 30201, so an id cut to 16 bits would find the NPC of byte
  // 201.
  for (const auto& [id, byte, cls] : cases) {
    EXPECT_EQ(GetNpcByte110(id), byte) << id;
    EXPECT_EQ(NpcByte110Class(id), cls) << id;
  }
  NpcTable = nullptr;
  EXPECT_EQ(GetNpcByte110(30201), 0);
}

}  // namespace
