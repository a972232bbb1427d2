#include "shell/input/form_input.h"

#include "shell/frame/in_game_links.h"
#include "shell/input/input_common.h"
#include "shell/input/main_mouse.h"
#include "shell/main_form.h"

namespace shell {

void FormInputSink::MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  form_.DXDraw1MouseDown(button, shift, x, y);
}

void FormInputSink::MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  form_.DXDraw1MouseUp(button, shift, x, y);
}

void FormInputSink::MouseMove(uint8_t shift, int32_t x, int32_t y) {
  form_.DXDraw1MouseMove(shift, x, y);
}

void FormInputSink::Click() {
  form_.DXDraw1Click();
}

void FormInputSink::DblClick() {
  form_.DXDraw1DblClick();
}

void FormInputSink::Wheel(bool up, uint8_t shift, int32_t x, int32_t y) {
  bool handled = false;
  if (up) {
    form_.FormMouseWheelUp(shift, x, y, handled);
  } else {
    form_.FormMouseWheelDown(shift, x, y, handled);
  }
}

void FormInputSink::KeyDown(uint16_t key, uint8_t shift) {
  form_.FormKeyDown(key, shift);
}

void FormInputSink::KeyUp(uint16_t key, uint8_t shift) {
  form_.FormKeyUp(key, shift);
}

void FormInputSink::Char(uint8_t byte) {
  form_.WMChar(byte);
}

void RegisterMainInput() {
  TInGameLinks& h = InGameLinks();
  h.KeyboardWalk = [] {
    if (Form1) Form1->KeyboardWalk();
  };
  h.MouseArrowPlay = [] {
    if (Form1) Form1->MouseArrowPlay();
  };
  h.BattleArrowPlay = [] {
    if (Form1) Form1->BattleArrowPlay();
  };
  h.MouseHeldFor = [](uint32_t ms) { return fMouse && fMouse->Elapsed(ms); };
  h.StartClickArrow = [](int32_t mapX, int32_t mapY) { input::StartClickArrow(mapX, mapY); };
}

}  // namespace shell
