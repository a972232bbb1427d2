/*
 * Keeps a button's look in step with the mouse and draws its caption over the skin. A press sets
 * ButtonLook and PressedInside, a release counts only while PressedInside holds, and PaintTree
 * drops both once the pointer or a modal panel is elsewhere.
 */
#include "gui/components/button.h"

#include "gui/input/input_device.h"
#include "text/chinese.h"

TFq_Button::TFq_Button(TFq_GrBasic* AParent) : TFq_panel(AParent) {
  SetBorders(4, 4, 4, 4);
  ClassTag = "button";
  SetFontSize(0);
}

void TFq_Button::SetCaption(const std::string& Text) {
  Caption = Text;
  LayoutCaption();
}

void TFq_Button::LayoutCaption() {
  CaptionY = Top + (Height - CharHeight) / 2;
  // Counts bytes, not characters: 4 bytes of 8 pixels in a width of 100 start 34 pixels after
  // Left.
  const int64_t textWidth = int64_t(Caption.size()) * CharWidth;
  CaptionX = int32_t(Left + (int64_t(Width) - textWidth) / 2);
}

void TFq_Button::SetFontSize(uint8_t Size) {
  FontSize = Size;
  FontCellOf(Size, CharWidth, CharHeight);
}

void TFq_Button::SetIconEx(const std::string& Name, int32_t ASrcX, int32_t ASrcY, int32_t ASrcW,
                           int32_t ASrcH, bool FollowsLook) {
  SetIcon(Name, ASrcX, ASrcY, ASrcW, ASrcH);
  IconFollowsLook = FollowsLook;
}

int32_t TFq_Button::IconRow() const {
  if (!IconFollowsLook) return 0;
  // A dimmed icon shares row 2 with the pressed look.
  return IconDimmed ? 2 : ButtonLook;
}

void TFq_Button::DrawOverSkin(TPoint P) {
  if (Caption.empty()) return;
  // Laid out at each paint, so the caption follows a move, resize or font change made since
  // SetCaption.
  LayoutCaption();
  Tju_Chinese::DrawText(P.X + CaptionX, P.Y + CaptionY, TextStyle, Color, ShadowColor, Width,
                        CharHeight, Caption);
}

void TFq_Button::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (!RootVisible() || !Visible || !Enabled) return;
  TFq_panel::LeftButtonDown(Shift, X, Y);
  if (!IsBlockedByModal() && HitTest(X, Y)) {
    ButtonLook = 2;
    PressedInside = true;
  }
}

void TFq_Button::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  if (!RootVisible() || !Visible || !Enabled || IsBlockedByModal() || !PressedInside) return;
  TFq_panel::LeftButtonUp(Shift, X, Y);
  ButtonLook = StayDown ? 2 : 1;
}

void TFq_Button::PaintTree(TFq_HInputDevice& Device) {
  TFq_panel::PaintTree(Device);
  if (!Enabled) return;
  // Leaving the button (or a modal panel elsewhere) cancels a press.
  if (Device.FStopObject != this || IsBlockedByModal()) {
    ButtonLook = StayDown ? 2 : 0;
    PressedInside = false;
  } else if (ButtonLook != 2) {
    // Look 2 is left alone by the test above, so a held button stays pressed until release or
    // leaving.
    ButtonLook = StayDown ? 2 : 1;
  }
}
