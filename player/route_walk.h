#pragma once
#include <array>
#include <cstdint>
#include <functional>

class TMapNpc;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// One step of the server's route list: a chain of up to ten points, each a
// map and a position in map pixels, ending at a map NPC to talk to.
struct TGpsStep {
  static constexpr uint16_t kMaxPoints = 10;
  uint32_t StepId = 0;
  uint16_t PointCount = 0;                          // 1..10
  std::array<uint16_t, kMaxPoints + 1> PointMap{};  // 1..PointCount
  std::array<uint16_t, kMaxPoints + 1> PointX{};
  std::array<uint16_t, kMaxPoints + 1> PointY{};
  uint16_t NpcIndex = 0;  // 1..100, 0 none
  // 2: the last point is reached across scenes by the door route finder;
  // any other value: the points are walked one map at a time.
  uint8_t Kind = 0;
};

// One step of a route across scenes: a door on a map. Stop marks a point
// the walk put between the player and a door too far away for one leg.
struct TSceneRouteStep {
  uint16_t Map = 0;
  int32_t X = 0, Y = 0;
  bool Stop = false;
};

// A point the player recorded with the GPS: a scene (0: not set) and a
// position in map pixels.
struct TGpsPoint {
  uint16_t Scene = 0;
  uint16_t X = 0, Y = 0;
};

// The local player's walk along the server's route list, to a map point
// across scenes, or after another player. Nothing is allocated while
// walking.
struct TPlayerRouteWalk {
  static constexpr uint16_t kMaxSteps = 1000;
  static constexpr int32_t kMaxSceneSteps = 100;

  std::array<TGpsStep, kMaxSteps + 1> GpsRoute{};  // 1..GpsRouteCount
  uint16_t GpsRouteCount = 0;
  uint8_t GpsActive = 0;
  uint16_t GpsStep = 0;  // the current step, 0 none
  uint16_t GpsStartPoint = 0;
  // Across scenes toward the target, door by door from SceneRouteIndex.
  uint8_t SceneRouteMode = 0;
  uint16_t GpsTargetMap = 0;
  uint16_t GpsTargetX = 0, GpsTargetY = 0;
  uint8_t SceneRouteIndex = 0;
  std::array<TSceneRouteStep, kMaxSceneSteps + 1> SceneRoute{};  // 1..SceneRouteCount
  int32_t SceneRouteCount = 0;
  uint8_t FollowMode = 0;
  uint32_t FollowPlayerId = 0;
  // A leg was issued on WalkIssuedMap; a battle met on the way asks for the
  // leg again; legs on one map go unannounced while NoNotify is set.
  uint8_t WalkIssued = 0;
  uint16_t WalkIssuedMap = 0;
  uint8_t WalkPaused = 0;
  uint8_t NoNotify = 0;
  uint8_t GpsNpc = 0;           // map NPC to talk to when the event ends (20/8)
  uint8_t ArrivalNpcEntry = 0;  // 1..9: talk on arriving after the next map change
  uint16_t LeaderItemId = 0;    // the leader item asked about (88/12)
  // The two GPS points; only the server's 74/1 writes them.
  TGpsPoint GpsPoint1;
  TGpsPoint GpsPoint2;
};

// The map NPC each arrival entry 1..9 talks to: (map, NPC index).
struct TArrivalNpc {
  uint16_t Map = 0;
  uint8_t Npc = 0;
};
inline constexpr std::array<TArrivalNpc, 10> ArrivalNpcTable{{{0, 0},
                                                              {10119, 1},
                                                              {10120, 1},
                                                              {10081, 1},
                                                              {10081, 1},
                                                              {10081, 1},
                                                              {10081, 2},
                                                              {10081, 2},
                                                              {10081, 2},
                                                              {10081, 2}}};

// What the route walk reaches above the player. Empty slots answer
// neutrally (noted beside them).
struct TRouteWalkLinks {
  // The actor set has the scene ready; neutral: true.
  std::function<bool()> MapReady;
  // The player stands in a trigger area of the scene's events; neutral:
  // false.
  std::function<bool()> InTriggerArea;
  // The map NPCs of the scene; neutral: 100.
  std::function<int32_t()> SceneNpcCount;
  // Map NPC slot 1..100 becomes the selected target and is clicked, with or
  // without the "too far" text; neutral: nothing.
  std::function<void(uint16_t slot, bool showFar)> ClickMapNpc;
  // The map of a player of the world list; false when not listed (neutral).
  std::function<bool(uint32_t id, uint16_t& map)> WorldPlayerMap;
  std::function<void(uint32_t id, uint16_t map)> SetWorldPlayerMap;  // neutral: nothing
  // The mini-map frame's clicked value that 88/1 carries; neutral: 0.
  std::function<uint32_t()> MapFrameValue;
  // The status and equipment window hides; neutral: nothing.
  std::function<void()> HideEquipForm;
};
TRouteWalkLinks& RouteWalkLinks();

// Whether (x, y) lies strictly within 40 px of (tx, ty) on both axes.
bool WithinArrival(int32_t x, int32_t y, int32_t tx, int32_t ty);

// Replies 88/13, 88/14, 88/16, 88/17, 88/21, 88/22, 88/101-88/103 and the
// requests 88/1, 88/12, 88/13, 88/101, 88/102.
void RegisterRouteWalkMessages(net::Dispatcher& handlers, net::Composer& builders);
