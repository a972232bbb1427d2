#pragma once
#include "platform/sdl_input.h"

class TForm1;

namespace shell {

// Delivers the translated window messages to the main window's handlers.
// Key downs go to the form's handler only: the form holds the keyboard
// focus (typed characters are its own messages), so its display control
// never sees them and the router gets each key once.
class FormInputSink : public platform::WindowInputSink {
 public:
  explicit FormInputSink(TForm1& form) : form_(form) {}
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;
  void Click() override;
  void DblClick() override;
  void Wheel(bool up, uint8_t shift, int32_t x, int32_t y) override;
  void KeyDown(uint16_t key, uint8_t shift) override;
  void KeyUp(uint16_t key, uint8_t shift) override;
  void Char(uint8_t byte) override;
  void SysChar(uint8_t byte) override;

 private:
  TForm1& form_;
};

}  // namespace shell
