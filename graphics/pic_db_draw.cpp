// Drawing pictures by index: into 16-bit buffers with the pixel primitives,
// or onto the display's back surface through cached surfaces.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/draw_switches.h"
#include "graphics/pic_db.h"
#include "graphics/pic_db_links.h"
#include "graphics/primitives.h"
#include "platform/app_state.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

namespace {

bool SoftModeChecked() {
  return DrawSwitches().ChkUseSoft;
}

// A rectangle given to the unclipped stretch primitives must lie inside the
// picture (a zero-size source still reads its first column or row).
bool SourceInside(const TRect& r, int32_t width, int32_t height) {
  return r.Left >= 0 && r.Top >= 0 && r.Right >= r.Left && r.Bottom >= r.Top && r.Right <= width &&
         r.Bottom <= height && r.Left < width && r.Top < height;
}

bool TargetInside(const TRect& r, int32_t width, int32_t height) {
  return r.Left >= 0 && r.Top >= 0 && r.Right > r.Left && r.Bottom > r.Top && r.Right <= width &&
         r.Bottom <= height;
}

// n pixels from s to d (not overlapping). The tiles of window skins are a
// few pixels wide: short runs are moved in fixed-size pieces the compiler
// inlines, rather than through a call each.
inline void CopyPixels(uint16_t* d, const uint16_t* s, int64_t n) {
  if (n > 32) {
    std::memcpy(d, s, size_t(n) * 2);
    return;
  }
  for (; n >= 8; n -= 8, d += 8, s += 8)
    std::memcpy(d, s, 16);
  if (n >= 4) {
    std::memcpy(d, s, 8);
    n -= 4, d += 4, s += 4;
  }
  if (n >= 2) {
    std::memcpy(d, s, 4);
    n -= 2, d += 2, s += 2;
  }
  if (n == 1) *d = *s;
}

// Whether any pixel of the tw x th tile (rows pitch pixels apart) is the
// key. Window skins ask this of the same small tiles many times a frame:
// eight pixels are compared at a time, a row's last ones overlapping the
// group before.
bool TileHasKey(const uint16_t* tile, size_t pitch, int64_t tw, int64_t th, uint16_t key) {
#if defined(__SSE2__)
  if (tw >= 8) {
    const __m128i k = _mm_set1_epi16(static_cast<int16_t>(key));
    for (int64_t r = 0; r < th; ++r) {
      const uint16_t* row = tile + size_t(r) * pitch;
      __m128i any =
          _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + tw - 8)), k);
      for (int64_t i = 0; i + 8 <= tw; i += 8)
        any = _mm_or_si128(
            any, _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), k));
      if (_mm_movemask_epi8(any) != 0) return true;
    }
    return false;
  }
#endif
  for (int64_t r = 0; r < th; ++r) {
    const uint16_t* row = tile + size_t(r) * pitch;
    for (int64_t i = 0; i < tw; ++i)
      if (row[i] == key) return true;
  }
  return false;
}

double SweepSlope(int32_t phase) {
  const double p = phase;
  if (phase < 0 || phase >= 100) return 0;
  if (phase < 10) return -0.01 - 0.014 * p;
  if (phase < 20) return -0.15 - 0.025 * (p - 10);
  if (phase < 30) return -0.4 - 0.09 * (p - 20);
  if (phase < 40) return -1.3 - 0.06 * (p - 30);
  if (phase < 50) return -1.9 - 0.021 * (p - 40);
  if (phase < 60) return -4 - 0.6 * (p - 50);
  if (phase < 70) return -10 - 98.9 * (p - 60);
  if (phase == 70) return 999;
  if (phase < 80) return 10 - 0.7 * (p - 70);
  if (phase < 90) return 3 - 0.15 * (p - 80);
  return 1.5 - 0.05 * (p - 90);
}

}  // namespace

// --- Target geometry -------------------------------------------------------------

int32_t TFq_CachePicDB::ClipWidth() const {
  return std::max(0, DXDraw ? DXDraw->Width() : int32_t(ScreenWidth));
}

