#include "panels/player_rb_form.h"

TPlayerRBForm* PlayerRBForm = nullptr;
TPlayerRBForm* PlayerRBForm2 = nullptr;

TPlayerRBForm::TPlayerRBForm() = default;

void TPlayerRBForm::SetMenuOrigin(int32_t X, int32_t Y) {
  OriginX = X + 25;
  OriginY = Y - 12;
}

bool TPlayerRBForm::IsButtonShown(int32_t) const {
  return false;
}

void TPlayerRBForm::Hide() {
  ItemSlot = 0;
  TFq_FixedForm::Hide();
}
