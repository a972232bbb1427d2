/*
 * Checks chosen records of the constant tables against literal values, so that an entry shifted,
 * dropped or mistyped makes a test fail. Ranged tables are read through At, which gives zero or an
 * all-zero record for the outside indexes tried here, while the combo table is indexed directly by
 * group, tier and record. The tests only read the tables, so they can run in any order.
 */
#include "text/constant_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(ConstantTables, IndexRangesAndOutsideReads) {
  EXPECT_EQ(CastleMaps.At(1), 10504);
  EXPECT_EQ(CastleMaps.At(3), 10506);
  EXPECT_EQ(CastleMaps.At(0), 0);  // the range starts at 1
  EXPECT_EQ(CastleMaps.At(4), 0);
  EXPECT_EQ(DonationItemIds.At(5), 53005);
  EXPECT_EQ(DonationItemIds.At(11), 53011);
  EXPECT_EQ(DonationItemIds.At(4), 0);
  EXPECT_EQ(RevivalCosts.At(51), (WordRecord<3>{}));
  EXPECT_EQ(TeleportPoints.At(-1), (IntRecord<4>{}));
  // At gives zero both for an outside index and for a stored zero; Has tells the two apart.
  EXPECT_FALSE(ArmyResourceCosts.Has(0));
  EXPECT_TRUE(ArmyResourceCosts.Has(11));
}

TEST(ConstantTables, CastlesAndGuildWar) {
  EXPECT_EQ(CastleFightIds.At(2), 99996);
  EXPECT_EQ(CastleCells.At(2), (ByteRecord<2>{13, 64}));
  EXPECT_EQ(CastleRanges.At(3), (ByteRecord<2>{13, 5}));
  EXPECT_EQ(CastleEditLimits, (WordRecord<3>{100, 20, 30}));
  EXPECT_EQ(SpecialBattleMap, 21441);
  EXPECT_EQ(MercenaryNpcIds.At(1), 17927);
  EXPECT_EQ(MercenaryStats.At(2), (WordRecord<3>{80, 40, 30}));
  EXPECT_EQ(MercenaryCosts.At(2), 100);
  EXPECT_EQ(MercenaryPair, (ByteRecord<2>{12, 129}));
  // These entries hold zero, which an outside index gives as well, so the loop pins the values and
  // not the range.
  for (int kind = 1; kind <= 11; ++kind)
    EXPECT_EQ(ArmyWeaponNpcIds.At(kind), 0);
  EXPECT_EQ(ArmyResourceCosts.At(1), (IntRecord<5>{30, 600, 0, 25, 25}));
  EXPECT_EQ(ArmyResourceCosts.At(8), (IntRecord<5>{400, 0, 1400, 800, 0}));
  EXPECT_EQ(ArmyResourceCosts.At(11), (IntRecord<5>{1200, 2400, 200, 1000, 400}));
}

TEST(ConstantTables, MapsAndTravel) {
  EXPECT_EQ(TwoMapTable.At(2), 60016);
  EXPECT_EQ(CityGridCells.At(3), (IntRecord<3>{0, 54, 38}));
  EXPECT_EQ(SpaMaps.At(8), 11911);
  EXPECT_EQ(TeleportPoints.At(0), (IntRecord<4>{}));
  EXPECT_EQ(TeleportPoints.At(1), (IntRecord<4>{0, 12100, 1800, 1300}));
  EXPECT_EQ(TeleportPoints.At(17), (IntRecord<4>{0, 11127, 3040, 340}));
  EXPECT_EQ(TeleportPoints.At(32), (IntRecord<4>{0, 60009, 1442, 1315}));
  EXPECT_EQ(TransportPoints.At(1), (WordRecord<6>{0, 13003, 10119, 1, 499, 380}));
  EXPECT_EQ(TransportPoints.At(9), (WordRecord<6>{0, 12001, 10081, 2, 427, 361}));
  EXPECT_EQ(HomeMapTable.At(0), (WordRecord<7>{}));
  for (int entry = 1; entry <= 13; ++entry) {
    // Entries 3, 6, 7 and 12 expect 21002 in the third word, the other nine 21001.
    const bool second = entry == 3 || entry == 6 || entry == 7 || entry == 12;
    // The four words left out of the braces are zero, so the comparison requires zeros there too.
    // The cast is needed because braces refuse to narrow a non-constant int.
    EXPECT_EQ(HomeMapTable.At(entry), (WordRecord<7>{0, 22001, uint16_t(second ? 21002 : 21001)}))
        << entry;
  }
}

