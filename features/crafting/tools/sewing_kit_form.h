#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TServiceIcon;

// Gives a piece of equipment the look of another item. One of three tools
// used from the bag opens the window; the design (whose look is taken) and
// the equipment are dropped on their icons, the preview shows the
// equipment with the new look, and OK asks and sends 23/105 [1, tool,
// equipment, design]. The reply 23/105 writes the new look. Busy kind 15.
class TKz_SewingKitForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 237;
  static constexpr int32_t kHeight = 288;
  static constexpr uint8_t kBusyKind = 15;
  static constexpr std::array<uint16_t, 4> kTools{0, 34167, 34170, 34313};
  static constexpr uint16_t kGiftBox = 34194;

  TKz_SewingKitForm();
  ~TKz_SewingKitForm() override;

  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TServiceIcon* DesignIcon = nullptr;
  TServiceIcon* EquipIcon = nullptr;
  TServiceIcon* PreviewIcon = nullptr;
  int32_t ToolSlot = 0;
  int32_t DesignSlot = 0;
  int32_t EquipSlot = 0;
  std::string RequestText;  // tool slot, equipment slot, design slot
  uint8_t RequestPending = 0;
  int32_t AskSlot = 0;
  uint8_t ToolKind = 0;  // 1..3 by the tool's place in kTools

  static bool IsTypeFreeModel(uint16_t Id);
  static bool IsExemptModel(uint16_t Id);
  // The ids the first and third tools refuse.
  static bool RefusedByCommonTools(uint16_t Id);

  void OpenWithTool(int32_t Slot);
  void Show() override;
  void Hide() override;
  void Paint() override;
  void DropItem(int32_t Slot, int32_t IconNumber);
  void PlaceItem(int32_t Slot, int32_t N, bool Ask);
  void PlaceAskedDesign();
  bool TypesMatch() const;
  void OkClick();
  void SendSewing();
  void NoAction() {}
  void ClearIcon(int32_t N);
  void ClearAll();
  void Refresh();
  void CheckTool();
  void RevSewing(std::string_view Payload);

 private:
  TServiceIcon* Icon(int32_t N) const;
  int32_t jansiyonPicture_ = -1;
  int32_t weaponMoldPicture_ = -1;
};

extern TKz_SewingKitForm* SewingKitForm;
