// Poses, the per-round reset and the small questions about a fighter.
#include <gtest/gtest.h>

#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "tests/battle/fighter_fixture.h"

namespace fightertest {
namespace {

// The writer and LoadFromBytes must be given the same keys, or the table in SetUp can't be read
// back.
constexpr tables::TableKeys kKeys{0xC3, 0x3CC3, 0x0F1E2D3C, 2};

// A skill table holding 14033, whose busy kind is 1.
class PoseTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    fixtures::TableFileWriter w(tables::kSkillLayout, kKeys);
    // Id is the one column the test fills in; the tests need no more than a row that can be found
    // by 14033.
    w.Add().U16(tables::skill_field::Id, 14033);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(w.Write(), kKeys, notices);
    // The global points at a member of this fixture, so TearDown clears it before the fixture is
    // destroyed.
    SkillTable = &skills_;
  }
  void TearDown() override {
    SkillTable = nullptr;
    FighterTest::TearDown();
  }
  TFSkill skills_;
};

// Each row calls one pose method and checks the set and frames it picks. Facing 12 shows the
// effect of hover mode: a dead, busy fighter lies in set 28 holding frames 5 to 6, while in hover
// mode the lying pose stays in set 26 and holds nothing.
TEST_F(PoseTest, PosesByStateAndFacing) {
  struct Case {
    const char* what;
    int32_t hp;
    // Stored in the second shown effect. 14033 is the id in the skill table, so the fighter counts
    // as busy; with 0 the same dead fighter keeps its facing, set 12.
    uint16_t secondEffect;
    bool hover;
    uint8_t facing;
    void (TFightHum::*pose)();
    uint8_t frameSet;
    bool held;
    // Compared with FrameCapSet, FrameIndex and FrameRange, and just for rows with held set; the
    // zeros in the other rows are not checked.
    uint8_t heldSet, first, last;
  } cases[] = {
      {"dead and busy lies", 0, 14033, false, 12, &TFightHum::ShowIdlePose, 28, true, 28, 5, 6},
      {"dead, not busy", 0, 0, false, 12, &TFightHum::ShowIdlePose, 12, false, 0, 0, 0},
      {"hover mode: base set only", 0, 14033, true, 12, &TFightHum::ShowLyingPose, 26, false, 0, 0,
       0},
      {"held stand, facing 5", 100, 0, false, 13, &TFightHum::ShowHeldStandPose, 13, true, 13, 0,
       4},
      {"held stand in hover mode", 100, 0, true, 13, &TFightHum::ShowHeldStandPose, 13, false, 0, 0,
       0},
      {"dead pose", 0, 0, false, 9, &TFightHum::ShowDeadPose, 26, true, 26, 4, 5},
      {"battle pose 3", 0, 0, false, 10, &TFightHum::ShowBattlePose, 10, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TFightHum& f = Place(3, 5000, 1, 1, 1);
    // Attribute 25 holds the hit points, so 0 makes the fighter dead.
    f.StoreAttribute(25, c.hp);
    f.FShownEffects.Marked[1] = c.secondEffect;
    f.FWeaponPose = 3;
    f.FacingDir = c.facing;
    // Cleared for each row because slot 3 is reused: a hold left by one row must not pass for the
    // result of the next.
    f.FrameIndex = 0;
    f.FrameCapOn = 0;
    f.FrameCapSet = 0;
    f.FrameRange = 0;
    // This belongs to the field, not the fighter, so it is written for each row, false included;
    // otherwise a hover row would affect those after it.
    field_->Hover = c.hover;
    (f.*c.pose)();
    EXPECT_EQ(f.FrameSet, c.frameSet) << c.what;
    EXPECT_EQ(f.FrameCapOn != 0, c.held) << c.what;
    if (!c.held) continue;
    EXPECT_EQ(f.FrameCapSet, c.heldSet) << c.what;
    EXPECT_EQ(f.FrameIndex, c.first) << c.what;
    EXPECT_EQ(f.FrameRange, c.last) << c.what;
  }
}

TEST_F(PoseTest, AShatteredBodyLiesInTheMovedSet) {
  TFightHum& f = Place(3, 5000, 1, 1, 1);
  f.FShattered = 1;
  f.FacingDir = 8;  // direction 0: set 26 moves to 27
  f.ShowIdlePose();
  EXPECT_EQ(f.FrameSet, 27);
  // 255 means that no single frame is forced, so the body is shown by its set alone.
  EXPECT_EQ(f.FrameLoop, 255);
}

// Fills the per-round state with non-zero values, then resets twice. The round count goes 253,
// 254, 254: it stops at 254 instead of going on to 255.
TEST_F(FighterTest, ResetRoundClearsTheRoundAndCountsToAtMost254) {
  TFightHum& f = Place(3, 5000, 1, 1, 1);
  f.FHighlight = f.FHasMoved = f.FHasMoved2 = f.FMovePending = 1;
  f.FFacingTarget = 4;
  f.FSecondTarget = 5;
  f.FRoundFlags = {1, 1, 1, 1};
  f.FRoundBlock.fill(9);
  f.EquipLooks[3].ItemId = 34031;
  f.FRoundsInBattle = 253;
  f.ResetRound();
  EXPECT_EQ(f.FRoundsInBattle, 254);
  f.ResetRound();
  EXPECT_EQ(f.FRoundsInBattle, 254);
  // One sum covers four flags that were each set to 1, so any flag the reset missed makes it
  // non-zero.
  EXPECT_EQ(f.FHighlight + f.FHasMoved + f.FHasMoved2 + f.FMovePending, 0);
  EXPECT_EQ(f.FFacingTarget + f.FSecondTarget, 0);
  EXPECT_EQ(f.FRoundFlags, (std::array<uint8_t, 4>{}));
  EXPECT_EQ(f.FRoundBlock, (std::array<uint8_t, 19>{}));
  EXPECT_EQ(f.EquipLooks[3].ItemId, 0);

  // Same item in the same place, but on a fighter of kind 3, where the reset must leave it.
  TFightHum& npc = Place(4, 300, 3, 2, 2);
  npc.EquipLooks[3].ItemId = 34031;
  npc.ResetRound();
  EXPECT_EQ(npc.EquipLooks[3].ItemId, 34031) << "only players lose the item";
}

// A class blocks by the status entry it sits in. 1 and 50 block in entry 3 and 173 and 174 in
// entry 4, while 50 in entry 4 or 173 in entry 3 does nothing; 51 marks the end of the range in
// entry 3.
TEST_F(FighterTest, CommandBlockingStatuses) {
  struct Case {
    uint8_t third, fourth;
    bool blocked;
  } cases[] = {{0, 0, false},  {51, 0, false}, {50, 0, true},  {1, 0, true},
               {0, 173, true}, {0, 174, true}, {0, 50, false}, {173, 0, false}};
  for (const Case& c : cases) {
    TFightHum f(2);
    f.FStatus[3].Class = c.third;
    f.FStatus[4].Class = c.fourth;
    EXPECT_EQ(f.IsCommandBlocked(), c.blocked) << int(c.third) << " " << int(c.fourth);
  }
}

TEST_F(FighterTest, PointerFlagsMarkTheFighterUnderTheMouse) {
  TFightHum& f = Place(3, 5000, 1, 4, 6);
  // The mouse is given as a map cell and matched against the fighter's cell, so one row further
  // down, (4, 7), already misses.
  field_->Mouse = {4, 6};
  f.FrameSet = 9;
  f.UpdatePointerFlags();
  EXPECT_TRUE(f.FUnderMouse);
  EXPECT_TRUE(f.FOutline);
  EXPECT_FALSE(f.FModeMark);

  field_->Mouse = {4, 7};
  f.UpdatePointerFlags();
  EXPECT_FALSE(f.FUnderMouse);

  // A monster reacts only while the field commands, acts or is watched.
  TFightHum& m = Place(4, 300, 3, 8, 8);
  field_->Mouse = {8, 8};
  m.UpdatePointerFlags();
  EXPECT_FALSE(m.FUnderMouse);
  field_->CommandPhase = true;
  m.UpdatePointerFlags();
  EXPECT_TRUE(m.FUnderMouse);
  EXPECT_FALSE(m.FOutline) << "monsters get no outline";

  // CommandPhase is still true here, so this shows that hover mode wins: the monster stops being
  // under the mouse and gets the mode mark instead.
  field_->Hover = true;
  m.UpdatePointerFlags();
  EXPECT_FALSE(m.FUnderMouse);
  EXPECT_TRUE(m.FModeMark);
}

// Changes one condition at a time around a unit that may be ordered. The link records the slot on
// each opening, so the final list also proves that refused calls never reach it.
TEST_F(FighterTest, SoldierOrdersOpenForOwnUnitsOnly) {
  std::vector<int32_t> opened;
  FightHumLinks().OpenArmyOrders = [&](int32_t slot) { opened.push_back(slot); };
  field_->Kind = 5;
  field_->SoldierSlot = 20;
  TFightHum& unit = Place(20, 11000, 7, 5, 5);
  unit.FOwnerId = local_.Id;
  TFightHum& own = Place(1, local_.Id, 1, 1, 1);
  // The commanded fighter is the local player's own in slot 1, whose FSkillId tells whether a
  // command is still being chosen.
  field_->Commanded = 1;
  own.FSkillId = 0;
  EXPECT_TRUE(unit.OpenSoldierOrders());
  own.FSkillId = 10001;
  EXPECT_FALSE(unit.OpenSoldierOrders()) << "a command is being chosen";
  field_->Kind = 3;
  EXPECT_FALSE(unit.OpenSoldierOrders());
  field_->Kind = 5;
  // From here the local player is a spectator. FSkillId still holds 10001, yet the call with side
  // 1 watched succeeds, so for a spectator the watched side counts and not the pending command.
  local_.BattleRole = 4;
  field_->Watched = 2;
  EXPECT_FALSE(unit.OpenSoldierOrders()) << "the other side is watched";
  field_->Watched = 1;
  EXPECT_TRUE(unit.OpenSoldierOrders());
  unit.FOwnerId = 1;
  EXPECT_FALSE(unit.OpenSoldierOrders());
  // Two openings out of six calls, both for the unit's own slot.
  EXPECT_EQ(opened, (std::vector<int32_t>{20, 20}));
}

}  // namespace
}  // namespace fightertest
