#pragma once
#include <cstdint>
#include <string>

#include "gui/components/panel.h"

// A push button drawn as a nine-slice panel with 4-pixel borders, its own
// look following the mouse and a centred caption. Its click is the pair of
// release hooks, fired only when the press happened on it too.
class TFq_Button : public TFq_panel {
 public:
  explicit TFq_Button(TFq_GrBasic* Parent = nullptr);

  uint8_t ButtonLook = 0;  // 0 normal, 1 hover, 2 pressed
  uint8_t FontSize = 0;    // 0: 8 x 15 characters, 1: 10 x 19, 2: 12 x 24
  bool PressedInside = false;
  bool IconFollowsLook = false;
  int32_t CharWidth = 8;
  int32_t CharHeight = 15;
  bool IconDimmed = false;
  bool StayDown = false;
  uint8_t TextStyle = 2;

  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  void SetCaption(const std::string& Text);
  // Centres the caption on the button (relative to the parent).
  void LayoutCaption();
  void SetFontSize(uint8_t Size);
  void SetIconEx(const std::string& Name, int32_t SrcX, int32_t SrcY, int32_t SrcW, int32_t SrcH,
                 bool FollowsLook);

 protected:
  uint8_t LookRow() const override { return ButtonLook; }
  int32_t IconRow() const override;
  void DrawOverSkin(TPoint P) override;
};