// Buffers drawn into are frame-buffer sized: a display taller than that
// holds is clipped to what fits.
int32_t TFq_CachePicDB::ClipHeight() const {
  const int32_t w = ClipWidth();
  if (w <= 0) return 0;
  const int32_t h = std::max(0, DXDraw ? DXDraw->Height() : int32_t(ScreenHeight));
  return std::min<int32_t>(h, int32_t(kFrameBufferBytes / (size_t(w) * 2)));
}

// Minimised, no picture, not ready or no pixels: nothing to draw.
bool TFq_CachePicDB::PreparedForMemory(int32_t Index) {
  if (IsAppMinimised() || !ValidIndex(Index)) return false;
  EnsureLoaded(Index);
  return Ready(Index) && Entries[size_t(Index)].Pixels;
}

// SrcRect limited to the picture, with (X, Y) following its top-left corner,
// so no read leaves the picture and valid rectangles draw as given.
bool TFq_CachePicDB::ClipSource(int32_t Index, const TRect& SrcRect, int32_t& X, int32_t& Y,
                                TRect& Out) const {
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  if (!e.Pixels || !IntersectRect(Out, SrcRect, Rect(0, 0, e.Width, e.Height))) return false;
  const int64_t x = int64_t(X) + Out.Left - SrcRect.Left;
  const int64_t y = int64_t(Y) + Out.Top - SrcRect.Top;
  if (x > INT32_MAX || y > INT32_MAX) return false;
  X = int32_t(x);
  Y = int32_t(y);
  return true;
}

void TFq_CachePicDB::BlitPicture(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                                 uint16_t* Target, BlitMode Mode, uint16_t Amount) {
  TRect src;
  if (!Target || !ClipSource(Index, SrcRect, X, Y, src)) return;
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  const int32_t w = ClipWidth(), h = ClipHeight();
  const int32_t srcPitch = e.Width * 2;
  switch (Mode) {
    case BlitMode::Copy:
      Blit16(w, h, Target, e.Pixels.get(), w * 2, srcPitch, X, Y, src);
      break;
    case BlitMode::Keyed:
      BlitKeyed16(w, h, Target, e.Pixels.get(), w * 2, srcPitch, X, Y, src);
      break;
    case BlitMode::Alpha:
      BlitAlpha16(w, h, Target, e.Pixels.get(), w * 2, srcPitch, X, Y, src, Amount);
      break;
    case BlitMode::Add:
      BlitAdd16(w, h, Target, e.Pixels.get(), w * 2, srcPitch, X, Y, src, Amount);
      break;
  }
}

// --- Surfaces --------------------------------------------------------------------

// The picture's cached surface, made on Maker and filled when the slot has
// none yet. False when there is no slot or no surface.
bool TFq_CachePicDB::SurfaceFor(int32_t Index, platform::Display* Maker, uint16_t KeyColor,
                                int32_t& Slot) {
  Slot = SurfaceSlotOf(Index);
  if (Slot < 0 || Slot >= SlotCount) return false;
  TSurfaceSlot& slot = Slots[size_t(Slot)];
  if (slot.Surface) return true;
  if (!Maker) return false;
  Tfq_BmpMem& e = Entries[size_t(Index)];
  std::unique_ptr<platform::Surface> surface = Maker->CreateSurface(e.Width, e.Height);
  if (!surface) return false;
  surface->SetTransparentColor(KeyColor);
  platform::SurfaceLock lock;
  if (surface->Lock(lock)) {
    if (Ready(Index) && e.Pixels) {
      const int32_t w = std::min(e.Width, lock.Width);
      const int32_t h = std::min(e.Height, lock.Height);
      for (int32_t y = 0; y < h; ++y) {
        const uint16_t* src = e.Pixels.get() + size_t(y) * size_t(e.Width);
        uint8_t* dst = lock.Bits + size_t(y) * size_t(lock.Pitch);
        // Surfaces hold RGB565 whatever the display; the display converts
        // to its own layout when it draws them.
        std::memcpy(dst, src, size_t(w) * 2);
      }
    }
    surface->Unlock();
  }
  slot.Surface = std::move(surface);
  slot.Bytes = int64_t(e.Width) * e.Height * 2;
  SurfaceBytes += slot.Bytes;
  return true;
}

// --- Draws that follow soft mode ---------------------------------------------------

