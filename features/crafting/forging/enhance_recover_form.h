#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TComImage;
class TFq_FixedButton;

namespace registration {
class WindowRegistry;
}

// Forging recovery: a recovery tool (34332, 34400) opens the window beside
// the status window; a forged inventory item dropped on it becomes the
// target, shown as it is, at +0 and with the stones (34267, one a level)
// the recovery gives back; OK sends 23/159 and closes. The server's answer
// arrives through the item messages. The tool and the target carry busy
// kind 23 while the window holds them.
class TEquipEnhanceRecoverForm : public TFq_Form {
 public:
  static constexpr uint8_t kBusy = 23;
  static constexpr uint16_t kStoneItem = 34267;
  static constexpr int32_t kFirstWidth = 176;
  static constexpr int32_t kFirstHeight = 171;
  static constexpr int32_t kWidth = 210;
  static constexpr int32_t kHeight = 240;

  TEquipEnhanceRecoverForm();
  ~TEquipEnhanceRecoverForm() override;

  uint8_t ToolSlot = 0;
  uint8_t TargetSlot = 0;
  uint16_t TargetItemId = 0;
  TComImage* TargetIcon = nullptr;
  TComImage* AfterIcon = nullptr;
  TComImage* StoneIcon = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  void Hide() override;
  void OpenWithTool(uint8_t Slot);
  void DropItem(uint8_t Slot, uint16_t ItemId);
  void ClearTarget();
  void OkClick();
  void CloseClick();
  void CloseAll();

 private:
  void ClearIcons();
  void ShowTarget(uint8_t Slot);
  void ShowAfter(uint8_t Slot);
  void ShowStones(int32_t Count);
};

extern TEquipEnhanceRecoverForm* EquipEnhanceRecoverForm;

void RegisterWindowClasses_forgingRecovery(registration::WindowRegistry& Factories);
