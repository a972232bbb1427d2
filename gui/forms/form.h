#pragma once
#include <cstdint>

#include "gui/components/panel.h"

// A window drawn as a nine-slice panel: dragged by its background, kept
// inside the screen (snapping to the edges), docked by a right click, with a
// title icon and a hint over its title strip. Created hidden.
class TFq_Form : public TFq_panel {
 public:
  TFq_Form();

  int32_t GrabX = 0;  // the mouse's offset from the corner while dragged
  int32_t GrabY = 0;
  bool Movable = true;
  bool Docked = false;
  bool DockingAllowed = true;
  int32_t TitleIcon = -1;
  TEdgeRole EdgeRole = TEdgeRole::Normal;  // set by the chat windows and the map frame

  void PaintTree(TFq_HInputDevice& Device) override;
  void DrawHint() override;
  void Show() override;
  void Hide() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void SetActive(bool Flag) override;
  bool IsMovableWindow() const override { return true; }

  // Hides a visible window and shows a hidden one; refused on map 10701.
  void Toggle();
  void DrawTitleIcon();

 private:
  void SnapToSides();
  void KeepAboveBottomBand();
};