void TFq_CachePicDB::Draw(int32_t Index, int32_t X, int32_t Y, bool Transparent,
                          uint16_t KeyColor) {
  if (IsAppMinimised() || !ValidIndex(Index)) return;
  EnsureLoaded(Index);
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  platform::Display* maker = nullptr;
  if (!links::Ask(PicDBLinks().MainDisplay, false, maker)) maker = DXDraw;
  DrawRectOn(maker, Index, X, Y, Rect(0, 0, e.Width, e.Height), Transparent, KeyColor);
}

void TFq_CachePicDB::DrawRect(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                              bool Transparent, uint16_t KeyColor) {
  if (IsAppMinimised() || !ValidIndex(Index)) return;
  EnsureLoaded(Index);
  DrawRectOn(DXDraw, Index, X, Y, SrcRect, Transparent, KeyColor);
}

bool TFq_CachePicDB::LargeTileHasKey(const Tfq_BmpMem& Entry, const TRect& Tile, uint16_t Key) {
  const int64_t tw = int64_t(Tile.Right) - Tile.Left, th = int64_t(Tile.Bottom) - Tile.Top;
  const uint16_t* tile =
      Entry.Pixels.get() + size_t(Tile.Top) * size_t(Entry.Width) + size_t(Tile.Left);
  // Small tiles are looked at faster than looked up.
  constexpr int64_t kAnsweredPixels = 4096;
  if (tw * th < kAnsweredPixels || Entry.PixelStamp == 0)
    return TileHasKey(tile, size_t(Entry.Width), tw, th, Key);
  for (const TTileKeyAnswer& a : TileKeyAnswers)
    if (a.Stamp == Entry.PixelStamp && a.Key == Key && a.Tile == Tile) return a.HasKey;
  TTileKeyAnswer& a = TileKeyAnswers[NextTileKeyAnswer];
  NextTileKeyAnswer = (NextTileKeyAnswer + 1) % TileKeyAnswers.size();
  a = {Entry.PixelStamp, Tile, Key, TileHasKey(tile, size_t(Entry.Width), tw, th, Key)};
  return a.HasKey;
}

void TFq_CachePicDB::DrawTiledRect(int32_t Index, int32_t X, int32_t Y, const TRect& Tile,
                                   int32_t SpanW, int32_t SpanH) {
  const int64_t tw = int64_t(Tile.Right) - Tile.Left, th = int64_t(Tile.Bottom) - Tile.Top;
  if (tw <= 0 || th <= 0 || SpanW <= 0 || SpanH <= 0) return;
  if (IsAppMinimised() || !ValidIndex(Index)) return;
  EnsureLoaded(Index);
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  const auto tileByTile = [&] {
    for (int64_t y = 0; y < SpanH; y += th)
      for (int64_t x = 0; x < SpanW; x += tw)
        DrawRect(Index, int32_t(X + x), int32_t(Y + y),
                 Rect(Tile.Left, Tile.Top, int32_t(Tile.Left + std::min(tw, SpanW - x)),
                      int32_t(Tile.Top + std::min(th, SpanH - y))),
                 true, 0);
  };
  const bool whole = e.Pixels && Tile.Left >= 0 && Tile.Top >= 0 && Tile.Right <= e.Width &&
                     Tile.Bottom <= e.Height;
  if (!SoftModeChecked() || !TargetBuffer || !whole) {
    tileByTile();
    return;
  }
  // Many small tiles cost more in calls and clipping than in pixels: clip
  // the whole span once and lay each tile row across it with a few copies.
  const int32_t cw = ClipWidth(), ch = ClipHeight();
  const int64_t x0 = std::max<int64_t>(X, 0), x1 = std::min<int64_t>(int64_t(X) + SpanW, cw);
  const int64_t y0 = std::max<int64_t>(Y, 0), y1 = std::min<int64_t>(int64_t(Y) + SpanH, ch);
  if (x1 <= x0 || y1 <= y0) return;
  const uint16_t key = KeyColor16;
  const int64_t n = x1 - x0, phase = (x0 - X) % tw;
  // Held in locals: the copies below could otherwise alias them.
  uint16_t* const target = TargetBuffer;
  const uint16_t* const tile =
      e.Pixels.get() + size_t(Tile.Top) * size_t(e.Width) + size_t(Tile.Left);
  const size_t pitch = size_t(e.Width);
  const int64_t firstRow = (y0 - Y) % th;  // the tile row drawn at y0
  // The tile row repeated over [x0, x1): the first, maybe cut, tile, one
  // whole tile, then what is laid doubled (a whole number of tiles) until
  // the span is full.
  const auto layRow = [&](uint16_t* out, const uint16_t* src) {
    const int64_t first = std::min(tw - phase, n);
    CopyPixels(out, src + phase, first);
    uint16_t* rest = out + first;
    const int64_t left = n - first;
    int64_t laid = std::min(tw, left);
    if (laid > 0) CopyPixels(rest, src, laid);
    while (laid < left) {
      const int64_t k = std::min(laid, left - laid);
      CopyPixels(rest + laid, rest, k);
      laid += k;
    }
  };
  // A tile without the key covers what lies below: a row one tile further
  // down repeats the row drawn a tile above.
  if (!LargeTileHasKey(e, Tile, key)) {
    int64_t r = firstRow;
    for (int64_t y = y0; y < y1; ++y) {
      uint16_t* dst = target + size_t(y) * size_t(cw) + size_t(x0);
      if (y - th >= y0) {
        CopyPixels(dst, dst - th * cw, n);
      } else {
        layRow(dst, tile + size_t(r) * pitch);
        if (++r == th) r = 0;
      }
    }
    return;
  }
  // With the key, each distinct row is laid once into a scratch pattern and
  // keyed over the target in one long pass per row.
  const int64_t rows = std::min(th, y1 - y0);
  static thread_local std::vector<uint16_t> pattern;
  try {
    pattern.resize(size_t(rows * n));
  } catch (const std::bad_alloc&) {
    tileByTile();
    return;
  }
  for (int64_t r = 0, t = firstRow; r < rows; ++r) {
    layRow(pattern.data() + r * n, tile + size_t(t) * pitch);
    if (++t == th) t = 0;
  }
  int64_t r = 0;
  for (int64_t y = y0; y < y1; ++y) {
    uint16_t* dst = target + size_t(y) * size_t(cw) + size_t(x0);
    const uint16_t* src = pattern.data() + r * n;
    for (int64_t i = 0; i < n; ++i) {
      const uint16_t p = src[i];
      dst[i] = p == key ? dst[i] : p;
    }
    if (++r == rows) r = 0;
  }
}

