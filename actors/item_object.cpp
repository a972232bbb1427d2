#include "actors/item_object.h"

#include "graphics/pic_db.h"
#include "gui/input/input_device.h"

namespace {}  // namespace

TFq_itemObject::TFq_itemObject() {
  ClassTag = "TFq_itemObject";
  // Map objects are hit by their rectangle.
  PixelHitTest = false;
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
  if (!ResolvePicture()) return;
  const TRect src = Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH);
  PicDB->DrawRectToBuffer(PictureIndex, Left, Top, src, nullptr);
  if (Hovered) PicDB->DrawAddRectFast(PictureIndex, Left, Top, src, kHoverLevel);
}
