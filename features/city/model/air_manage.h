#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/human.h"
#include "platform/rect.h"

// A flying unit: it shows up over an air base of the own city and flies
// circuits of eight legs around it.
class TAirHum : public THuman {
 public:
  explicit TAirHum(int32_t index);

  int32_t Index = 0;
  uint8_t Started = 0;
  int32_t Base = 0;       // record slot of its air base; 0 none
  double StartTime = 0;   // frame clock (ms) from which it acts
  uint8_t Circling = 0;   // 1 while it flies a circuit
  uint8_t Heading = 0;    // 1..8
  uint8_t Turns = 0;      // legs begun in this circuit
  uint8_t LegLength = 0;  // steps per leg
  uint8_t LegSteps = 0;
  TPoint Cell{};  // on the staggered scene grid

  // Back to waiting, from the given frame-clock time on.
  void Clear(double startTime);
};

// The two flying units of the own city and the air bases (kind 138) they
// circle. One object for the whole run; main thread only.
class TAirManage {
 public:
  static constexpr int32_t kBaseKind = 138;
  static constexpr uint16_t kLookNpc = 13520;
  static constexpr int32_t kLegLength = 3;

  TAirManage();
  ~TAirManage();
  TAirManage(const TAirManage&) = delete;
  TAirManage& operator=(const TAirManage&) = delete;

  uint8_t Loaded = 0;
  uint8_t NeedPlace = 1;
  uint8_t NeedStart = 0;
  std::unique_ptr<TAirHum> SpareUnit;
  std::array<std::unique_ptr<TAirHum>, 3> Units;  // 1 and 2 fly
  std::array<int32_t, 3> Bases{};                 // record slots; 1 and 2 used

  static int32_t UnitCount() { return 2; }
  TAirHum* Unit(int32_t index) const;
  void AddBase(int32_t slot);
  void RemoveBase(int32_t slot);
  void RestartAll();
  // Every frame, in the own city.
  void Update();
  void Refresh();
  // A unit the city pass queues: its depth point, and whether it circles.
  bool UnitShown(int32_t index, int32_t& mapY, bool& inAir) const;
  void DrawUnit(int32_t index);

  void UpdateUnit(TAirHum& u);
  // The unit keeps its base while that slot holds an air base.
  bool TestBase(TAirHum& u) const;
  int32_t RandomBase() const;
  void SendToBase(TAirHum& u, int32_t slot) const;
  // The map point over a base, and over a cell of the scene grid.
  static TPoint BasePoint(int32_t slot);
  static TPoint CellPoint(int32_t slot, TPoint cell);
  void NextLeg(TAirHum& u) const;
  static uint8_t NextHeading(TAirHum& u);
};

extern TAirManage* AirManage;
