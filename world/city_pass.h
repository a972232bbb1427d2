#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class THumManage;
class TSceElement;

// One drawable of a city map: an actor, or one part (strip) of a building.
struct TCityEntry {
  uint32_t Id = 0;
  uint8_t Part = 0;
  uint8_t Kind = 0;
  int32_t Key = 0;
};

// City kinds (0 is an empty entry, never drawn).
enum : uint8_t {
  kCityLocal = 1,
  kCityPlayer = 2,
  kCityPet = 4,
  kCityPlacing = 25,
  kCityWalker = 26,
  kCityFarmer = 27,
  kCityAirUnit = 28,
  kCityBuilding = 29,
  kCityPublic = 31,
};

inline constexpr size_t kCityListSize = 4022;  // entries 1..4021
inline constexpr int32_t kCityActorLimit = 4021;
inline constexpr int32_t kCityPartLimit = 4020;

// A building as the city layer reports it: its id, its screen point and the
// depth offsets of its parts 1..n (an offset of 0 is a part not drawn).
struct TCityStructure {
  uint16_t BuildingId = 0;
  int32_t X = 0;
  int32_t Y = 0;
  std::vector<int32_t> PartDepths;
  // Its scene element; and the record's double and byte that set the
  // element's frame (both not 0: the byte is the frame).
  TSceElement* Element = nullptr;
  double FrameClock = 0;
  uint8_t FrameByte = 0;
};

// Builds and sorts THumManage's CityList: the actors (while the city's actors are shown),
// then the building parts, the building being placed, air units, road
// walkers, farmers and the public structure. Nothing but the reset off a
// city map.
void GatherCityList(THumManage& set);
// Draws the gathered list over the city layer's ground steps, then the
// selection frames and the placement overlays.
void DrawCityList(THumManage& set);
// The texts over the list: actors' head texts, stall signs and bubbles, the
// caption of the first highlighted building, then the city layer's texts.
void DrawCityTexts(THumManage& set);
// The players' name tags on a city map; always answers false.
bool DrawPlayerNameTags(THumManage& set);

// The city layer, not built yet. Empty hooks answer as noted.
struct TCityPassLinks {
  // A city record 1..100 with a building, the building being placed (while
  // the placement mode is 1, 3, 5 or 7) and the public structure. Empty: none.
  std::function<bool(int32_t record, TCityStructure& out)> Building;
  std::function<uint8_t()> PlacementMode;  // empty: 0
  std::function<bool(TCityStructure& out)> PlacedBuilding;
  std::function<bool(TCityStructure& out)> PublicStructure;
  // Air units (count after the manager's update, at most 2), road walkers
  // (count after the two updates; slots 1..25) and farmers 1..16: false when
  // there is none at that slot. Empty: none.
  std::function<int32_t()> AirUnitCount;
  std::function<bool(int32_t unit, int32_t& mapY, bool& inAir)> AirUnit;
  std::function<int32_t()> WalkerCount;
  std::function<bool(int32_t walker, int32_t& mapY)> Walker;
  std::function<bool(int32_t farmer, int32_t& mapY)> Farmer;
  // Texts: whether a building (record) or the public structure (0) is
  // highlighted, and its caption; the road and city managers' text steps.
  std::function<bool(int32_t record)> Highlighted;  // empty: false
  std::function<void(int32_t record)> DrawCaption;
  std::function<void()> CityTextSteps;

  // Drawing. The city layer's steps by number: 1 below everything (the city
  // manager's three drawing steps and the road's ground), 2 the placement
  // overlay, 3 the extra overlay of a drawn building 99, 4 the two final
  // overlay steps.
  std::function<void(int32_t step)> DrawStep;
  // The city manager marks the cell under a map point (mark 10).
  std::function<void(int32_t x, int32_t y)> MarkCell;
  // Part `part` of building record `id` (kind 29) or of the public structure
  // (kind 31, id 0) at a screen point.
  std::function<void(uint8_t kind, int32_t id, int32_t part, int32_t x, int32_t y)> DrawPart;
  // A road walker (26), farmer (27) or air unit (28).
  std::function<void(uint8_t kind, int32_t id)> DrawMover;
  // The city record under the mouse pointer (empty: 0).
  std::function<int32_t()> MouseRecord;
  // The door light over a placement onto building 133: set up when needed,
  // placed at a map point, drawn; answers its current frame (empty: 0).
  std::function<int32_t(int32_t x, int32_t y)> DoorLight;
  // Selection slot k 1..10: its building id and city record (empty: none);
  // its frame drawn at a screen point (k 0: the selected building's mark).
  std::function<bool(int32_t k, uint16_t& building, int32_t& record)> Selection;
  std::function<void(int32_t k, int32_t x, int32_t y)> DrawSelection;
  // The selected building index (empty: 0); a building 99 drawn at a point.
  std::function<int32_t()> SelectedBuilding;
  std::function<void(int32_t record, int32_t x, int32_t y)> Remember99;
};

TCityPassLinks& CityPassLinks();
