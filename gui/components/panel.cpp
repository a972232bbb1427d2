#include "gui/components/panel.h"

#include <algorithm>

#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/components/skin_cache.h"
#include "gui/input/input_device.h"
#include "platform/app_state.h"

namespace {

// Maps an offset inside the panel back into the skin along one axis: the
// near border as it is, the middle repeating the skin's middle, the far
// border from the skin's far end.
int32_t SkinOffset(int64_t v, int32_t nearBorder, int32_t farBorder, int32_t size, int32_t src) {
  if (v <= nearBorder) return int32_t(v);
  if (v <= int64_t(size) - farBorder) {
    const int64_t tile = int64_t(src) - nearBorder - farBorder;
    // A skin without a middle has nothing to repeat: its first middle pixel.
    if (tile <= 0) return nearBorder;
    return int32_t((v - nearBorder) % tile + nearBorder);
  }
  return int32_t(v - size + src);
}

constexpr int64_t kFar = int64_t(1) << 30;

}  // namespace

TFq_panel::TFq_panel(TFq_GrBasic* AParent) : TFq_Component(AParent) {
  ClassTag = "panel";
  Visible = true;
  FocusIndex = 0;
  TFq_panel::SetBorders(6, 6, 6, 6);
}

void TFq_panel::SetBorders(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
  BorderLeft = ALeft;
  BorderTop = ATop;
  BorderRight = ARight;
  BorderBottom = ABottom;
}

void TFq_panel::SetIcon(const std::string& Name, int32_t ASrcX, int32_t ASrcY, int32_t ASrcW,
                        int32_t ASrcH) {
  IconIndex = PicDB ? PicDB->IndexOfName(Name) : -1;
  IconX = ASrcX;
  IconY = ASrcY;
  IconW = ASrcW;
  IconH = ASrcH;
}

// --- Drawing ---------------------------------------------------------------------

void TFq_panel::DrawPiece(int32_t SrcLeft, int32_t SrcTop, int32_t W, int32_t H, int64_t X,
                          int64_t Y) {
  if (!PicDB || PictureIndex == -1 || W <= 0 || H <= 0) return;
  if (X < -kFar || X > kFar || Y < -kFar || Y > kFar) return;
  if (composing_) {
    // As DrawRect draws: the part of the rectangle inside the picture, at
    // (X, Y), keyed.
    const int32_t pw = PicDB->PicWidth(PictureIndex), ph = PicDB->PicHeight(PictureIndex);
    const uint16_t* pixels = PicDB->PicPixels(PictureIndex);
    TRect visible;
    if (!pixels ||
        !IntersectRect(visible, Rect(SrcLeft, SrcTop, SrcLeft + W, SrcTop + H), Rect(0, 0, pw, ph)))
      return;
    BlitKeyed16(Width, Height, composing_->Pixels.data(), pixels, Width * 2, pw * 2, int32_t(X),
                int32_t(Y), visible);
    return;
  }
  PicDB->DrawRect(PictureIndex, int32_t(X), int32_t(Y),
                  Rect(SrcLeft, SrcTop, SrcLeft + W, SrcTop + H), true, 0);
}

bool TFq_panel::DrawTiles(int32_t SrcLeft, int32_t SrcTop, int32_t W, int32_t H, int64_t X,
                          int64_t Y, int32_t SpanW, int32_t SpanH) {
  if (!PicDB || PictureIndex == -1 || W <= 0 || H <= 0 || SpanW <= 0 || SpanH <= 0) return true;
  // Tiles out at the far ranges are skipped one by one by DrawPiece.
  if (X < -kFar || Y < -kFar || X + SpanW > kFar || Y + SpanH > kFar) return false;
  if (composing_) {
    // The tiles one by one, the cut ones at the right and bottom taken from
    // the tile's top-left: what the tiled draw gives.
    for (int64_t y = 0; y < SpanH; y += H)
      for (int64_t x = 0; x < SpanW; x += W)
        DrawPiece(SrcLeft, SrcTop, int32_t(std::min<int64_t>(W, SpanW - x)),
                  int32_t(std::min<int64_t>(H, SpanH - y)), X + x, Y + y);
    return true;
  }
  PicDB->DrawTiledRect(PictureIndex, int32_t(X), int32_t(Y),
                       Rect(SrcLeft, SrcTop, SrcLeft + W, SrcTop + H), SpanW, SpanH);
  return true;
}

