/*
 * Lets a fixed-size window be dragged and holds it inside the screen. A press stores the mouse's
 * offset from the window's corner, moves subtract it, and a release or a paint that finds the
 * mouse elsewhere ends the drag. Showing, hiding, activation and hints go to the shared window
 * functions.
 */
#include "gui/forms/fixed_form.h"

#include "gui/forms/window_common.h"
#include "gui/input/input_device.h"
#include "platform/display_globals.h"

TFq_FixedForm::TFq_FixedForm() : TFq_Component(nullptr) {
  ClassTag = "TFq_FixedForm";
  Visible = false;
  CursorKind = 0;
  ClickSound = 255;
}

void TFq_FixedForm::Show() {
  gui_window::Show(*this);
}

void TFq_FixedForm::Hide() {
  gui_window::Hide(*this);
}

void TFq_FixedForm::SetActive(bool Flag) {
  gui_window::SetActive(*this, Flag);
}

void TFq_FixedForm::DrawHint() {
  gui_window::DrawHint(*this);
}

void TFq_FixedForm::DrawTitleIcon() {
  gui_window::DrawTitleIcon(*this, TitleIcon);
}

void TFq_FixedForm::Toggle() {
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

void TFq_FixedForm::Clamp() {
  if (Left < 10) Left = 0;
  if (Right() > ScreenWidth - 10) Left = ScreenWidth - Width;
  if (Bottom() > ScreenHeight - 25) Top = ScreenHeight - 25 - Height;
  // Tested last, so a window too tall for the screen keeps its top edge in view.
  if (Top < 0) Top = 0;
}

void TFq_FixedForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  if (Grabbed && ClampToScreen) Clamp();
  TFq_Component::PaintTree(Device);
  DrawTitleIcon();
  // Must follow the paint, which can change FStopObject; a child control under the mouse ends the
  // drag too.
  if (Device.FStopObject != this) {
    Grabbed = false;
    GrabX = 0;
    GrabY = 0;
  }
}

void TFq_FixedForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonDown(Shift, X, Y);
  if (Movable && !IsBlockedByModal()) {
    // A press at X 130 with Left 100 stores 30, so a move to X 150 gives Left 120.
    GrabX = X - Left;
    GrabY = Y - Top;
    Grabbed = true;
    SetActive(true);
  }
}

void TFq_FixedForm::MouseMove(TShiftState, int32_t X, int32_t Y) {
  if (!Grabbed) return;
  Left = X - GrabX;
  Top = Y - GrabY;
  if (ClampToScreen) Clamp();
}

void TFq_FixedForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonUp(Shift, X, Y);
  Grabbed = false;
  GrabX = 0;
  GrabY = 0;
}