void TFq_CachePicDB::DrawRectOn(platform::Display* Maker, int32_t Index, int32_t X, int32_t Y,
                                const TRect& SrcRect, bool Transparent, uint16_t KeyColor) {
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  if (SoftModeChecked() && TargetBuffer) {
    // The visible part of SrcRect is drawn at (X, Y).
    TRect visible;
    if (!e.Pixels || !IntersectRect(visible, SrcRect, Rect(0, 0, e.Width, e.Height))) return;
    BlitPicture(Index, X, Y, visible, TargetBuffer, Transparent ? BlitMode::Keyed : BlitMode::Copy,
                0);
    return;
  }
  int32_t slot;
  if (!DXDraw || !SurfaceFor(Index, Maker, KeyColor, slot)) return;
  DXDraw->DrawSurface(*Slots[size_t(slot)].Surface, X, Y, SrcRect, Transparent);
}

void TFq_CachePicDB::StretchDraw(int32_t Index, const TRect& DstRect, const TRect& SrcRect,
                                 bool Transparent, uint16_t KeyColor) {
  if (IsAppMinimised() || !ValidIndex(Index)) return;
  EnsureLoaded(Index);
  if (SoftModeChecked()) {
    if (!Transparent) {
      TRect visible;
      const Tfq_BmpMem& e = Entries[size_t(Index)];
      if (!e.Pixels || !IntersectRect(visible, SrcRect, Rect(0, 0, e.Width, e.Height))) return;
      BlitPicture(Index, DstRect.Left, DstRect.Top, visible, TargetBuffer, BlitMode::Copy, 0);
    } else if (DstRect.Left >= 0 && DstRect.Top >= 0 && DstRect.Right >= 0 && DstRect.Bottom >= 0 &&
               SrcRect.Left >= 0 && SrcRect.Top >= 0 && SrcRect.Right >= 0 && SrcRect.Bottom >= 0) {
      StretchKeyedInto(Index, TargetBuffer, DstRect, SrcRect);
    }
    return;
  }
  int32_t slot;
  if (!DXDraw || !SurfaceFor(Index, DXDraw, KeyColor, slot)) return;
  platform::Surface& surface = *Slots[size_t(slot)].Surface;
  // A picture on decoded black has that black keyed out when stretched.
  if (Transparent && surface.Pixel(0, 0) == 1) surface.SetTransparentColor(1);
  DXDraw->StretchDrawSurface(surface, DstRect, SrcRect, Transparent);
}

