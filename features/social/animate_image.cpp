/*
 * Draws an icon whose stacked frames play under the mouse, and turns presses into drags and
 * clicks. Paint advances AnimFrame while the mouse is on the icon, and PaintTree puts it back once
 * the mouse has left. LeftButtonDown hands name, number and click to the drag item; LeftButtonUp
 * clicks only if Pressed is set and the icon has content.
 */
#include "features/social/animate_image.h"

#include <string>
#include <utility>

#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/drag_item.h"
#include "platform/display_globals.h"

namespace {

constexpr uint32_t kHoverWash = 0xF0CAA6;  // TColor, $00BBGGRR
constexpr uint8_t kHoverWashAlpha = 80;
constexpr uint8_t kRestingFrame = 2;

void WashRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!FrameBuffer) return;
  // The row stride is in bytes, two for each 16-bit pixel.
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, x, y, w, h,
                 ColorToARGB(kHoverWashAlpha, kHoverWash));
}

}  // namespace

TAnimateImage::TAnimateImage(TFq_GrBasic* AParent) : TFq_ItemImage(AParent) {
  ClassTag = "TAnimateImage";
}

bool TAnimateImage::UnderMouse() const {
  const TFq_HInputDevice* router = Handler ? Handler->Device() : InputDevice;
  return router && router->FStopObject == this;
}

int32_t TAnimateImage::FrameCount() {
  if (!ResolvePicture() || !PicDB) return 0;
  const int32_t w = PicDB->PicWidth(PictureIndex);
  // A picture 40 wide and 200 high has 5 frames; the width test avoids a division by zero.
  return w > 0 ? PicDB->PicHeight(PictureIndex) / w : 0;
}

bool TAnimateImage::HasContent() {
  return ResolvePicture() || Number != -1;
}

void TAnimateImage::Paint() {
  if (!Visible) return;
  const bool picture = ResolvePicture();
  if (!picture && Number == -1) return;
  const TPoint p = AbsolutePos();
  if (UnderMouse()) {
    // Drawn before the picture, so the wash lies behind it.
    WashRect(p.X, p.Y, Width, Height);
    if (picture && double(FrameTime) > LastFrameTime + FrameInterval) {
      ++AnimFrame;
      if (AnimFrame >= FrameCount()) AnimFrame = 0;
      LastFrameTime = double(FrameTime);
    }
  }
  if (!picture || !PicDB) return;
  if (UseSrcRect) {
    // Frames lie downwards: with SrcH 40, frame 2 starts 80 below SrcY.
    const int32_t dy = SrcH * AnimFrame;
    PicDB->DrawRect(PictureIndex, p.X, p.Y, TRect{SrcX, SrcY + dy, SrcX + SrcW, SrcY + dy + SrcH},
                    true, 0);
  } else {
    PicDB->Draw(PictureIndex, p.X, p.Y, true, 0);
  }
}

void TAnimateImage::PaintTree(TFq_HInputDevice& Device) {
  TFq_ItemImage::PaintTree(Device);
  const bool under = Device.FStopObject == this;
  // Frame 2 is the third frame, which shorter pictures lack; the next test puts those back to 0.
  if (!under) AnimFrame = kRestingFrame;
  // A picture of one or two frames never moves.
  if (FrameCount() <= 2) AnimFrame = 0;
  if (!under || IsBlockedByModal()) {
    PressState = 0;
    Pressed = false;
  } else if (PressState != 2) {
    PressState = 1;
  }
}

void TAnimateImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (!HasContent()) return;
  // The item press empties the picture; its name rides along for the drop.
  const std::string name = PictureName;
  TFq_ItemImage::LeftButtonDown(Shift, X, Y);
  TFq_DragItem* drag = DragItem;
  // Source outlives the drop, so only a drag under way is this press's.
  if (!drag || drag->Source != this || !drag->Grabbed) return;
  drag->PictureName = name;
  drag->ItemId = Number;
  drag->CarriedClick = std::move(OnLeftUpTag);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  OnLeftUpTag = nullptr;
  Number = -1;
  LiveDrag = !IsBlockedByModal() && HitTest(X, Y);
  if (LiveDrag) {
    Pressed = true;
    PressState = 2;
  }
}

void TAnimateImage::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  if (OnRelease && !OnRelease(X, Y)) return;
  // Only a press on this icon makes a click, and only once.
  const bool pressed = Pressed;
  Pressed = false;
  if (pressed && HasContent() && !IsBlockedByModal()) {
    // Calls TFq_Component directly, passing over TFq_ItemImage's handling of the release.
    TFq_Component::LeftButtonUp(Shift, X, Y);
    PressState = 1;
  }
}
