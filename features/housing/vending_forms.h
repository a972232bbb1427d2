#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TGy_ImgListItem;
class TWk_EquipImage;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The buy dialog of a good in the house: one good's name, count on sale and
// unit price, a typed quantity and its total. OK buys from a sale piece
// (mode 0, 62/23), a vending machine (mode 1, 62/26) or a stall case
// (mode 2, 62/59).
class TZi_BuyitemFOrm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 223;
  static constexpr int32_t kHeight = 223;
  static constexpr int32_t kNoQuantityPrice = 9'999'998;  // above it one piece only

  TZi_BuyitemFOrm();
  ~TZi_BuyitemFOrm() override;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  std::string DisplayName;
  uint16_t FurnitureNo = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  int32_t Price = 0;
  uint8_t Position = 0;   // content slot 1..10 of the piece
  uint8_t SaleIndex = 0;  // the good's index in its table
  TFq_Editor* QuantityEdit = nullptr;
  uint8_t Mode = 0;

  // The quantity back to "0", mode 0 (openers set the mode after).
  void Show() override;
  // Hides outside a house's furniture floor; corrects the quantity and
  // draws the texts and the total.
  void Paint() override;
  void Confirm();
  // The typed quantity; 0 for an empty or non-numeric text.
  int32_t Quantity() const;
};

// The vending machine's five rows: each good's icon and count, name with
// levels, description and price, rebuilt every frame. A visitor's click on
// a row opens the buy dialog, the owner's right click offers to stop
// selling it (62/25).
class TZi_VendingmachineForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 408;
  static constexpr int32_t kHeight = 425;
  static constexpr int32_t kRows = 5;

  TZi_VendingmachineForm();
  ~TZi_VendingmachineForm() override;

  TFq_FixedButton* SmallClose = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TWk_EquipImage*, kRows + 1> Icons{};  // 1..5, kept hidden
  uint16_t FurnitureNo = 0;
  TGy_ImgListItem* ItemList = nullptr;
  uint8_t Row = 0;

  void Paint() override;
  // Rebuilds the five rows from the furniture manager.
  void RebuildRows();
  void BuyRow(int32_t RowIndex);
  void AskStopSelling(int32_t RowIndex);
  void StopSelling();
  void DoNothing() {}
};

extern TZi_BuyitemFOrm* BuyItemForm;
extern TZi_VendingmachineForm* VendingMachineForm;

// 62/23, 62/26 and 62/59 (the buy dialog) and 62/25 (stop selling a
// vending good): the furniture manager's RequestText.
void RegisterVendingRequests(net::Composer& Builders);
void RegisterWindowClasses_vending(registration::WindowRegistry& Factories);