void TFq_CachePicDB::DrawAddSurface(int32_t Index, const TRect& DstRect, const TRect& SrcRect,
                                    uint8_t Alpha, bool Transparent, uint16_t KeyColor) {
  if (IsAppMinimised() || !ValidIndex(Index)) return;
  EnsureLoaded(Index);
  int32_t slot;
  if (!DXDraw || !SurfaceFor(Index, DXDraw, KeyColor, slot)) return;
  DXDraw->AddBlendSurface(*Slots[size_t(slot)].Surface, DstRect, SrcRect, Alpha, Transparent);
}

// --- Draws into memory -------------------------------------------------------------

bool TFq_CachePicDB::DrawsInMemory() const {
  return SoftModeChecked() && TargetBuffer;
}

void TFq_CachePicDB::DrawPixelBlock(const uint16_t* Pixels, const uint8_t* Opaque, int32_t W,
                                    int32_t H, int32_t X, int32_t Y) {
  if (!Pixels || !Opaque || !TargetBuffer || W <= 0 || H <= 0 || W > INT32_MAX / 2) return;
  const int32_t cw = ClipWidth(), ch = ClipHeight();
  // Runs of rows alike are drawn together, so a block with a keyed top and
  // bottom and an opaque middle takes three blits.
  for (int32_t r = 0; r < H;) {
    int32_t end = r + 1;
    while (end < H && (Opaque[end] != 0) == (Opaque[r] != 0))
      ++end;
    if (int64_t(Y) + r > INT32_MAX) return;
    const TRect band = Rect(0, r, W, end);
    if (Opaque[r]) {
      Blit16(cw, ch, TargetBuffer, Pixels, cw * 2, W * 2, X, int32_t(int64_t(Y) + r), band);
    } else {
      BlitKeyed16(cw, ch, TargetBuffer, Pixels, cw * 2, W * 2, X, int32_t(int64_t(Y) + r), band);
    }
    r = end;
  }
}

void TFq_CachePicDB::DrawToBuffer(int32_t Index, int32_t X, int32_t Y, uint16_t* Buffer) {
  if (!PreparedForMemory(Index)) return;
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  BlitPicture(Index, X, Y, Rect(0, 0, e.Width, e.Height), Buffer ? Buffer : TargetBuffer,
              BlitMode::Keyed, 0);
}

void TFq_CachePicDB::DrawRectToBuffer(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                                      uint16_t* Buffer) {
  if (!PreparedForMemory(Index)) return;
  BlitPicture(Index, X, Y, SrcRect, Buffer ? Buffer : TargetBuffer, BlitMode::Keyed, 0);
}

void TFq_CachePicDB::DrawAlpha(int32_t Index, int32_t X, int32_t Y, uint8_t Alpha) {
  if (!PreparedForMemory(Index)) return;
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  BlitPicture(Index, X, Y, Rect(0, 0, e.Width, e.Height), TargetBuffer, BlitMode::Alpha, Alpha);
}

void TFq_CachePicDB::DrawAlphaRect(int32_t Index, int32_t X, int32_t Y, uint8_t Alpha,
                                   const TRect& SrcRect) {
  if (!PreparedForMemory(Index)) return;
  BlitPicture(Index, X, Y, SrcRect, TargetBuffer, BlitMode::Alpha, Alpha);
}

void TFq_CachePicDB::DrawAdd(int32_t Index, int32_t X, int32_t Y, uint8_t Level) {
  if (!PreparedForMemory(Index)) return;
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  BlitPicture(Index, X, Y, Rect(0, 0, e.Width, e.Height), TargetBuffer, BlitMode::Add, Level);
}

void TFq_CachePicDB::DrawAddRect(int32_t Index, int32_t X, int32_t Y, uint8_t Level,
                                 const TRect& SrcRect) {
  if (!PreparedForMemory(Index)) return;
  BlitPicture(Index, X, Y, SrcRect, TargetBuffer, BlitMode::Add, Level);
}

