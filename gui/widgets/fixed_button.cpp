/*
 * Draws a button whose picture holds its looks stacked in rows, chosen by Look: 0 at rest, 1 under
 * the mouse, 2 pressed. PaintTree moves the state on once per frame: it tests the mouse, settles
 * Look, advances the animation, then paints. The mouse handlers work with it through
 * PressedInside, so a press counts on release only if no frame in between found the mouse outside.
 * SetAnimation comes before StartAnimation, which begins at the FirstFrame it chose.
 */
#include "gui/widgets/fixed_button.h"

#include <cmath>
#include <utility>

#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "text/chinese.h"
#include "text/helpers.h"

namespace {

// The frame period rounded to whole milliseconds; odd values (negative,
// NaN, beyond the tick range) are held to what the tick count can express.
uint32_t PeriodMs(double period) {
  // Written as a negation so that NaN, which fails every comparison, also ends up as 0.
  if (!(period > 0)) return 0;
  if (period >= 4294967295.0) return UINT32_MAX;
  return uint32_t(std::lround(period));
}

}  // namespace

TFq_FixedButton::TFq_FixedButton(TFq_GrBasic* AParent) : TFq_Component(AParent) {
  SetFontSize(0);
  Enabled = true;
  ClassTag = "TFq_FixedButton";
  IconIndex = -1;
  TextStyle = 2;
  ToggleMode = 0;
  ToggleDown = false;
  ResetAnimation();
}

void TFq_FixedButton::SetCaption(const std::string& Text) {
  Caption = Text;
  LayoutCaption();
}

void TFq_FixedButton::LayoutCaption() {
  // Centres the caption in the button, counting one character cell per byte. With Left 10, Width
  // 100, a cell 6 wide and 4 bytes of text, CaptionX is 10 + (100 - 24) / 2 = 48. The result is
  // stored, so it reflects the position, size and font at the time of this call.
  CaptionY = platform::Clamp32(int64_t(Top) + (int64_t(Height) - CharHeight) / 2);
  CaptionX =
      platform::Clamp32(int64_t(Left) + (int64_t(Width) - int64_t(Caption.size()) * CharWidth) / 2);
}

void TFq_FixedButton::SetFontSize(uint8_t Size) {
  FontCellOf(Size, CharWidth, CharHeight);
  FontSize = Size;
}

void TFq_FixedButton::SetIcon(const std::string& Name, int32_t SX, int32_t SY, int32_t SW,
                              int32_t SH) {
  IconIndex = PicDB ? PicDB->IndexOfName(Name) : -1;
  IconX = SX;
  IconY = SY;
  IconW = SW;
  IconH = SH;
}

// Presses the button from code, without the mouse: the plain hook fires first, then the tagged
// one. ToggleDown is not flipped here, unlike on a mouse release.
void TFq_FixedButton::Press() {
  if (!RootVisible() || !Enabled) return;
  Look = 2;
  FireHook(OnLeftUp);
  FireHook(OnLeftUpTag, Tag);
}

// --- Animation ---------------------------------------------------------------------

void TFq_FixedButton::ResetAnimation() {
  AnimIndex = -1;
  Animating = false;
  LastFrameTime = 0;
  Frame = 0;
  FrameCount = 0;
  FramePeriod = 0;
  AnimX = 0;
  AnimY = 0;
  FrameWidth = 0;
  FrameHeight = 0;
  FirstFrame = 0;
  LastFrame = 0;
}

void TFq_FixedButton::SetAnimation(const std::string& Name, int32_t AAnimX, int32_t AAnimY,
                                   int32_t AFrameWidth, int32_t AFrameHeight, double AFramePeriod,
                                   int32_t AFirstFrame, int32_t ALastFrame) {
  AnimIndex = PicDB ? PicDB->IndexOfName(Name) : -1;
  if (AnimIndex == -1) ResetAnimation();
  // No frame height, or more frames than the counters hold: no animation
  // rather than a division by zero or a wrapped count.
  if (AFrameHeight <= 0) {
    ResetAnimation();
    return;
  }
  // The frames lie one below another, so a picture 240 high with frames of 60 has 4.
  const int32_t frames = PicDB && AnimIndex != -1 ? PicDB->PicHeight(AnimIndex) / AFrameHeight : 0;
  if (frames > 255) {
    ResetAnimation();
    return;
  }
  FrameCount = uint8_t(frames);
  FramePeriod = AFramePeriod;
  AnimX = AAnimX;
  AnimY = AAnimY;
  FrameWidth = AFrameWidth;
  FrameHeight = AFrameHeight;
  // A bound outside 1..FrameCount falls back to the first or last frame: with 4 frames, a request
  // for 0 to 9 plays 1 to 4. A last frame before the first is raised to it, so 3 to 2 plays frame
  // 3 alone.
  FirstFrame = AFirstFrame >= 1 && AFirstFrame <= FrameCount ? uint8_t(AFirstFrame) : 1;
  LastFrame = ALastFrame >= 1 && ALastFrame <= FrameCount ? uint8_t(ALastFrame) : FrameCount;
  if (LastFrame < FirstFrame) LastFrame = FirstFrame;
}

void TFq_FixedButton::StartAnimation() {
  Animating = true;
  LastFrameTime = Now();
  Frame = FirstFrame;
}

// --- Drawing -----------------------------------------------------------------------

