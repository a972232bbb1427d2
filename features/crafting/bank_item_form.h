#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "items/item_grid_form.h"

class TFq_FixedButton;

namespace registration {
class WindowRegistry;
}

// The item bank: the bank's 50 cells on the left, the inventory on the
// right. Marked slots on either side move in one request (30/2 store, 30/1
// withdraw) through the bank manager, which keeps the marks and the pending
// flags; a marked inventory slot carries busy kind 5 on the status window's
// icon, a marked bank cell on its own icon. The server offers the bank
// during an NPC event (29/6), and hiding the window lets the event go on.
class TZi_BankItemForm : public TGy_ItemGridForm {
 public:
  static constexpr int32_t kWidth = 414;
  static constexpr int32_t kHeight = 467;
  static constexpr uint8_t kBankBusy = 5;
  static constexpr uint16_t kNoStoreFlag = 0x20;
  static constexpr uint16_t kUnstorableItem = 39111;

  TZi_BankItemForm();

  std::array<TWk_EquipImage*, kSlots + 1> BankIcons{};
  TFq_FixedButton* LeftArrow = nullptr;   // store
  TFq_FixedButton* RightArrow = nullptr;  // withdraw
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  void Hide() override;
  void SyncFromInventory() override;
  void FillBankIcons();

  void SelectInventorySlot(int32_t Slot);
  void UnselectInventorySlot(int32_t Slot);
  void SelectBankSlot(int32_t Slot);
  void UnselectBankSlot(int32_t Slot);
  void DepositSelected();
  void WithdrawSelected();

  // The end replies: the side's marks go (30/6 the bank's, 30/7 the
  // inventory's).
  void WithdrawDone();
  void DepositDone();

 private:
  void ClearInventoryMarks();
  void ClearBankMarks();
};

extern TZi_BankItemForm* BankItemForm;

// What the bank window reaches above it; an unset slot answers neutrally.
struct TBankItemFormLinks {
  // A house maid opened the window and is serving; neutral: false.
  std::function<bool()> MaidServing;
  // The maid's request (76/250) as the window closes; neutral: nothing.
  std::function<void()> SendMaidRequest;
};
TBankItemFormLinks& BankItemFormLinks();
