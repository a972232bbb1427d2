/*
 * Places, drags and docks windows that are drawn as panels. Each paint of a visible window
 * corrects its position before drawing, by rules that depend on EdgeRole, so a window moved by
 * other code is pulled back then. Press, move, paint and release share Grabbed and the grab
 * offsets, while Docked decides which limits a move obeys.
 */
#include "gui/forms/form.h"

#include "gui/base/gui_links.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/forms/window_common.h"
#include "gui/input/input_device.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

namespace {

constexpr uint16_t kNoWindowsMap = 10701;

}  // namespace

TFq_Form::TFq_Form() : TFq_panel(nullptr) {
  ClassTag = "Form";
  Visible = false;
  // With this off, the panel's PaintTree returns before it resets Look and Grabbed, which leaves
  // the drag state to this class.
  HoverLook = false;
  CursorKind = 0;
  ClickSound = 255;  // the background is silent; its controls click
}

void TFq_Form::Show() {
  gui_window::Show(*this);
}

void TFq_Form::Hide() {
  gui_window::Hide(*this);
}

void TFq_Form::SetActive(bool Flag) {
  gui_window::SetActive(*this, Flag);
}

void TFq_Form::DrawHint() {
  gui_window::DrawHint(*this);
}

void TFq_Form::DrawTitleIcon() {
  gui_window::DrawTitleIcon(*this, TitleIcon);
}

void TFq_Form::Toggle() {
  // Asked before Visible is looked at, so on that map an open window is not closed from here
  // either.
  if (links::Ask(GuiLinks().LocalPlayerScene, uint16_t(0)) == kNoWindowsMap) {
    if (TimedMsgBox) TimedMsgBox->ShowMessage("Temporarily unavailable here", 1200, false, false);
    return;
  }
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

// Windows snap to the left and right screen edges from 5 pixels away.
void TFq_Form::SnapToSides() {
  if (Left < 5) Left = 0;
  // The Left > 0 test keeps a window wider than the screen at 0 instead of pushing it to a
  // negative Left.
  if (Right() > ScreenWidth - 5 && Left > 0) Left = ScreenWidth - Width;
}

// The bottom band of 25 pixels stays free.
void TFq_Form::KeepAboveBottomBand() {
  if (Bottom() > ScreenHeight - 25) Top = ScreenHeight - 25 - Height;
}

void TFq_Form::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  SnapToSides();
  if (EdgeRole != TEdgeRole::ChatInputBar) KeepAboveBottomBand();
  switch (EdgeRole) {
    case TEdgeRole::ChatLog: {
      const platform::Display* chat =
          links::Ask(GuiLinks().ChatDisplay, static_cast<platform::Display*>(nullptr));
      const int32_t chatHeight = chat ? chat->Height() : 0;
      // One negative Top is allowed, the one that leaves 25 pixels under the window in the chat
      // display: with chatHeight 600 and Height 700 that is -125.
      if (Top < 0 && Top != chatHeight - 25 - Height) Top = 0;
      break;
    }
    case TEdgeRole::MapFrame:
      break;
    default:
      // The top edge snaps from 10 pixels away.
      if (Top < 10 && Top != ScreenHeight - 25 - Height) Top = 0;
      break;
  }
  // During a free drag even a negative Top accepted above goes back to 0.
  if (Grabbed && !Docked) {
    SnapToSides();
    KeepAboveBottomBand();
    if (Top < 0) Top = 0;
  }
  TFq_panel::PaintTree(Device);
  DrawTitleIcon();
  // The mouse was seen over something else: the drag is over.
  if (Device.FStopObject != this) {
    Grabbed = false;
    GrabX = 0;
    GrabY = 0;
  }
}

void TFq_Form::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (Movable && !IsBlockedByModal()) {
    GrabX = X - Left;
    GrabY = Y - Top;
    Grabbed = true;
    SetActive(true);
  }
  TFq_panel::LeftButtonDown(Shift, X, Y);
}

void TFq_Form::MouseMove(TShiftState, int32_t X, int32_t Y) {
  if (!Grabbed) return;
  Left = X - GrabX;
  Top = Y - GrabY;
  if (!Docked) {
    if (Top < 0) Top = 0;
    KeepAboveBottomBand();
  } else {
    // A docked window may hang below the screen: with ScreenHeight 600 and BorderTop 6 its Top can
    // reach 544.
    if (Top > ScreenHeight - 50 - BorderTop) Top = ScreenHeight - 50 - BorderTop;
    if (Left < 10) Left = 0;
    if (Right() > ScreenWidth - 10) Left = ScreenWidth - Width;
  }
}

void TFq_Form::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_panel::LeftButtonUp(Shift, X, Y);
  Grabbed = false;
  // This release can clear Docked but not set it; RightButtonUp toggles it.
  if (DockingAllowed && Top < ScreenHeight - 35 - BorderTop) Docked = false;
  GrabX = 0;
  GrabY = 0;
}

void TFq_Form::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_panel::RightButtonUp(Shift, X, Y);
  if (DockingAllowed) Docked = !Docked;
}
