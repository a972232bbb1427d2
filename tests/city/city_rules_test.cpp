// The checks before a city request: costs with the discount, the refusals
// in their order, the points question, prerequisites, the fort, the
// training capacity and the food the marches leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/city/world/world_village_manage.h"
#include "tests/city/city_rules_fixture.h"

namespace {

using cityrulestest::CityRulesFixture;
using citytest::CityRecord;
using TCost = TStructManage::TCityCost;

class CityRules : public ::testing::Test, public CityRulesFixture {};

TEST_F(CityRules, CostsTakeTheCountThenTheFloatDiscountOfAFinishedDiscountBuilding) {
  struct Case {
    const char* What;
    uint8_t DiscountKind, DiscountState;
    bool Upgrade;
    int32_t Level, Count;
    TCost Want;  // gold, ore, food, people
  };
  // State 1 is finished and 2 is under construction. Kind 128 lowers the price of new buildings
  // and kind 127 that of upgrades. Count 3 shows the order of the steps: 5 x 3 x 0.7f is 10.5, cut
  // to 10, while discounting first would give 3 x 3 = 9. The product must be rounded to float
  // before it is cut: 0.7f is slightly below 0.7, so in double 300 x 0.7f would fall just short of
  // 210 and end as 209.
  const Case cases[] = {
      {"no discount building", 0, 0, false, 1, 1, {5, 100, 5, 5}},
      {"kind 128 under construction", 128, 2, false, 1, 1, {5, 100, 5, 5}},
      {"kind 128 finished: 5 x 0.7f is 3", 128, 1, false, 1, 1, {3, 70, 3, 3}},
      {"count 3 before the discount", 128, 1, false, 1, 3, {10, 210, 10, 10}},
      {"count 3 without one", 0, 0, false, 1, 3, {15, 300, 15, 15}},
      {"an upgrade prices the next level, no people", 0, 0, true, 1, 1, {10, 200, 10, 0}},
      {"kind 128 does not discount an upgrade", 128, 1, true, 1, 1, {10, 200, 10, 0}},
      {"kind 127 does", 127, 1, true, 1, 1, {7, 140, 7, 0}},
  };
  for (const Case& c : cases) {
    // Each case sends a layout, even an empty one, so that the discount building of the case
    // before does not linger.
    if (c.DiscountKind != 0)
      City({{1, CityRecord(c.DiscountKind, 30, 40, c.DiscountState)}});
    else
      City({});
    TCost got;
    ASSERT_TRUE(city_.BuildCost(101, c.Level, c.Upgrade, c.Count, got)) << c.What;
    EXPECT_EQ(std::vector<int32_t>({got.Gold, got.Ore, got.Food, got.People}),
              std::vector<int32_t>({c.Want.Gold, c.Want.Ore, c.Want.Food, c.Want.People}))
        << c.What;
  }
  TCost none;
  // A kind the table lacks gives false and leaves the cost at zero.
  EXPECT_FALSE(city_.BuildCost(555, 1, false, 1, none));
  EXPECT_EQ(none.Ore, 0);
}

TEST_F(CityRules, CanAffordRefusesOreGoldGrainPeopleInThatOrder) {
  City({});
  struct Case {
    float Gold, Ore, Food, People;
    const char* Text;  // "" passes
  };
  // Each row satisfies the checks before the one it names. 4.5 people against a price of 5 must
  // refuse, so holdings are not rounded up.
  const Case cases[] = {
      {0, 0, 0, 0, "Lack of ore"}, {0, 100, 0, 0, "Gold is low"},
      {5, 100, 4, 0, "Low grain"}, {5, 100, 5, 4.5F, "Low people"},
      {5, 100, 5, 5, ""},
  };
  for (const Case& c : cases) {
    city_.Gold = c.Gold;
    city_.Ore = c.Ore;
    city_.Food = c.Food;
    city_.People = c.People;
    Shown.clear();
    const bool ok = city_.CanAfford(101, 1, false, true, 1, false);
    EXPECT_EQ(ok, std::string(c.Text).empty()) << c.Text;
    if (!ok) {
      // The first row lacks all four resources but still shows one text: the check stops at the
      // first shortage.
      ASSERT_EQ(Shown.size(), 1U);
      EXPECT_EQ(Shown[0].Text, c.Text);
      EXPECT_EQ(Shown[0].Ms, 1000);
    }
  }
  // Silent without show; the fort prefix leads every text.
  city_.Ore = 0;
  Shown.clear();
  EXPECT_FALSE(city_.CanAfford(101, 1, false, false, 1, false));
  EXPECT_TRUE(Shown.empty());
  EXPECT_FALSE(city_.CanAfford(101, 1, false, true, 1, true));
  // The prefix is joined to the text without a space.
  EXPECT_EQ(Texts(), std::vector<std::string>({"Fort upgradeLack of ore"}));
  // A kind missing from the table answers no without a word.
  Shown.clear();
  EXPECT_FALSE(city_.CanAfford(555, 1, false, true, 1, false));
  EXPECT_TRUE(Shown.empty());
}

TEST_F(CityRules, AShortfallIsBuyableOnlyWithinTheCapacities) {
  City({});
  city_.Counters[3] = 100;  // storage
  city_.Counters[4] = 10;   // population
  city_.Gold = city_.Ore = city_.Food = city_.People = 0;
  // The arguments run people, food, ore, gold, which is not the order of TCityCost.
  EXPECT_TRUE(city_.CanBuyShortfall(5, 5, 100, 5));
  EXPECT_FALSE(city_.CanBuyShortfall(5, 5, 101, 5));   // ore above the storage
  EXPECT_TRUE(city_.CanBuyShortfall(5, 5, 100, 200));  // gold up to twice
  EXPECT_FALSE(city_.CanBuyShortfall(5, 5, 100, 201));
  EXPECT_FALSE(city_.CanBuyShortfall(11, 5, 100, 5));  // people above the population
  city_.Food = 60;
  EXPECT_FALSE(city_.CanBuyShortfall(0, 101, 0, 0));  // 41 missing + 60 held > 100
  city_.Gold = city_.Ore = city_.Food = city_.People = 1000;
  // Holding enough of everything is also a no, so false does not by itself mean that a capacity
  // was exceeded.
  EXPECT_FALSE(city_.CanBuyShortfall(5, 5, 100, 5));  // nothing missing
}

TEST_F(CityRules, ThePointsQuestionCapsShortfallsAndRoundsPointsUp) {
  City({});
  city_.Counters[3] = 100;
  city_.Counters[4] = 50;
  city_.Gold = city_.Ore = city_.Food = city_.People = 0;
  uint16_t total = 0;
  // The cost is given as gold, ore, food, people. Ten units cost one point and a started ten
  // counts in full: 25 ore makes 3 points.
  EXPECT_EQ(city_.ShortfallQuestion({0, 25, 0, 0}, total),
            "Get resource nowOre25pcs  Points req.3Points. Sure?");
  EXPECT_EQ(total, 25);
  city_.ShortfallQuestion({0, 30, 0, 0}, total);
  // The total is set anew by each call, not added to the 25 from before. 30 divides evenly and
  // stays at 3 points.
  EXPECT_EQ(total, 30);
  EXPECT_NE(city_.ShortfallQuestion({0, 30, 0, 0}, total).find("req.3Points"), std::string::npos);
  // Ore 150 is offered only up to the storage; the other words in order.
  city_.Ore = 20.7F;
  // Ore is capped at the storage of 100, and with 20.7 held 80 are offered. People are capped at
  // the population of 50. Together 80 + 10 + 5 + 50 is 145, which rounds up to 15 points.
  EXPECT_EQ(city_.ShortfallQuestion({10, 150, 5, 60}, total),
            "Get resource nowOre80pcs  Gold10pcs  Food5pcs  people50pcs  Points req.15Points. "
            "Sure?");
  EXPECT_EQ(total, 145);
}

TEST_F(CityRules, GoldIsOfferedUpToTwiceTheStorage) {
  City({});
  city_.Counters[3] = 100;
  city_.Gold = 0;
  uint16_t total = 0;
  // Of the 300 wanted, 200 are offered, twice the storage of 100. Ore would stop at 100.
  EXPECT_EQ(city_.ShortfallQuestion({300, 0, 0, 0}, total),
            "Get resource nowGold200pcs  Points req.20Points. Sure?");
  EXPECT_EQ(total, 200);
}

TEST_F(CityRules, TheRebuilderSeesDamagedBuildingsInItsSquare) {
  // The rebuilder at (30, 40) reaches x 26..35 and y 35..44.
  struct Case {
    uint8_t X, Y;
    uint16_t Hp;
    bool Rebuilds;
  };
  // The reach is not centred: x runs from 4 below to 5 above the rebuilder, y from 5 below to 4
  // above. The rows test both sides of these edges, and the last puts a building with full hit
  // points inside the square.
  const Case cases[] = {
      {26, 40, 50, true}, {25, 40, 50, false}, {35, 44, 50, true},  {36, 40, 50, false},
      {30, 35, 50, true}, {30, 34, 50, false}, {30, 45, 50, false}, {26, 40, 100, false},
  };
  for (const Case& c : cases) {
    City({{1, CityRecord(130, 30, 40)}, {2, CityRecord(99, c.X, c.Y, 1, 1, c.Hp)}});
    EXPECT_EQ(city_.CanRebuild(1), c.Rebuilds) << int(c.X) << "," << int(c.Y) << " hp " << c.Hp;
  }
}

TEST_F(CityRules, PrerequisitesListTheMissingBeforeTheLowLevels) {
  // The inn needs fort 2, school 1, tax hall 3: the fort is level 1, the
  // school under construction does not count, the tax hall is missing.
  City({{1, CityRecord(100, 30, 40, 1, 1)}, {2, CityRecord(124, 33, 40, 2, 1)}});
  EXPECT_FALSE(city_.CheckPrerequisites(105, true, 0));
  // The fort is the inn's first prerequisite but comes last in the text, because missing buildings
  // are listed before those whose level is too low. A carriage return separates the parts.
  EXPECT_EQ(Texts(), std::vector<std::string>(
                         {"Build firstSchool\rBuild firstTaxHall\rPlease, Fort leveled up"}));
  // This layout also clears the texts of the refusal above, which the check for an empty Shown
  // relies on.
  City({{1, CityRecord(100, 30, 40, 1, 2)},
        {2, CityRecord(124, 33, 40, 1, 1)},
        {3, CityRecord(109, 35, 40, 1, 3)}});
  EXPECT_TRUE(city_.CheckPrerequisites(105, true, 0));
  EXPECT_TRUE(Shown.empty());
  EXPECT_FALSE(city_.CheckPrerequisites(555, true, 0));
  EXPECT_FALSE(city_.CheckPrerequisites(105, true, 101));
}

TEST_F(CityRules, SoldierCapacityCountsTrainingArmyAndTheNewOne) {
  struct Case {
    uint8_t Training, Army;
    bool Passes;
  };
  // The new soldier takes a place too: 9 + 0 + 1 is 10 and fits, while 5 + 5 + 1 is 11 and does
  // not.
  for (const Case c : {Case{9, 0, true}, Case{10, 0, false}, Case{5, 5, false}, Case{4, 5, true}}) {
    city_.TrainingBlock[0] = c.Training;
    city_.Army = c.Army;
    Shown.clear();
    EXPECT_EQ(city_.CheckSoldierCapacity(true), c.Passes) << int(c.Training) << "+" << int(c.Army);
    if (!c.Passes) {
      ASSERT_EQ(Shown.size(), 1U);
      EXPECT_EQ(Shown[0].Text, "Max capacity: 10");
      EXPECT_EQ(Shown[0].Ms, 1500);
    }
  }
}

TEST_F(CityRules, UsableGrainLeavesWhatTheActiveMarchesCarry) {
  city_.Food = 950.9F;
  city_.MarchSlots[1] = {true, 2};
  city_.MarchSlots[2] = {true, 2};
  // The fraction is dropped and each of the two marches takes 400: 950 - 800 leaves 150.
  EXPECT_EQ(city_.UsableGrain(), 150);
  // A third that would go below zero is not taken; an idle one never.
  city_.MarchSlots[3] = {true, 1};
  // The third march would take 200, more than the 150 left, so it is skipped whole instead of
  // bringing the result to zero.
  EXPECT_EQ(city_.UsableGrain(), 150);
  city_.MarchSlots[1] = {false, 2};
  EXPECT_EQ(city_.UsableGrain(), 350);  // 950 - 400, and the third fits now
}

TEST_F(CityRules, TheFortAtLevelTwoCountsInTheLargerCitiesOfTheOwner) {
  City({});
  // The flag stays set for the rest of the test, so the refusals below come from the stage and the
  // owner.
  city_.FortLv2 = true;
  EXPECT_TRUE(city_.CheckFortLv2(true));
  events_.CityStage = 1;
  EXPECT_FALSE(city_.CheckFortLv2(true));
  EXPECT_EQ(Texts(), std::vector<std::string>({"Fort hasn't reached LV2"}));
  EXPECT_EQ(Shown[0].Ms, 1500);
  Shown.clear();
  events_.CityStage = 3;
  city_.OwnerId = int32_t(citytest::kOwnId + 1);
  EXPECT_FALSE(city_.CheckFortLv2(true));
  // In a city of another owner the answer is no without a text, although a text was asked for.
  EXPECT_TRUE(Shown.empty());
}

TEST_F(CityRules, RobbingNeedsAFullRegistryAndABuiltCityWithoutTheFort) {
  const auto registry = std::make_unique<TWorldVillageManage>();
  TWorldVillageManage& world = *registry;
  // The check reads the registry through this global, which is cleared again at the end because
  // the registry is freed with the test.
  WorldVillageManage = &world;
  world.CityCount = 2000;
  world.Villages[5].OwnerId = 42;
  world.Built[5] = 1;
  world.Villages[6].OwnerId = 43;  // still being founded
  EXPECT_TRUE(city_.CanRobTown(5));
  EXPECT_FALSE(city_.CanRobTown(6));
  EXPECT_FALSE(city_.CanRobTown(7));  // nobody's
  // Town numbers run from 1 to 2000, so 0 and 2001 lie just outside on either side.
  EXPECT_FALSE(city_.CanRobTown(0));
  EXPECT_FALSE(city_.CanRobTown(2001));
  city_.FortLv2 = true;
  EXPECT_FALSE(city_.CanRobTown(5));
  // The flag is lowered again so that the last refusal can only come from the count being one
  // short of 2000.
  city_.FortLv2 = false;
  world.CityCount = 1999;
  EXPECT_FALSE(city_.CanRobTown(5));
  WorldVillageManage = nullptr;
}

TEST_F(CityRules, CountersOverRecordsAndTasks) {
  City({{1, CityRecord(137, 30, 40, 1)},
        {2, CityRecord(137, 31, 40, 2)},
        {3, CityRecord(142, 32, 40, 1)},
        {4, CityRecord(101, 33, 40, 2)},
        {5, CityRecord(101, 34, 40, 1)}});
  // Kind 0 means units of whatever kind: slots 1 and 3 are finished, and slot 2 is still under
  // construction.
  EXPECT_EQ(city_.CountReadyUnits(0), 2);
  EXPECT_EQ(city_.CountReadyUnits(137), 1);
  // Unlike the count of ready units, this one includes buildings under construction, so slots 4
  // and 5 both count.
  EXPECT_EQ(city_.CountOfKind(101), 2);
  EXPECT_EQ(city_.CountOfKind(0), 0);
  // Slot 4 has the same kind but is unfinished, so the search goes past it.
  EXPECT_EQ(city_.SlotOfBuiltKind(101), 5);
  // The Mine's limit is 3: with 2 there is room for one more, with 3 there is none. A kind missing
  // from the table has no room even at 0.
  EXPECT_TRUE(city_.BelowKindLimit(101, 2));
  EXPECT_FALSE(city_.BelowKindLimit(101, 3));
  EXPECT_FALSE(city_.BelowKindLimit(555, 0));
  EXPECT_EQ(city_.FreeTaskEntry(), 1);
  for (int32_t i = 1; i <= 10; ++i)
    city_.Tasks[size_t(i)] = {101, uint8_t(i), {}};
  // Entries are numbered from 1, which leaves 0 free to say that all ten are taken.
  EXPECT_EQ(city_.FreeTaskEntry(), 0);
  EXPECT_EQ(city_.TaskCount(), 10);
  city_.Fighting = true;
  // True means refused here, the opposite of the Can and Check methods.
  EXPECT_TRUE(city_.RefuseInCityBattle());
  EXPECT_EQ(Texts(), std::vector<std::string>({"Can't do while in battle"}));
}

}  // namespace
