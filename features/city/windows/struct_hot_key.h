#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The column of small action keys above the selected building of the own
// city: level up, repair, trade, put out fires, radar, overhaul, search,
// mill and a cancel key. The selected-building panel lays them out every
// frame; which ones show depends on the building and the city.
class TStructChg_HotKey : public TFq_FixedForm {
 public:
  static constexpr int32_t kKeyWidth = 67;
  static constexpr int32_t kKeyHeight = 25;
  static constexpr int32_t kRows = 8;

  TStructChg_HotKey();
  ~TStructChg_HotKey() override;

  enum { kRepair, kLevelUp, kCancel, kTrade, kCancelFire, kOverhaul, kSearch, kMill, kRadar };
  std::array<TFq_FixedButton*, 9> Keys{};
  uint8_t ShownSlot = 0;
  uint8_t OverhaulSlot = 0;
  // The clicked building rebuilds and finds something to rebuild.
  bool RebuildFlag = false;

  // X, Y: the building's picture in map pixels; W, H: its picture's size.
  void Layout(int32_t X, int32_t Y, uint8_t Slot, int32_t W, int32_t H);
  void Paint() override;
  void Hide() override;

  void LevelUpClick();
  void RepairClick();
  void SearchClick();
  void TradeClick();
  void CancelFireClick();
  void RadarClick();
  void MillClick();
  void OverhaulClick();
  void AskOverhaul(uint8_t Slot);
  void SendOverhaul();
  // The overhaul question's text for the three totals.
  static std::string OverhaulQuestion(int32_t Gold, int32_t Ore, int32_t Food);

 private:
  void OpenTaskWindow(uint8_t Action);
};

extern TStructChg_HotKey* StructChgHotKey;

void RegisterWindowClasses_structHotKey(registration::WindowRegistry& Factories);