void TFq_FixedButton::DrawIconAt(TPoint Point) {
  if (IconIndex == -1 || !PicDB) return;
  // The dimmed icon is read two icon heights further down: with IconY 0 and IconH 20 it starts at
  // row 40.
  const int64_t sy = IconDimmed ? int64_t(IconY) + 2 * int64_t(IconH) : IconY;
  const int64_t x = int64_t(Point.X) + CenterX() - IconW / 2;
  const int64_t y = int64_t(Point.Y) + CenterY() - IconH / 2;
  PicDB->DrawRect(IconIndex, platform::Clamp32(x), platform::Clamp32(y),
                  Rect(IconX, platform::Clamp32(sy), platform::Clamp32(int64_t(IconX) + IconW),
                       platform::Clamp32(sy + IconH)),
                  true, 0);
}

void TFq_FixedButton::Paint() {
  if (!Visible) return;
  const bool known = ResolvePicture();
  const TPoint p = ParentOrigin();
  const int32_t x = platform::Clamp32(int64_t(p.X) + Left);
  const int32_t y = platform::Clamp32(int64_t(p.Y) + Top);
  if (Animating) {
    if (AnimIndex != -1 && PicDB) {
      // Frames count from 1, so frame 3 of height 60 starts 120 rows below AnimY.
      const int64_t sy = (int64_t(Frame) - 1) * FrameHeight + AnimY;
      PicDB->DrawRect(
          AnimIndex, x, y,
          Rect(AnimX, platform::Clamp32(sy), platform::Clamp32(int64_t(AnimX) + FrameWidth),
               platform::Clamp32(sy + FrameHeight)),
          true, 0);
    }
  } else if (known) {
    // Look picks the row: with SrcH 30 and SrcY 0, the pressed look 2 starts at 60.
    const int64_t sy = int64_t(Look) * SrcH + SrcY;
    PicDB->DrawRect(PictureIndex, x, y,
                    Rect(SrcX, platform::Clamp32(sy), platform::Clamp32(int64_t(SrcX) + SrcW),
                         platform::Clamp32(sy + SrcH)),
                    true, 0);
  }
  if (!Caption.empty()) {
    Tju_Chinese::DrawText(platform::Clamp32(int64_t(p.X) + CaptionX),
                          platform::Clamp32(int64_t(p.Y) + CaptionY), TextStyle, Color, ShadowColor,
                          Width, CharHeight, Caption);
  }
}

void TFq_FixedButton::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  const bool hit = HitTest(Device.MouseX, Device.MouseY);
  // Set before the children are painted, so a child under the mouse that does the same replaces
  // this button. It is set even while a modal panel blocks the button.
  if (hit) Device.FStopObject = this;
  const bool blocked = IsBlockedByModal();
  if (!blocked) Focused = Device.FFocusedObject == this;
  if (!hit || blocked) {
    // A button with an icon keeps its look when the mouse leaves.
    if (StayDown) {
      Look = 2;
    } else if (IconIndex == -1) {
      Look = 0;
    }
    // Leaving the button cancels the press: coming back with the mouse still held does not restore
    // it, and the release is then ignored.
    PressedInside = false;
    Grabbed = false;
  } else if (Look != 2) {
    Look = StayDown ? 2 : 1;
  }
  // Without HoverLook even the look set by a press falls back to 0 at the next frame. The toggle
  // test below comes later so that a toggled button still shows as pressed.
  if (!HoverLook && !StayDown) Look = 0;
  if (Animating && TimePassed(PeriodMs(FramePeriod), LastFrameTime)) {
    LastFrameTime = Now();
    // At most one step per paint, however late the frame is; past LastFrame it starts over at
    // FirstFrame. The comparison is made in 32 bits, so frame 255 gives 256 and wraps to
    // FirstFrame rather than to 0.
    Frame = int32_t(Frame) + 1 > LastFrame ? FirstFrame : uint8_t(Frame + 1);
  }
  if (ToggleMode == 1 && ToggleDown) Look = 2;
  Paint();
  DrawIconAt(ParentOrigin());
  PaintChildren(Device);
}

// --- Mouse -------------------------------------------------------------------------

void TFq_FixedButton::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonDown(Shift, X, Y);
  if (!IsBlockedByModal() && HitTest(X, Y)) {
    PressedInside = true;
    Look = 2;
  }
}

void TFq_FixedButton::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  // The position is not tested again; PressedInside stands for it, since PaintTree clears it once
  // the mouse is outside. Returning here also keeps the release from the base class.
  if (!RootVisible() || !Visible || !Enabled || IsBlockedByModal() || !PressedInside) return;
  TFq_Component::LeftButtonUp(Shift, X, Y);
  Look = StayDown ? 2 : 1;
  // Flipped after the base class has handled the release, so code run from there still sees the
  // old ToggleDown.
  if (ToggleMode == 1) ToggleDown = !ToggleDown;
}

TFq_FixedButton* NewPictureButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t Left,
                                  int32_t Top, int32_t Width, int32_t Height) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, Left, Top, Width, Height, true, 0, 0, Width, Height);
  b->Focusable = false;
  return b;
}

TFq_FixedButton* NewActionButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t Left,
                                 int32_t Top, int32_t Width, int32_t Height,
                                 TFq_GrBasic::Hook OnLeftUp) {
  TFq_FixedButton* b = NewPictureButton(Parent, Picture, Left, Top, Width, Height);
  b->OnLeftUp = std::move(OnLeftUp);
  return b;
}

// Swaps the picture in place, at the control's current position and size. A name already set
// returns without calling SetPicture, so repeated calls with the same name change nothing.
void ChangePicture(TFq_GrBasic& Control, const std::string& Picture) {
  if (Control.PictureName != Picture)
    Control.SetPicture(Picture, Control.Left, Control.Top, Control.Width, Control.Height, true, 0,
                       0, Control.Width, Control.Height);
}
