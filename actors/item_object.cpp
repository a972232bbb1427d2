/*
 * Draws a rectangle of a named picture on the screen and tracks the mouse over it. Setup fixes
 * picture, place and source; PaintTree settles hover and focus before calling Paint, which uses
 * the hover state for its second, brighter pass. MouseMove has an effect only while Grabbed is
 * set.
 */
#include "actors/item_object.h"

#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "platform/random.h"

TFq_itemObject::TFq_itemObject() {
  ClassTag = "TFq_itemObject";
  // Map objects are hit by their rectangle.
  PixelHitTest = false;
  BlinkPicture = PicDB ? PicDB->IndexOfName("blink") : -1;
  BlinkPhase = uint8_t(Random(100));
}

void TFq_itemObject::Setup(const std::string& name, int32_t left, int32_t top, int32_t width,
                           int32_t height, bool useSrc, int32_t srcX, int32_t srcY) {
  PictureName = name;
  PictureIndex = PicDB ? PicDB->IndexOfName(name) : -1;
  if (PictureIndex == -1) {
    PictureName = "1000";
    PictureIndex = PicDB ? PicDB->IndexOfName(PictureName) : -1;
  }
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  SrcW = width;
  SrcH = height;
  SrcX = useSrc ? srcX : 0;
  SrcY = useSrc ? srcY : 0;
  UseSrcRect = useSrc;
}

void TFq_itemObject::Paint() {
  if (ResolvePicture()) {
    const TRect src = Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH);
    PicDB->DrawRectToBuffer(PictureIndex, Left, Top, src, nullptr);
    if (Hovered) PicDB->DrawAddRectFast(PictureIndex, Left, Top, src, kHoverLevel);
  }
  // Phase 3 takes source rows 96 to 127 of the blink strip; phases 11 to 100 draw nothing.
  if (PicDB && BlinkPicture != -1 && BlinkPhase <= kBlinkLastFrame) {
    const int32_t y = kBlinkCell * BlinkPhase;
    PicDB->DrawRectToBuffer(BlinkPicture, Left, Top, Rect(0, y, kBlinkCell, y + kBlinkCell),
                            nullptr);
  }
  // Steps once for each Paint, not by time, so the pause between blinks depends on the frame rate.
  BlinkPhase = BlinkPhase + 1 >= kBlinkPeriod ? 0 : uint8_t(BlinkPhase + 1);
}

void TFq_itemObject::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  Hovered = HitTest(Device.MouseX, Device.MouseY);
  if (Hovered) Device.FStopObject = this;
  Focused = Device.FFocusedObject == this;
  Paint();
}

void TFq_itemObject::MouseMove(TShiftState, int32_t X, int32_t Y) {
  if (!Grabbed) return;
  Left = X - GrabX;
  Top = Y - GrabY;
}
