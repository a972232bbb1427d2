#pragma once
#include <cstdint>

class TFq_Component;

// What both movable window classes share.
namespace gui_window {

// Visible, then on top.
void Show(TFq_Component& Window);
// Hidden; when it was on top, the highest visible window below becomes active.
void Hide(TFq_Component& Window);
void SetActive(TFq_Component& Window, bool Flag);
// The hint shows only while the mouse lies in the window's top 24 pixels.
void DrawHint(TFq_Component& Window);
// The title icon at (Left + 15, Top + 7); -1 draws nothing.
void DrawTitleIcon(const TFq_Component& Window, int32_t TitleIcon);

}  // namespace gui_window

// Places a window opened from another beside it: to its left with the top
// edges level, or to its right when there is no room on the left; kept
// inside the screen either way.
void PlaceBesideWindow(TFq_Component& Window, const TFq_Component& Anchor);
