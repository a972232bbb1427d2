#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TServiceIcon;

// The repair window: a repair tool mends the wear of a dropped bag item
// (23/84). It tells the player the item is fixed when the request leaves and
// stays open with the tool for the next repair.
class TYb_RepairForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 176;
  static constexpr int32_t kHeight = 171;
  static constexpr uint8_t kBusyKind = 11;

  TYb_RepairForm();

  TServiceIcon* TargetIcon = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  uint8_t ToolSlot = 0;
  uint8_t TargetSlot = 0;
  uint16_t TargetItemId = 0;
  uint8_t RepairVariant = 0;  // 0 any tool, 1 and 3 no guns, 2 guns only
  bool RaisedOnce = false;

  void OpenWithTool(uint8_t Slot);
  void Show() override;
  void Hide() override;
  void DropItem(uint8_t Slot, uint16_t ItemId);
  void ClearTarget();
  void OkClick();
  void CloseClick() { CloseAll(); }
  // The tool ran out: the marks go and the window closes.
  void CloseAll();
  void ClearIcon();
  void ShowTarget(uint8_t Slot);
  void SetTargetItemId(uint16_t ItemId) { TargetItemId = ItemId; }

 private:
  // The refusal text of the variant's and the frame's checks; nullptr when
  // the item may be placed.
  const char* Refusal(uint8_t Slot, uint16_t ItemId) const;
};

extern TYb_RepairForm* Yb_RepairForm;
