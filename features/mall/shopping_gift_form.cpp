#include "features/mall/shopping_gift_form.h"

#include "features/mall/shopping_form.h"

THv_ShoppingGiftForm* ShoppingGiftForm = nullptr;

THv_ShoppingGiftForm::THv_ShoppingGiftForm() {
  ClassTag = "THv_ShoppingGiftForm";
  Visible = false;
}

void THv_ShoppingGiftForm::SetItem(const TMallOffer& offer, uint8_t section) {
  Item = offer;
  Section = section;
}

void THv_ShoppingGiftForm::Hide() {
  TFq_Form::Hide();
  Item = {};
  if (ShoppingForm) ShoppingForm->SubWindowOpen = false;
}
