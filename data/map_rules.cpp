/*
 * Answers fixed questions about map numbers, house kinds and account ids by comparing them with
 * ranges and short lists held in the code. The map tests depend on their argument alone, except
 * that MapRestrictionKind also asks DupMisList and the flight test takes a FlightState, which
 * CurrentFlightState fetches through the hook in MapRulesLinks. Permissions run as a chain: an id
 * is folded to an account number, the number gives a kind, and the kind is checked against the
 * group that holds the requested action.
 */
#include "data/map_rules.h"

#include <span>

#include "data/dup_mis_manage.h"
#include "platform/hook_calls.h"

const uint16_t CastleScenes[3] = {10504, 10505, 10506};
const uint16_t FlightMaps[3] = {0, 58002, 60016};
// Order matters: TrainingIslandIndex returns the position plus one, so 13051 gives 1, 13056 gives
// 3 and 13052 gives 5.
const uint16_t TrainingIslands[8] = {13051, 0, 13056, 13057, 13052, 13053, 13054, 13055};

namespace {

bool InRange(uint16_t map, uint16_t low, uint16_t high) {
  return map >= low && map <= high;
}

}  // namespace

bool IsHouseMap(uint16_t map) {
  return InRange(map, 63501, 65000);
}

bool IsCityMap(uint16_t map) {
  return InRange(map, 61001, 61501);
}

bool IsBattleRoyaleScene(uint16_t map) {
  return map == kBattleRoyaleScene;
}

bool FindCastleScene(uint16_t map) {
  for (uint16_t scene : CastleScenes)
    if (scene == map) return true;
  return false;
}

bool IsMapGroup10041(uint16_t map) {
  // The two ranges leave out 10053.
  return InRange(map, 10041, 10052) || InRange(map, 10054, 10056);
}

bool IsMapGroup10073(uint16_t map) {
  return InRange(map, 10073, 10078);
}

bool IsPkMap(uint16_t map) {
  return InRange(map, 10127, 10130) || map == 10139 || map == 10209;
}

bool IsPkArenaMap(uint16_t map) {
  return map == 10129 || map == 10130 || map == 10139;
}

bool IsMapGroup10507(uint16_t map) {
  return InRange(map, 10507, 10511);
}

bool IsMapGroup10508(uint16_t map) {
  return map == 10508 || map == 10509 || map == 10511;
}

bool IsMapNotAvailable(uint16_t map) {
  return map == 10079 || map == 10095;
}

bool IsMapGroup10004(uint16_t map) {
  return map == 10004 || map == 10009 || map == 12064;
}

bool IsMapGroup63251(uint16_t map) {
  return InRange(map, 63251, 63400);
}

bool IsSpecialMapGroup(uint16_t map) {
  if (IsPkMap(map) || IsMapGroup10507(map)) return true;
  switch (map) {
    case 10065:
    case 10066:
    case 10068:
    case 10208:
    case 10210:
    case 12064:
      return true;
    default:
      return false;
  }
}

uint8_t MapRestrictionKind(uint16_t map) {
  // The first match decides: a map that DupMisList reports as an instance gives 2 even if it is
  // also in the fixed lists below. While DupMisList is null that test is skipped and the map can
  // only reach 1 or 0.
  if (IsMapGroup63251(map)) return 3;
  if (DupMisList && DupMisList->IsInstanceMap(map)) return 2;
  if (IsMapGroup10041(map) || IsMapGroup10073(map)) return 1;
  if (InRange(map, 10197, 10208) || InRange(map, 11825, 11829)) return 1;
  switch (map) {
    case 10065:
    case 10066:
    case 10068:
    case 10140:
    case 10141:
    case 10210:
    case 12064:
      return 1;
    default:
      return 0;
  }
}

bool IsKind0156(uint32_t houseKind) {
  return houseKind == 0 || houseKind == 1 || houseKind == 5 || houseKind == 6;
}

uint16_t MapOfKind(uint32_t houseKind) {
  switch (houseKind) {
    case 2:
      return 10081;
    case 3:
      return 10083;
    case 4:
      return 10138;
    case 7:
      return 10084;
    default:
      return 0;
  }
}

uint8_t TrainingIslandIndex(uint16_t map) {
  // Without this exit map 0 would match the empty second entry and return 2.
  if (map == 0) return 0;
  for (uint8_t i = 0; i < 8; ++i)
    if (TrainingIslands[i] == map) return uint8_t(i + 1);
  return 0;
}