void TFq_panel::DrawStrip(int32_t SrcLeft, int32_t SrcTop, int32_t Tile, int32_t Thick, int64_t X,
                          int64_t Y, int32_t Span, bool Horizontal) {
  if (Tile <= 0 || Span <= 0) return;
  if (Horizontal ? DrawTiles(SrcLeft, SrcTop, Tile, Thick, X, Y, Span, Thick)
                 : DrawTiles(SrcLeft, SrcTop, Thick, Tile, X, Y, Thick, Span))
    return;
  for (int64_t done = 0; done < Span; done += Tile) {
    const int32_t n = int32_t(std::min<int64_t>(Tile, Span - done));
    if (Horizontal) {
      DrawPiece(SrcLeft, SrcTop, n, Thick, X + done, Y);
    } else {
      DrawPiece(SrcLeft, SrcTop, Thick, n, X, Y + done);
    }
  }
}

void TFq_panel::Paint() {
  if (!Visible) return;
  // A missing skin draws no pieces; the icon and a caption still draw.
  ResolvePicture();
  const TPoint p = ParentOrigin();
  if (!DrawSkinBlock(p)) DrawSkinPieces(p);
  DrawOverSkin(p);
  DrawIcon(p);
}

void TFq_panel::DrawSkinPieces(TPoint P) {
  DrawCorners(P);
  DrawTopEdge(P);
  DrawBottomEdge(P);
  DrawLeftEdge(P);
  DrawRightEdge(P);
  DrawCenter(P);
}

// Most panels repaint the same skin at the same size every frame; composed
// once, it is one blit (a copy where its rows hold no key) instead of nine
// pieces or more.
bool TFq_panel::DrawSkinBlock(TPoint P) {
  if (!PicDB || PictureIndex == -1 || !SkinBlocks().Enabled || IsAppMinimised() ||
      !PicDB->DrawsInMemory()) {
    return false;
  }
  // Only a skin whose pieces all lie inside the panel's box (they may
  // overlap there); a border wider than the panel reaches outside it.
  if (Width <= 0 || Height <= 0 || BorderLeft < 0 || BorderTop < 0 || BorderRight < 0 ||
      BorderBottom < 0 || BorderLeft > Width || BorderRight > Width || BorderTop > Height ||
      BorderBottom > Height) {
    return false;
  }
  const int64_t x0 = int64_t(P.X) + Left, y0 = int64_t(P.Y) + Top;
  if (x0 < -kFar || y0 < -kFar || x0 + Width > kFar || y0 + Height > kFar || Left < -kFar ||
      Left > kFar || Top < -kFar || Top > kFar) {
    return false;
  }
  PicDB->EnsureLoaded(PictureIndex);
  if (!PicDB->PicPixels(PictureIndex)) return false;
  SkinBlockKey key;
  key.Picture = PictureIndex;
  key.Stamp = PicDB->PicPixelStamp(PictureIndex);
  key.SrcX = SrcX;
  key.SrcY = int32_t(int64_t(SrcY) + int64_t(LookRow()) * SrcH);
  key.SrcW = SrcW;
  key.SrcH = SrcH;
  key.BorderLeft = BorderLeft;
  key.BorderTop = BorderTop;
  key.BorderRight = BorderRight;
  key.BorderBottom = BorderBottom;
  key.Width = Width;
  key.Height = Height;
  key.Key = KeyColor16;
  const SkinBlock* block = SkinBlocks().Find(key);
  if (!block) {
    SkinBlock* made = SkinBlocks().Make(key);
    if (!made) return false;
    composing_ = made;
    DrawSkinPieces(TPoint{-Left, -Top});
    composing_ = nullptr;
    for (int32_t r = 0; r < Height; ++r) {
      const uint16_t* row = made->Pixels.data() + size_t(r) * size_t(Width);
      made->Opaque[size_t(r)] = std::find(row, row + Width, key.Key) == row + Width;
    }
    block = made;
  }
  PicDB->DrawPixelBlock(block->Pixels.data(), block->Opaque.data(), Width, Height, int32_t(x0),
                        int32_t(y0));
  return true;
}

void TFq_panel::DrawCorners(TPoint P) {
  const int64_t x0 = int64_t(P.X) + Left, y0 = int64_t(P.Y) + Top;
  const int32_t ry = SrcY + LookRow() * SrcH;
  const int32_t right = SrcX + SrcW - BorderRight;
  const int32_t bottom = ry + SrcH - BorderBottom;
  DrawPiece(SrcX, ry, BorderLeft, BorderTop, x0, y0);
  DrawPiece(right, ry, BorderRight, BorderTop, x0 + Width - BorderRight, y0);
  DrawPiece(right, bottom, BorderRight, BorderBottom, x0 + Width - BorderRight,
            y0 + Height - BorderBottom);
  DrawPiece(SrcX, bottom, BorderLeft, BorderBottom, x0, y0 + Height - BorderBottom);
}

