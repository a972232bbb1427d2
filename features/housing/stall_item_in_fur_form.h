#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The price dialog of an item put on sale in the house: a sale piece
// (mode 0, 62/21), the vending machine (mode 1, 62/24 with the position
// asked for) or the stall case (mode 2, handed to its window).
class TZi_StallItemInFurForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 209;
  static constexpr int32_t kHeight = 87;
  static constexpr int32_t kMaxPrice = 99'999'999;

  TZi_StallItemInFurForm();
  ~TZi_StallItemInFurForm() override;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  uint16_t FurnitureNo = 0;
  uint16_t ItemId = 0;
  uint8_t Slot = 0;
  uint8_t Count = 0;
  TFq_Editor* PriceEdit = nullptr;
  std::string RequestText;  // the body of 62/21 and 62/24 after the codes
  uint8_t Mode = 0;
  uint8_t CasePriceChange = 0;
  uint8_t Position = 0;  // the vending position asked for, 0 any
  TFq_FixedButton* RightButton = nullptr;
  TFq_FixedButton* LeftButton = nullptr;

  // The editor back to "0", mode 0.
  void Show() override;
  // Closes outside the house's furniture floors; a negative price is put
  // back to "0".
  void Paint() override;
  void PriceUp();
  void PriceDown();
  // The OK: the price checked, then the request of the mode.
  void Confirm();
  // The editor's price; 0 for an empty or non-numeric text.
  int64_t Price() const;
  // The bag's drop opens the dialog for a bag slot's item.
  void Open(uint16_t Furniture, uint16_t Item, uint8_t BagSlot, uint8_t ItemCount, uint8_t AMode,
            uint8_t APosition);
};

extern TZi_StallItemInFurForm* StallItemInFurForm;

// 62/21 and 62/24: the dialog's RequestText.
void RegisterStallPriceRequests(net::Composer& Builders);
void RegisterWindowClasses_stallItemInFur(registration::WindowRegistry& Factories);