bool IsFlyingOnMap(uint16_t map, bool ignoreBattle, bool ignoreStyle, const FlightState& state) {
  if (state.MiniGameRunning) return false;
  // Either the switch or the worn look is enough; only when both are missing does the style rule
  // out flight.
  if (!ignoreStyle && !state.RobotStyleSwitch && !state.WearsRobotLook) return false;
  if (!ignoreBattle && state.BattleRole != 0) return false;
  return map == FlightMaps[1] || map == FlightMaps[2];
}

TMapRulesLinks& MapRulesLinks() {
  // Built on the first call, so code that runs during static initialization can already set or
  // read the hook.
  static TMapRulesLinks links;
  return links;
}

FlightState CurrentFlightState() {
  return links::Ask(MapRulesLinks().Flight, FlightState{});
}

int32_t FoldAccountNumber(int32_t id) {
  // 4,500,007 folds to 7, while 9,000,000 folds to 0. The result is below 4,500,000, so folding it
  // a second time changes nothing.
  if (id > 4'500'000 && id <= 9'000'000) return id % 4'500'000;
  return id;
}

uint8_t CharSlotOfAccountNumber(int32_t id) {
  // Id 7 gives slot 1, 4,500,007 gives 2, and 9,000,000 would give 3 and so returns 0.
  const int32_t slot = id / 4'500'000 + 1;
  return slot == 1 || slot == 2 ? uint8_t(slot) : 0;
}

uint8_t AccountKind(int32_t id) {
  const int32_t n = FoldAccountNumber(id);
  // Every figure asks several times a frame; ordinary characters pass one test.
  if (n > 2000) return n == 64006 || n == 64007 ? 10 : 0;
  // Numbers in the gaps between these ranges, such as 85 or 600, end as kind 0, as do zero and
  // negative ones.
  if (n >= 1 && n <= 80) return 2;
  if (n >= 90 && n <= 93) return 8;
  if (n >= 100 && n <= 200) return 105;
  if (n >= 201 && n <= 350) return 106;
  if (n >= 351 && n <= 500) return 107;
  if (n >= 1001 && n <= 1057) return 9;
  if (n == 64006 || n == 64007 || (n >= 1058 && n <= 1119)) return 10;
  if (n >= 1201 && n <= 2000) return 14;
  return 0;
}

namespace {

// The account kinds that may take each group of action types; every other
// type is allowed to nobody.
constexpr uint8_t kDevAndGmActions[] = {1,  2,  3,  5,  6,  10, 13, 14, 15, 17,  18,  19, 21,
                                        23, 24, 27, 35, 36, 37, 38, 39, 40, 101, 102, 103};
constexpr uint8_t kDevAndTopGmActions[] = {4, 7, 9, 11, 12, 16, 25, 26, 28, 29, 30, 31, 33};
constexpr uint8_t kDevAndTwoGmsActions[] = {8};
// Paired with kGms, which lacks kind 2, so developers are refused these two.
constexpr uint8_t kGmActions[] = {20, 22};
constexpr uint8_t kDeveloperActions[] = {32, 50, 51, 70, 71, 72, 73, 100, 104, 105, 106};

constexpr uint8_t kDevAndGms[] = {2, 105, 106, 107};
constexpr uint8_t kDevAndTopGm[] = {2, 105};
constexpr uint8_t kDevAndTwoGms[] = {2, 105, 106};
constexpr uint8_t kGms[] = {105, 106, 107};
constexpr uint8_t kDeveloper[] = {2};

struct ActionGroup {
  std::span<const uint8_t> Actions;
  std::span<const uint8_t> Kinds;
};

// The spans only point at the arrays above. No action stands in two groups; if one did, just the
// first group listed would count.
constexpr ActionGroup kActionGroups[] = {
    {kDevAndGmActions, kDevAndGms},        {kDevAndTopGmActions, kDevAndTopGm},
    {kDevAndTwoGmsActions, kDevAndTwoGms}, {kGmActions, kGms},
    {kDeveloperActions, kDeveloper},
};

bool Contains(std::span<const uint8_t> list, uint8_t value) {
  for (uint8_t v : list)
    if (v == value) return true;
  return false;
}

}  // namespace

bool AccountAllows(int32_t id, uint8_t action) {
  const uint8_t kind = AccountKind(FoldAccountNumber(id));
  // Id 4,500,300 folds to 300, which is kind 106: action 8 is allowed, action 4 is refused. An
  // action in no group, such as 34, is refused to everyone.
  for (const ActionGroup& group : kActionGroups)
    if (Contains(group.Actions, action)) return Contains(group.Kinds, kind);
  return false;
}
