#pragma once
#include <cstdint>
#include <functional>

// Fixed rules on map numbers, house kinds and player ids. Every map test takes
// the number unsigned, so 63501 is a house map, not a negative number. None
// of these reads a file; the flight and restriction tests read the running
// mini-game, the local player and the instance list.

// The castle-edit scenes, the flight maps (entries 1 and 2 are consulted) and
// the training islands (entry 2 is empty).
extern const uint16_t CastleScenes[3];
extern const uint16_t FlightMaps[3];
extern const uint16_t TrainingIslands[8];

// The one scene the battle royale is held in.
inline constexpr uint16_t kBattleRoyaleScene = 10072;
bool IsBattleRoyaleScene(uint16_t map);

bool IsHouseMap(uint16_t map);
bool IsCityMap(uint16_t map);
bool FindCastleScene(uint16_t map);
bool IsMapGroup10041(uint16_t map);
bool IsMapGroup10073(uint16_t map);
bool IsPkMap(uint16_t map);
bool IsPkArenaMap(uint16_t map);
bool IsMapGroup10507(uint16_t map);
bool IsMapGroup10508(uint16_t map);
bool IsMapNotAvailable(uint16_t map);
bool IsMapGroup10004(uint16_t map);
bool IsMapGroup63251(uint16_t map);
bool IsSpecialMapGroup(uint16_t map);

// 3 guild bases, 2 instance maps (DupMisList), 1 the restricted fixed maps,
// 0 anywhere else.
uint8_t MapRestrictionKind(uint16_t map);

// The ordinary furnished house kinds 0, 1, 5 and 6.
bool IsKind0156(uint32_t houseKind);
// The template map of a special house kind; 0 for the ordinary ones.
uint16_t MapOfKind(uint32_t houseKind);

// Entry 1..8 of a map in TrainingIslands, skipping the empty entry; 0 when
// absent.
uint8_t TrainingIslandIndex(uint16_t map);

// What the flight test looks at besides the map.
struct FlightState {
  bool MiniGameRunning = false;
  bool RobotStyleSwitch = false;  // the local player's robot-style switch
  bool WearsRobotLook = false;
  uint8_t BattleRole = 0;  // 0: not in or watching a battle
};

bool IsFlyingOnMap(uint16_t map, bool ignoreBattle, bool ignoreStyle, const FlightState& state);
// The state IsFlyingOnMap reads from the program's objects
// (MapRulesLinks().Flight).
FlightState CurrentFlightState();
// The same for the running mini-game and the local player. Every figure asks
// several times a frame, on every map: inline, the state is gathered only on
// the two maps where it can matter.
inline bool IsFlyingOnMap(uint16_t map, bool ignoreBattle, bool ignoreStyle) {
  if (map != FlightMaps[1] && map != FlightMaps[2]) return false;
  return IsFlyingOnMap(map, ignoreBattle, ignoreStyle, CurrentFlightState());
}

// The running mini-game and the local player live above the rules.
struct TMapRulesLinks {
  std::function<FlightState()> Flight;  // neutral: FlightState{}
};
TMapRulesLinks& MapRulesLinks();

// A second character's id (account + 4,500,000) folded to the account number.
int32_t FoldAccountNumber(int32_t id);
// 1 or 2 for the character slot of an id; 0 outside both.
uint8_t CharSlotOfAccountNumber(int32_t id);
// 0 ordinary, 2 developer, 8 monitor, 9, 10, 14 reserved, 105..107 game
// masters.
uint8_t AccountKind(int32_t id);
inline bool IsGameMasterKind(uint8_t kind) {
  return kind >= 105 && kind <= 107;
}
// Whether the id's account kind may take an action of this type.
bool AccountAllows(int32_t id, uint8_t action);
