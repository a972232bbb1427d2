#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The city windows and managers the city messages reach that later city
// features bring: the selected-building panel, the
// task detail window, the roads and walkers, the students, the city cards,
// and the shop pages. Each keeps only what the messages
// call, with neutral answers, until its feature replaces it.

// The selected-building panel (replaced by the panel window).
class TSelectedStructForm {
 public:
  int32_t SelectedObject = 0;
  int32_t ProductionOpened = 0;
  int32_t ShortcutScans = 0;
  uint8_t AutoRepairState = 0;
  uint8_t ProtectState = 0;
  void OpenProduction() { ++ProductionOpened; }
  bool IsMissingRequirement(int32_t, int32_t) const { return false; }
  void ScanShortcuts() { ++ShortcutScans; }
  void SetAutoRepairState(uint8_t flags) { AutoRepairState = flags; }
  void SetProtectState(uint8_t flags) { ProtectState = flags; }
  void ClearSelection() { SelectedObject = 0; }
};
extern TSelectedStructForm* SelectedStructForm;

// The building task detail window (replaced by the task windows).
class TStructChgInfo {
 public:
  int32_t ShownObject = 0;      // 0: hidden
  std::string TaskInfoRequest;  // the fields of 92/7
  void ShowFor(int32_t object) { ShownObject = object; }
  void Hide() { ShownObject = 0; }
  bool Shows(int32_t object) const { return object != 0 && ShownObject == object; }
  void CheckResources() {}
};
extern TStructChgInfo* StructChgInfo;

// The roads and their walkers (replaced by the road manager).
class TRoadManage {
 public:
  uint8_t Mode = 0;  // 2 deleting, 4 repairing
  int32_t Resets = 0;
  int32_t Refreshes = 0;
  int32_t WalkerResets = 0;
  void Reset() { ++Resets; }
  void RecvRoadMessage(std::string_view) {}
  void RemoveRoad(int32_t) {}
  void RefreshRoads(bool) { ++Refreshes; }
  void ResetSpecialWalkers() { ++WalkerResets; }
};
extern TRoadManage* RoadManage;

// The students of the kind-124 building (replaced by the student walkers).
class TStudentManage {
 public:
  void Clear() {}
  void SpawnForSlot(int32_t) {}
  void RemoveOfSlot(int32_t) {}
};
extern TStudentManage* StudentManage;

// Replies the later city windows take: the city cards (92/56-58) and the
// shop's buy and sale results (92/33/2, 92/33/3). Nothing is shown yet.
void CityCardReply(std::string_view payload);
// The shop pages' payloads of 93/1 (buy) and 93/2 (sell): ore and food.
extern std::string CityShopBuyPayload;
extern std::string CityShopSalePayload;
// The farm restock window's typed amount and farm row (92/43).
extern uint8_t CityFarmAmount;
extern uint8_t CityFarmRow;
void CityShopBuyResult(std::string_view payload);
void CityShopSaleResult(std::string_view payload);
