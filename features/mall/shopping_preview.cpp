#include "features/mall/shopping_form.h"

// Minimal layers until the try-on and the preview panel land.

void TKz_ShoppingForm::OpenMall() {
  ClearPreview();
}

void TKz_ShoppingForm::ClearPreview() {
  TryOnItems = {};
  TryOnParts = {};
  HoveredSlot = 0;
  TriedSlot = 0;
}

void TKz_ShoppingForm::TryOn(int32_t, uint16_t) {}
void TKz_ShoppingForm::SetTryOnPartner(int32_t) {}
void TKz_ShoppingForm::ApplyTryOnBonus(uint16_t) {}
void TKz_ShoppingForm::SetFigurePose(uint8_t) {}
void TKz_ShoppingForm::DrawPreviewPanel() {}
