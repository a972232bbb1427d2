// The perspective ground of robot style: the tiles around the view are
// composed into a wide work buffer, resampled row by row through the row
// table into the second work buffer, copied to the screen, and the sky strip
// is blended over the top. The composition is redone only when the view moved.
#include <algorithm>
#include <cmath>

#include "graphics/pic_db.h"
#include "graphics/pic_db_links.h"
#include "graphics/primitives.h"
#include "graphics/pxl_bits.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

namespace {

constexpr int32_t kWideWidth = 1792;
constexpr int32_t kWideHeight = 1536;
constexpr int32_t kSkyHeight = 104;
constexpr int32_t kSkyWidth = 800;

}  // namespace

void TFq_CachePicDB::DrawTileToWide(int32_t Index, int32_t TileX, int32_t TileY, int32_t DestX,
                                    int32_t DestY) {
  if (IsAppMinimised() || !ValidJpg(Index) || !WorkBuffers[0]) return;
  DrawJpgTileTo(Index, TileX, TileY, DestX, DestY, reinterpret_cast<uint16_t*>(WorkBuffers[0]),
                kWideWidth, kWideHeight);
}

void TFq_CachePicDB::DrawJpgPerspective(int32_t Index, int32_t X, int32_t Y, uint32_t ColourAdd) {
  if (IsAppMinimised() || !ValidJpg(Index)) return;
  int32_t playerX = 0, playerY = 0;
  if (!links::Ask(PicDBLinks().LocalPlayerPosition, false, playerX, playerY)) playerX = playerY = 0;
  const int32_t sw = ScreenWidth, sh = ScreenHeight;
  auto* wide = reinterpret_cast<uint16_t*>(WorkBuffers[0]);
  auto* view = reinterpret_cast<uint16_t*>(WorkBuffers[1]);

  if (PxlData.empty() || !links::Ask(PicDBLinks().LocalPlayerInRobotStyle, false) || !wide ||
      !view) {
    // No row table to resample through: the plain ground.
    DrawJpg(Index, X, Y, ColourAdd);
  } else {
    const bool unchanged =
        GroundCacheWidth == sw && GroundCacheX == playerX && GroundCacheY == playerY;
    if (!unchanged) {
      const TFq_JpgGrids& g = JpgGrids[size_t(Index)];
      int64_t c0 = -int64_t(X) / kJpgTileSize, c1 = c0 + 23;
      int64_t r0 = -int64_t(Y) / kJpgTileSize, r1 = r0 + 15;
      c0 = std::max<int64_t>(c0 - 5, 0);
      c1 = std::min<int64_t>(c1, g.Cols - 1);
      r0 = std::max<int64_t>(r0 - 10, 0);
      r1 = std::min<int64_t>(r1, g.Rows - 1);
      // The view's centre column sits at the middle of the wide buffer.
      const int64_t shiftX = int64_t(std::nearbyint(sw * 0.75)) / 2;
      for (int64_t c = c0; c <= c1; ++c) {
        for (int64_t r = r0; r <= r1; ++r) {
          const int64_t x = int64_t(X) + kJpgTileSize * c, y = int64_t(Y) + kJpgTileSize * r;
          if (x < -256 || y < -384 || x >= sw * 3 / 2 || y >= sh) continue;
          const int64_t dx = x + shiftX, dy = y + 600;
          if (dx < INT32_MIN || dx > INT32_MAX || dy > INT32_MAX) continue;
          try {
            if (!g.Tiles[size_t(c)][size_t(r)].Decoded)
              DecodeTile(Index, int32_t(c), int32_t(r), ColourAdd);
            DrawTileToWide(Index, int32_t(c), int32_t(r), int32_t(dx), int32_t(dy));
          } catch (const std::exception&) {
            // The tile is missing from this composition.
          }
        }
      }
      BlitPxlRows(wide, kWorkBuffer0Bytes / 2, view, kWorkBuffer1Bytes / 2, PxlData, PxlHeader);
    }
    const int32_t cw = ClipWidth(), ch = ClipHeight();
    if (FrameBuffer && int64_t(cw) * 2 * ch <= int64_t(kWorkBuffer1Bytes)) {
      CopyRect16(FrameBuffer, view, cw * 2, cw * 2, 0, 0,
                 Rect(0, 0, std::min(sw, cw), std::min(sh, ch)));
    }
    GroundCacheX = playerX;
    GroundCacheY = playerY;
    GroundCacheWidth = sw;
  }

  // The sky strip, wrapping around horizontally.
  if (IndexOfName("Sky_1") == -1) LoadFromPacks("Sky_1", PackKindBmp, 0, true);
  if (IndexOfName("Sky_2") == -1) LoadFromPacks("Sky_2", PackKindBmp, 0, true);
  const int32_t sky = IndexOfName("Sky_1");
  if (sky == -1) return;
  const uint32_t now = GetTickCount();
  if (now - SkyTick > 10) {
    SkyTick = now;
    if (playerX > SkyLastX) SkyOffset -= 5;
    if (playerX < SkyLastX) SkyOffset += 5;
    SkyLastX = playerX;
  }
  if (SkyOffset > kSkyWidth || SkyOffset < -kSkyWidth) SkyOffset = 0;
  const int32_t s = SkyOffset, w = sw, h = kSkyHeight, sW = kSkyWidth;
  if (s >= 0) {
    DrawAlphaRect(sky, s + sW, 0, 250, Rect(0, 0, w - sW - s, h));
    DrawAlphaRect(sky, s, 0, 250, Rect(0, 0, w - s, h));
    DrawAlphaRect(sky, 0, 0, 250, Rect(sW - s, 0, sW, h));
  } else {
    DrawAlphaRect(sky, sW, 0, 250, Rect(-s, 0, w - sW - s, h));
    DrawAlphaRect(sky, 0, 0, 250, Rect(-s, 0, sW, h));
    DrawAlphaRect(sky, s + sW, 0, 250, Rect(0, 0, -s, h));
  }
}
