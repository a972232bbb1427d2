// The player's lookups for the battle: learnt skills, grades granted by
// worn items, the battle party, auto-battle records and round targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "platform/arith_errors.h"
#include "player/player.h"

namespace {

// Builds small skill, item and NPC tables in memory, installs them as the global tables and checks
// what the player's battle lookups make of them. A worn look's ItemId leads to an item record,
// that record's SkillId to a skill, and the skill's MaxGrade to the grade the item grants. Worn
// items, pets, party and targets are written straight into the player's fields before a lookup is
// called.
constexpr uint16_t kLearnt = 11001, kWorn = 11002, kGradeless = 11003, kFar = 11004;

// The global table pointers refer to members of this fixture, so the destructor must clear them
// before the tables go.
class PlayerBattleLookupsTest : public ::testing::Test {
 protected:
  PlayerBattleLookupsTest() {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    namespace sf = tables::skill_field;
    // Key is the index into SkillGrades, so this skill counts as learnt once SkillGrades[3] is
    // set.
    skills.Add().U16(sf::Id, kLearnt).U16(sf::Key, 3).U8(sf::MaxGrade, 9);
    skills.Add().U16(sf::Id, kWorn).U16(sf::Key, 4).U8(sf::MaxGrade, 6);
    skills.Add().U16(sf::Id, kGradeless).U16(sf::Key, 5).U8(sf::MaxGrade, 0);
    // A key of 501 makes LearnedSkillIndex throw ERangeError, unlike an unknown id, which gives 0.
    skills.Add().U16(sf::Id, kFar).U16(sf::Key, 501);
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;

    fixtures::TableFileWriter items(tables::kItemLayout);
    namespace itf = tables::item_field;
    items.Add().U16(itf::Id, 20001).U16(itf::SkillId, kWorn);
    items.Add().U16(itf::Id, 20002).U16(itf::SkillId, kLearnt);
    items.Add().U16(itf::Id, 20003).U16(itf::SkillId, kGradeless);
    items_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &items_;

    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    // Entries are two bytes wide, so Skills + 2 is the second one; its level is
    // InnateSkillLevels[2], counted from 1.
    npcs.Add().U16(tables::npc_field::Id, 3100).U16(tables::npc_field::Skills + 2, kWorn);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  ~PlayerBattleLookupsTest() override {
    SkillTable = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
  }

  // The slot and the list place are separate numbers: Pet(3, 3200, 2) sits in slot 3 at list place
  // 2.
  TFollowNpc& Pet(uint8_t slot, uint32_t id, uint8_t order) {
    TFollowNpc& pet = *player_.Pets[slot];
    pet.LookReady = 1;
    pet.CharId = id;
    pet.ListOrder = order;
    return pet;
  }

  TFSkill skills_;
  TFItem items_;
  TFNpc npcs_;
  TPlayer player_{-1};
};

TEST_F(PlayerBattleLookupsTest, LearntSkillsAndGradesOfWornItems) {
  player_.SkillGrades[3] = 2;
  EXPECT_EQ(player_.LearnedSkillIndex(kLearnt), 3);
  EXPECT_EQ(player_.LearnedSkillIndex(kWorn), 0) << "not learnt";
  EXPECT_EQ(player_.LearnedSkillIndex(9999), 0) << "not in the table";
  EXPECT_THROW(player_.LearnedSkillIndex(kFar), ERangeError);

  EXPECT_EQ(player_.SkillLevel(0, kWorn), 0) << "nothing worn";
  // Item 20001 leads to kWorn, whose MaxGrade is 6.
  player_.CostumeLooks[12].ItemId = 20001;
  EXPECT_EQ(player_.SkillLevel(0, kWorn), 6) << "the maximum grade";
  player_.EquipLooks[2].ItemId = 20002;
  EXPECT_EQ(player_.SkillLevel(0, kLearnt), 0) << "learnt and worn: the own grade rules";
  // MaxGrade 0 is raised to 1, as 0 is the answer for a skill that nothing grants.
  player_.EquipLooks[6].ItemId = 20003;
  EXPECT_EQ(player_.SkillLevel(0, kGradeless), 1) << "a grade of 0 counts as 1";
  EXPECT_EQ(player_.SkillLevel(0, 0), 0);
  EXPECT_EQ(player_.SkillLevel(0, 9999), 0);

  // SkillLevel takes the pet's slot: this pet is asked for as 2, although its list place is 1.
  TFollowNpc& pet = Pet(2, 3100, 1);
  pet.EquipLooks[1].ItemId = 20001;
  EXPECT_EQ(player_.SkillLevel(2, kWorn), 6);
  pet.InnateSkillLevels[2] = 1;
  EXPECT_EQ(player_.SkillLevel(2, kWorn), 0) << "the pet has it by nature";
  pet.CharId = 3999;
  EXPECT_EQ(player_.SkillLevel(2, kWorn), 0) << "no NPC record";
  EXPECT_THROW(player_.SkillLevel(11, kWorn), ERangeError);
}

TEST_F(PlayerBattleLookupsTest, BattlePartyAndAutoBattleRecords) {
  // Index 0 is empty too but is passed over, so the first free position is 2. That leaves 0 to
  // mean a full party.
  player_.BattleParty = {0, 4, 0, 7, 0};
  EXPECT_EQ(player_.FreeBattlePosition(), 2);
  player_.BattleParty = {0, 4, 5, 7, 8};
  EXPECT_EQ(player_.FreeBattlePosition(), 0);
  // The party holds slots 4, 5, 7 and 8, so the pet in slot 7 is found and the one in slot 3 is
  // not.
  Pet(7, 3100, 1);
  Pet(3, 3200, 2);
  EXPECT_EQ(player_.BattlePetSlotById(3100), 7);
  EXPECT_EQ(player_.BattlePetSlotById(3200), 0) << "not in the party";
  EXPECT_EQ(player_.BattlePetSlotById(0), 0);

  player_.AutoBattleRecords[0].Thresholds[0] = 9;
  player_.AutoBattleRecords[3].Thresholds[0] = 33;
  player_.AutoBattleRecords[2].Thresholds[0] = 22;
  TAutoBattleRecord out{};
  out.PartnerId = 0xEE;
  player_.GetAutoBattleRecord(0, true, out);
  EXPECT_EQ(out.Thresholds[0], 9) << "n = 0 is the player whatever the flag";
  player_.GetAutoBattleRecord(2, false, out);
  EXPECT_EQ(out.Thresholds[0], 33) << "list place 2 is slot 3";
  // With the flag set, the number is the record's own index and ListOrder plays no part.
  player_.GetAutoBattleRecord(2, true, out);
  EXPECT_EQ(out.Thresholds[0], 22);
  // The record still holds 22 from the call before, so a match with an empty one shows that it was
  // cleared.
  player_.GetAutoBattleRecord(5, false, out);
  EXPECT_EQ(out, TAutoBattleRecord{}) << "no pet at place 5: cleared";

  player_.AutoPlayRunning = 1;
  player_.AutoPlayOptions[1] = 0;
  EXPECT_FALSE(player_.IsAutoBattle());
  player_.AutoPlayOptions[1] = 1;
  EXPECT_TRUE(player_.IsAutoBattle());
  EXPECT_FALSE(player_.PkForbiddenHere());
}

TEST_F(PlayerBattleLookupsTest, RoundTargetsAndAutoTargetPositions) {
  player_.AutoTargetPos = 42;
  player_.PetAutoTargetPos[9] = 17;
  // Actor 1 is the player, whatever the slot. Actor 2 reads the entry one below the slot, so slot
  // 10 gives entry 9, and slot 0 gives 0.
  EXPECT_EQ(player_.GetAutoTargetPos(1, 10), 42);
  EXPECT_EQ(player_.GetAutoTargetPos(2, 10), 17);
  EXPECT_EQ(player_.GetAutoTargetPos(2, 0), 0);

  player_.SetRoundTarget(1, 8, 0);
  player_.SetRoundTarget(2, 9, 4);
  // Slot 0 is accepted without an error, while slot 11 below throws.
  player_.SetRoundTarget(2, 99, 0);
  EXPECT_THROW(player_.SetRoundTarget(1, 256, 0), ERangeError);
  EXPECT_THROW(player_.SetRoundTarget(2, 5, 11), ERangeError);
  EXPECT_EQ(player_.RoundTarget, 8);
  // Round targets are indexed by the slot itself, without the shift by one that PetAutoTargetPos
  // has.
  EXPECT_EQ(player_.PetRoundTargets[4], 9);

  EXPECT_FALSE(player_.IsTargetTaken(1, 8, 0)) << "the player's own choice does not count";
  EXPECT_TRUE(player_.IsTargetTaken(1, 9, 0));
  EXPECT_TRUE(player_.IsTargetTaken(2, 8, 3)) << "the player chose it";
  EXPECT_TRUE(player_.IsTargetTaken(2, 9, 3)) << "pet 4 chose it";
  EXPECT_FALSE(player_.IsTargetTaken(2, 9, 4)) << "its own choice";
  EXPECT_FALSE(player_.IsTargetTaken(2, 8, 0));

  player_.ClearRoundTargets();
  EXPECT_EQ(player_.RoundTarget, 0);
  EXPECT_FALSE(player_.IsTargetTaken(1, 9, 0));
}

}  // namespace
