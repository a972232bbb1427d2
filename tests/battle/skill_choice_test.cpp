#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

class SkillChoiceTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.CharId = 900;
    player_.BattleRole = 1;
  }
  void TearDown() override {
    CloseFightField();
    SkillTable = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDbTest::TearDown();
  }

  TMouseInfo mouse_;
  TPlayer player_{0};
  fixtures::FightFieldBuilder b_;
};

TEST_F(SkillChoiceTest, TheMemoKeepsTheFirstAnswerForOneFighterOnOneCell) {
  TFightField& f = b_.Open();
  TFightHum& two = b_.Place({.Slot = 2, .Id = 20, .X = 10, .Y = 20});
  b_.Place({.Slot = 3, .Id = 30, .X = 12, .Y = 20});
  EXPECT_FALSE(f.IsUsabilityKnown(2, 10001));
  f.StoreUsability(2, 10001, 1);
  f.StoreUsability(2, 10001, 0);
  ASSERT_TRUE(f.IsUsabilityKnown(2, 10001));
  EXPECT_EQ(f.StoredUsability(10001), 1) << "the first answer stays";
  EXPECT_FALSE(f.IsUsabilityKnown(2, 10002));

  EXPECT_FALSE(f.IsUsabilityKnown(3, 10001)) << "another fighter empties the memo";
  EXPECT_FALSE(f.IsUsabilityKnown(2, 10001));
  f.StoreUsability(3, 10001, 0);
  EXPECT_TRUE(f.IsUsabilityKnown(3, 10001)) << "the store claims it for fighter 3";
  EXPECT_EQ(f.UsabilityMemoSlot, 3);

  f.StoreUsability(2, 10005, 1);
  two.FCellY = 22;  // it moved
  EXPECT_FALSE(f.IsUsabilityKnown(2, 10005));
  f.StoreUsability(2, 10005, 0);
  EXPECT_TRUE(f.IsUsabilityKnown(2, 10005));
  EXPECT_EQ(f.StoredUsability(10005), 0);

  TFightHum& corner = b_.Place({.Slot = 4, .Id = 40, .X = 0, .Y = 0});
  (void)corner;
  f.ResetUsabilityMemo();
  EXPECT_FALSE(f.IsUsabilityKnown(4, 10005)) << "nothing known on (0, 0) after a reset";
}

TEST_F(SkillChoiceTest, SidesCopiesCompanionsAndCategories) {
  TFightField& f = b_.Open();
  b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  b_.Place({.Slot = 2, .Id = 3100, .Kind = 4, .Side = 1, .X = 20, .Y = 20, .Owner = 900});
  b_.Place({.Slot = 3, .Id = 3200, .Kind = 24, .Side = 1, .X = 12, .Y = 20, .Owner = 900});
  b_.Place({.Slot = 4, .Id = 3300, .Kind = 24, .Side = 1, .X = 11, .Y = 20, .Owner = 900, .Hp = 0});
  b_.Place({.Slot = 5, .Id = 900, .Kind = 32, .Side = 1, .X = 30, .Y = 20});
  b_.Place({.Slot = 6, .Id = 900, .Kind = 9, .Side = 2, .X = 30, .Y = 30});
  EXPECT_EQ(f.CountSide(1), 5);
  EXPECT_EQ(f.CountSide(0), 100 - 6) << "empty slots count for side 0";
  EXPECT_EQ(f.NearestLivingCompanion(1, 900), 3) << "the fallen one is nearer";
  EXPECT_EQ(f.NearestLivingCompanion(1, 901), 0);
  EXPECT_EQ(f.CopySlotOf(1), 5) << "same id, side and owner";
  const std::vector<std::pair<int, int>> categories = {{1, 1}, {2, 2}, {3, 3},  {5, 4},
                                                       {6, 0}, {7, 0}, {101, 0}};
  for (auto [slot, category] : categories)
    EXPECT_EQ(f.FighterCategory(slot), category) << slot;
  player_.BattleRole = 0;
  EXPECT_EQ(f.NearestLivingCompanion(1, 900), 0) << "outside a battle";
}

