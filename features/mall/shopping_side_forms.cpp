#include "features/mall/shopping_side_forms.h"

#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"

TEggInfoForm* EggInfoForm = nullptr;

TEggInfoForm::TEggInfoForm() {
  ClassTag = "TEggInfoForm";
  Visible = false;
}
