#include "gui/widgets/scroll_bar.h"

#include <cmath>

#include "graphics/pic_db.h"
#include "gui/base/gui_links.h"
#include "gui/input/input_device.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

namespace {

// Truncates toward zero; values outside int32 saturate and NaN gives 0, so
// a strange range never reaches undefined behaviour.
int32_t Trunc(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return int32_t(x);
}

}  // namespace

TFq_ScrollButton::TFq_ScrollButton(TFq_GrBasic* AParent) : TFq_Component(AParent) {
  ClassTag = "TFq_ScrollButton";
  Focusable = false;
  ClickSound = 255;
}

// --- Range and position ---------------------------------------------------------

void TFq_ScrollButton::SetThumbPicture(const std::string& Name, int32_t SX, int32_t SY, int32_t SW,
                                       int32_t SH) {
  ThumbPicture = PicDB ? PicDB->IndexOfName(Name) : -1;
  ThumbX = SX;
  ThumbY = SY;
  ThumbW = SW;
  ThumbH = SH;
}

void TFq_ScrollButton::SetThumbMargins(int32_t AThumbEnd, int32_t ATrackEnd) {
  ThumbEnd = AThumbEnd;
  TrackEnd = ATrackEnd;
}

void TFq_ScrollButton::SetFillPicture(const std::string& Name, int32_t SX, int32_t SY, int32_t SW,
                                      int32_t SH) {
  FillPicture = PicDB ? PicDB->IndexOfName(Name) : -1;
  FillX = SX;
  FillY = SY;
  FillW = SW;
  FillH = SH;
}

void TFq_ScrollButton::UpdateThumbLength() {
  const int32_t track = TrackLength();
  if (Total != 0) ThumbLength = Trunc(double(PageSize) / double(Total) * track);
  if (ThumbLength < 2 * int64_t(ThumbEnd)) ThumbLength = platform::Clamp32(2 * int64_t(ThumbEnd));
  MaxThumbOffset = platform::Clamp32(int64_t(track) - ThumbLength);
}

void TFq_ScrollButton::SetVertical(bool Flag) {
  Vertical = Flag;
  UpdateThumbLength();
}

void TFq_ScrollButton::SetRange(int32_t ATotal, int32_t APageSize) {
  Total = ATotal;
  PageSize = APageSize;
  if (Total < PageSize) Total = PageSize;
  SetVertical(Vertical);
}

void TFq_ScrollButton::SetTotal(int32_t ATotal) {
  Total = ATotal < PageSize ? PageSize : ATotal;
  UpdateThumbLength();
  if (int64_t(Total) < int64_t(Position) + PageSize) SetPosition(Total - PageSize);
}

void TFq_ScrollButton::PlaceThumb() {
  const int64_t span = int64_t(Total) - PageSize;
  // An empty span has one place for the thumb.
  if (span <= 0) {
    ThumbOffset = 0;
    return;
  }
  ThumbOffset =
      Trunc(double(Position) / double(span) * double(int64_t(TrackLength()) - ThumbLength));
}

void TFq_ScrollButton::SetPosition(int32_t APosition) {
  Position = APosition;
  if (Total == PageSize) {
    ThumbOffset = 0;
    return;
  }
  PlaceThumb();
  FireHook(OnChange);
}

void TFq_ScrollButton::SetTrackHeight(int32_t AHeight) {
  Height = AHeight;
  if (Total == 0) return;
  ThumbLength = PageSize >= Total ? AHeight : Trunc(double(PageSize) / double(Total) * AHeight);
}

void TFq_ScrollButton::Reset() {
  ThumbOffset = 0;
  PressThumbOffset = 0;
  Total = 0;
  Position = 0;
  MaxThumbOffset = 0;
  ThumbLength = TrackLength();
}

void TFq_ScrollButton::LineUp() {
  Position = Position > 0 ? Position - 1 : 0;
  PlaceThumb();
  FireHook(OnChange);
}

void TFq_ScrollButton::LineDown() {
  const int64_t last = int64_t(Total) - PageSize;
  Position = platform::Clamp32(last < int64_t(Position) + 1 ? last : int64_t(Position) + 1);
  PlaceThumb();
  FireHook(OnChange);
}

void TFq_ScrollButton::PageUp() {
  if (Total == PageSize) return;
  const int64_t p = int64_t(Position) - PageSize;
  Position = p < 0 ? 0 : platform::Clamp32(p);
  PlaceThumb();
  FireHook(OnPageUp);
}

void TFq_ScrollButton::PageDown() {
  if (Total == PageSize) return;
  const int64_t last = int64_t(Total) - PageSize;
  const int64_t p = int64_t(Position) + PageSize;
  Position = platform::Clamp32(last < p ? last : p);
  PlaceThumb();
  FireHook(OnPageDown);
}

void TFq_ScrollButton::PageDownThumb() {
  if (Total == PageSize || int64_t(Position) + PageSize >= Total) return;
  // No clamp: the last page may start late and show fewer items.
  Position = platform::Clamp32(int64_t(Position) + PageSize);
  if (Vertical && int64_t(Position) + PageSize > int64_t(Total) - PageSize) {
    ThumbOffset = platform::Clamp32(int64_t(TrackLength()) - ThumbLength);
  } else {
    PlaceThumb();
  }
}

