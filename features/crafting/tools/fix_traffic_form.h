#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TServiceIcon;

// Repairs a damaged vehicle for points. The server opens the window (23/81
// result 0); a vehicle dragged from the bag shows its cost, OK asks and
// sends the repair (23/95), and the later results lock the slot, write its
// new damage or refuse. The placed vehicle's bag icon carries busy kind 7.
class TKz_FixTrafficForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 253;
  static constexpr int32_t kHeight = 313;
  static constexpr uint8_t kBusyKind = 7;
  static constexpr uint8_t kRepairLock = 3;  // the icon's busy-aux byte while the server repairs
  static constexpr uint8_t kVehicleKind = 39;
  static constexpr int32_t kTargetLeft = 41;
  static constexpr int32_t kTargetTop = 68;
  static constexpr int32_t kTargetArea = 167;
  static constexpr int32_t kCellPicture = 32;
  // Points by vehicle kind number 1..18; 0 cannot be repaired.
  static constexpr std::array<uint8_t, 19> kRepairCost{0, 4, 0, 5,  0, 0, 4, 2, 5, 8,
                                                       4, 6, 5, 25, 5, 0, 7, 6, 4};

  TKz_FixTrafficForm();
  ~TKz_FixTrafficForm() override;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TServiceIcon* TargetIcon = nullptr;
  uint8_t TargetSlot = 0;  // 1..50, 0 none
  uint8_t RequestPending = 0;
  std::string CostText;

  // The cost in points of the item (0 for no vehicle or none repairable).
  static uint8_t RepairCost(uint16_t ItemId);
  static bool QualifiesAsVehicle(uint16_t ItemId);

  void Show() override;
  void Hide() override;
  void Paint() override;
  void DropItem(int32_t Slot);
  void OkClick();
  void ConfirmRepair();
  void NoAction() {}
  void IconRightDown();
  void ClearTarget();
  // The target icon's place for the item (0: empty).
  void CentreOneCellPicture(uint16_t ItemId);
  // World entry: no pending request and no target.
  void Release();
  void RevFixTraffic(std::string_view Payload);
};

extern TKz_FixTrafficForm* FixTrafficForm;
