// The main window's debug drawing.
#include <algorithm>

#include "actors/base_player.h"
#include "actors/scene_grid.h"
#include "features/events/event_manage.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "shell/dev/dev_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "text/chinese.h"
#include "text/draw_font.h"
#include "world/map.h"
#include "world/map_draw.h"

namespace {

constexpr TColor kAboutEventAreaColour = 0xAAAA00;
constexpr TColor kAboutSecondAreaColour = 0xAA00AA;
constexpr TColor kAboutNpcAreaColour = 0x800080;

// The frame buffer's drawing size, as the map's debug drawing takes it.
void AboutTargetSize(int32_t& width, int32_t& height) {
  // Width is settled first because the height limit divides by it. At 1024 pixels a row takes 2048
  // bytes, and the height may be no more than the whole rows that fit in kFrameBufferBytes. A zero
  // width gives height 0 and skips the division.
  width = std::clamp<int32_t>(ScreenWidth, 0, 1024);
  height = width > 0 ? std::clamp<int32_t>(ScreenHeight, 0,
                                           int32_t(kFrameBufferBytes / (size_t(width) * 2)))
                     : 0;
}

// A map rectangle moved into the view.
TRect AboutInView(const TRect& area) {
  // The view offset is held in 64 bits so that the subtraction cannot wrap; the result is narrowed
  // only afterwards. With ViewX 300 a Left of 340 becomes 40, and without a map the rectangle
  // stays where it is.
  const int64_t vx = SceneMap ? SceneMap->ViewX : 0;
  const int64_t vy = SceneMap ? SceneMap->ViewY : 0;
  return {platform::Clamp32(area.Left - vx), platform::Clamp32(area.Top - vy),
          platform::Clamp32(area.Right - vx), platform::Clamp32(area.Bottom - vy)};
}

void AboutGridText(int32_t radius, bool distance) {
  if (!SceneMap || !LocalPlayer || !DrawFont || radius < 0) return;
  const int64_t px = LocalPlayerBase()->CellX, py = LocalPlayerBase()->CellY;
  // The cap keeps one call to at most 401 x 401 cells, whatever radius is asked for.
  const int64_t r = std::min<int64_t>(radius, 200);
  for (int64_t y = py - r; y <= py + r; ++y) {
    for (int64_t x = px - r; x <= px + r; ++x) {
      // Columns and rows 0 and 1 get no text, nor do negative ones near the map's edge.
      if (x <= 1 || y <= 1) continue;
      // The distance is counted in steps along the axes: a cell 3 to the right and 2 down shows 5,
      // not the straight line.
      const std::string text =
          distance ? std::to_string(std::abs(x - px) + std::abs(y - py))
                   : std::to_string(SceneMap->CellAt(platform::Clamp32(x), platform::Clamp32(y)));
      DrawFont->TextOut12(platform::Clamp32(x * CellSize - SceneMap->ViewX + 5),
                          platform::Clamp32(y * CellSize - SceneMap->ViewY + 2), text, 800, 14,
                          0xFFFFFF, 0, 0);
    }
  }
}

}  // namespace

void TForm1::AboutTest() {
  if (SceneMap) DrawDeveloperOverlays(*SceneMap);
  // Switch 0 works the other way round: the areas are drawn while it is 0. The overlays above do
  // not depend on it.
  if (!FCtrl || FCtrl->DebugDrawSwitches[0] != 0 || !FrameBuffer) return;
  if (!EventManage) return;
  const TEventManage::DeveloperAreas areas = EventManage->EventAreas();
  int32_t width, height;
  AboutTargetSize(width, height);
  for (const TRect& area : areas.Doors) {
    TRect r = AboutInView(area);
    FrameRect16(width, height, FrameBuffer, r, kAboutEventAreaColour, 3);
  }
  for (const TRect& area : areas.Mines) {
    TRect r = AboutInView(area);
    FrameRect16(width, height, FrameBuffer, r, kAboutSecondAreaColour, 3);
  }
  // Drawn last, so the blend also tints the frames it overlaps.
  for (const TRect& area : areas.Approaches) {
    TRect r = AboutInView(area);
    BlendRect50(width, height, FrameBuffer, r, kAboutNpcAreaColour);
  }
}

void TForm1::ShowGridAtt(int32_t Radius) {
  AboutGridText(Radius, false);
}

void TForm1::ShowGridDist(int32_t Radius) {
  AboutGridText(Radius, true);
}

void TForm1::SampleShowText() {
  // "中文測試 Sample" in Big5.
  static constexpr std::string_view kSample = "\xA4\xA4\xA4\xE5\xB4\xFA\xB8\xD5 Sample";
  Tju_Chinese::DrawText(21, 461, 0, 0xFFFFFF, 0, Tju_Chinese::kOneLine, 16, kSample);
  Tju_Chinese::DrawText24(21, 500, 0, 0xFFFFFF, 0, Tju_Chinese::kOneLine, 24, kSample);
}

void TForm1::SampleShowBmp() {
  if (!PicDB) return;
  const int32_t tree = PicDB->IndexOfName("tree");
  // A negative index means the name was not found, and nothing is drawn.
  if (tree >= 0) PicDB->DrawRect(tree, 150, 0, Rect(0, 0, 129, 122), true, 0);
}