void TFq_CachePicDB::DrawAddRectFast(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                                     uint8_t Level) {
  if (!PreparedForMemory(Index)) return;
  BlitPicture(Index, X, Y, SrcRect, TargetBuffer, BlitMode::Add, Level);
}

void TFq_CachePicDB::DrawAddScaled(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                                   uint8_t Level, uint16_t Percent) {
  DrawScaled(Index, X, Y, SrcRect, Percent, TargetBuffer, BlitMode::Add, Level);
}

void TFq_CachePicDB::DrawScaledToBuffer(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                                        uint16_t Percent) {
  DrawScaled(Index, X, Y, SrcRect, Percent, FrameBuffer, BlitMode::Keyed, 0);
}

// The whole picture scaled by Percent about its centre; SrcRect only decides
// whether anything is drawn.
void TFq_CachePicDB::DrawScaled(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect,
                                uint16_t Percent, uint16_t* Target, BlitMode Mode, uint8_t Level) {
  const int64_t percent = Percent == 0 ? 100 : Percent;
  if (!PreparedForMemory(Index) || !Target) return;
  if (SrcRect.Width() == 0 || SrcRect.Height() == 0) return;
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  const int64_t w = percent * e.Width / 100;
  const int64_t h = percent * e.Height / 100;
  if (e.Width == 0 || e.Height == 0 || w == 0 || h == 0) return;
  if (w * h * 2 + 16 > INT32_MAX) return;
  const int32_t cw = ClipWidth(), ch = ClipHeight();
  if (percent == 100) {
    // Unscaled: straight from the picture, with no scratch copy per draw.
    const TRect whole = Rect(0, 0, e.Width, e.Height);
    if (Mode == BlitMode::Add)
      BlitAdd16(cw, ch, Target, e.Pixels.get(), cw * 2, e.Width * 2, X, Y, whole, Level);
    else
      BlitKeyed16(cw, ch, Target, e.Pixels.get(), cw * 2, e.Width * 2, X, Y, whole);
    return;
  }
  std::vector<uint16_t> scratch;
  try {
    scratch.assign(size_t(w * h) + 8, 0);
  } catch (const std::bad_alloc&) {
    return;
  }
  const TRect whole = Rect(0, 0, e.Width, e.Height);
  StretchCopy16(scratch.data(), e.Pixels.get(), int32_t(w * 2), e.Width * 2,
                Rect(0, 0, int32_t(w), int32_t(h)), whole);
  const int64_t x = X - (w - e.Width) / 2;
  const int64_t y = Y - (h - e.Height) / 2;
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
  const TRect src = Rect(0, 0, int32_t(w), int32_t(h));
  if (Mode == BlitMode::Add) {
    BlitAdd16(cw, ch, Target, scratch.data(), cw * 2, int32_t(w * 2), int32_t(x), int32_t(y), src,
              Level);
  } else {
    BlitKeyed16(cw, ch, Target, scratch.data(), cw * 2, int32_t(w * 2), int32_t(x), int32_t(y),
                src);
  }
}

void TFq_CachePicDB::StretchToBuffer(int32_t Index, const TRect& DstRect, uint16_t* Buffer) {
  if (!ValidIndex(Index)) return;
  EnsureLoaded(Index);
  if (!Ready(Index)) return;
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  StretchKeyedInto(Index, Buffer ? Buffer : TargetBuffer, DstRect, Rect(0, 0, e.Width, e.Height));
}

void TFq_CachePicDB::StretchRectToBuffer(int32_t Index, const TRect& DstRect, const TRect& SrcRect,
                                         uint16_t* Buffer) {
  if (!PreparedForMemory(Index)) return;
  StretchKeyedInto(Index, Buffer ? Buffer : TargetBuffer, DstRect, SrcRect);
}

// The stretch primitive does not clip: rectangles that leave the picture or
// the target draw nothing.
void TFq_CachePicDB::StretchKeyedInto(int32_t Index, uint16_t* Buffer, const TRect& DstRect,
                                      const TRect& SrcRect) {
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  if (!Buffer || !e.Pixels) return;
  const int32_t w = ClipWidth(), h = ClipHeight();
  if (!SourceInside(SrcRect, e.Width, e.Height) || !TargetInside(DstRect, w, h)) return;
  StretchKeyed16(Buffer, e.Pixels.get(), w * 2, e.Width * 2, DstRect, SrcRect);
}