// --- Thumb geometry ----------------------------------------------------------------

TRect TFq_ScrollButton::ThumbRect() const {
  const TPoint p = AbsolutePos();
  if (Vertical) return Rect(p.X, p.Y + ThumbOffset, p.X + Width, p.Y + ThumbOffset + ThumbLength);
  // The horizontal thumb picture is taller than the track; it is hit over
  // that whole height.
  return Rect(p.X + ThumbOffset, p.Y - SrcH, p.X + ThumbOffset + ThumbLength, p.Y + Height + SrcH);
}

bool TFq_ScrollButton::ThumbHit(int32_t X, int32_t Y) {
  const TRect r = ThumbRect();
  return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
}

void TFq_ScrollButton::CheckThumbPress(int32_t X, int32_t Y) {
  Dragging = ThumbHit(X, Y);
  if (!Dragging) PressThumbOffset = 0;
}

bool TFq_ScrollButton::HitTest(int32_t X, int32_t Y) {
  const TRect r = AbsoluteRect();
  if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return true;
  return ThumbPicture != -1 && ThumbHit(X, Y);
}

// --- Drawing -----------------------------------------------------------------------

void TFq_ScrollButton::DrawPiece(int32_t Index, int32_t X, int32_t Y, int32_t SX, int32_t SY,
                                 int32_t SW, int32_t SH) {
  if (Index == -1 || SW <= 0 || SH <= 0) return;
  PicDB->DrawRect(Index, X, Y, Rect(SX, SY, SX + SW, SY + SH), true, 0);
}

void TFq_ScrollButton::Paint() {
  if (!Visible || !PicDB) return;
  const int32_t track = ResolvePicture() ? PictureIndex : -1;
  const TPoint p = AbsolutePos();
  const int32_t x0 = p.X;
  const int32_t y0 = p.Y;
  const int32_t e = TrackEnd;
  const int32_t t = ThumbEnd;
  const int32_t inset = ThumbInset;
  // A track or thumb source no longer than its two ends has no middle to
  // tile; such a bar draws its ends only.
  if (Vertical) {
    DrawPiece(track, x0, y0, 0, 0, SrcW, e);
    DrawPiece(track, x0, y0 + Height - e, 0, SrcH - e, SrcW, e);
    const int32_t tile = SrcH - 2 * e;
    if (tile > 0 && Height > 2 * e) {
      const int32_t n = (Height - 2 * e) / tile;
      const int32_t r = (Height - 2 * e) % tile;
      for (int32_t i = 0; i < n; ++i)
        DrawPiece(track, x0, y0 + e + i * tile, SrcX, SrcY + e, SrcW, tile);
      DrawPiece(track, x0, y0 + Height - r - e, SrcX, SrcY + e, SrcW, r);
    }
    const int32_t cx = (SrcW - ThumbW) / 2;
    const int32_t sx = ThumbX + ThumbLook * ThumbW;
    const int32_t top = y0 + ThumbOffset;
    DrawPiece(ThumbPicture, x0 + cx, top + inset, sx, ThumbY, ThumbW, t);
    const int32_t mid = ThumbH - 2 * t;
    if (mid > 0 && ThumbLength > 2 * t) {
      const int32_t m = (ThumbLength - 2 * t) / mid;
      const int32_t q = (ThumbLength - 2 * t) % mid;
      for (int32_t j = 0; j < m; ++j)
        DrawPiece(ThumbPicture, x0 + cx, top + t + j * mid, sx, ThumbY + t, ThumbW, mid);
      DrawPiece(ThumbPicture, x0 + cx, top + ThumbLength - q - t, sx, ThumbY + t, ThumbW, q);
    }
    DrawPiece(ThumbPicture, x0 + cx, top + ThumbLength - t - inset, sx, ThumbY + ThumbH - t, ThumbW,
              t);
    return;
  }
  DrawPiece(track, x0, y0, 0, 0, e, SrcH);
  DrawPiece(track, x0 + Width - e, y0, SrcW - e, 0, e, SrcH);
  const int32_t tile = SrcW - 2 * e;
  if (tile > 0 && Width > 2 * e) {
    const int32_t n = (Width - 2 * e) / tile;
    const int32_t r = (Width - 2 * e) % tile;
    for (int32_t i = 0; i < n; ++i)
      DrawPiece(track, x0 + e + i * tile, y0, SrcX + e, SrcY, tile, SrcH);
    DrawPiece(track, x0 + Width - r - e, y0, SrcX + e, SrcY, r, SrcH);
  }
  if (FillPicture != -1) {
    for (int32_t i = 0; i <= ThumbOffset && i <= Width; ++i)
      DrawPiece(FillPicture, x0 + i, y0, 0, FillY, 1, FillH);
  }
  const int32_t cy = (SrcH - ThumbH) / 2;
  const int32_t sy = ThumbY + ThumbLook * ThumbH;
  const int32_t left = x0 + ThumbOffset;
  DrawPiece(ThumbPicture, left + inset, y0 + cy, ThumbX, sy, t, ThumbH);
  const int32_t mid = ThumbW - 2 * t;
  if (mid > 0 && ThumbLength > 2 * t) {
    const int32_t m = (ThumbLength - 2 * t) / mid;
    const int32_t q = (ThumbLength - 2 * t) % mid;
    for (int32_t j = 0; j < m; ++j)
      DrawPiece(ThumbPicture, left + t + j * mid, y0 + cy, ThumbX + t, sy, mid, ThumbH);
    DrawPiece(ThumbPicture, left + ThumbLength - q - t, y0 + cy, ThumbX + t, sy, q, ThumbH);
  }
  DrawPiece(ThumbPicture, left + ThumbLength - t - inset, y0 + cy, ThumbX + ThumbW - t, sy, t,
            ThumbH);
}

