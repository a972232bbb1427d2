/*
 * Checks which code CanUseSkill returns for a player, pet or partner, and what it leaves in the
 * skill id. The fixture loads small skill, item, NPC and motion tables, points the globals at
 * them, and each test then changes grades, SP, weapon or form to reach one rule. The id is passed
 * by reference and can be rewritten, so tests set it again before a call. Grades are indexed by
 * the skill's key, while attributes 26 and 206 hold current and maximum SP. Most calls go through
 * a helper that keeps the refusal text off; the last test turns it on.
 */
#include "features/skills/skill_usability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/form_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/queues.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/timed_msg_box.h"

namespace {

namespace sf = tables::skill_field;
namespace itf = tables::item_field;
namespace nf = tables::npc_field;

// Motions: 1 fits every weapon group, 2 only group 2 (unarmed, class 0),
// 3 only group 1 (swords, class 1).
constexpr uint16_t kAnyMotion = 1, kFistMotion = 2, kSwordMotion = 3;

// One row of the skill table, filled by position. The defaults describe a learnable skill that
// costs nothing and fits any weapon, so a row names just what its test needs. Motion, Energy and
// TargetKind are written to the table fields Motion2, Requirement and ActionKind.
struct Skill {
  uint16_t Id;
  uint8_t Class = 1;  // 0: a basic action
  uint16_t Key = 0;
  uint16_t Motion = kAnyMotion;
  uint16_t Sp = 0;
  uint8_t SpPercent = 0;
  uint16_t Energy = 0;
  uint8_t TargetKind = 1;
  uint8_t MaxGrade = 5;
};

class SkillUsabilityTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    player_.Kind = 1;
    tables::ListNoticeSink notices;

    // The third number is the key, the index into SkillGrades. Motion 77 of 11007 is left out of
    // the motion table on purpose of its test, and 21018 asks for 999 SP and 99 energy, more than
    // the player ever has, to show that neither is tested.
    const std::vector<Skill> skills = {
        {10001, 0, 0, kAnyMotion, 3},
        {10002, 0, 0, kAnyMotion, 50},
        {10026, 0, 0},
        {10023, 0, 0},
        {10010, 0, 0},
        {11001, 1, 3, kFistMotion, 10},
        {11002, 1, 4, kSwordMotion},
        {11003, 1, 5, kAnyMotion, 0, 10},
        {11004, 1, 6, kAnyMotion, 0, 0, 1},
        {11005, 1, 7, kAnyMotion, 0, 0, 40},
        {11006, 1, 8, kAnyMotion, 0, 0, 0, 12},
        {11007, 1, 9, 77},
        {12412, 1, 10},
        {21018, 1, 11, kAnyMotion, 999, 0, 99},
        {21102, 1, 12},
        {21200, 1, 13, kAnyMotion, 0, 0, 7},
        {65506, 1, 14, kAnyMotion, 20},
        {65535, 1, 15},
    };
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    for (const Skill& s : skills) {
      sw.Add()
          .U16(sf::Id, s.Id)
          .U8(sf::WeaponClass, s.Class)
          .U16(sf::Key, s.Key)
          .U16(sf::Motion2, s.Motion)
          .U16(sf::SpCost, s.Sp)
          .U8(sf::SpPercent, s.SpPercent)
          .U16(sf::Requirement, s.Energy)
          .U8(sf::ActionKind, s.TargetKind)
          .U8(sf::MaxGrade, s.MaxGrade);
    }
    skills_.LoadFromBytes(sw.Write(), {}, notices);
    SkillTable = &skills_;

