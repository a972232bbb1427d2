/*
 * Tests how the field decides whether a skill, an item or a target may be chosen and what it
 * records once one is. Each test opens a field, places fighters by slot and, where the rules need
 * them, loads small skill or item tables written on the spot. Calls that leave the field, such as
 * message boxes and picker updates, go to recorders, so a test can compare both the answer and
 * what the player would see. The callbacks are global and refer to locals of the test, which is
 * why they are set back to null at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/command_phase.h"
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
#include "tests/support/battle_field_test.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

class SkillChoiceTest : public BattleFieldTest {};

// The memo belongs to one fighter on one cell. Asking for a different fighter, or for the same one
// after it moved, drops what was stored.
TEST_F(SkillChoiceTest, TheMemoKeepsTheFirstAnswerForOneFighterOnOneCell) {
  TFightField& f = b_.Open();
  // The memo's own slot and cell on a new field, before any answer.
  EXPECT_FALSE(f.IsUsabilityKnown(0, 10001));
  EXPECT_EQ(f.StoredUsability(10001), 0);
  TFightHum& two = b_.Place({.Slot = 2, .Id = 20, .X = 10, .Y = 20});
  b_.Place({.Slot = 3, .Id = 30, .X = 12, .Y = 20});
  EXPECT_FALSE(f.IsUsabilityKnown(2, 10001));
  f.StoreUsability(2, 10001, 1);
  // A second store for the same skill is ignored, so the 1 of the line before stays.
  f.StoreUsability(2, 10001, 0);
  ASSERT_TRUE(f.IsUsabilityKnown(2, 10001));
  EXPECT_EQ(f.StoredUsability(10001), 1) << "the first answer stays";
  EXPECT_FALSE(f.IsUsabilityKnown(2, 10002));

  EXPECT_FALSE(f.IsUsabilityKnown(3, 10001)) << "another fighter empties the memo";
  // The question about fighter 3 has already emptied the memo, so fighter 2's answer is gone as
  // well. Asking is therefore not free of side effects.
  EXPECT_FALSE(f.IsUsabilityKnown(2, 10001));
  f.StoreUsability(3, 10001, 0);
  EXPECT_TRUE(f.IsUsabilityKnown(3, 10001)) << "the store claims it for fighter 3";
  EXPECT_EQ(f.UsabilityMemoSlot, 3);

  f.StoreUsability(2, 10005, 1);
  // The cell is changed directly, with no call to the memo, which has to notice the move by
  // comparing cells at the next question.
  two.FCellY = 22;  // it moved
  EXPECT_FALSE(f.IsUsabilityKnown(2, 10005));
  // The memo was emptied by the question above, so this 0 counts as a first answer and replaces
  // the earlier 1.
  f.StoreUsability(2, 10005, 0);
  EXPECT_TRUE(f.IsUsabilityKnown(2, 10005));
  EXPECT_EQ(f.StoredUsability(10005), 0);

  // A cleared memo may hold zeros, which must not be mistaken for an answer given to a fighter who
  // really stands on (0, 0).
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
  // One column from the owner but with no hit points, so the search has to pass over it and take
  // slot 3, two columns away.
  b_.Place({.Slot = 4, .Id = 3300, .Kind = 24, .Side = 1, .X = 11, .Y = 20, .Owner = 900, .Hp = 0});
  b_.Place({.Slot = 5, .Id = 900, .Kind = 32, .Side = 1, .X = 30, .Y = 20});
  b_.Place({.Slot = 6, .Id = 900, .Kind = 9, .Side = 2, .X = 30, .Y = 30});
  // Counts slots 1 to 5, the fallen companion in slot 4 included.
  EXPECT_EQ(f.CountSide(1), 5);
  // The field has 100 fighter slots and six are taken, so the other 94 answer with side 0. A
  // caller cannot use the count for side 0 as a number of fighters.
  EXPECT_EQ(f.CountSide(0), 100 - 6) << "empty slots count for side 0";
  EXPECT_EQ(f.NearestLivingCompanion(1, 900), 3) << "the fallen one is nearer";
  EXPECT_EQ(f.NearestLivingCompanion(1, 901), 0);
  // Slot 6 has the same id as well, but it is on side 2 and so is no copy.
  EXPECT_EQ(f.CopySlotOf(1), 5) << "same id, side and owner";
  // Kinds 1, 4, 24 and 32 give categories 1 to 4. Another kind, an empty slot and a slot past the
  // end all give 0.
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
  // The hit points are still 0; the shattered mark alone turns the answer round.
  fallen.FShattered = 1;
  EXPECT_FALSE(fallen.IsDead()) << "a shattered fighter is gone, not dead";
  fallen.FShattered = 0;

  tables::ListNoticeSink notices;
  fixtures::TableFileWriter iw(tables::kItemLayout);
  // SubKind 118 is what limits an item to the dead. The second item lacks it and works on the
  // living alone.
  iw.Add().U16(tables::item_field::Id, 20001).U8(tables::item_field::SubKind, 118);
  iw.Add().U16(tables::item_field::Id, 20002);
  TFItem items;
  items.LoadFromBytes(iw.Write(), {}, notices);
  // The field looks items up through this global, so it has to be set before the first question.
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
  // Three refusals give two texts: the unknown item is turned down without a message.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Can use only on dead 1200", "Can't use on dead 1200"}));

  fixtures::TableFileWriter sw(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  sw.Add().U16(sf::Id, 10001);  // no element
  sw.Add().U16(sf::Id, 11001).U8(sf::WeaponClass, 1).U16(sf::Key, 3).U16(sf::SpCost, 30);
  sw.Add().U16(sf::Id, 11002).U8(sf::WeaponClass, 8).U16(sf::Key, 4).U16(sf::SpCost, 30);
  UseSkills(sw);
  EXPECT_FALSE(f.CanAffordSkill(10001)) << "no commanded fighter";
  // The cost is checked against the commanded fighter, and slot 0 means that nobody is commanded.
  f.CommandedSlot = 1;
  EXPECT_TRUE(f.CanAffordSkill(10001));
  EXPECT_FALSE(f.CanAffordSkill(12345));
  // Sets SP to exactly the cost of 30, which is enough; 29 further down is not.
  player_.StoreAttribute(26, 30);
  EXPECT_FALSE(f.CanAffordSkill(11001)) << "not learnt";
  // The index is the Key of the skill row, not its id: skill 11001 has Key 3.
  player_.SkillGrades[3] = 1;
  EXPECT_TRUE(f.CanAffordSkill(11001));
  // Key 4 has no grade here, so it is the element that lifts the need to learn it.
  EXPECT_TRUE(f.CanAffordSkill(11002)) << "element 8 needs no learning";
  player_.StoreAttribute(26, 29);
  EXPECT_FALSE(f.CanAffordSkill(11001)) << "too little SP";
  // SP is still 29, so the clone passes where the player has just failed.
  living.Kind = 32;
  EXPECT_TRUE(f.CanAffordSkill(11001)) << "a clone always can";
  living.Kind = 3;
  EXPECT_FALSE(f.CanAffordSkill(11001));
}

}  // namespace

namespace {

// Both target tests take the skill as a row number counted from 1, not as an id. The numbers
// beside the rows below are what the cases use.
TEST_F(SkillChoiceTest, FighterAndBuildingTargetTests) {
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  // The order of these rows matters: inserting one would shift the numbers in all cases after it.
  sw.Add().U16(sf::Id, 10001);                    // 1
  sw.Add().U16(sf::Id, 14052);                    // 2: the dead only
  sw.Add().U16(sf::Id, 20065);                    // 3: repairs
  sw.Add().U16(sf::Id, 11001).U8(sf::Status, 5);  // 4: a status skill
  UseSkills(sw);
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
  // On row 20, column 10 holds the actor, 12 an ally, 14 a living enemy, 16 a fallen one, and 18
  // is empty.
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
  // Set after the loop, because a fighter who is still joining is refused as a target and the
  // enemy cases would fail.
  f.Fighter(3)->FJoinPending = 1;
  EXPECT_FALSE(f.IsValidFighterTarget(0, 1, 1, 14, 20, 1)) << "not ready";
  // A column left of the grid must answer false before any cell is read.
  EXPECT_FALSE(f.IsValidFighterTarget(2, 1, 1, -1, 20, 1)) << "off the grid";

  // The building has to be set up on both sides: the element lists its cell, and the grid cell
  // carries the matching kind. ElementCount is raised to 5 to take in element 5.
  TFieldElement& hall = *f.Elements[5];
  hall.Shown = 1;
  hall.Side = 2;
  hall.CellCount = 1;
  hall.Cells[0] = {30, 40};
  f.CellAt(30, 40)->Kind = 1;
  f.ElementCount = 5;
  EXPECT_TRUE(f.IsValidBuildingTarget(0, 1, 1, 30, 40));
  EXPECT_FALSE(f.IsValidBuildingTarget(0, 1, 4, 30, 40)) << "a status skill";
  // Row 3 repairs, so it is refused on a building of side 2 and accepted below, once the side is
  // 1.
  EXPECT_FALSE(f.IsValidBuildingTarget(1, 1, 3, 30, 40)) << "not its own";
  EXPECT_FALSE(f.IsValidBuildingTarget(0, 1, 1, 31, 40)) << "no building";
  hall.Side = 1;
  // The side was changed directly, so the flag is cleared and the next question cannot rest on a
  // map built earlier.
  f.ElementMapBuilt = 0;
  EXPECT_TRUE(f.IsValidBuildingTarget(1, 1, 3, 30, 40));
  EXPECT_FALSE(f.IsValidBuildingTarget(0, 1, 1, 30, 40));
  EXPECT_FALSE(f.IsValidBuildingTarget(2, 1, 1, 30, 40));
}

// The last argument tells whether the number names a fighter slot (true) or a building element
// (false).
TEST_F(SkillChoiceTest, CheckTargetTellsWhyATargetIsRefused) {
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  sw.Add().U16(sf::Id, 11001).U8(sf::TargetSide, 1);
  sw.Add().U16(sf::Id, 11002).U8(sf::TargetSide, 0).U8(sf::Status, 5);
  UseSkills(sw);
  TFightField& f = b_.Open();
  TFightHum& actor = b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  b_.Place({.Slot = 3, .Id = 50, .Kind = 3, .Side = 2, .X = 14, .Y = 20});
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{
      [&](const std::string& text, int32_t) { shown.push_back(text); }};
  actor.FSkillId = 11001;
  EXPECT_FALSE(f.CheckTarget(1, 0, true));
  // The answer is not the same as approval. Skill 11001 asks for TargetSide 1 and slot 3 is on
  // side 2, so the call answers true while the list below contains the text about a foe.
  EXPECT_TRUE(f.CheckTarget(1, 3, true));
  EXPECT_FALSE(f.CheckTarget(0, 3, true));
  f.Elements[7]->Shown = 1;
  f.Elements[7]->Side = 1;
  EXPECT_TRUE(f.CheckTarget(1, 7, false));
  // The skill is read from the actor at the time of the call, so the same building now gets a
  // different text.
  actor.FSkillId = 11002;
  EXPECT_TRUE(f.CheckTarget(1, 7, false));
  EXPECT_FALSE(f.CheckTarget(1, 201, false));
  // Six calls leave five texts, in the order of the calls, so one of the refusals is silent.
  EXPECT_EQ(shown, (std::vector<std::string>{"No target available", "Can't use on foe",
                                             "Cant use on building", "Can't attack this",
                                             "Can't use on target"}));
}

}  // namespace

namespace {

// The two skills differ in id and action kind alone. Kind 3 goes through the usability memo and
// kind 1 does not, which is what the differing answers below rest on.
TEST_F(SkillChoiceTest, IsSkillUsableSearchesTheReachAndRemembersTheAnswer) {
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  // A box of reach 2 against enemies (kind 3); the same of kind 1.
  for (auto [id, kind] : {std::pair<uint16_t, uint8_t>{11001, 3}, {11002, 1}})
    sw.Add()
        .U16(sf::Id, id)
        .U8(sf::ActionKind, kind)
        .U8(sf::MaxGrade, 2)
        .U8(sf::ShortReach, 2)
        .U8(sf::LongReach, 2);
  UseSkills(sw);
  TFightField& f = b_.Open();
  TFightHum& actor = b_.Place({.Slot = 1, .Id = 900, .Kind = 3, .Side = 1, .X = 20, .Y = 40});
  TFightHum& foe = b_.Place({.Slot = 2, .Id = 50, .Kind = 3, .Side = 2, .X = 20, .Y = 42});
  EXPECT_TRUE(f.IsSkillUsable(1, 11001)) << "one step down is box distance 2";
  // The foe is now ten rows away. A fresh search would fail, so the true below can only come from
  // the memo.
  foe.FCellY = 50;
  EXPECT_TRUE(f.IsSkillUsable(1, 11001)) << "remembered for the actor on its cell";
  // Same reach and same distance as the call before, but without the memo the foe is found to be
  // too far off.
  EXPECT_FALSE(f.IsSkillUsable(1, 11002)) << "kind 1 asks afresh";
  // Moving the actor makes its memo stale. From row 42 the foe on row 50 is still out of reach.
  actor.FCellY = 42;
  EXPECT_FALSE(f.IsSkillUsable(1, 11001)) << "the actor moved: asked afresh";
  // A large target is reached through any cell of its footprint.
  TFightHum& large =
      b_.Place({.Slot = 3, .Id = 51, .Kind = 3, .Side = 2, .X = 20, .Y = 46, .Reach = 3});
  // The target's own cell is 4 rows down, outside the reach of 2, but its footprint goes up to row
  // 44. Skill 11002 is used because no remembered answer can get in the way.
  EXPECT_TRUE(f.IsSkillUsable(1, 11002)) << "its upper cell is two steps away";
  large.FReach = 1;
  EXPECT_FALSE(f.IsSkillUsable(1, 11002)) << "its own cell lies at box distance 4";
  // An empty slot number and an id that is not in the table both answer false instead of failing.
  EXPECT_FALSE(f.IsSkillUsable(0, 11001));
  EXPECT_FALSE(f.IsSkillUsable(1, 12345));
}

}  // namespace

namespace {

TEST_F(SkillChoiceTest, Skill25012ReachesTheLocalPlayersCharacter) {
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  sw.Add()
      .U16(sf::Id, 25012)
      .U8(sf::ActionKind, 1)
      .U8(sf::MaxGrade, 2)
      .U8(sf::ShortReach, 2)
      .U8(sf::LongReach, 2);
  UseSkills(sw);
  TFightField& f = b_.Open();
  b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 20, .Y = 40});
  TFightHum& npc = b_.Place({.Slot = 2, .Id = 50, .Kind = 3, .Side = 2, .X = 20, .Y = 42});
  // The argument is the slot of the user, here the NPC. The target is found by the method itself:
  // the local player's fighter in slot 1, two rows up and so just within the reach of 2.
  EXPECT_TRUE(f.CanUseSkill25012OnPlayer(2));
  EXPECT_FALSE(f.CanUseSkill25012OnPlayer(0));
  npc.FSide = 1;
  EXPECT_FALSE(f.CanUseSkill25012OnPlayer(2)) << "the player is no enemy of it";
  // The side is put back first, so the last check differs from the first in the player's hit
  // points alone.
  npc.FSide = 2;
  // Writing 0 to attribute 25 is enough to make the fighter count as fallen.
  f.Fighter(1)->StoreAttribute(25, 0);
  EXPECT_FALSE(f.CanUseSkill25012OnPlayer(2)) << "a fallen player";
}

}  // namespace

namespace {

// The method takes actor slot, target slot, skill and item. It returns the kind it wrote, or 0 if
// the actor is not one of the local player's fighters.
TEST_F(SkillChoiceTest, PrepareChosenActionWritesTheRecordsOfOwnFightersOnly) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  sw.Add().U16(sf::Id, 11010).U8(sf::ActionKind, 10);
  sw.Add().U16(sf::Id, 11011).U8(sf::ActionKind, 11);
  sw.Add().U16(sf::Id, 11001).U8(sf::ActionKind, 1).U8(sf::WeaponClass, 2);
  sw.Add().U16(sf::Id, 10001).U8(sf::ActionKind, 1);
  UseSkills(sw);
  fixtures::TableFileWriter iw(tables::kItemLayout);
  iw.Add().U16(tables::item_field::Id, 20001);
  TFItem items;
  items.LoadFromBytes(iw.Write(), {}, notices);
  ItemTable = &items;
  std::vector<std::string> picker;
  // Both callbacks write to a local list by reference, so they must be unhooked before the test
  // ends.
  FightFieldLinks().ShowChosenSkill = [&](uint16_t id, int32_t slot) {
    picker.push_back("show " + std::to_string(id) + " " + std::to_string(slot));
  };
  FightFieldLinks().SetPickedActionKind = [&](uint8_t c, uint8_t k) {
    picker.push_back("kind " + std::to_string(c) + " " + std::to_string(k));
  };
  TFightField& f = b_.Open();
  TFightHum& own = b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  TFightHum& pet =
      b_.Place({.Slot = 2, .Id = 3100, .Kind = 4, .Side = 1, .X = 12, .Y = 20, .Owner = 900});
  TFightHum& foe = b_.Place({.Slot = 3, .Id = 50, .Kind = 3, .Side = 2, .X = 14, .Y = 20});
  // The same kind and side as the pet above; the owner alone makes it foreign.
  TFightHum& other =
      b_.Place({.Slot = 4, .Id = 3200, .Kind = 4, .Side = 1, .X = 16, .Y = 20, .Owner = 901});
  EXPECT_EQ(f.PrepareChosenAction(1, 3, 11001, 0), 7);
  EXPECT_EQ(own.ActionRecords[1].ActionId, 11001);
  EXPECT_EQ(own.ActionRecords[1].TargetSlot, 3);
  // The target gets a record too, and its index is that of the actor's side of the choice: 1 for
  // the player, 2 for the pet.
  EXPECT_EQ(foe.ActionRecords[1].Kind, 7);
  // The row of skill 10001 differs from that of 11001 only in id and in having no WeaponClass, and
  // that turns kind 7 into 11.
  EXPECT_EQ(f.PrepareChosenAction(1, 3, 10001, 0), 11) << "no element";
  EXPECT_EQ(f.PrepareChosenAction(1, 3, 11010, 0), 1);
  EXPECT_EQ(own.ActionRecords[1].TargetSlot, 0) << "kind 10 keeps no target";
  // A skill of kind 11 goes to the picked slot and not to the target argument, so slot 2 gets the
  // record although 3 is passed.
  f.PickedTargetSlot = 2;
  EXPECT_EQ(f.PrepareChosenAction(1, 3, 11011, 0), 2);
  EXPECT_EQ(pet.ActionRecords[1].Kind, 2) << "the picked partner";
  // A skill of 0 with an item id makes it an item action. It lands in record 2, so the player's
  // own choice in record 1 is not overwritten.
  EXPECT_EQ(f.PrepareChosenAction(2, 3, 0, 20001), 4) << "an item of the pet";
  EXPECT_EQ(pet.ActionRecords[2].ActionId, 20001);
  EXPECT_EQ(foe.ActionRecords[2].Kind, 4);
  // Emptied here so that the check below shows whether the two refused calls reached the picker.
  picker.clear();
  EXPECT_EQ(f.PrepareChosenAction(4, 3, 11001, 0), 0) << "another player's pet";
  EXPECT_EQ(other.ActionRecords[2].Kind, 0);
  EXPECT_EQ(f.PrepareChosenAction(3, 1, 11001, 0), 0) << "an NPC";
  EXPECT_TRUE(picker.empty());
  f.PrepareChosenAction(1, 3, 11001, 0);
  // The skill is shown before the kind is set, and the 7 passed on is the kind the method returns.
  EXPECT_EQ(picker, (std::vector<std::string>{"show 11001 1", "kind 1 7"}));
  own.ClearActionRecords();
  EXPECT_EQ(own.ActionRecords[1].Kind, 0);
  FightFieldLinks().ShowChosenSkill = nullptr;
  FightFieldLinks().SetPickedActionKind = nullptr;
}

}  // namespace

namespace {

TEST_F(SkillChoiceTest, TheChosenSkillsCheckAndTheGlazeOfGlazeSkills) {
  TFightField& f = b_.Open();
  TFightHum& own = b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  TFightHum& clone = b_.Place({.Slot = 5, .Id = 900, .Kind = 32, .Side = 1, .X = 14, .Y = 20});
  own.StoreAttribute(66, 40);
  clone.StoreAttribute(66, 7);
  std::vector<std::string> asked;
  // The callback gets the id by reference and may clear it, as it does for 11002. The test expects
  // both that 0 and the code 3 to reach the caller.
  FightFieldLinks().CanUseSkill = [&](const THuman& user, uint16_t& id, uint8_t energy, bool) {
    asked.push_back(std::to_string(user.Kind) + " " + std::to_string(energy));
    if (id == 11002) {
      id = 0;
      return uint8_t(3);
    }
    return uint8_t(0);
  };
  uint16_t id = 0;
  // With no skill chosen the answer is 254, and the callback is not asked.
  EXPECT_EQ(f.CheckSkillChoice(1, id, false), 254);
  id = 11001;
  EXPECT_EQ(f.CheckSkillChoice(7, id, false), 255) << "an empty slot";
  // For an empty slot the id is cleared as well, so the caller does not go on with a skill nobody
  // can use.
  EXPECT_EQ(id, 0);
  id = 11001;
  EXPECT_EQ(f.CheckSkillChoice(1, id, false), 0);
  EXPECT_EQ(id, 11001);
  id = 11002;
  EXPECT_EQ(f.CheckSkillChoice(5, id, false), 3);
  EXPECT_EQ(id, 0);
  // Two entries for four calls: the 254 and 255 answers were given without the callback. The clone
  // of kind 32 appears as kind 1, with its energy of 7 and not the 40 of the original.
  EXPECT_EQ(asked, (std::vector<std::string>{"1 40", "1 7"}))
      << "a clone is checked as the fighter it copies, with its own energy";
  FightFieldLinks().CanUseSkill = nullptr;

  // Glaze skills need a glaze in the bag; its slot is kept.
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{[&](const std::string& text, int32_t ms) {
    shown.push_back(text + " " + std::to_string(ms));
  }};
  int enabled = 0;
  FightFieldLinks().EnableCommandButtons = [&] { ++enabled; };
  f.CommandedSlot = 1;
  own.FSkillId = 12513;
  // A skill that needs no glaze is not held up, whatever the bag contains.
  EXPECT_FALSE(f.LacksGlazeItem(10001, true));
  EXPECT_TRUE(f.LacksGlazeItem(12513, true));
  EXPECT_EQ(shown, (std::vector<std::string>{"Cant use without water glaze 2000"}));
  // The command buttons are switched on again after the refusal, so the player can choose
  // something else.
  EXPECT_EQ(enabled, 1);
  EXPECT_TRUE(f.LacksGlazeItem(13512, false));
  EXPECT_EQ(shown.size(), 1u) << "no message asked";
  // The slot is blanked first, so nothing but the id and the count set here can decide the result.
  player_.Inventory[9] = {};
  player_.Inventory[9].ItemId = 33037;
  player_.Inventory[9].Count = 1;
  EXPECT_FALSE(f.LacksGlazeItem(12513, true));
  // The index of the bag slot is kept on the commanded fighter, so the glaze need not be searched
  // for again.
  EXPECT_EQ(own.FGlazeSlot, 9);
  FightFieldLinks().EnableCommandButtons = nullptr;
}

TEST_F(SkillChoiceTest, AutoInEffectFollowsThePlayersAutoBattleAndTheBar) {
  TFightField& f = b_.Open();
  b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
  b_.Place({.Slot = 2, .Id = 3100, .Kind = 4, .Side = 1, .X = 12, .Y = 20, .Owner = 900});
  b_.Place({.Slot = 3, .Id = 3200, .Kind = 4, .Side = 1, .X = 14, .Y = 20, .Owner = 901});
  int32_t automatic = 0;
  // Captured by reference: assigning to automatic picks the slot that reports auto mode on the
  // next update.
  CommandPhaseLinks().AutoModeOfFighter = [&](int32_t slot) { return uint8_t(slot == automatic); };
  f.UpdateAutoInEffect();
  EXPECT_EQ(f.AutoInEffect, 0);
  automatic = 3;
  f.UpdateAutoInEffect();
  // The pet in slot 3 is on the same side, but its owner is 901, so its auto mode does not count
  // for the local player.
  EXPECT_EQ(f.AutoInEffect, 0) << "another player's pet";
  automatic = 2;
  f.UpdateAutoInEffect();
  EXPECT_EQ(f.AutoInEffect, 1);
  automatic = 0;
  // No fighter is automatic any more. Auto play running together with option 1 is a second way to
  // the same result.
  player_.AutoPlayRunning = 1;
  player_.AutoPlayOptions[1] = 1;
  f.UpdateAutoInEffect();
  EXPECT_EQ(f.AutoInEffect, 1);
  CommandPhaseLinks().AutoModeOfFighter = nullptr;
}

TEST_F(SkillChoiceTest, APetIsInReachWithinHalfItsMovementPoints) {
  TFightField& f = b_.Open();
  b_.Place({.Slot = 1, .Id = 900, .Kind = 1, .X = 10, .Y = 20});
  // Both cells lie in one direction, three and four steps out, so the pair sits on either side of
  // the limit.
  const TBattleCell near = StepCell({10, 20}, 3, GridRB);
  const TBattleCell far = StepCell({10, 20}, 4, GridRB);
  TFightHum& pet =
      b_.Place({.Slot = 3, .Id = 30001, .Kind = 4, .X = near.X, .Y = near.Y, .Owner = 900});
  // Six movement points halved give a reach of 3, so distance 3 is accepted and 4 is refused.
  ASSERT_EQ(pet.MovePoints(), 6);  // reach 3
  ASSERT_EQ(BattleCellDistance(10, 20, near.X, near.Y), 3);
  ASSERT_EQ(BattleCellDistance(10, 20, far.X, far.Y), 4);
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{[&](const std::string& text, int32_t ms) {
    shown.push_back(text + " " + std::to_string(ms));
  }};
  EXPECT_FALSE(f.CheckPetInReach(900, 3, true)) << "no commanded fighter";
  f.CommandedSlot = 1;
  EXPECT_TRUE(f.CheckPetInReach(900, 3, true));
  // Slot 0 holds no pet, so the call is refused before any distance is measured.
  EXPECT_FALSE(f.CheckPetInReach(900, 0, true));
  pet.FCellX = far.X;
  pet.FCellY = far.Y;
  EXPECT_FALSE(f.CheckPetInReach(900, 3, false));
  // Three refusals so far and no message: two asked for one but failed for lack of a commander or
  // a pet, and the third asked for none.
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(f.CheckPetInReach(900, 3, true));
  // The leading space is part of the text.
  EXPECT_EQ(shown, std::vector<std::string>{" Too far away 2000"});
}

}  // namespace
