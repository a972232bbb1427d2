/*
 * Defines the item card window's global pointer, creates the window hidden and keeps the offer
 * handed to it.
 */
#include "features/mall/shopping_side_forms.h"

#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"

THv_ShoppingIndexItemForm* ShoppingIndexItemForm = nullptr;

THv_ShoppingIndexItemForm::THv_ShoppingIndexItemForm() {
  ClassTag = "THv_ShoppingIndexItemForm";
  Visible = false;
}

void THv_ShoppingIndexItemForm::SetItem(const TMallOffer& offer) {
  Item = offer;
}
