/*
 * Hands each translated window message straight to the matching handler of the form, adding no
 * state or gate of its own; whether input is accepted is decided in the handlers.
 */
#include "shell/input/form_input.h"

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
  // The handlers need a variable to report into; the answer is dropped here.
  bool handled = false;
  if (up) {
    form_.FormMouseWheelUp(shift, x, y, handled);
  } else {
    form_.FormMouseWheelDown(shift, x, y, handled);
  }
}

void FormInputSink::KeyDown(uint16_t key, uint8_t shift) {
  // The handler takes the key by reference, so a change it makes ends with this local copy.
  form_.FormKeyDown(key, shift);
}

void FormInputSink::KeyUp(uint16_t key, uint8_t shift) {
  form_.FormKeyUp(key, shift);
}

void FormInputSink::SysChar(uint8_t byte) {
  TForm1::WMSysChar(byte);
}

void FormInputSink::Char(uint8_t byte) {
  form_.WMChar(byte);
}

}  // namespace shell