TEST_F(SkillChoiceTest, DeadTestsItemsOnTargetsAndAffordingSkills) {
  TFightField& f = b_.Open();
  TFightHum& living = b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .X = 10, .Y = 20});
  TFightHum& fallen = b_.Place({.Slot = 2, .Id = 50, .Kind = 3, .X = 12, .Y = 20, .Hp = 0});
  EXPECT_FALSE(living.IsDead());
  EXPECT_TRUE(fallen.IsDead());
  fallen.FShattered = 1;
  EXPECT_FALSE(fallen.IsDead()) << "a shattered fighter is gone, not dead";
  fallen.FShattered = 0;

  tables::ListNoticeSink notices;
  fixtures::TableFileWriter iw(tables::kItemLayout);
  iw.Add().U16(tables::item_field::Id, 20001).U8(tables::item_field::SubKind, 118);
  iw.Add().U16(tables::item_field::Id, 20002);
  TFItem items;
  items.LoadFromBytes(iw.Write(), {}, notices);
  ItemTable = &items;
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{[&](const std::string& text, int32_t ms) {
    shown.push_back(text + " " + std::to_string(ms));
  }};
  EXPECT_TRUE(f.CanUseItemOnTarget(20001, 12, 20));
  EXPECT_FALSE(f.CanUseItemOnTarget(20001, 10, 20));
  EXPECT_TRUE(f.CanUseItemOnTarget(20002, 10, 20));
  EXPECT_FALSE(f.CanUseItemOnTarget(20002, 12, 20));
  EXPECT_FALSE(f.CanUseItemOnTarget(29999, 10, 20)) << "an unknown item";
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Can use only on dead 1200", "Can't use on dead 1200"}));

  fixtures::TableFileWriter sw(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  sw.Add().U16(sf::Id, 10001);  // no element
  sw.Add().U16(sf::Id, 11001).U8(sf::WeaponClass, 1).U16(sf::Key, 3).U16(sf::SpCost, 30);
  sw.Add().U16(sf::Id, 11002).U8(sf::WeaponClass, 8).U16(sf::Key, 4).U16(sf::SpCost, 30);
  TFSkill skills;
  skills.LoadFromBytes(sw.Write(), {}, notices);
  SkillTable = &skills;
  EXPECT_FALSE(f.CanAffordSkill(10001)) << "no commanded fighter";
  f.CommandedSlot = 1;
  EXPECT_TRUE(f.CanAffordSkill(10001));
  EXPECT_FALSE(f.CanAffordSkill(12345));
  player_.StoreAttribute(26, 30);
  EXPECT_FALSE(f.CanAffordSkill(11001)) << "not learnt";
  player_.SkillGrades[3] = 1;
  EXPECT_TRUE(f.CanAffordSkill(11001));
  EXPECT_TRUE(f.CanAffordSkill(11002)) << "element 8 needs no learning";
  player_.StoreAttribute(26, 29);
  EXPECT_FALSE(f.CanAffordSkill(11001)) << "too little SP";
  living.Kind = 32;
  EXPECT_TRUE(f.CanAffordSkill(11001)) << "a clone always can";
  living.Kind = 3;
  EXPECT_FALSE(f.CanAffordSkill(11001));
}

}  // namespace

