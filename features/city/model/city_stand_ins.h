#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The city windows and managers the city messages reach that later city
// features bring: the city message log, the roads and walkers, the
// students, the city cards, and the shop pages. Each keeps only what the messages
// call, with neutral answers, until its feature replaces it.

// The city message log (replaced by the city's log window).
class TTownRecordForm {
 public:
  struct TLine {
    std::string Text;
    double Time = 0;
  };
  std::vector<TLine> Lines;
  int32_t NewNotices = 0;
  bool EnterVisible = false;
  void AddMessage(const std::string& text, double time) { Lines.push_back({text, time}); }
  void NotifyNewMessage() { ++NewNotices; }
  void SetEnterVisible(bool visible) { EnterVisible = visible; }
  void Reset() {
    Lines.clear();
    NewNotices = 0;
  }
};
extern TTownRecordForm* TownRecordForm;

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
