#pragma once
#include <cstdint>
#include <string>

#include "gui/components/component.h"

// A picture track with a picture thumb, vertical or horizontal, that maps a
// range of items (a total and a page) onto the thumb's place. Attached to
// lists and editors, or alone as a page counter or a horizontal slider. The
// track is the control's own picture (SetPicture).
class TFq_ScrollButton : public TFq_Component {
 public:
  using Hook = TFq_GrBasic::Hook;

  explicit TFq_ScrollButton(TFq_GrBasic* Parent = nullptr);

  int32_t FillPicture = -1;  // drawn left of a horizontal thumb; -1 none
  int32_t ThumbPicture = 0;
  int32_t ThumbInset = 0;  // both thumb ends drawn this far inside
  bool Vertical = true;
  int32_t ThumbOffset = 0;
  int32_t PressThumbOffset = 0;
  int32_t Total = 0;
  int32_t PageSize = 0;
  int32_t Position = 0;
  int32_t MaxThumbOffset = 0;
  int32_t ThumbLength = 0;
  int32_t TrackEnd = 0;
  int32_t ThumbEnd = 0;  // the thumb is never shorter than twice this
  int32_t FillX = 0, FillY = 0, FillW = 0, FillH = 0;
  int32_t ThumbX = 0, ThumbY = 0, ThumbW = 0, ThumbH = 0;  // one look
  bool Dragging = false;
  int32_t PressX = 0;
  int32_t PressY = 0;
  bool RepeatPageDown = false;
  bool RepeatPageUp = false;
  double RepeatTime = 0.0;
  double RepeatInterval = 100.0;
  uint8_t ThumbLook = 0;  // 0 normal, 1 under the mouse, 2 pressed
  Hook OnPageUp;
  Hook OnPageDown;
  Hook OnChange;

  // The control's own SetPosition(Left, Top) stays reachable.
  using TFq_GrBasic::SetPosition;

  void SetThumbPicture(const std::string& Name, int32_t SrcX, int32_t SrcY, int32_t SrcW,
                       int32_t SrcH);
  void SetThumbMargins(int32_t AThumbEnd, int32_t ATrackEnd);
  void SetFillPicture(const std::string& Name, int32_t SrcX, int32_t SrcY, int32_t SrcW,
                      int32_t SrcH);
  void SetVertical(bool Flag);
  void SetRange(int32_t ATotal, int32_t APageSize);
  void SetTotal(int32_t ATotal);
  void SetPosition(int32_t APosition);
  void SetTrackHeight(int32_t AHeight);
  void Reset();
  void PageUp();
  void PageDown();
  // The next-page button of windows that page through a list: no clamp, no
  // event.
  void PageDownThumb();
  void LineUp();
  void LineDown();
  // Chat windows ask this before scrolling, so a held thumb stays put.
  void CheckThumbPress(int32_t X, int32_t Y);
  bool ThumbHit(int32_t X, int32_t Y);
  // The thumb in screen coordinates, right and bottom exclusive.
  TRect ThumbRect() const;
  int32_t TrackLength() const { return Vertical ? Height : Width; }

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUpSpare(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseDownSpare(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseDrag(TShiftState Shift, int32_t X, int32_t Y) override;
  void WheelDown(TShiftState Shift, TPoint MousePos, bool& Handled) override;
  void WheelUp(TShiftState Shift, TPoint MousePos, bool& Handled) override;
  bool HitTest(int32_t X, int32_t Y) override;

 private:
  void PlaceThumb();
  void UpdateThumbLength();
  void ClearPress();
  void DragTo(int32_t X, int32_t Y);
  void DrawPiece(int32_t Index, int32_t X, int32_t Y, int32_t SX, int32_t SY, int32_t SW,
                 int32_t SH);
};

// The slider whose hint shows the value it stands for.
class TPerScrollBar : public TFq_ScrollButton {
 public:
  explicit TPerScrollBar(TFq_GrBasic* Parent = nullptr);

  uint8_t Kind = 0;  // 2: a percentage slider with a hint
  // Kind 2 only: the hint tells the percentage of the value named by Tag
  // (GuiLinks().PercentText).
  void UpdateHint();
};
