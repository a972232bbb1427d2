#include "login/change_color_form.h"

TZi_ChangeColorForm* ChangeColorForm = nullptr;

void SetChangeColorMode(int32_t Mode, uint8_t ItemFlag) {
  if (!ChangeColorForm) return;
  ChangeColorForm->Mode = Mode;
  ChangeColorForm->ItemFlag = ItemFlag;
}