void TFq_ScrollButton::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  const int32_t mx = Device.MouseX;
  const int32_t my = Device.MouseY;
  if (HitTest(mx, my)) Device.FStopObject = this;
  if (!IsBlockedByModal()) Focused = Device.FFocusedObject == this;
  const bool onThumb = ThumbHit(mx, my);
  if (onThumb || Device.FStopObject != this) {
    RepeatPageDown = false;
    RepeatPageUp = false;
  } else if (double(FrameTime) > RepeatTime + RepeatInterval) {
    if (RepeatPageDown) PageDown();
    if (RepeatPageUp) PageUp();
    RepeatTime = FrameTime;
  }
  if (onThumb) {
    ThumbLook = Dragging ? 2 : 1;
  } else {
    ThumbLook = RepeatPageDown || RepeatPageUp ? 2 : 0;
  }
  Paint();
  PaintChildren(Device);
}

// --- Mouse -------------------------------------------------------------------------

void TFq_ScrollButton::ClearPress() {
  PressX = 0;
  PressY = 0;
  Dragging = false;
  PressThumbOffset = 0;
  RepeatPageDown = false;
  RepeatPageUp = false;
}

void TFq_ScrollButton::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonUp(Shift, X, Y);
  if (RootVisible() && Visible) ClearPress();
}

void TFq_ScrollButton::MouseUpSpare(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::MouseUpSpare(Shift, X, Y);
  ClearPress();
}

void TFq_ScrollButton::MouseDownSpare(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::MouseDownSpare(Shift, X, Y);
  ClearPress();
}

void TFq_ScrollButton::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // No press hooks, activation or sound: the bar only starts a drag or a
  // page repeat; the repeat in PaintTree does the paging.
  if (!RootVisible() || !Visible) return;
  if (ThumbHit(X, Y)) {
    PressX = X;
    PressY = Y;
    PressThumbOffset = ThumbOffset;
    Dragging = true;
    return;
  }
  (Vertical ? PressY : PressX) = 0;
  Dragging = false;
  PressThumbOffset = 0;
  const TPoint p = AbsolutePos();
  const int64_t d = Vertical ? int64_t(Y) - p.Y : int64_t(X) - p.X;
  if (d < ThumbOffset) RepeatPageUp = true;
  if (d > int64_t(ThumbOffset) + ThumbLength) RepeatPageDown = true;
}

void TFq_ScrollButton::DragTo(int32_t X, int32_t Y) {
  if (Total == PageSize || MaxThumbOffset == 0) return;
  int64_t offset =
      int64_t(PressThumbOffset) + (Vertical ? int64_t(Y) - PressY : int64_t(X) - PressX);
  if (offset < 0) offset = 0;
  if (offset > MaxThumbOffset) offset = MaxThumbOffset;
  ThumbOffset = int32_t(offset);
  // The thumb stays where the mouse put it, not at the truncated position.
  Position = Trunc(double(ThumbOffset) / double(MaxThumbOffset) * (double(Total) - PageSize));
  FireHook(OnChange);
}

void TFq_ScrollButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::MouseMove(Shift, X, Y);
  if (!RootVisible() || !Visible) return;
  if (Shift == ssLeft && Dragging) DragTo(X, Y);
}

void TFq_ScrollButton::MouseDrag(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::MouseDrag(Shift, X, Y);
  if (!RootVisible() || !Visible) return;
  if (Shift != ssLeft) {
    MouseUpSpare(Shift, X, Y);
    return;
  }
  if ((Vertical ? PressY : PressX) != 0) DragTo(X, Y);
}

void TFq_ScrollButton::WheelDown(TShiftState, TPoint, bool&) {
  if (RootVisible() && Visible && Total != PageSize) LineDown();
}

void TFq_ScrollButton::WheelUp(TShiftState, TPoint, bool&) {
  if (RootVisible() && Visible && Total != PageSize) LineUp();
}

// --- Percentage slider ---------------------------------------------------------------

TPerScrollBar::TPerScrollBar(TFq_GrBasic* AParent) : TFq_ScrollButton(AParent) {
  Kind = 0;
}

void TPerScrollBar::UpdateHint() {
  if (Kind != 2) return;
  SetHint(links::Ask(GuiLinks().PercentText, std::string(), Tag, Position));
}
