#pragma once
// The auction's four sub-windows: selling, bidding, the own listings with
// the auction log, and the help page.
#include <array>
#include <cstdint>
#include <string>

#include "features/trade/auction_manage.h"
#include "items/item_grid_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TWk_EquipImage;

namespace registration {
class WindowRegistry;
}

// The unit price a bid of Bid gold makes on Count pieces: the whole part,
// then "." and the first two decimals cut off (a trailing zero dropped)
// when they are not 0. A count below 1 counts as 1.
std::string AuctionUnitPrice(uint32_t Bid, int32_t Count);
// The bonus line of slot 1 or 2 the auction shows for an item: the label,
// the signed value and "%" where the item's kind measures in percent; empty
// when the slot shows no line. Modifiers is the item's modifier byte (high
// four bits slot 1, low four bits slot 2).
std::string AuctionBonusLine(uint16_t ItemId, int32_t Slot, uint8_t Modifiers);

class TOq_AucSellForm : public TGy_ItemGridForm {
 public:
  TOq_AucSellForm();

  TFq_Editor* PriceEdit = nullptr;
  TWk_EquipImage* Preview = nullptr;
  int32_t CurrentSlot = 0;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void PickItem(int32_t Slot) override;
  void SetCurrentSlot(int32_t Slot) override;
  // The slot 1..50 the player picks to sell; refused items keep the old choice.
  void ChooseItem(int32_t Slot);
  void ClearChoice();
  void OkClick();

 private:
  int32_t ChosenSlotOf() const;
};

class TOq_AucBidForm : public TFq_FixedForm {
 public:
  TOq_AucBidForm();

  TFq_Editor* BidEdit = nullptr;
  TFq_Editor* UnitPriceEdit = nullptr;

  void Show() override;
  void Paint() override;
  // Brings both editors up to date with the stand; Paint runs it each frame.
  void RefreshUnitPrice();
  void OkClick();
};

class TOq_AucInfoForm : public TFq_FixedForm {
 public:
  TOq_AucInfoForm();
  int32_t LogPos = 0;  // the log line shown, counted back from the newest

  std::array<TWk_EquipImage*, 4> ListingIcons{};    // 1..3
  std::array<TFq_FixedButton*, 4> CancelButtons{};  // 1..3
  TFq_FixedButton* ListingsTab = nullptr;
  TFq_FixedButton* LogTab = nullptr;
  std::array<TFq_FixedButton*, 3> LineButtons{};  // previous, next, delete

  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void ShowListingsPage();
  void ShowLogPage();
  void NextLine();
  void PrevLine();
  void DeleteLine();
  // The log line the page shows; empty when the log is empty.
  std::string ShownLine() const;
  void CancelClick(int32_t Row);
};

class TOq_AucHelpForm : public TFq_FixedForm {
 public:
  TOq_AucHelpForm();
};

// Asks whether to take the own item at stand 1..3 off the auction; OK sends
// the cancel request.
void AskAuctionCancel(int32_t Stand);

void RegisterWindowClasses_auction(registration::WindowRegistry& Factories);