    fixtures::TableFileWriter iw(tables::kItemLayout);
    iw.Add().U16(itf::Id, 10501).U8(itf::Kind, 1).U8(itf::Rank, 1).U8(itf::EquipPos, 3);
    iw.Add().U16(itf::Id, 20037).U8(itf::Kind, 1).U8(itf::Rank, 1).U8(itf::EquipPos, 15);
    iw.Add().U16(itf::Id, 10502).U8(itf::Kind, 20).U8(itf::Rank, 1).U8(itf::EquipPos, 3);
    iw.Add().U16(itf::Id, 10503).U8(itf::Kind, 1).U8(itf::EquipPos, 7);  // not a weapon
    iw.Add().U16(itf::Id, 20059).U8(itf::Kind, 1).U8(itf::Rank, 1).U8(itf::EquipPos, 3);
    iw.Add().U16(itf::Id, 30001).U16(itf::SkillId, 11007);  // grants a skill
    items_.LoadFromBytes(iw.Write(), {}, notices);
    ItemTable = &items_;

    fixtures::TableFileWriter nw(tables::kNpcLayout);
    // Skills is a byte offset to a run of 16-bit ids, so adding 2 fills the second one. The
    // matching InnateSkillLevels index counts from 1: level 1 goes with 21102 here, level 2 with
    // 11003 in the next row.
    nw.Add().U16(nf::Id, 40519).U8(nf::PartnerForm, 0).U16(nf::Skills, 21102);
    nw.Add().U16(nf::Id, 3100).U8(nf::PartnerForm, 1).U16(nf::Skills + 2, 11003);
    nw.Add().U16(nf::Id, 3200).U8(nf::PartnerForm, 1).U8(nf::InnateAttackKind, 2);
    nw.Add().U16(nf::Id, 3300).U16(nf::FixedAttackSkill, 10026);
    npcs_.LoadFromBytes(nw.Write(), {}, notices);
    NpcTable = &npcs_;

    // The position in the flags is the weapon group, so a lone 1 at index 2 allows group 2 and
    // nothing else.
    const auto motion = [](std::array<uint8_t, 6> flags) {
      Pv_TMotionInfo_RunTime m;
      m.WeaponAllowed = flags;
      return m;
    };
    motions_.AddMotion(kAnyMotion, motion({0, 1, 1, 1, 1, 1}));
    motions_.AddMotion(kFistMotion, motion({0, 0, 1, 0, 0, 0}));
    motions_.AddMotion(kSwordMotion, motion({0, 1, 0, 0, 0, 0}));
    MotionSkill = &motions_;
    // The form rules ask for pose flags through this link. It captures nothing and reads the
    // global at call time, so it needs MotionSkill set.
    FormRulesLinks().MotionPoseFlag = [](uint16_t m, uint8_t group) {
      return MotionSkill->WeaponFlag(m, group);
    };
    // Maximum SP of 200 and current SP of 100. Percentage costs are taken from the maximum.
    player_.StoreAttribute(206, 200);
    player_.StoreAttribute(26, 100);
  }
  void TearDown() override {
    // The link goes first because its function dereferences MotionSkill.
    FormRulesLinks().MotionPoseFlag = nullptr;
    MotionSkill = nullptr;
    BattleFieldTest::TearDown();
  }

  // Asks without showing a refusal text. The id is a reference, so the caller sees the skill that
  // was put in its place.
  uint8_t Use(const THuman& user, uint16_t& id, uint8_t energy = 0) {
    return CanUseSkill(user, id, energy, false);
  }

  TFSkill skills_;
  TFItem items_;
  TFNpc npcs_;
  Pv_TMotionSkill motions_;
};

TEST_F(SkillUsabilityTest, TheEarlyRefusalsAndTheTargetKindsThatSkipEverything) {
  uint16_t id = 0;
  EXPECT_EQ(Use(player_, id), kSkillNone);
  id = 11007;
  EXPECT_EQ(Use(player_, id), kSkillNoMotion) << "motion 77 is not in the table";
  EXPECT_EQ(id, 0);
  id = 9999;  // record 0 carries no motion either
  EXPECT_EQ(Use(player_, id), kSkillNoMotion);
  id = 11006;  // target kind 12: not learnt, no SP, yet usable
  // No SP and a transformed player: either could refuse an ordinary learnt skill, so a usable
  // result shows that target kind 12 returns before those tests.
  player_.StoreAttribute(26, 0);
  player_.TransformNpcId = 3300;
  EXPECT_EQ(Use(player_, id), kSkillUsable);
  EXPECT_EQ(id, 11006);
}

