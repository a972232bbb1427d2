/*
 * Checks how a fighter's skill levels are worked out, which skill an item calls on, when a pet
 * guards its owner and when a costume gives the gunner boost. The fixture loads small skill and
 * NPC tables from bytes and points the global tables at them; the tests then place fighters
 * through the builder b_, change fields on them or on player_, and compare the answers. The level
 * tests run from the plain scaling rule up to EffectiveSkillLevel, whose raw grade depends on the
 * fighter's Kind. Tests that need items or motions fill a local table and set the global pointer
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/fight_field_builder.h"

namespace {

namespace sf = tables::skill_field;

// Key is the index into player_.SkillGrades, so SkillGrades[3] = 6 gives 11001 a raw grade of 6.
// Floor and Cap go into the ShortReach and LongReach columns and bound the scaled level.
struct Skill {
  uint16_t Id;
  uint16_t Key;
  uint8_t MaxGrade;
  uint8_t Floor;
  uint8_t Cap;
  uint8_t Shape = 0;
  uint8_t Target = 0;
  uint16_t Motion = 0;
};

class SkillLevelsTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    const std::vector<Skill> skills = {
        {11001, 3, 10, 1, 5},  {21053, 4, 10, 2, 8},
        {12412, 5, 10, 1, 5},  {12709, 6, 10, 1, 10},
        {14084, 7, 5, 1, 5},   {11002, 8, 10, 1, 5, 10, 9},
        {11003, 9, 4, 0, 0},   {11004, 10, 10, 1, 5, 0, 0, 300},
        {25012, 11, 10, 3, 3},
    };
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    for (const Skill& s : skills)
      sw.Add()
          .U16(sf::Id, s.Id)
          .U16(sf::Key, s.Key)
          .U8(sf::MaxGrade, s.MaxGrade)
          .U8(sf::ShortReach, s.Floor)
          .U8(sf::LongReach, s.Cap)
          .U8(sf::AreaShape, s.Shape)
          .U8(sf::TargetMode, s.Target)
          .U16(sf::Motion2, s.Motion);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(sw.Write(), {}, notices);
    SkillTable = &skills_;
    fixtures::TableFileWriter nw(tables::kNpcLayout);
    // Byte 111 decides a monster's level of 11001 further down: 0 gives 2, 2 gives the cap of 5
    // and 1 gives 1.
    nw.Add().U16(tables::npc_field::Id, 5000).U8(111, 0);
    nw.Add().U16(tables::npc_field::Id, 5002).U8(111, 2);
    nw.Add().U16(tables::npc_field::Id, 5001).U8(111, 1);
    // The skill sits in the third 16-bit word from Skills, which pairs with InnateSkillLevels[3]
    // of the pet.
    nw.Add().U16(tables::npc_field::Id, 3100).U16(tables::npc_field::Skills + 4, 11001);
    npcs_.LoadFromBytes(nw.Write(), {}, notices);
    NpcTable = &npcs_;
  }

  void TearDown() override {
    // The item test points MotionSkill at a local object that dies with the test body, so the
    // global must not keep that address for the next test.
    MotionSkill = nullptr;
    BattleFieldTest::TearDown();
  }

  // Both tables are members because SkillTable and NpcTable point at them for the whole test.
  TFSkill skills_;
  TFNpc npcs_;
};

TEST_F(SkillLevelsTest, ScalingBetweenFloorAndCap) {
  TFightHum& f = b_.Place({.Slot = 1, .Id = 900, .Kind = 1});
  // ScaledSkillLevel takes the row index in the table, while EffectiveSkillLevel in the next test
  // takes the skill id.
  const uint16_t i11001 = skills_.IndexOf(11001), i21053 = skills_.IndexOf(21053);
  const uint16_t i11003 = skills_.IndexOf(11003);
  struct Case {
    std::string Name;
    int32_t Raw, Divisor;
    uint16_t Index;
    uint8_t Want;
  };
  // The level is raw * cap / divisor, held between floor and cap: 4 * 5 / 10 is 2, and 30 of 10
  // gives 15, held to 5. 21053 departs from this: 9 * 8 / 10 would give 7, yet it stays at 2 until
  // the raw grade reaches the maximum.
  const std::vector<Case> cases = {
      {"raw 4 of 10 to cap 5", 4, 10, i11001, 2},
      {"raw 10 of 10", 10, 10, i11001, 5},
      {"above the cap", 30, 10, i11001, 5},
      {"below the floor", 0, 10, i11001, 1},
      {"divisor 0 counts as 1", 1, 0, i11001, 5},
      {"21053 stays at its floor below the maximum", 9, 10, i21053, 2},
      {"21053 at the maximum", 10, 10, i21053, 8},
      {"cap and floor 0 give 1", 5, 4, i11003, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.ScaledSkillLevel(c.Raw, c.Divisor, c.Index), c.Want) << c.Name;
  // 9 * 8 / 10 is cut to 7 and the bonus of 2 makes 9, so the cap of 8 does not hold the sum.
  EXPECT_EQ(f.ScaledSkillLevelPlus(9, 10, i21053, 2), 9) << "no floor rule, then the bonus";
}

TEST_F(SkillLevelsTest, TheOwnCharacterPetsAndOtherFighters) {
  TFightField& field = b_.Open();
  TFightHum& own = b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Hp = 100});
  player_.SkillGrades[3] = 6;
  EXPECT_EQ(own.EffectiveSkillLevel(11001, false), 3) << "6 of 10 to cap 5";
  own.FSkillId = 11001;
  EXPECT_EQ(own.EffectiveSkillLevel(0, false), 3) << "0 is the chosen skill";
  // Low HP raises 12412 by up to three.
  player_.SkillGrades[5] = 10;
  struct HpCase {
    int32_t MaxHp, Hp;
    uint8_t Want;
  };
  // Grade 10 gives the base level 5, and the bonus goes past the cap. 500 of 2000 and 250 of 1000
  // are both a quarter, yet they give 7 and 8, so the bonus does not rest on the ratio alone.
  for (const HpCase& c :
       {HpCase{1000, 600, 5}, {1000, 500, 6}, {2000, 500, 7}, {1000, 250, 8}, {1000, 301, 6}}) {
    own.StoreAttribute(205, c.MaxHp);
    own.StoreAttribute(25, c.Hp);
    EXPECT_EQ(own.EffectiveSkillLevel(12412, false), c.Want) << c.Hp << " of " << c.MaxHp;
  }
  own.StoreAttribute(205, 0);
  EXPECT_EQ(own.EffectiveSkillLevel(12412, false), 0) << "no maximum HP: the computation fails";
  // 8 of 10 to cap 10 scales to 8 before the halving.
  player_.SkillGrades[6] = 8;
  EXPECT_EQ(own.EffectiveSkillLevel(12709, false), 4) << "halved below the maximum grade";
  player_.SkillGrades[7] = 3;
  EXPECT_EQ(own.EffectiveSkillLevel(14084, false), 4) << "grade 3 of 14084 adds one";

  TFollowNpc& pet = *player_.Pets[2];
  pet.CharId = 3100;
  pet.InnateSkillLevels[3] = 10;
  player_.CurrentPetSlot = 2;
  TFightHum& petFighter = b_.Place({.Slot = 2, .Id = 3100, .Kind = 4});
  EXPECT_EQ(petFighter.EffectiveSkillLevel(11001, false), 5) << "its innate slot's level";
  TFightHum& partner = b_.Place({.Slot = 3, .Id = 3100, .Kind = 24});
  // A partner finds its pet through FPetRow, not CurrentPetSlot: the latter is still 2 when a row
  // of 0 brings the level down to 0.
  partner.FPetRow = 2;
  EXPECT_EQ(partner.EffectiveSkillLevel(11001, false), 5);
  partner.FPetRow = 0;
  EXPECT_EQ(partner.EffectiveSkillLevel(11001, false), 0) << "no pet row";

  for (auto [npc, want] : {std::pair{5000, 2}, {5002, 5}, {5001, 1}}) {
    TFightHum& monster = b_.Place({.Slot = 4, .Id = uint32_t(npc), .Kind = 3});
    EXPECT_EQ(monster.EffectiveSkillLevel(11001, false), want) << npc;
  }

  field.FixedView = 1;
  EXPECT_EQ(own.EffectiveSkillLevel(11001, false), 20) << "the mode override";
  EXPECT_EQ(own.EffectiveSkillLevel(11002, false), 10) << "kind 10";
  EXPECT_EQ(own.EffectiveSkillLevel(11001, true), 3) << "raw skips the override";
  // The table stores target mode 9 for 11002 and 0 for 11001, so with FixedView set neither answer
  // is the stored byte.
  EXPECT_EQ(own.SkillTargetMode(11002), 2);
  EXPECT_EQ(own.SkillTargetMode(11001), 1);
}

TEST_F(SkillLevelsTest, TheSkillAnItemCallsOn) {
  namespace itf = tables::item_field;
  fixtures::TableFileWriter iw(tables::kItemLayout);
  iw.Add().U16(itf::Id, 40001).U8(itf::Kind, 24).U16(itf::SkillId, 11004);
  iw.Add().U16(itf::Id, 40002);
  iw.Add().U16(itf::Id, 40003).U16(itf::SkillId, 11004);
  iw.Add().U16(itf::Id, 40004).U8(itf::Kind, 24).U16(itf::SkillId, 11001);  // no motion
  iw.Add().U16(itf::Id, 40005).U8(itf::Kind, 24);
  iw.Add().U16(itf::Id, 40006).U8(itf::Kind, 24).U16(itf::SkillId, 19999);  // no such skill
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(iw.Write(), {}, notices);
  ItemTable = &items;
  Pv_TMotionSkill motions;
  // Motion 300 is the one that 11004 names. 11001 names motion 0, which is why item 40004 gives no
  // skill although its skill is in the table.
  ASSERT_TRUE(motions.AddMotion(300, {}));
  MotionSkill = &motions;

  TFightHum& f = b_.Place({.Slot = 1, .Id = 900, .Kind = 1});
  struct Case {
    const char* Name;
    uint16_t Item;
    uint8_t Kind;
    uint8_t Moved;
    uint16_t Usable, Use;
  };
  // An item with no skill falls back to a basic one. UsableItemSkill chooses it by FHasMoved
  // (60021 before a move, 10001 after), ItemUseSkill by Kind (10024 for kinds 1, 2 and 9, 10025
  // for 3 and 4). An item whose skill cannot be used gives 0 and no fallback.
  const std::vector<Case> cases = {
      {"a skill item", 40001, 1, 0, 11004, 11004},
      {"a skill word without the kind", 40003, 3, 0, 11004, 11004},
      {"its skill has no motion", 40004, 1, 0, 0, 0},
      {"a skill item without a skill", 40005, 1, 0, 0, 0},
      {"a skill the table lacks", 40006, 1, 0, 0, 0},
      {"an unknown item", 49999, 1, 0, 0, 0},
      {"a plain item, not moved", 40002, 1, 0, 60021, 10024},
      {"a plain item after a move", 40002, 1, 1, 10001, 10024},
      {"another player", 40002, 2, 0, 60021, 10024},
      {"kind 9", 40002, 9, 0, 60021, 10024},
      {"a pet", 40002, 4, 0, 60021, 10025},
      {"a monster", 40002, 3, 1, 10001, 10025},
  };
  for (const Case& c : cases) {
    f.Kind = c.Kind;
    f.FHasMoved = c.Moved;
    EXPECT_EQ(f.UsableItemSkill(c.Item), c.Usable) << c.Name;
    EXPECT_EQ(f.ItemUseSkill(c.Item), c.Use) << c.Name;
  }
  f.Kind = 1;
  f.FHasMoved = 0;
  f.FItemId = 40001;
  EXPECT_EQ(f.UsableItemSkill(0), 11004) << "0 is the chosen item";
  EXPECT_EQ(f.ItemUseSkill(0), 11004);
  f.FItemId = 0;
  EXPECT_EQ(f.UsableItemSkill(0), 0) << "no item at all";
  EXPECT_EQ(f.ItemUseSkill(0), 0);
}

TEST_F(SkillLevelsTest, ThePetGuardingItsOwner) {
  constexpr uint8_t kGuard = 112;
  TFightHum& own = b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  TFollowNpc& pet = *player_.Pets[2];
  pet.CharId = 3100;
  player_.CurrentPetSlot = 2;
  // The guard skill sits at its floor of 3.
  TFightHum& guard =
      b_.Place({.Slot = 2, .Id = 3100, .Kind = 4, .Side = 1, .X = 10, .Y = 22, .Owner = 900});
  ASSERT_LE(BattleCellDistance(10, 22, 10, 20), 3);
  EXPECT_EQ(own.GuardingPetSlot(), 0) << "no guard status";
  own.FStatus[1] = {kGuard, 25012, 1};
  EXPECT_EQ(own.GuardingPetSlot(), 2);

  TFightField& field = b_.Open();
  // The old cells are cleared with the old coordinates before the fighter's cell changes, then the
  // new ones are marked, so the grid and the fighter agree.
  field.ClearFighterCells(1, 3100, 2, 10, 22);
  guard.FCellX = 40;
  guard.FCellY = 80;
  field.MarkFighterCells(2, 40, 80);
  EXPECT_EQ(own.GuardingPetSlot(), 0) << "out of the guard skill's reach";
  EXPECT_EQ(own.FStatus[1].Class, kGuard) << "a living guard keeps the status";

  player_.CurrentPetSlot = 0;
  EXPECT_EQ(own.GuardingPetSlot(), 0) << "no current pet";
  player_.CurrentPetSlot = 2;
  guard.FOwnerId = 901;
  EXPECT_EQ(own.GuardingPetSlot(), 0) << "the pet on the field has another owner";
  guard.FOwnerId = 900;
  own.Kind = 3;
  EXPECT_EQ(own.GuardingPetSlot(), 0) << "only players are guarded";
  own.Kind = 2;
  EXPECT_EQ(own.GuardingPetSlot(), 0) << "another player unknown to the world";
  own.Kind = 1;

  // Attribute 25 is the current HP. The guard still stands at (40, 80), so its fall ends the
  // status even out of reach.
  guard.StoreAttribute(25, 0);
  EXPECT_EQ(own.GuardingPetSlot(), 0);
  EXPECT_EQ(own.FStatus[1].Class, 0) << "a fallen guard ends the guard status";
  EXPECT_EQ(own.FStatus[1].SkillId, 0);
}

TEST_F(SkillLevelsTest, TheGunnerBoost) {
  namespace itf = tables::item_field;
  fixtures::TableFileWriter iw(tables::kItemLayout);
  iw.Add().U16(itf::Id, 11050).U8(itf::Kind, 11);  // a firearm
  iw.Add().U16(itf::Id, 11051).U8(itf::Kind, 12);
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(iw.Write(), {}, notices);
  ItemTable = &items;

  TFightHum& f = b_.Place({.Slot = 2, .Id = 12002, .Kind = 4});
  struct Case {
    const char* Name;
    uint32_t Id;
    uint8_t Kind;
    uint16_t Weapon;
    size_t BoostSlot;
    bool Want;
  };
  // The boost needs kind 4 or 24, character 12002, an item of kind 11 in look 3 and item 25069 in
  // one of the looks 7 to 11. The refused rows differ from the first in one of these.
  const std::vector<Case> cases = {
      {"a pet", 12002, 4, 11050, 7, true},
      {"a partner", 12002, 24, 11050, 11, true},
      {"the own character", 12002, 1, 11050, 7, false},
      {"another pet", 12003, 4, 11050, 7, false},
      {"no firearm", 12002, 4, 11051, 7, false},
      {"the item outside slots 7 to 11", 12002, 4, 11050, 6, false},
  };
  for (const Case& c : cases) {
    f.CharId = c.Id;
    f.Kind = c.Kind;
    // Without this, item 25069 would stay in look 7 from an earlier row and the row for slot 6
    // would be given the boost.
    for (TEquip& look : f.CostumeLooks)
      look.ItemId = 0;
    f.CostumeLooks[3].ItemId = c.Weapon;
    f.CostumeLooks[c.BoostSlot].ItemId = 25069;
    EXPECT_EQ(f.HasGunnerBoost(), c.Want) << c.Name;
  }
}

}  // namespace