TEST(ConstantTables, ItemsCharactersAndPrizes) {
  EXPECT_EQ(BagItemIds.At(0), 0);
  EXPECT_EQ(BagItemIds.At(10), 37105);
  EXPECT_EQ(CraftItemsA[5], 39434);
  EXPECT_EQ(CraftItemsB[0], 39301);
  EXPECT_EQ(BuffNpcIds.At(3), 15995);
  for (int row = 0; row <= 6; ++row)
    EXPECT_EQ(EffectFlagTable.At(row), (WordRecord<5>{uint16_t(row >= 2 ? 100 : 0)})) << row;
  EXPECT_EQ(RevivalCosts.At(1), (WordRecord<3>{17162, 13055, 2}));
  EXPECT_EQ(RevivalCosts.At(6), (WordRecord<3>{14175, 13151, 6}));
  for (int entry = 7; entry <= 50; ++entry)
    EXPECT_EQ(RevivalCosts.At(entry), (WordRecord<3>{}));
  EXPECT_EQ(PlayerSlotTable4, (IntRecord<4>{}));
  EXPECT_EQ(EggPrizesA.At(12), 25045);
  EXPECT_EQ(EggPrizesB.At(1), 35038);
  EXPECT_EQ(EggPrizeCounts.At(0), 0);
  for (int entry = 1; entry <= 12; ++entry)
    EXPECT_EQ(EggPrizeCounts.At(entry), 1);
  EXPECT_EQ(MachinePrizesA.At(0), 32402);
  EXPECT_EQ(MachinePrizesB.At(3), 62007);
  EXPECT_EQ(MachinePrizesC.At(10), 33029);
  EXPECT_EQ(MachinePrizesD.At(2), 34152);
}

// Each group's tiers are filled from record 1 without gaps; records hold
// (0, a, b, c, 0, 0), and tier 3 only a.
TEST(ConstantTables, SkillComboTableLayout) {
  // Number of filled records by [group][tier]; group 0 and tier 0 are empty. For example
  // filled[4][1] is 9, so records 1 to 9 must be used while 0 and 10 stay unused.
  const int filled[5][4] = {{0, 0, 0, 0}, {0, 6, 7, 7}, {0, 6, 6, 10}, {0, 6, 6, 6}, {0, 9, 6, 6}};
  for (int g = 0; g < 5; ++g) {
    for (int t = 0; t < 4; ++t) {
      for (int k = 0; k < 11; ++k) {
        const SkillComboRecord& r = SkillComboTable[g][t][k];
        SCOPED_TRACE(testing::Message() << g << "/" << t << "/" << k);
        const bool used = k >= 1 && k <= filled[g][t];
        EXPECT_EQ(r[0] | r[4] | r[5], 0);
        EXPECT_EQ(r[1] != 0, used);
        // One zero among the two words already makes this side false, so tier 3 needs the stricter
        // check below, which wants both zero.
        EXPECT_EQ(r[2] != 0 && r[3] != 0, used && t != 3);
        if (t == 3) {
          EXPECT_EQ(r[2] | r[3], 0);
        }
      }
    }
  }
  EXPECT_EQ(SkillComboTable[1][1][1], (SkillComboRecord{0, 15085, 11085, 15074, 0, 0}));
  EXPECT_EQ(SkillComboTable[4][1][9], (SkillComboRecord{0, 21401, 11023, 20001, 0, 0}));
  // filled[2][3] is 10, the one count that reaches the last record.
  EXPECT_EQ(SkillComboTable[2][3][10], (SkillComboRecord{0, 15042, 0, 0, 0, 0}));
  EXPECT_EQ(SkillComboTable[4][3][6], (SkillComboRecord{0, 11026, 0, 0, 0, 0}));
}

}  // namespace
