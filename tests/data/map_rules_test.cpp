/*
 * Checks the rules that sort maps, flight and account numbers into classes, mostly by running
 * tables of inputs and expected answers through one loop per test. The map tests probe the ends of
 * each id range and its nearest neighbours. Restriction kinds and flight also depend on global
 * state, a list pointer and a link callback, which the tests install and then put back. The
 * account tests build on each other: a number is folded into the first range, the folded number
 * gives a kind, and the kind decides which actions are allowed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/dup_mis_manage.h"
#include "data/map_rules.h"

namespace {

using MapTest = bool (*)(uint16_t);

// One predicate with ids it must accept and ids it must refuse. The name goes into the failure
// message, since the shared loops would not otherwise tell which predicate failed.
struct MapClass {
  const char* name;
  MapTest test;
  std::vector<uint16_t> inside;
  // Mostly the ids directly beside a range or inside a gap, where a comparison that is off by one
  // would show.
  std::vector<uint16_t> outside;
};

TEST(MapRules, MapClasses) {
  // Several groups overlap without being the same. IsPkMap takes 10127 and 10209 while
  // IsPkArenaMap refuses both, and IsMapGroup10508 leaves out 10510 although it takes 10509 and
  // 10511.
  const MapClass classes[] = {
      {"IsHouseMap", IsHouseMap, {63501, 64000, 65000}, {63500, 65001, 0}},
      {"IsCityMap", IsCityMap, {61001, 61501}, {61000, 61502}},
      {"FindCastleScene", FindCastleScene, {10504, 10505, 10506}, {10503, 10507, 0}},
      {"IsBattleRoyaleScene", IsBattleRoyaleScene, {10072}, {10071, 10073, 0}},
      {"IsMapGroup10041", IsMapGroup10041, {10041, 10052, 10054, 10056}, {10040, 10053, 10057}},
      {"IsMapGroup10073", IsMapGroup10073, {10073, 10078}, {10072, 10079}},
      {"IsPkMap", IsPkMap, {10127, 10130, 10139, 10209}, {10126, 10131, 10138, 10208}},
      {"IsPkArenaMap", IsPkArenaMap, {10129, 10130, 10139}, {10127, 10128, 10209}},
      {"IsMapGroup10507", IsMapGroup10507, {10507, 10511}, {10506, 10512}},
      {"IsMapGroup10508", IsMapGroup10508, {10508, 10509, 10511}, {10507, 10510}},
      {"IsMapNotAvailable", IsMapNotAvailable, {10079, 10095}, {10080, 10094}},
      {"IsMapGroup10004", IsMapGroup10004, {10004, 10009, 12064}, {10005, 12063}},
      {"IsMapGroup63251", IsMapGroup63251, {63251, 63400}, {63250, 63401}},
      {"IsSpecialMapGroup",
       IsSpecialMapGroup,
       {10127, 10209, 10507, 10511, 10065, 10066, 10068, 10208, 10210, 12064},
       {10067, 10069, 10211, 10512}},
  };
  for (const MapClass& c : classes) {
    for (uint16_t map : c.inside)
      EXPECT_TRUE(c.test(map)) << c.name << " " << map;
    for (uint16_t map : c.outside)
      EXPECT_FALSE(c.test(map)) << c.name << " " << map;
  }
}

TEST(MapRules, MapRestrictionKind) {
  // The instance maps are known through this list, so it must be filled and published before the
  // cases run. With the two scenes added, 63001 and 63020 are kind 2 and 63021 is already outside.
  TDupMisManage dupMis;
  dupMis.AddScene(500, 1);
  dupMis.AddScene(501, 2);
  DupMisList = &dupMis;
  struct Case {
    uint16_t map;
    uint8_t kind;
  };
  const Case cases[] = {
      {63251, 3}, {63400, 3}, {63001, 2}, {63020, 2}, {63021, 0}, {10041, 1}, {10053, 0},
      {10073, 1}, {10065, 1}, {10067, 0}, {10140, 1}, {10141, 1}, {10197, 1}, {10208, 1},
      {10209, 0}, {10210, 1}, {11825, 1}, {11829, 1}, {11830, 0}, {12064, 1}, {0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapRestrictionKind(c.map), c.kind) << c.map;
  // The list lives on this test's stack, so the global has to be cleared before the function
  // returns. The same step shows that 63001 loses its kind when there is no list.
  DupMisList = nullptr;
  EXPECT_EQ(MapRestrictionKind(63001), 0) << "no instance list: no instance maps";
}

TEST(MapRules, HouseKindsAndTrainingIslands) {
  for (uint32_t kind : {0u, 1u, 5u, 6u})
    EXPECT_TRUE(IsKind0156(kind)) << kind;
  // 256 has a low byte of 0, a kind that is accepted, so it would pass if the value were cut to a
  // byte.
  for (uint32_t kind : {2u, 3u, 4u, 7u, 256u, 0xFFFFFFFFu})
    EXPECT_FALSE(IsKind0156(kind)) << kind;

  struct KindCase {
    uint32_t kind;
    uint16_t map;
  };
  // 258 has a low byte of 2 and must still give 0, not map 10081. Kinds 0 and 5 pass IsKind0156
  // but have no map here.
  const KindCase kinds[] = {{2, 10081}, {3, 10083}, {4, 10138}, {7, 10084},
                            {0, 0},     {5, 0},     {258, 0}};
  for (const KindCase& c : kinds)
    EXPECT_EQ(MapOfKind(c.kind), c.map) << c.kind;

  struct IslandCase {
    uint16_t map;
    uint8_t index;
  };
  // The index does not follow the order of the map ids: 13056 is 3 while 13052 is 5. It cannot be
  // computed by subtracting a base.
  const IslandCase islands[] = {{13051, 1}, {13056, 3}, {13057, 4}, {13052, 5},
                                {13055, 8}, {13050, 0}, {0, 0},     {13058, 0}};
  for (const IslandCase& c : islands)
    EXPECT_EQ(TrainingIslandIndex(c.map), c.index) << c.map;
}

TEST(MapRules, IsFlyingOnMap) {
  struct Case {
    const char* what;
    uint16_t map;
    bool ignoreBattle, ignoreStyle;
    FlightState state;
    bool flying;
  };
  // The four values are, in order: mini-game running, robot style, robot look, and a battle value
  // where anything but 0 counts as being in a battle. Style or look alone is enough to fly.
  const FlightState styled{false, true, false, 0};
  const FlightState looked{false, false, true, 0};
  const FlightState plain{};
  const FlightState battling{false, true, false, 3};
  const FlightState gaming{true, true, true, 0};
  // ignoreStyle waives the need for a style or look, and ignoreBattle waives the battle value.
  // Neither flag waives the map itself or a running mini-game, which is why map 0 and the
  // mini-game case stay false with both set.
  const Case cases[] = {
      {"robot style on a flight map", 60016, false, false, styled, true},
      {"robot look on the other flight map", 58002, false, false, looked, true},
      {"not a flight map", 10000, false, false, styled, false},
      {"the table's unused entry 0", 0, true, true, plain, false},
      {"no robot style", 60016, false, false, plain, false},
      {"style ignored", 60016, false, true, plain, true},
      {"in a battle", 60016, false, false, battling, false},
      {"battle ignored", 60016, true, false, battling, true},
      {"both ignored", 60016, true, true, FlightState{false, false, false, 4}, true},
      {"mini-game running", 60016, true, true, gaming, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsFlyingOnMap(c.map, c.ignoreBattle, c.ignoreStyle, c.state), c.flying) << c.what;
  // The form that gathers the state itself (only on the flight maps) agrees.
  const auto saved = MapRulesLinks().Flight;
  for (const Case& c : cases) {
    // The callback captures the case by reference, so it must not outlive this test. Restoring the
    // saved link below also keeps later tests from reading a dead array.
    MapRulesLinks().Flight = [&c] { return c.state; };
    EXPECT_EQ(IsFlyingOnMap(c.map, c.ignoreBattle, c.ignoreStyle), c.flying) << c.what;
  }
  MapRulesLinks().Flight = saved;
}

TEST(AccountRules, FoldingAndSlots) {
  struct Case {
    int32_t id;
    int32_t folded;
    uint8_t slot;
  };
  // The fold is a remainder by 4'500'000 for numbers up to 9'000'000, with 4'500'000 itself left
  // as it is: 4'500'001 becomes 1 and 9'000'000 becomes 0. The slot changes one number earlier, so
  // 4'500'000 is unfolded yet already in slot 2. Larger numbers are not folded and have slot 0.
  const Case cases[] = {
      {1, 1, 1},
      {4'499'999, 4'499'999, 1},
      {4'500'000, 4'500'000, 2},
      {4'500'001, 1, 2},
      {8'999'999, 4'499'999, 2},
      {9'000'000, 0, 0},
      {9'000'001, 9'000'001, 0},
      {-5, -5, 1},
      {0, 0, 1},
      {INT32_MIN, INT32_MIN, 0},
      {INT32_MAX, INT32_MAX, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldAccountNumber(c.id), c.folded) << c.id;
    EXPECT_EQ(CharSlotOfAccountNumber(c.id), c.slot) << c.id;
  }
}

TEST(AccountRules, AccountKind) {
  struct Case {
    int32_t id;
    uint8_t kind;
  };
  // The kind is taken from the folded number: 4'500'100 folds to 100 and is 105, and 4'564'006
  // folds to 64006 and is 10. 9'000'080 lies beyond the folding range, so it does not become 80
  // and has kind 0.
  const Case cases[] = {
      {0, 0},     {1, 2},           {24, 2},         {40, 2},        {80, 2},     {81, 0},
      {89, 0},    {90, 8},          {93, 8},         {94, 0},        {99, 0},     {100, 105},
      {200, 105}, {201, 106},       {350, 106},      {351, 107},     {500, 107},  {501, 0},
      {1000, 0},  {1001, 9},        {1057, 9},       {1058, 10},     {1119, 10},  {1120, 0},
      {1200, 0},  {1201, 14},       {2000, 14},      {2001, 0},      {64006, 10}, {64007, 10},
      {64008, 0}, {4'500'100, 105}, {4'564'006, 10}, {9'000'080, 0}, {-1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AccountKind(c.id), c.kind) << c.id;
}

TEST(AccountRules, AccountAllows) {
  // One id of each kind that matters.
  const int32_t developer = 5, topGm = 150, gm = 300, juniorGm = 400, monitor = 91, player = 5000;
  struct Case {
    uint8_t action;
    std::vector<int32_t> allowed;
  };
  // The rights do not nest. Actions 20 and 22 are open to the three GM ids but closed to the
  // developer id, so a plain ranking of kinds cannot replace the rule. An empty list means that
  // nobody may act.
  const Case cases[] = {
      {1, {developer, topGm, gm, juniorGm}},
      {103, {developer, topGm, gm, juniorGm}},
      {40, {developer, topGm, gm, juniorGm}},
      {4, {developer, topGm}},
      {33, {developer, topGm}},
      {8, {developer, topGm, gm}},
      {20, {topGm, gm, juniorGm}},
      {22, {topGm, gm, juniorGm}},
      {32, {developer}},
      {50, {developer}},
      {106, {developer}},
      {0, {}},
      {34, {}},
      {41, {}},
      {99, {}},
      {107, {}},
      {255, {}},
  };
  const int32_t everyone[] = {developer, topGm, gm, juniorGm, monitor, player};
  for (const Case& c : cases) {
    // Every id is tried against every action, so a right granted by mistake fails as surely as a
    // missing one. The monitor and player ids are in none of the lists.
    for (int32_t id : everyone) {
      const bool expected = std::find(c.allowed.begin(), c.allowed.end(), id) != c.allowed.end();
      EXPECT_EQ(AccountAllows(id, c.action), expected)
          << "action " << int(c.action) << " id " << id;
    }
  }
  // 4'500'300 folds to 300, whose kind 106 may use action 8.
  EXPECT_TRUE(AccountAllows(4'500'000 + gm, 8)) << "a second character folds first";
}

}  // namespace
