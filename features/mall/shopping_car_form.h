#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"
#include "platform/rect.h"

class TFq_FixedButton;
class TFq_Editor;

namespace registration {
class WindowRegistry;
}

// The mall's cart window: one row per cart line with its quantity editor and
// remove button, the total, and return, pay and exit.
class TKz_ShoppingCarForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 587;
  static constexpr int32_t kHeight = 549;
  static constexpr int32_t kRows = 10;
  static constexpr int32_t kMaxQuantity = 50;

  TKz_ShoppingCarForm();
  ~TKz_ShoppingCarForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;

  // The payment step of the mall's buying flows (shopping_cart.cpp).
  void PayClick();
  void RefreshQuantities();
  void ReturnClick();
  void ExitClick();
  void CloseWindow();
  // Row 1..10: the cart line it shows leaves the cart.
  void RemoveClick(int32_t row);

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* ReturnButton = nullptr;
  TFq_FixedButton* PayButton = nullptr;
  TFq_FixedButton* ExitButton = nullptr;
  std::array<TFq_FixedButton*, kRows + 1> RemoveButtons{};  // [1..10]
  std::array<TFq_Editor*, kRows + 1> QuantityEditors{};     // [1..10]
  // The screen rectangles of rows 1..8, where the level tip shows.
  std::array<TRect, 9> RowRects{};
  int32_t InputEditorPicture = -1;

 private:
  void PaintRow(int32_t row, int32_t line, int32_t px, int32_t py);
  // Each row's description text, kept while the row shows the same item.
  struct TRowText {
    uint16_t ItemId = 0;
    const void* Table = nullptr;
    std::string Text;
  };
  std::array<TRowText, kRows + 1> rowTexts_{};
};

extern TKz_ShoppingCarForm* ShoppingCarForm;

// The payment step behind PayClick: prices the last cart line and pays in the
// mall section's currency (points ask for a fresh balance first). False when
// the cart window is to stay open.
bool MallPaymentStep();

void RegisterWindowClasses_shoppingCarForm(registration::WindowRegistry& Factories);
