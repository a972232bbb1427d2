#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The city windows the city messages reach that later city features bring:
// the city message log, the city cards, and the shop pages. Each keeps only
// what the messages call, with neutral answers, until its feature replaces
// it.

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
  int32_t BuildingOpens = 0;  // the shared building was clicked
  void OpenFromBuilding() { ++BuildingOpens; }
  void Reset() {
    Lines.clear();
    NewNotices = 0;
  }
};
extern TTownRecordForm* TownRecordForm;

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