void TFq_CachePicDB::DrawTga(int32_t TgaIndex, int32_t X, int32_t Y, const TRect& SrcRect,
                             uint8_t Level) {
  if (IsAppMinimised() || TgaIndex < 0 || size_t(TgaIndex) >= Tgas.size()) return;
  const TTgaEntry& t = Tgas[size_t(TgaIndex)];
  const int64_t count = int64_t(t.Width) * t.Height;
  // Entries are never filled; one that were would still have to fit the
  // scratch and carry a whole picture and map.
  if (t.Width <= 0 || t.Height <= 0 || count > int64_t(AlphaScratch.size()) ||
      int64_t(t.Pixels.size()) < count || int64_t(t.Alpha.size()) < count || !TargetBuffer) {
    return;
  }
  for (int64_t i = 0; i < count; ++i) {
    AlphaScratch[size_t(i)] = uint8_t((unsigned(t.Alpha[size_t(i)]) * Level) >> 5);
  }
  TRect src;
  if (!IntersectRect(src, SrcRect, Rect(0, 0, t.Width, t.Height))) return;
  const int64_t x = int64_t(X) + src.Left - SrcRect.Left;
  const int64_t y = int64_t(Y) + src.Top - SrcRect.Top;
  if (x > INT32_MAX || y > INT32_MAX) return;
  const int32_t w = ClipWidth(), h = ClipHeight();
  BlitAlphaMap16(w, h, TargetBuffer, t.Pixels.data(), AlphaScratch.data(), w * 2, t.Width * 2,
                 int32_t(x), int32_t(y), src);
}

void TFq_CachePicDB::DrawWave(int32_t Index, int32_t X, int32_t Y, int32_t Period,
                              int32_t Amplitude, int32_t Phase, uint8_t Level, bool Additive) {
  if (!PreparedForMemory(Index) || !TargetBuffer) return;
  if (Period <= 0 || Amplitude < 0) return;
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  try {
    BlitWave16(ClipWidth(), ClipHeight(), TargetBuffer, e.Pixels.get(), e.Width, e.Height, X, Y,
               Period, Amplitude, Phase, Level, Additive);
  } catch (...) {
  }
}

bool TFq_CachePicDB::DrawSweep(int32_t Phase, int32_t Index, int32_t X, int32_t Y) {
  const TPicDBLinks& hooks = PicDBLinks();
  if (links::Ask(hooks.DrawingHeld, false)) return false;
  const bool inBattle = links::Ask(hooks.LocalPlayerInBattle, false);
  if (links::Ask(hooks.TransitionRunning, false) && !inBattle) return false;
  if (IsAppMinimised() || !ValidIndex(Index)) return false;
  EnsureLoaded(Index);
  const Tfq_BmpMem& e = Entries[size_t(Index)];
  if (!e.Pixels || !StillBuffer || !FrameBuffer || ScreenWidth == 0) return false;

  // The copy is limited to what StillBuffer holds at its pitch.
  const int32_t stillPitch = ScreenWidth;
  const int32_t w = std::min<int32_t>(e.Width, stillPitch);
  const int32_t h =
      std::min<int32_t>(e.Height, int32_t(kFrameBufferBytes / (size_t(stillPitch) * 2)));
  const double k = SweepSlope(Phase);
  for (int32_t y = 0; y < h; ++y) {
    const uint16_t* src = e.Pixels.get() + size_t(y) * size_t(e.Width);
    uint16_t* dst = StillBuffer + size_t(y) * size_t(stillPitch);
    for (int32_t x = 0; x < w; ++x) {
      const uint16_t p = src[x];
      const double v = k * (x - 52) - y;
      const bool shown = p == 0 || (k >= 0 ? v < 0 : v > 0);
      dst[x] = shown ? p : 0;
    }
  }
  const int32_t cw = ClipWidth(), ch = ClipHeight();
  BlitKeyed16(cw, ch, FrameBuffer, StillBuffer, cw * 2, stillPitch * 2, X, Y, Rect(0, 0, w, h));
  return true;
}
