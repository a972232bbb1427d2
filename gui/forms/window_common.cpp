/*
 * Shows, hides, activates and decorates windows, and places one window beside another. Stacking is
 * left to the window's Handler: visibility is set first and the Handler told afterwards, so a
 * window without one only changes its visibility.
 */
#include "gui/forms/window_common.h"

#include <algorithm>

#include "graphics/pic_db.h"
#include "gui/components/component.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "platform/display_globals.h"

namespace gui_window {

void Show(TFq_Component& Window) {
  // Read before the base Show makes the window visible; afterwards an opening could not be told
  // from a repeated Show.
  const bool opens = !Window.Visible;
  Window.TFq_Component::Show();
  if (!Window.Handler) return;
  if (opens) {
    Window.Handler->OpenWindow(&Window);
  } else {
    Window.Handler->ActivateWindow(&Window, true);
  }
}

void Hide(TFq_Component& Window) {
  Window.Visible = false;
  if (Window.Handler) Window.Handler->ActivateWindow(&Window, false);
}

void SetActive(TFq_Component& Window, bool Flag) {
  if (Window.Handler) Window.Handler->ActivateWindow(&Window, Flag);
}

void DrawHint(TFq_Component& Window) {
  const TFq_HInputDevice* device = Window.Handler ? Window.Handler->Device() : InputDevice;
  if (!device) return;
  const TPoint p = Window.AbsolutePos();
  const int64_t x = int64_t(device->MouseX) - p.X;
  const int64_t y = int64_t(device->MouseY) - p.Y;
  if (x < 0 || y < 0 || x >= Window.Width || y >= 24) return;
  Window.TFq_Component::DrawHint();
}

void DrawTitleIcon(const TFq_Component& Window, int32_t TitleIcon) {
  if (TitleIcon == -1 || !PicDB) return;
  PicDB->Draw(TitleIcon, Window.Left + 15, Window.Top + 7, true, 0);
}

}  // namespace gui_window

void PlaceBesideWindow(TFq_Component& Window, const TFq_Component& Anchor) {
  // An anchor at 300 and a window 200 wide give 100; an anchor at 100 gives -100, so the window
  // starts at the anchor's right edge instead.
  const int32_t left = Anchor.Left - Window.Width;
  Window.Left = left >= 0 ? left : Anchor.Left + Anchor.Width;
  // The outer max wins for a window wider than the screen, which then starts at 0.
  Window.Left = std::max(0, std::min(Window.Left, int32_t(ScreenWidth) - Window.Width));
  Window.Top = std::max(0, std::min(Anchor.Top, int32_t(ScreenHeight) - Window.Height));
}
