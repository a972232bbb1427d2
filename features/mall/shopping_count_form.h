#pragma once
#include <cstdint>
#include <string>

#include "features/mall/mall_offer.h"
#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;

// What a points purchase earns in bonus points and how far the next step
// lies, as the quantity and gift windows show it.
struct TMallBonusPreview {
  int32_t Earned = 0;          // as shown: doubled during the doubling event
  int32_t Need = 0;            // points still to spend for the next step
  bool NoFurtherStep = false;  // the need cell shows "---"
  int32_t Step = 3;
};

// total: the purchase in mall points; unitPrice: one purchase, discounted and
// rounded; pack: pieces one purchase gives; quantity: purchases.
TMallBonusPreview MallBonusPreview(int32_t total, int32_t unitPrice, int32_t pack, int32_t quantity,
                                   bool doubling);
// The three cells: earned in white, need and step in red (screen positions).
void DrawMallBonusPreview(const TMallBonusPreview& preview, int32_t earnedX, int32_t earnedY,
                          int32_t needX, int32_t needY, int32_t stepX, int32_t stepY);
// The doubling event of the points mall is on.
bool MallBonusDoubled();

// The mall's quantity window: how many of a points offer to buy, kept inside
// the mall's limits while the player types, with the total and the bonus
// preview; OK puts the line into the cart and pays at once.
class THv_ShoppingCountForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 270;
  static constexpr int32_t kHeight = 223;
  static constexpr int32_t kMaxQuantity = 50;
  static constexpr int32_t kMaxPieces = 250;

  THv_ShoppingCountForm();
  ~THv_ShoppingCountForm() override;

  TMallOffer Item{};
  // The confirmed quantity, which the cart line takes.
  int32_t Quantity = 1;

  TFq_Editor* QuantityEditor = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* MaxButton = nullptr;

  // Takes the offer with a quantity of 1 and shows the window; the opener
  // marks the mall window's sub-window as open.
  void SetItem(const TMallOffer& offer);
  void Confirm();
  void MaxClick();
  void Show() override;
  // Closing lets the mall window hide and buy again.
  void Hide() override;
  void Paint() override;

  // The typed quantity cut back to the limits, each cut told and written
  // back into the editor; 0 for an empty editor.
  int32_t LimitQuantity();
  // The offer's name line: uses and pieces by category.
  std::string NameLine() const;

 private:
  void WriteBack(int32_t q);
};

extern THv_ShoppingCountForm* ShoppingCountForm;