void TFq_panel::DrawTopEdge(TPoint P) {
  const int32_t ry = SrcY + LookRow() * SrcH;
  DrawStrip(SrcX + BorderLeft, ry, SrcW - BorderLeft - BorderRight, BorderTop,
            int64_t(P.X) + Left + BorderLeft, int64_t(P.Y) + Top, Width - BorderLeft - BorderRight,
            true);
}

void TFq_panel::DrawBottomEdge(TPoint P) {
  const int32_t ry = SrcY + LookRow() * SrcH;
  DrawStrip(SrcX + BorderLeft, ry + SrcH - BorderBottom, SrcW - BorderLeft - BorderRight,
            BorderBottom, int64_t(P.X) + Left + BorderLeft,
            int64_t(P.Y) + Top + Height - BorderBottom, Width - BorderLeft - BorderRight, true);
}

void TFq_panel::DrawLeftEdge(TPoint P) {
  const int32_t ry = SrcY + LookRow() * SrcH;
  DrawStrip(SrcX, ry + BorderTop, SrcH - BorderTop - BorderBottom, BorderLeft, int64_t(P.X) + Left,
            int64_t(P.Y) + Top + BorderTop, Height - BorderTop - BorderBottom, false);
}

void TFq_panel::DrawRightEdge(TPoint P) {
  const int32_t ry = SrcY + LookRow() * SrcH;
  DrawStrip(SrcX + SrcW - BorderRight, ry + BorderTop, SrcH - BorderTop - BorderBottom, BorderRight,
            int64_t(P.X) + Left + Width - BorderRight, int64_t(P.Y) + Top + BorderTop,
            Height - BorderTop - BorderBottom, false);
}

void TFq_panel::DrawCenter(TPoint P) {
  const int32_t tileW = SrcW - BorderLeft - BorderRight;
  const int32_t tileH = SrcH - BorderTop - BorderBottom;
  const int32_t spanW = Width - BorderLeft - BorderRight;
  const int32_t spanH = Height - BorderTop - BorderBottom;
  if (tileW <= 0 || tileH <= 0 || spanW <= 0 || spanH <= 0) return;
  const int32_t srcLeft = SrcX + BorderLeft;
  const int32_t srcTop = SrcY + LookRow() * SrcH + BorderTop;
  const int64_t x0 = int64_t(P.X) + Left + BorderLeft;
  const int64_t y0 = int64_t(P.Y) + Top + BorderTop;
  if (DrawTiles(srcLeft, srcTop, tileW, tileH, x0, y0, spanW, spanH)) return;
  // Whole tiles and the cut ones at the right and bottom, each cut from the
  // piece's top-left.
  for (int64_t y = 0; y < spanH; y += tileH) {
    const int32_t h = int32_t(std::min<int64_t>(tileH, spanH - y));
    for (int64_t x = 0; x < spanW; x += tileW) {
      DrawPiece(srcLeft, srcTop, int32_t(std::min<int64_t>(tileW, spanW - x)), h, x0 + x, y0 + y);
    }
  }
}

void TFq_panel::DrawIcon(TPoint P) {
  if (IconIndex == -1 || !PicDB) return;
  const int32_t iy = IconY + IconRow() * IconH;
  PicDB->DrawRect(IconIndex, P.X + CenterX() - IconW / 2, P.Y + CenterY() - IconH / 2,
                  Rect(IconX, iy, IconX + IconW, iy + IconH), true, 0);
}

// --- Look and hit test -------------------------------------------------------------

void TFq_panel::PaintTree(TFq_HInputDevice& Device) {
  TFq_Component::PaintTree(Device);
  if (!Enabled || !HoverLook) return;
  if (Device.FStopObject != this || IsBlockedByModal()) {
    Look = 0;
    Grabbed = false;
  } else if (Look != 2) {
    Look = 1;
  }
}

bool TFq_panel::HitTest(int32_t X, int32_t Y) {
  const TPoint p = AbsolutePos();
  const int64_t x = int64_t(X) - p.X;
  const int64_t y = int64_t(Y) - p.Y;
  if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
  if (!PixelHitTest) return true;
  if (PictureIndex == -1 || !PicDB) return false;
  // The skin's first rows answer: neither the source origin nor the look
  // row is added.
  const int32_t col = SkinOffset(x, BorderLeft, BorderRight, Width, SrcW);
  const int32_t row = SkinOffset(y, BorderTop, BorderBottom, Height, SrcH);
  return PicDB->PixelHit(PictureIndex, col, row, 0);
}