TEST_F(SkillUsabilityTest, BasicActionsBecomeTheWeaponsAttack) {
  struct Case {
    std::string Name;
    uint16_t Weapon;
    uint16_t Form;
    uint16_t Want;
    uint8_t Code;
  };
  // The same id 10001 goes in each time and the weapon or form decides what comes out. The sword
  // turns it into 10002, whose 50 SP exceed the 40 set below, while the unarmed attack costs 3.
  const std::vector<Case> cases = {
      {"unarmed", 0, 0, 10001, kSkillUsable},
      {"a sword", 10501, 0, 10002, kSkillLowSp},  // costs 50, the player has 40
      {"item 20037", 20037, 0, 10026, kSkillUsable},
      {"class 20 has no attack", 10502, 0, 0, kSkillLowEnergy},
      {"not a weapon", 10503, 0, 0, kSkillRefused},
      {"a form's fixed attack", 0, 3300, 10026, kSkillUsable},
      {"an unarmed form, kind 2", 0, 3200, 10010, kSkillUsable},
      {"an unknown form", 0, 3999, 0, kSkillRefused},
  };
  player_.StoreAttribute(26, 40);
  for (const Case& c : cases) {
    // Slot 5 of the costume looks is the weapon that counts, and 0 means unarmed. Weapon and form
    // are both set for each case, so nothing carries over.
    player_.CostumeLooks[5].ItemId = c.Weapon;
    player_.TransformNpcId = c.Form;
    uint16_t id = 10001;
    EXPECT_EQ(Use(player_, id), c.Code) << c.Name;
    // Want is compared just for usable results; in the refused rows it serves as a note.
    if (c.Code == kSkillUsable) {
      EXPECT_EQ(id, c.Want) << c.Name;
    }
  }
}

TEST_F(SkillUsabilityTest, LearntSkillsNeedTheWeaponTheirMotionAllows) {
  uint16_t id = 11001;
  EXPECT_EQ(Use(player_, id), kSkillRefused) << "not learnt";
  // Slots 3 and 4 are the keys of 11001 and 11002.
  player_.SkillGrades[3] = 1;
  player_.SkillGrades[4] = 1;
  id = 11001;
  EXPECT_EQ(Use(player_, id), kSkillUsable) << "a fist motion, unarmed";
  player_.CostumeLooks[5].ItemId = 10501;
  id = 11001;
  EXPECT_EQ(Use(player_, id), kSkillWrongWeapon) << "a sword cannot";
  id = 11002;
  EXPECT_EQ(Use(player_, id), kSkillUsable);
  // 20037 fights as class 250, but the motion test reads its kind byte.
  player_.CostumeLooks[5].ItemId = 20037;
  id = 11002;
  EXPECT_EQ(Use(player_, id), kSkillUsable);
  // The skill is learnt and the weapon fits, so the form alone causes the refusal.
  player_.TransformNpcId = 3300;
  id = 11002;
  EXPECT_EQ(Use(player_, id), kSkillRefused) << "a transformed player";
}

