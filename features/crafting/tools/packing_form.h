#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TServiceIcon;

// Packs a changed weapon into a gift box, and opens a full gift box again.
// A packing tool used from the bag opens the window with the tool marked;
// the weapon dropped on its icon is marked too; OK asks and sends 23/157
// [1, tool, item]. A gift box used from the bag only asks and sends
// 23/157 [2, box, 0]. Both are answered by 94/1. Busy kind 22.
class TPackingForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 202;
  static constexpr int32_t kHeight = 183;
  static constexpr uint8_t kBusyKind = 22;
  static constexpr uint16_t kPackingTool = 34200;
  static constexpr uint16_t kGiftPackingTool = 34401;
  static constexpr uint16_t kGiftBox = 34194;
  static constexpr uint16_t kEmptyBoxItem = 25193;

  TPackingForm();
  ~TPackingForm() override;

  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TServiceIcon* ItemIcon = nullptr;
  int32_t GiftBoxPicture = -1;
  int32_t ToolSlot = 0;
  int32_t ItemSlot = 0;
  // The gift box being opened: its own field, so that an open packing
  // window keeps its tool and mark meanwhile.
  int32_t BoxSlot = 0;
  uint8_t RequestPending = 0;
  std::string RequestText;  // the 23/157 body after its first byte

  void OpenWithTool(int32_t Slot);
  void Show() override;
  void Hide() override;
  void Paint() override;
  void DropItem(int32_t Slot);
  void OkClick();
  void SendPack();
  void SendUnpack();
  void NoAction() {}
  void ClearItem();
  void ClearAll();
  void RevPacking(std::string_view Payload);

 private:
  void CheckTool();
};

extern TPackingForm* PackingForm;
