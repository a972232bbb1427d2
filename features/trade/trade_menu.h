#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/trade/stall_cells.h"
#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// One inventory slot of the slot-marking trade window: the partner's side
// (3) only shows, the own side (4) is marked whole to be offered. A marked
// icon gets a red cover.
class TWk_TradeImage : public TGy_SelectImage {
 public:
  static constexpr uint8_t kPartnerSide = 3;
  static constexpr uint8_t kOwnSide = 4;

  explicit TWk_TradeImage(TFq_GrBasic* Parent = nullptr);

  // Selected is the mark.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

// The item trade by whole inventory slots. The system creates it hidden
// and no operation shows it: trades run in the item trade window. Once
// visible, OK sends 25/2, Trade and Cancel send 25/3 with the decision.
class TWk_TradeMenu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 418;
  static constexpr int32_t kHeight = 321;
  static constexpr int32_t kSlots = 50;

  TWk_TradeMenu();
  ~TWk_TradeMenu() override;

  int32_t TargetSlot = 0;  // the other player's slot in the player table
  uint8_t Decision = 0;    // 1 trade, 2 cancel
  std::string OfferSlots;  // one byte per marked own slot, in slot order
  bool OwnConfirmed = false;

  // Icons 1..50 of each side; icon 0 stays hidden.
  std::array<TWk_TradeImage*, kSlots + 1> PartnerIcons{};
  std::array<TWk_TradeImage*, kSlots + 1> OwnIcons{};
  TFq_Editor* PartnerName = nullptr;
  TFq_Editor* OwnName = nullptr;
  TFq_Editor* PartnerGold = nullptr;
  TFq_Editor* OwnGold = nullptr;
  TFq_FixedButton* BothOkButton = nullptr;
  TFq_FixedButton* TradeButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  void CloseByEsc() override { CancelClick(); }
  void PaintTree(TFq_HInputDevice& Device) override;
  void SetColor(uint32_t Color) override;

  // The click on an icon after its inherited handling.
  void IconClick(TWk_TradeImage& Icon);
  void BothOkClick();
  void TradeClick();
  // Cancel and the close button: the decision goes out, the window stays.
  void CancelClick();
  // Own icons 1..50 from inventory slots 1..50.
  void RefreshOwnIcons();

 private:
  // The first stall refusal; true when one was shown.
  bool StallRefused() const;
};

extern TWk_TradeMenu* TradeMenu;

void RegisterWindowClasses_tradeMenu(registration::WindowRegistry& Factories);
