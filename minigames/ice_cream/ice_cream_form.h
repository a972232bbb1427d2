#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The ice-cream counter's window: the whole screen, taking the mouse for
// the game (type 22), with its exit button. The game draws the scene; the
// window only passes the mouse on.
class TIceCreamGameForm : public TFq_Form {
 public:
  TIceCreamGameForm();
  ~TIceCreamGameForm() override;

  TFq_FixedButton* ExitButton = nullptr;

  void CloseClick();
  void Paint() override {}
  // The whole screen, whatever the picture holds there.
  bool HitTest(int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
};

extern TIceCreamGameForm* IceCreamGameForm;

void RegisterWindowClasses_iceCream(registration::WindowRegistry& Factories);
