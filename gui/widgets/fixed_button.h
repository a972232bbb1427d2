#pragma once
#include <cstdint>
#include <string>

#include "gui/components/component.h"

// A button drawn from one picture holding its looks stacked downwards
// (normal, hover, pressed; each one source rectangle high), with a caption,
// a toggle mode, an optional icon centred over it and a frame animation
// that replaces the picture while it runs. Its click is the pair of release
// hooks, fired only when the press happened on it too.
class TFq_FixedButton : public TFq_Component {
 public:
  explicit TFq_FixedButton(TFq_GrBasic* Parent = nullptr);

  uint8_t Look = 0;  // 0 normal, 1 hover, 2 pressed
  // Off for pictures that hold one look only (icons standing in for a
  // button): the normal look stays under the mouse and while pressed.
  bool HoverLook = true;
  int32_t IconH = 0;
  int32_t IconW = 0;
  int32_t IconX = 0;
  int32_t IconY = 0;
  uint8_t FontSize = 0;  // 0: 8 x 15 characters, 1: 10 x 19, 2: 12 x 24
  int32_t CharWidth = 8;
  int32_t CharHeight = 15;
  bool IconDimmed = false;  // the icon comes from its third row
  bool PressedInside = false;
  uint8_t ToggleMode = 0;  // 1: each click flips ToggleDown
  bool ToggleDown = false;
  int32_t IconIndex = -1;
  bool StayDown = false;
  uint8_t TextStyle = 2;
  int32_t AnimIndex = -1;
  bool Animating = false;
  double LastFrameTime = 0;  // date-time
  uint8_t Frame = 0;         // counted from 1
  uint8_t FrameCount = 0;
  int32_t AnimX = 0;
  int32_t AnimY = 0;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  double FramePeriod = 0;  // milliseconds
  uint8_t FirstFrame = 0;
  uint8_t LastFrame = 0;

  void SetCaption(const std::string& Text);
  // Centres the caption; later moves of the button do not move it.
  void LayoutCaption();
  void SetFontSize(uint8_t Size);
  // The icon: a source rectangle of a picture, centred over the button.
  void SetIcon(const std::string& Name, int32_t SrcX, int32_t SrcY, int32_t SrcW, int32_t SrcH);
  // Fires the click hooks from code (no sound).
  void Press();
  void SetAnimation(const std::string& Name, int32_t AAnimX, int32_t AAnimY, int32_t AFrameWidth,
                    int32_t AFrameHeight, double AFramePeriod, int32_t AFirstFrame,
                    int32_t ALastFrame);
  void StartAnimation();
  void StopAnimation() { Animating = false; }
  void ResetAnimation();
  // Point is the origin the button's own place is relative to (its
  // parent's screen position).
  void DrawIconAt(TPoint Point);

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

// A button whose picture is drawn from its top-left corner at its size, as
// most windows place theirs; it does not take the focus.
TFq_FixedButton* NewPictureButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t Left,
                                  int32_t Top, int32_t Width, int32_t Height);
// A picture button that answers a click with OnLeftUp.
TFq_FixedButton* NewActionButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t Left,
                                 int32_t Top, int32_t Width, int32_t Height,
                                 TFq_GrBasic::Hook OnLeftUp);
// Another picture of the control's own size at its place, drawn the same
// way; the picture it already has changes nothing.
void ChangePicture(TFq_GrBasic& Control, const std::string& Picture);