TEST_F(SkillUsabilityTest, SpEnergyAndAttributeRules) {
  // Learns every key at once, so that the codes below come from SP, energy or attributes.
  player_.SkillGrades.fill(1);
  struct Case {
    std::string Name;
    uint16_t Skill;
    int32_t Sp;
    uint8_t Energy;
    uint8_t Code;
  };
  const std::vector<Case> cases = {
      {"10% of 200 is 20 SP", 11003, 19, 0, kSkillLowSp},
      {"10% of 200, enough", 11003, 20, 0, kSkillUsable},
      {"requirement 1, energy 0", 11004, 100, 0, kSkillLowEnergy},
      {"requirement 1, energy 1", 11004, 100, 1, kSkillUsable},
      {"requirement 40, energy 39", 11005, 100, 39, kSkillLowEnergy},
      {"requirement 40, energy 40", 11005, 100, 40, kSkillUsable},
  };
  for (const Case& c : cases) {
    player_.StoreAttribute(26, c.Sp);
    uint16_t id = c.Skill;
    EXPECT_EQ(Use(player_, id, c.Energy), c.Code) << c.Name;
  }
  // A tenth of 155 is 15.5 and the fraction is dropped, so 15 SP are enough.
  player_.StoreAttribute(206, 155);
  player_.StoreAttribute(26, 15);
  uint16_t id = 11003;
  EXPECT_EQ(Use(player_, id), kSkillUsable) << "10% of 155 needs 15";

  // With attribute 27 at 100, skill 12412 is refused at 199 in attribute 28 and passes at 200. It
  // costs no SP, so the 15 left over do not matter.
  player_.StoreAttribute(28, 199);
  player_.StoreAttribute(27, 100);
  id = 12412;
  EXPECT_EQ(Use(player_, id), kSkillNeedsStr);
  player_.StoreAttribute(28, 200);
  id = 12412;
  EXPECT_EQ(Use(player_, id), kSkillUsable);
}

TEST_F(SkillUsabilityTest, ASkillOfAWornItemSkipsTheLearningAndWeaponTests) {
  // The assignment keeps the object's address, so SkillTable still points at the right table after
  // the reload.
  skills_ = TFSkill();  // rebuilt with the granted skill given a motion
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  // A sword motion for an unarmed, transformed player who has not learnt the skill: the worn item
  // has to outweigh all three.
  sw.Add().U16(sf::Id, 11007).U8(sf::WeaponClass, 1).U16(sf::Key, 9).U16(sf::Motion2, kSwordMotion);
  tables::ListNoticeSink notices;
  skills_.LoadFromBytes(sw.Write(), {}, notices);
  player_.TransformNpcId = 3300;
  player_.EquipLooks[4].ItemId = 30001;
  uint16_t id = 11007;
  EXPECT_EQ(Use(player_, id), kSkillUsable);
}

TEST_F(SkillUsabilityTest, TheCommandPlaceholderChecksTheCommandItemAndTheCommandSkillsSp) {
  player_.BodyType = 3;  // command 6, skill 65506 of 20 SP, item 21002
  // Slot 15 is the key of row 65535. The command skill 65506 has key 14 and stays unlearnt, which
  // does not stop the last call.
  player_.SkillGrades[15] = 1;
  // Below the 20 SP needed, yet the first two calls return the plain refusal, so the item is
  // checked before SP.
  player_.StoreAttribute(26, 10);
  uint16_t id = kCommandSkillPlaceholder;
  EXPECT_EQ(Use(player_, id), kSkillRefused) << "no command item in slot 2";
  player_.EquipLooks[2].ItemId = 21001;
  id = kCommandSkillPlaceholder;
  EXPECT_EQ(Use(player_, id), kSkillRefused) << "the other command's item";
  player_.EquipLooks[2].ItemId = 21002;
  id = kCommandSkillPlaceholder;
  EXPECT_EQ(Use(player_, id, 0), kSkillLowSp) << "the command skill's 20 SP, not its own 0";
  player_.StoreAttribute(26, 20);
  id = kCommandSkillPlaceholder;
  EXPECT_EQ(Use(player_, id, 0), kSkillUsable) << "and no energy test";
  // Unlike a basic action, the placeholder is not replaced by the skill it stands for.
  EXPECT_EQ(id, kCommandSkillPlaceholder);
}

