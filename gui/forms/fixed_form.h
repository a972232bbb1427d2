#pragma once
#include <cstdint>

#include "gui/components/component.h"

// A window drawn as one picture, dragged by its background and kept inside
// the screen. Created hidden.
class TFq_FixedForm : public TFq_Component {
 public:
  TFq_FixedForm();

  int32_t GrabX = 0;
  int32_t GrabY = 0;
  bool Movable = true;
  bool StayOnTop = false;  // drawn a second time after all windows
  int32_t TitleIcon = -1;
  bool ClampToScreen = true;

  void PaintTree(TFq_HInputDevice& Device) override;
  void DrawHint() override;
  void Show() override;
  void Hide() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void SetActive(bool Flag) override;
  TFq_FixedForm* AsFixedForm() override { return this; }
  bool IsMovableWindow() const override { return true; }

  void Toggle();
  void DrawTitleIcon();

 private:
  void Clamp();
};
