#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "actors/human.h"
#include "features/city/model/gd_struct.h"
#include "platform/rect.h"

// A road cell's building object: a building without code of its own, drawn
// by the road manager.
class TGdRoad : public TGdStruct {
 public:
  using TGdStruct::TGdStruct;
};

// A figure strolling along the own city's roads, from the middle of one
// road cell to the middle of a neighbouring one.
class TRoadHum : public THuman {
 public:
  explicit TRoadHum(int32_t index);

  int32_t WalkerIndex = 0;
  uint8_t Started = 0;
  int32_t PrevRoad = 0;
  int32_t CurrentRoad = 0;  // 0: none
  int32_t BackDirection = 0;
  int32_t BackCount = 0;
  double StartTime = 0;
  double FireTime = 0;  // tick count; 0 none
  // The NPC whose look it wears; 0 while a special walker has none.
  uint16_t LookNpc = 0;
};

// The roads of the own city (slots 1..100, each anchored on one city cell
// whose footprint holds 100 + slot in the occupancy grid), the pieces that
// join them, the road tools of command modes 2 and 4, and the walkers on
// them. One object for the whole run; main thread only.
class TRoadManage {
 public:
  static constexpr int32_t kRoads = 100;
  static constexpr int32_t kWalkers = 25;
  static constexpr int32_t kOrdinaryWalkers = 20;
  static constexpr int32_t kFirstSpecial = 21;
  static constexpr int32_t kFireWalkerNpc = 13522;
  // Pieces by element number.
  enum : int32_t {
    kPieceSingle = 20241,
    kPieceAlongX = 20240,
    kPieceEnd1 = 20281,
    kPieceEnd2 = 20271,
    kPieceEnd3 = 20280,
    kPieceEnd4 = 20270,
    kCorner43 = 20290,
    kCorner21 = 20291,
    kCorner42 = 20292,
    kCorner13 = 20293,
    kCrossroads = 20300,
    kJoint1 = 20250,
    kJoint3 = 20251,
    kJoint2 = 20260,
    kJoint4 = 20261,
  };

  struct TRoadSlot {
    uint8_t X = 0;
    uint8_t Y = 0;
    uint16_t Hp = 0;
  };

  TRoadManage();
  ~TRoadManage();
  TRoadManage(const TRoadManage&) = delete;
  TRoadManage& operator=(const TRoadManage&) = delete;

  int32_t RoadCount = 0;
  std::array<TRoadSlot, kRoads + 1> Roads{};
  std::array<int32_t, kRoads + 1> Pieces{};
  std::array<std::unique_ptr<TGdRoad>, kRoads + 1> RoadObjects;
  std::array<std::unique_ptr<TRoadHum>, kWalkers + 1> Walkers;
  uint8_t WalkersOn = 1;
  uint8_t WalkersDressed = 0;
  uint8_t WalkersRestart = 1;
  uint8_t WalkersFirstStart = 0;
  int32_t AlarmRoadX = 0;
  int32_t AlarmRoadY = 0;
  uint8_t RefreshPending = 0;
  double RefreshStart = 0;
  int32_t RefreshDelay = 0;

  void Reset();
  int32_t FirstFreeRoadSlot() const;
  int32_t FindRoadAt(int32_t x, int32_t y) const;
  // The road's slot is taken (x or y not 0); false outside 1..100.
  bool HasRoad(int32_t slot) const;
  // A road's full hit points (the road kind's level-1 value).
  static int32_t FullHp();
  bool AddRoad(int32_t slot, int32_t x, int32_t y, uint16_t hp);
  void RemoveRoad(int32_t slot);
  void ChooseRoadPiece(int32_t slot);
  void ChooseRoadJoint(int32_t slot);
  void RefreshAround(int32_t slot);
  void RefreshRoads(bool schedule, int32_t delay = 0);
  bool PieceIs(int32_t slot, int32_t element) const;
  // The road slot at a road's neighbour in direction 1..4; 0 when none.
  int32_t NeighbourRoad(int32_t slot, int32_t direction) const;

  // The replies 92/12..15 (payload from the minor on).
  void RecvRoadMessage(std::string_view payload);
  void RecvRoadBuilt(std::string_view payload);
  void RecvRoadList(std::string_view payload);
  void RecvRoadRemoved(std::string_view payload);
  void RecvRoadHp(std::string_view payload);

  // The road tools: delete (mode 2) and repair (mode 4) the road under the
  // mouse.
  void DeleteClick();
  void RepairClick();

  void Tick();
  void DrawRoads();
  void DrawModeHint();

  // --- The walkers (road_walkers.cpp) ---------------------------------------
  int32_t WalkerCount() const;
  TRoadHum* Walker(int32_t index) const;
  // A walker the city pass queues: an ordinary one up to the count, a
  // special one with a look; its depth point.
  bool WalkerShown(int32_t index, int32_t& mapY) const;
  void UpdateWalkers();
  void StartWalkers();
  void StepWalkers();
  void ResetSpecialWalkers();
  int32_t PickStartRoad() const;
  TPoint RoadCellPoint(int32_t slot) const;
  void PlaceWalker(int32_t slot, TRoadHum& w) const;
  void SetWalkerTarget(int32_t slot, TRoadHum& w) const;
  void NextRoad(TRoadHum& w);
  bool FireCheck(TRoadHum& w);
  // A walker whose road slot went away loses it.
  void DropVanishedRoad(TRoadHum& w) const;
  void StepWalker(TRoadHum& w);
  void DrawWalker(int32_t index);

 private:
  bool Stepping = false;
  void SetPiece(int32_t slot, int32_t element);
  void DrawRoadObject(int32_t slot, TPoint at);
  void DressWalker(TRoadHum& w, uint16_t npc, double speed) const;
  void RoadClick(uint8_t minor);
};

extern TRoadManage* RoadManage;
