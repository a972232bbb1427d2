#include "features/mall/item_card.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_form_rules.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_side_forms.h"
#include "gui/input/input_device.h"

void TKz_ShoppingForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_Form::PaintTree(Device);
}

// Minimal layer until the goods pages land: the cards of the page's offers,
// all bodies first, then their description lines, so a tip box lies above
// every card.
void TKz_ShoppingForm::Paint() {
  TFq_Form::Paint();
  const bool goods =
      (CurrentSection >= 2 && CurrentSection <= 4 && CurrentTab >= 2) || CurrentSection == 6;
  if (!goods) return;
  auto shown = [this](int32_t slot) {
    const TMallOffer* offer = PageSlotEntry(slot);
    return offer && offer->ItemId != 0 ? offer : nullptr;
  };
  auto anchor = [this](int32_t slot) {
    return slot <= 4 ? std::pair{Left + 86, Top + 90 + 106 * (slot - 1)}
                     : std::pair{Left + 335, Top + 90 + 106 * (slot - 5)};
  };
  for (int32_t slot = 1; slot <= 8; ++slot)
    if (const TMallOffer* offer = shown(slot)) {
      const auto [x, y] = anchor(slot);
      DrawItemCard(*offer, x, y, CurrentSection);
    }
  for (int32_t slot = 1; slot <= 8; ++slot)
    if (const TMallOffer* offer = shown(slot)) {
      const auto [x, y] = anchor(slot);
      DrawItemCardLine(*offer, x, y, SlotNameRects[size_t(slot)]);
    }
}

void TKz_ShoppingForm::DrawGoodsPage() {}
void TKz_ShoppingForm::DrawSavedPage() {}
void TKz_ShoppingForm::DrawFrontUpperRow() {}
void TKz_ShoppingForm::DrawFrontLowerRow() {}
void TKz_ShoppingForm::DrawBanner() {}
bool TKz_ShoppingForm::IntervalPassed(uint32_t, double&) {
  return false;
}
uint8_t TKz_ShoppingForm::HoverSlotAt(int32_t, int32_t) {
  return 0;
}
bool TKz_ShoppingForm::DrawTryHint(uint8_t) {
  return false;
}

// Minimal layer until the mouse input lands: the item info card goes away as
// on every release over the mall.
void TKz_ShoppingForm::MainMouseUp() {
  if (ShoppingIndexItemForm && ShoppingIndexItemForm->Visible) ShoppingIndexItemForm->Hide();
}

bool TKz_ShoppingForm::ClickToTry() {
  return false;
}
void TKz_ShoppingForm::FrontPageClick(int32_t, int32_t) {}