TEST_F(SkillUsabilityTest, PetsAndPartners) {
  TFollowNpc& pet = *player_.Pets[2];
  pet.CharId = 3100;
  pet.Kind = 4;
  player_.CurrentPetSlot = 2;
  // The pet has SP of its own: the skill costs a tenth of 100, and 50 are there.
  pet.StoreAttribute(206, 100);
  pet.StoreAttribute(26, 50);
  uint16_t id = 11003;
  EXPECT_EQ(Use(pet, id), kSkillRefused) << "the innate skill is not available yet";
  // Index 2 because 11003 is the second skill in the row of NPC 3100.
  pet.InnateSkillLevels[2] = 1;
  id = 11003;
  EXPECT_EQ(Use(pet, id), kSkillUsable);
  id = 10001;
  EXPECT_EQ(Use(pet, id), kSkillUsable);
  EXPECT_EQ(id, 10023) << "an unarmed pet of attack kind 0";
  EXPECT_EQ(SpecialSkillOf(pet), 0) << "its innate skill needs no energy";

  TFollowNpc& partner = *player_.Pets[5];
  partner.CharId = 40519;
  partner.Kind = 24;
  partner.LookReady = 1;
  partner.InnateSkillLevels[1] = 1;
  id = 21102;
  EXPECT_EQ(Use(partner, id), kSkillWrongWeapon) << "a weapon-bound skill without its weapon";
  partner.EquipLooks[3].ItemId = 20059;
  id = 21102;
  EXPECT_EQ(Use(partner, id), kSkillUsable) << "its own weapon";
  EXPECT_TRUE(IsPartnerWeaponItem(40519, 20061));
  EXPECT_FALSE(IsPartnerWeaponItem(40519, 10064));
  // An NPC without partner weapons gets no here, but the skill check below says yes for an
  // unlisted NPC or skill, so missing rows do not block a skill.
  EXPECT_FALSE(IsPartnerWeaponItem(1, 20059));
  EXPECT_TRUE(PartnerSkillWeaponOk(1, 21102, 0)) << "an NPC of no row";
  EXPECT_TRUE(PartnerSkillWeaponOk(40519, 11001, 0)) << "a skill of no row";
}

TEST_F(SkillUsabilityTest, BattleOnlySkillsAndTheRefusalText) {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{[&](const std::string& text, int32_t ms) {
    shown.push_back(text + " " + std::to_string(ms));
  }};
  uint16_t id = 21018;
  EXPECT_EQ(CanUseSkill(player_, id, 0, true), kSkillRefused) << "no battle";
  // Slot 11 is the key of 21018. Now that it is learnt, the lack of a battle is what refuses it.
  player_.SkillGrades[11] = 1;
  id = 21018;
  EXPECT_EQ(CanUseSkill(player_, id, 0, true), kSkillRefused) << "no battle";
  fixtures::FightFieldBuilder b;
  TFightField& f = b.Open();
  TFightHum& c = b.Place({.Slot = 1, .Id = 7, .Kind = 2, .Side = 1, .X = 10, .Y = 20});
  // Makes the fighter in slot 1 the commanded one, whose side and status the following checks use.
  f.CommandedSlot = 1;
  id = 21018;
  EXPECT_EQ(Use(player_, id), kSkillUsable) << "never tested for SP or energy";
  // Slots 2 to 50 join the fighter in slot 1, which brings side 1 to 50.
  for (int s = 2; s <= 50; ++s)
    f.Fighter(s)->FSide = 1;
  id = 21018;
  EXPECT_EQ(Use(player_, id), kSkillInUse) << "50 on the side";
  // Empties the side again, so that the full side cannot be the cause of the next refusal.
  for (int s = 2; s <= 50; ++s)
    f.Fighter(s)->FSide = 0;
  // Status class 53 is what makes the fighter count as invisible here.
  c.FStatus2.Class[7] = 53;
  id = 21018;
  EXPECT_EQ(CanUseSkill(player_, id, 0, true), kSkillInvisible);
  id = 0;
  EXPECT_EQ(CanUseSkill(player_, id, 0, true), kSkillNone);
  // Two refusals outside battle and the invisible one leave a text. The full side was asked
  // through the helper with texts off, so it adds none.
  EXPECT_EQ(shown, (std::vector<std::string>{"Can't use this 1500", "Can't use this 1500",
                                             "Invisible can't use 1500"}))
      << "no text for code 254";
}

}  // namespace
