#include "features/mall/shopping_count_form.h"

#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"

THv_ShoppingCountForm* ShoppingCountForm = nullptr;

THv_ShoppingCountForm::THv_ShoppingCountForm() {
  ClassTag = "THv_ShoppingCountForm";
  Visible = false;
}

void THv_ShoppingCountForm::SetItem(const TMallOffer& offer) {
  Item = offer;
  Quantity = 1;
  // Confirmed at once: the one line is added and paid, then the window closes.
  if (ShoppingForm) ShoppingForm->AddToCart(Item);
  if (ShoppingCarForm) ShoppingCarForm->PayClick();
  Hide();
}

void THv_ShoppingCountForm::Hide() {
  TFq_Form::Hide();
  if (ShoppingForm) ShoppingForm->SubWindowOpen = false;
}
