// Additive drawing of large JPEG pictures: the battle's bright effect
// pictures are stored as JPEGs on black and laid over the scene by adding.
#include <algorithm>
#include <array>
#include <exception>

#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "platform/app_state.h"

namespace {
// Pixels added per blit; a wider picture is added in several runs.
constexpr int32_t kRun = 256;
// Full strength: the source is added as it is.
constexpr uint16_t kFullAdd = 32;
}  // namespace

void TFq_CachePicDB::DrawJpgAdd(int32_t Index, int32_t X, int32_t Y, uint16_t Percent,
                                const TRect& SrcRect) {
  if (IsAppMinimised() || !ValidJpg(Index) || !TargetBuffer) return;
  TRect src;
  if (!IntersectRect(src, SrcRect, Rect(0, 0, JpgWidth(Index), JpgHeight(Index)))) return;
  const int64_t percent = Percent == 0 ? 100 : Percent;
  const int64_t sw = src.Width(), sh = src.Height();
  const int64_t w = percent * sw / 100, h = percent * sh / 100;
  if (w <= 0 || h <= 0) return;
  const int64_t left = int64_t(X) - (w - sw) / 2;
  const int64_t top = int64_t(Y) - (h - sh) / 2;
  const int32_t cw = ClipWidth(), ch = ClipHeight();
  const int64_t c0 = std::max<int64_t>(0, -left), c1 = std::min<int64_t>(w, cw - left);
  const int64_t r0 = std::max<int64_t>(0, -top), r1 = std::min<int64_t>(h, ch - top);
  if (c0 >= c1 || r0 >= r1) return;
  const TFq_JpgGrids& g = JpgGrids[size_t(Index)];
  std::array<uint16_t, kRun> run{};
  for (int64_t r = r0; r < r1; ++r) {
    const int32_t sy = int32_t(src.Top + r * sh / h);
    const int32_t ty = sy / kJpgTileSize;
    for (int64_t c = c0; c < c1; c += kRun) {
      const int64_t n = std::min<int64_t>(kRun, c1 - c);
      for (int64_t i = 0; i < n; ++i) {
        const int32_t sx = int32_t(src.Left + (c + i) * sw / w);
        const int32_t tx = sx / kJpgTileSize;
        uint16_t p = 0;
        try {
          if (!g.Tiles[size_t(tx)][size_t(ty)].Decoded) DecodeTile(Index, tx, ty, 0);
          if (const uint16_t* tile = JpgTile(Index, tx, ty))
            p = tile[(sy % kJpgTileSize) * kJpgTileSize + sx % kJpgTileSize];
        } catch (const std::exception&) {
          // A tile that cannot be decoded adds nothing.
        }
        run[size_t(i)] = p;
      }
      // The key colour is black here, so a run never skips a lit pixel
      // that the add would have drawn.
      const uint16_t key = KeyColor16;
      KeyColor16 = 0;
      BlitAdd16(cw, ch, TargetBuffer, run.data(), cw * 2, int32_t(n * 2), int32_t(left + c),
                int32_t(top + r), Rect(0, 0, int32_t(n), 1), kFullAdd);
      KeyColor16 = key;
    }
  }
}