namespace {

TEST_F(SkillChoiceTest, FighterAndBuildingTargetTests) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  sw.Add().U16(sf::Id, 10001);                    // 1
  sw.Add().U16(sf::Id, 14052);                    // 2: the dead only
  sw.Add().U16(sf::Id, 20065);                    // 3: repairs
  sw.Add().U16(sf::Id, 11001).U8(sf::Status, 5);  // 4: a status skill
  TFSkill skills;
  skills.LoadFromBytes(sw.Write(), {}, notices);
  SkillTable = &skills;
  TFightField& f = b_.Open();
  b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  b_.Place({.Slot = 2, .Id = 901, .Kind = 2, .Side = 1, .X = 12, .Y = 20});
  b_.Place({.Slot = 3, .Id = 50, .Kind = 3, .Side = 2, .X = 14, .Y = 20});
  b_.Place({.Slot = 4, .Id = 51, .Kind = 3, .Side = 2, .X = 16, .Y = 20, .Hp = 0});
  struct Case {
    std::string Name;
    uint8_t T, E;
    uint16_t Skill;
    int32_t X;
    bool Valid;
  };
  const std::vector<Case> cases = {
      {"an enemy", 0, 1, 1, 14, true},
      {"an ally is no enemy", 0, 1, 1, 12, false},
      {"an ally", 1, 1, 1, 12, true},
      {"the actor as an ally", 1, 1, 1, 10, true},
      {"anyone", 2, 1, 1, 14, true},
      {"itself", 3, 1, 1, 10, true},
      {"not itself", 3, 1, 1, 12, false},
      {"an ally but not itself", 5, 1, 1, 10, false},
      {"side class 4", 4, 1, 1, 14, false},
      {"a fallen enemy", 0, 1, 1, 16, false},
      {"revive: the fallen", 0, 8, 1, 16, true},
      {"revive: the living", 0, 8, 1, 14, false},
      {"14052 needs the dead", 0, 1, 2, 16, true},
      {"14052 refuses the living", 0, 1, 2, 14, false},
      {"kind 13 skips the life test", 0, 13, 1, 16, true},
      {"an empty cell", 2, 1, 1, 18, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.IsValidFighterTarget(c.T, c.E, c.Skill, c.X, 20, 1), c.Valid) << c.Name;
  f.Fighter(3)->FJoinPending = 1;
  EXPECT_FALSE(f.IsValidFighterTarget(0, 1, 1, 14, 20, 1)) << "not ready";
  EXPECT_FALSE(f.IsValidFighterTarget(2, 1, 1, -1, 20, 1)) << "off the grid";

  TFieldElement& hall = *f.Elements[5];
  hall.Shown = 1;
  hall.Side = 2;
  hall.CellCount = 1;
  hall.Cells[0] = {30, 40};
  f.CellAt(30, 40)->Kind = 1;
  f.ElementCount = 5;
  EXPECT_TRUE(f.IsValidBuildingTarget(0, 1, 1, 30, 40));
  EXPECT_FALSE(f.IsValidBuildingTarget(0, 1, 4, 30, 40)) << "a status skill";
  EXPECT_FALSE(f.IsValidBuildingTarget(1, 1, 3, 30, 40)) << "not its own";
  EXPECT_FALSE(f.IsValidBuildingTarget(0, 1, 1, 31, 40)) << "no building";
  hall.Side = 1;
  f.ElementMapBuilt = 0;
  EXPECT_TRUE(f.IsValidBuildingTarget(1, 1, 3, 30, 40));
  EXPECT_FALSE(f.IsValidBuildingTarget(0, 1, 1, 30, 40));
  EXPECT_FALSE(f.IsValidBuildingTarget(2, 1, 1, 30, 40));
}

TEST_F(SkillChoiceTest, CheckTargetTellsWhyATargetIsRefused) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  sw.Add().U16(sf::Id, 11001).U8(sf::TargetSide, 1);
  sw.Add().U16(sf::Id, 11002).U8(sf::TargetSide, 0).U8(sf::Status, 5);
  TFSkill skills;
  skills.LoadFromBytes(sw.Write(), {}, notices);
  SkillTable = &skills;
  TFightField& f = b_.Open();
  TFightHum& actor = b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  b_.Place({.Slot = 3, .Id = 50, .Kind = 3, .Side = 2, .X = 14, .Y = 20});
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{
      [&](const std::string& text, int32_t) { shown.push_back(text); }};
  actor.FSkillId = 11001;
  EXPECT_FALSE(f.CheckTarget(1, 0, true));
  EXPECT_TRUE(f.CheckTarget(1, 3, true));
  EXPECT_FALSE(f.CheckTarget(0, 3, true));
  f.Elements[7]->Shown = 1;
  f.Elements[7]->Side = 1;
  EXPECT_TRUE(f.CheckTarget(1, 7, false));
  actor.FSkillId = 11002;
  EXPECT_TRUE(f.CheckTarget(1, 7, false));
  EXPECT_FALSE(f.CheckTarget(1, 201, false));
  EXPECT_EQ(shown, (std::vector<std::string>{"No target available", "Can't use on foe",
                                             "Cant use on building", "Can't attack this",
                                             "Can't use on target"}));
}

}  // namespace
