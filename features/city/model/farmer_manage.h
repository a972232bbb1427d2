#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/human.h"
#include "platform/rect.h"

// A farmer: a figure that walks from farm to farm of the own city and now
// and then rests at one.
class TFarmer : public THuman {
 public:
  TFarmer();

  double StartTime = 0;
  uint8_t InUse = 0;
  uint8_t Farm = 0;  // building object of its farm; 0 idle
  int32_t HomeX = 0;
  int32_t HomeY = 0;
  uint8_t Started = 0;
  int32_t PrevField = 0;
  int32_t Field = 0;     // 1..15; 0 none
  int32_t ComeFrom = 0;  // direction 1..4 back to where it came from
  int32_t Hesitated = 0;
  uint8_t Index = 0;
  uint8_t Resting = 0;
  double RestStart = 0;  // tick count

  // Off the screen, idle, with the slower speed of a reset farmer.
  void Reset();
};

// The farmers of the own city: farms (kind 140) linked by roads form a
// group, and every group gets one farmer that walks between the farms'
// fields. One object for the whole run; main thread only.
class TFarmerManage {
 public:
  static constexpr int32_t kFarmers = 16;
  static constexpr int32_t kFields = 15;
  static constexpr int32_t kFarmKind = 140;
  static constexpr uint16_t kLookNpc = 13521;
  static constexpr uint32_t kRestMs = 30000;

  struct TFarmEntry {
    uint8_t Object = 0;
    uint8_t Group = 0;  // 1, 2, ...; 0 not grouped
  };
  struct TFieldEntry {
    uint8_t Object = 0;  // 0 a free entry
    uint8_t X = 0;
    uint8_t Y = 0;
    uint8_t Busy = 0;  // a farmer rests there
  };

  TFarmerManage();
  ~TFarmerManage();
  TFarmerManage(const TFarmerManage&) = delete;
  TFarmerManage& operator=(const TFarmerManage&) = delete;

  std::array<std::unique_ptr<TFarmer>, kFarmers + 1> Farmers;
  std::array<TFarmEntry, kFarmers + 1> FarmList{};
  std::array<TFieldEntry, kFields + 1> Fields{};
  uint8_t FarmerCount = 0;

  TFarmer* Farmer(int32_t index) const;
  // A new layout: every farm that is not under construction again.
  void RebuildAll();
  void AddFarm(int32_t object);
  void RemoveFarm(int32_t object);
  // Every frame, in the own city.
  void Update();
  // A farmer the city pass queues, with its depth point; and its drawing.
  bool FarmerShown(int32_t index, int32_t& mapY) const;
  void DrawFarmer(int32_t index);

  int32_t FreeFarmer() const;
  int32_t FreeField() const;
  int32_t FieldOfFarm(int32_t object) const;
  void ReleaseFarm(int32_t object);
  void ResetAll();
  // The farm list, the road groups and one farmer for each group.
  void Regroup();
  void ListFarms();
  void GroupFarms();
  void AssignFarmers();
  void SpawnFarmer(int32_t object);
  TPoint FieldPos(int32_t field) const;
  void PlaceOnField(int32_t object, int32_t farmer);
  void UpdateFarmer(TFarmer& f);
  void NextStep(TFarmer& f);

 private:
  // Field k has a cell (its x or y is not 0).
  bool FieldHasCell(int32_t field) const;
};

extern TFarmerManage* FarmerManage;
