#pragma once
#include <cstdint>
#include <string_view>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TServiceIcon;

// The gem pliers: the gem of a dropped bag item comes out (23/86, answered
// by 23/143). A new drop replaces the target; OK always closes the window.
class TBq_plierForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 176;
  static constexpr int32_t kHeight = 171;
  static constexpr uint8_t kBusyKind = 13;
  // Mode 2 pliers take only gems of this parameter byte or below.
  static constexpr uint8_t kWeakPliersLimit = 25;

  TBq_plierForm();

  TServiceIcon* TargetIcon = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  uint8_t ToolSlot = 0;
  uint8_t TargetSlot = 0;
  uint8_t Mode = 0;  // 1, 2 or 3 by the pliers; 0 while hidden
  uint16_t TargetItemId = 0;
  bool RaisedOnce = false;

  void OpenWithTool(uint8_t Slot);
  void DropItem(uint8_t Slot, uint16_t ItemId);
  void RemoveGem();
  void CancelClick() { Cancel(); }
  void Cancel();
  void ClearTarget();
  void FillIcon(uint8_t Slot);
  void Hide() override;
  // 23/143, the layout of the wear message 23/140: the slot's gem is gone.
  static void RevGemRemoved(std::string_view Payload);

 private:
  // The gem of the slot is one these pliers may take; its refusal shown.
  bool GemAllowed(uint8_t Slot, bool OnDrop);
};

extern TBq_plierForm* Bq_plierForm;
