// The companions' fixed id lists, equipment groups and the special partners'
// item pairs.
#include <gtest/gtest.h>

#include <memory>

#include "data/companion_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "tests/data/npc_skill_fixture.h"
#include "tests/support/item_fixture.h"

namespace {

namespace fn = tables::npc_field;

TEST(CompanionRules, IndexAndId) {
  // Entry 0 is a filler, so the position in the array equals the companion index and the loop can
  // start at 1.
  const uint16_t ids[10] = {0, 12002, 12004, 12007, 12009, 12011, 12015, 12017, 12052, 12028};
  for (int32_t i = 1; i <= 9; ++i) {
    EXPECT_EQ(CompanionIdOfIndex(i), ids[i]);
    EXPECT_EQ(CompanionIndexOfId(ids[i]), i);
  }
  EXPECT_EQ(CompanionIndexOfId(12052), 8);
  EXPECT_EQ(CompanionIndexOfId(12028), 9);
  EXPECT_EQ(CompanionIndexOfId(0), 0);
  // 65536 is one full turn of a 16-bit value, so a lookup that cut its argument to uint16_t would
  // see 12002 and answer 1. The 0 shows that the whole value is compared.
  EXPECT_EQ(CompanionIndexOfId(12002 + 65536), 0);
  EXPECT_EQ(CompanionIdOfIndex(0), 0);
  EXPECT_EQ(CompanionIdOfIndex(10), 0);
  EXPECT_EQ(CompanionIdOfIndex(-1), 0);
  for (uint16_t id : {12002, 12004, 12007, 12009, 12015, 12017})
    EXPECT_TRUE(IsMainCompanion(id));
  // 12011, 12052 and 12028 do have companion indexes (5, 8 and 9), so being a companion is not
  // enough to be a main one.
  for (uint16_t id : {12011, 12052, 12028, 0, 12003})
    EXPECT_FALSE(IsMainCompanion(id));
}

TEST(CompanionRules, EquipGroups) {
  struct Case {
    uint16_t Item;
    uint8_t Group;
  };
  // Group 0 means the item is in no group. 21217 and 24180 come right after the grouped items
  // 21216 and 24179, which catches a list that runs one id too far.
  for (const Case& c : {Case{10049, 1}, Case{24096, 1}, Case{10052, 6}, Case{24216, 7},
                        Case{10065, 8}, Case{14101, 10}, Case{10082, 12}, Case{21203, 20},
                        Case{21216, 20}, Case{22147, 20}, Case{23130, 20}, Case{24179, 20},
                        Case{25149, 20}, Case{21217, 0}, Case{24180, 0}, Case{0, 0}})
    EXPECT_EQ(CompanionEquipGroup(c.Item), c.Group) << c.Item;
}

TEST(CompanionRules, WeaponSkillAndGearOwnership) {
  EXPECT_TRUE(IsCompanionWeapon(12004, 10049));
  EXPECT_FALSE(IsCompanionWeapon(12002, 10049));  // another companion's group
  EXPECT_TRUE(IsCompanionWeapon(12011, 21203));   // group 20 fits every NPC
  EXPECT_FALSE(IsCompanionWeapon(12011, 10049));
  EXPECT_FALSE(IsCompanionWeapon(12009, 10067));  // group 7 is a skill group

  EXPECT_TRUE(IsCompanionSkill(12009, 10067));
  EXPECT_FALSE(IsCompanionSkill(12004, 21203));  // group 20 does not count
  EXPECT_FALSE(IsCompanionSkill(12004, 10049));

  EXPECT_TRUE(IsCompanionWeaponPair(10049, 24096));
  // Group 20 is accepted for the second item, while the same item in first place fails below, so
  // the order of the arguments matters.
  EXPECT_TRUE(IsCompanionWeaponPair(10049, 21203));
  EXPECT_FALSE(IsCompanionWeaponPair(10049, 20054));
  EXPECT_FALSE(IsCompanionWeaponPair(21203, 21203));  // a is in no group 1..6
  EXPECT_FALSE(IsCompanionWeaponPair(10065, 10080));

  // In a pair, a group 20 item goes along with a skill item, although IsCompanionSkill refuses the
  // same item by itself.
  EXPECT_TRUE(IsCompanionSkillPair(10065, 21203));
  EXPECT_TRUE(IsCompanionSkillPair(10065, 24206));
  EXPECT_FALSE(IsCompanionSkillPair(10065, 10049));
  EXPECT_FALSE(IsCompanionSkillPair(10049, 24096));

  EXPECT_TRUE(IsCompanionGear(12004, 24137));
  EXPECT_FALSE(IsCompanionGear(12002, 24137));
  // Companion gear passes when paired with itself; FixedItemLists uses this to ask whether a
  // single item is such gear. Two zeros are equal too but must fail, or two empty slots would
  // count as a pair.
  EXPECT_TRUE(IsCompanionGearPair(21156, 21156));
  EXPECT_TRUE(IsCompanionGearPair(24137, 21156));
  EXPECT_FALSE(IsCompanionGearPair(21156, 21157));
  EXPECT_FALSE(IsCompanionGearPair(0, 0));
}

TEST(CompanionRules, FixedItemLists) {
  // Every item of groups 7..12 and of the gear pairs is special equipment,
  // and so is every item of the second list.
  for (uint32_t item = 1; item <= 65535; ++item) {
    // The loop counter has 32 bits because a uint16_t would wrap from 65535 to 0 and the loop
    // would not end.
    const uint16_t id = uint16_t(item);
    const uint8_t group = CompanionEquipGroup(id);
    if ((group >= 7 && group <= 12) || IsCompanionGearPair(id, id) || IsSpecialEquip2(id)) {
      EXPECT_TRUE(IsSpecialEquip(id)) << id;
    }
  }
  EXPECT_TRUE(IsSpecialEquip(14044));
  EXPECT_FALSE(IsSpecialEquip(14045));
  EXPECT_TRUE(IsSpecialEquip2(18047));
  EXPECT_FALSE(IsSpecialEquip2(20064));  // partner items left out of the list
  EXPECT_FALSE(IsSpecialEquip2(10070));
  EXPECT_FALSE(IsSpecialEquip2(20060));
  for (uint16_t id : {21191, 21194})
    EXPECT_TRUE(IsItem21191Set(id));
  for (uint16_t id : {21190, 21195})
    EXPECT_FALSE(IsItem21191Set(id));
  for (uint16_t id : {10052, 21110, 22147, 23079, 24127, 25149})
    EXPECT_TRUE(IsCompanionWeapon6(id));
  EXPECT_FALSE(IsCompanionWeapon6(10049));
}

// Items 20059 (record 1), 20064 (record 2) and 10049 (record 3); NPCs with
// list rows 23, 0, 28, 1 and -1.
class PartnerTables : public ::testing::Test {
 protected:
  // ItemTable and NpcTable are globals that borrow what the fixture's unique_ptrs own. A load
  // notice stops the test here, since a half-read table could make the false answers below look
  // right.
  void SetUp() override {
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    for (uint16_t id : {20059, 20064, 10049})
      AddItem(items, id);
    items_ = LoadItems(items, notices_);
    ItemTable = items_.get();
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTableKeys);
    for (const auto& [id, row] : {std::pair<uint16_t, int32_t>{12004, 23},
                                  {12002, 0},
                                  {12007, 28},
                                  {12009, 1},
                                  {12017, -1}})
      npcs.Add().Str(fn::Name, fn::NameCapacity, "Npc").U16(fn::Id, id).I32(fn::CompanionRow, row);
    npcs_ = LoadTable<TFNpc>(npcs, notices_);
    NpcTable = npcs_.get();
    ASSERT_TRUE(notices_.Notices.empty());
  }
  // Runs before the fixture's members are destroyed, so the globals do not outlast the tables they
  // point to.
  void TearDown() override {
    ItemTable = nullptr;
    NpcTable = nullptr;
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TFNpc> npcs_;
};

TEST_F(PartnerTables, CompanionEquipListsByRow) {
  EXPECT_TRUE(IsCompanionEquip(12004, 11064));  // row 23 holds only 11064
  EXPECT_FALSE(IsCompanionEquip(12004, 21000));
  EXPECT_FALSE(IsCompanionEquip(12004, 0));  // the empty entries hold no item
  EXPECT_TRUE(IsCompanionEquip(12009, 23003));
  EXPECT_FALSE(IsCompanionEquip(12002, 21000));  // row 0
  EXPECT_FALSE(IsCompanionEquip(12007, 21000));  // row 28 names no list
  EXPECT_FALSE(IsCompanionEquip(12017, 21000));
  EXPECT_FALSE(IsCompanionEquip(12011, 21000));  // no record
  NpcTable = nullptr;
  EXPECT_FALSE(IsCompanionEquip(12009, 23003));
}

TEST_F(PartnerTables, SpecialPartnerItems) {
  EXPECT_TRUE(PartnerItemFits(40519, 20059));
  // 20061 has no record in the item table built here, so the pair is matched on the id itself.
  EXPECT_TRUE(PartnerItemFits(40519, 20061));
  EXPECT_FALSE(PartnerItemFits(40519, 10064));
  EXPECT_FALSE(PartnerItemFits(40521, 20059));  // not a special partner
  EXPECT_TRUE(PartnerItemFits(40534, 20064));   // a pair of one item
  // The pair's unused second place must not match id 0, or an empty slot would fit.
  EXPECT_FALSE(PartnerItemFits(40534, 0));
  EXPECT_FALSE(PartnerItemFits(12004, 10049));

  // The third argument is a record number of the item table, not an item id: 1 is 20059, 2 is
  // 20064 and 3 is 10049.
  EXPECT_TRUE(PartnerSkillItemOk(40519, 21102, 1));
  EXPECT_TRUE(PartnerSkillItemOk(40520, 21102, 1));  // the skill's pair counts
  EXPECT_FALSE(PartnerSkillItemOk(40520, 21106, 1));
  EXPECT_TRUE(PartnerSkillItemOk(40534, 21141, 2));
  EXPECT_FALSE(PartnerSkillItemOk(40534, 21141, 3));
  EXPECT_FALSE(PartnerSkillItemOk(40534, 21141, 9500));  // no such record
  // Record 3 is refused above for 40534, so these two calls show that the restriction needs both a
  // special partner and a partner skill.
  EXPECT_TRUE(PartnerSkillItemOk(40519, 21103, 3));      // not a partner skill
  EXPECT_TRUE(PartnerSkillItemOk(12004, 21102, 3));      // an ordinary NPC
}

TEST(CompanionRules, FormsAndVariants) {
  EXPECT_EQ(MotionBodyType(12007, 3, 4), 2);
  EXPECT_EQ(MotionBodyType(12017, 1, 14), 2);
  EXPECT_EQ(MotionBodyType(12017, 1, 2), 1);  // a player keeps its type
  EXPECT_EQ(MotionBodyType(12004, 3, 4), 3);

  EXPECT_TRUE(IsSpecialCompanionForm(false, 4, 12052, 1, 19071));
  // Each refusal from here on changes one argument of the accepted call, so every condition is
  // tested by itself.
  EXPECT_FALSE(IsSpecialCompanionForm(true, 4, 12052, 1, 19071));
  EXPECT_FALSE(IsSpecialCompanionForm(false, 2, 12052, 1, 19071));
  EXPECT_FALSE(IsSpecialCompanionForm(false, 4, 12052, 0, 19071));
  EXPECT_FALSE(IsSpecialCompanionForm(false, 4, 12052, 1, 19001));
  EXPECT_FALSE(IsSpecialCompanionForm(false, 4, 12028, 1, 19071));

  EXPECT_TRUE(IsNpcGroup18082(18082));
  EXPECT_TRUE(IsNpcGroup18082(18087));
  EXPECT_FALSE(IsNpcGroup18082(18088));
  EXPECT_TRUE(IsActorOfNpcGroup18082(4, 18085));
  EXPECT_FALSE(IsActorOfNpcGroup18082(1, 18085));
  EXPECT_TRUE(IsNpc14230(14230));
  EXPECT_FALSE(IsNpc14230(14231));

  struct Case {
    uint16_t Skill;
    int32_t Mode;
    uint16_t Result;
  };
  // For 14079 the result is the skill plus 3 minus the mode: 14082, 14081, 14080. Modes 3 and -1
  // leave the skill as it is. So does 14082, itself a result, which means that a second call does
  // not move it on.
  for (const Case& c : {Case{14079, 0, 14082}, Case{14079, 1, 14081}, Case{14079, 2, 14080},
                        Case{21088, 1, 21093}, Case{21090, 2, 21095}, Case{14079, 3, 14079},
                        Case{14079, -1, 14079}, Case{14082, 0, 14082}}) {
    uint16_t skill = c.Skill;
    CompanionSkillVariant(skill, c.Mode);
    EXPECT_EQ(skill, c.Result) << c.Skill << " mode " << c.Mode;
  }
}

}  // namespace
