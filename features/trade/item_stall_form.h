#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "items/item_grid_form.h"

namespace registration {
class WindowRegistry;
}
class TFq_Editor;
class TFq_FixedButton;
class TGy_SelectImage;

// The seller's item stall window: five selling lines and five supply lines
// of bag items, the stall name and sign style, opening, renaming and
// stopping the stall. The supply lines refill the selling lines and work
// only while the supply furniture stands in the own house. The window
// prepares the request bodies (OfferName, SellingOffer, SupplyOffer); the
// composer rows of features/trade/item_stall_messages.cpp send them.
class TGy_ItemStallForm : public TGy_ItemGridForm {
 public:
  static constexpr int32_t kWidth = 387;
  static constexpr int32_t kHeight = 454;
  static constexpr int32_t kLines = 5;
  static constexpr int32_t kLinePitch = 34;
  static constexpr uint8_t kSellingBusy = 4;  // the bag icon's busy kind per tab
  static constexpr uint8_t kSupplyBusy = 30;
  static constexpr uint16_t kSupplyFurniture = 39349;
  static constexpr size_t kNameLimit = 14;  // bytes
  static constexpr int32_t kStyles = 6;

  enum class TTab { Selling, Supply };

  // One line of a tab.
  struct TLine {
    TGy_SelectImage* Icon = nullptr;
    TFq_Editor* Price = nullptr;
    TFq_FixedButton* TotalButton = nullptr;   // shown for mode 2
    TFq_FixedButton* SingleButton = nullptr;  // shown for modes 0 and 1
    TFq_FixedButton* BulkButton = nullptr;
    int32_t SaleMode = 0;  // 0 unset, 1 unit price, 2 lot price
    bool BulkFlag = false;
  };

  TGy_ItemStallForm();
  ~TGy_ItemStallForm() override;

  // Lines 1..5 of each tab; entry 0 unused.
  std::array<TLine, kLines + 1> Selling{};
  std::array<TLine, kLines + 1> Supply{};
  TTab ActiveTab = TTab::Selling;
  uint8_t StallStyle = 1;
  int32_t SoldTotal = 0;
  int32_t BulkQuestionLine = 0;  // the line the bulk question is about

  TFq_Editor* NameEditor = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* StopButton = nullptr;
  TFq_FixedButton* ChangeNameButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* StyleLeft = nullptr;
  TFq_FixedButton* StyleRight = nullptr;
  TFq_FixedButton* SellingTabButton = nullptr;
  TFq_FixedButton* SupplyTabButton = nullptr;          // the unselected look
  TFq_FixedButton* SupplyTabSelectedButton = nullptr;  // the selected look

  // What the requests carry: the name of 23/30 and 23/57, and the 7-byte
  // entries (slot, price, mode, bulk) of 23/30 and 23/29.
  std::string OfferName;
  std::string SellingOffer;
  std::string SupplyOffer;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  // --- Lines ---------------------------------------------------------------------
  void GridIconClick(int32_t Slot);
  void RemoveByGridIcon(int32_t Slot);
  void AddSellingItem(int32_t Slot);
  void AddSupplyItem(int32_t Slot);
  void RemoveSellingLine(int32_t N);
  void RemoveSupplyLine(int32_t N);
  void ClearSupplyLine(int32_t N);
  // The first line 1..5 without an item; 0 when none.
  int32_t FreeSellingLine() const;
  int32_t FreeSupplyLine() const;
  void SwitchToUnitPrice(int32_t N);
  void SwitchToLotPrice(int32_t N);
  void SellingBulkClick(int32_t N);
  void SupplyBulkClick(int32_t N);
  void SellingBulkConfirmed();
  void SupplyBulkConfirmed();
  void AnswerIgnored() {}
  void ShowSellingTab();
  void ShowSupplyTab();
  void PreviousStyle();
  void NextStyle();

  // --- The stall -----------------------------------------------------------------
  void OpenStallClick();
  void StopStallClick();
  void CloseClick();
  void ChangeNameClick();
  bool ValidateLines();
  // Fills selling line N from the first supply line whose item is still in
  // the bag; Count rises by one when it does.
  void RestockFromSupply(int32_t N, int32_t& Count);
  // Empties every line (releasing the bag icons they reserved), the name
  // "Private Shop", style 1, no gold sold.
  void ResetLines();
  void RefreshLines();
  void LoadStallName();
  void SaveStallName();

  // --- Replies (the body after the minor's position) ------------------------------
  void RevSold(std::string_view Payload);
  void RevSupplyMarks(std::string_view Payload);
  void RevSupplyCleared(std::string_view Payload);
  void RevRestocked(std::string_view Payload);

  // Whether the supply furniture stands in the own house.
  static bool SupplyFurnitureStands();

  // The sign picture of styles 1..6 ("Icon_ThingStall_L_1", "..._R_1",
  // "..._L_2" and so on); -1 for any other style or a missing picture. The
  // furniture stalls use the same table.
  static int32_t SignPicture(int32_t style);

 private:
  TLine& Line(TTab Tab, int32_t N) {
    return Tab == TTab::Selling ? Selling[size_t(N)] : Supply[size_t(N)];
  }
  void BuildLines(TTab Tab);
  void ResetLine(TLine& L);
  void ShowModeButton(TLine& L);
  void FillLineFromBag(TLine& L, int32_t Slot);
  void EmptyLine(TLine& L);
  bool AddRefused(int32_t Slot);
  void BulkClick(TTab Tab, int32_t N);
  void BulkConfirmed(TTab Tab);
  void LockEditors(bool Locked);
  std::string AppendEntries(TTab Tab, bool ReleaseSlots);
  void PaintLocked();
};

extern TGy_ItemStallForm* ItemStallForm;

void RegisterWindowClasses_itemStall(registration::WindowRegistry& Factories);
