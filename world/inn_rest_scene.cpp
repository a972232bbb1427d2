/*
 * Draws one frame of the rest scene, back to front: the bed picture centred on the screen, the
 * lying figure through its link, then the current "SleepZ" frame placed relative to the bed's top.
 * Each call first steps the animation when its interval has passed and looks the bed's picture up
 * again. State and links are two globals that outlive a single rest.
 */
#include "world/inn_rest_scene.h"

#include <cstdlib>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "text/helpers.h"

namespace inn_rest_parts {
namespace {

constexpr uint16_t kBedItem = 39011;
constexpr int32_t kSleepZWidth = 58;
constexpr int32_t kSleepZHeight = 71;

TInnRestLinks g_links;
TInnRestState g_state;

}  // namespace
}  // namespace inn_rest_parts

TInnRestLinks& InnRestLinks() {
  return inn_rest_parts::g_links;
}
void ResetInnRestLinks() {
  inn_rest_parts::g_links = {};
}
TInnRestState& InnRestState() {
  return inn_rest_parts::g_state;
}

void DrawInnRestScene() {
  TInnRestState& s = inn_rest_parts::g_state;
  // On the tick clock, so that a change of the wall clock cannot stop it.
  if (TicksPassed(s.RestFrameInterval, s.RestFrameTick)) {
    s.RestFrameTick = GetTickCount();
    // The interval starts at 0 and becomes 300 with the first step; the frame number then wraps
    // from 4 to 0.
    s.RestFrameInterval = 300;
    s.RestFrame = uint8_t((s.RestFrame + 1) % 5);
  }
  uint16_t picture = 0;
  if (ItemTable && ItemTable->IndexOf(inn_rest_parts::kBedItem) != 0)
    picture = ItemTable->Record(ItemTable->IndexOf(inn_rest_parts::kBedItem))
                  .U16(tables::item_field::Picture);
  s.RestItemPicture = PicDB ? PicDB->IndexOfName(std::to_string(picture)) : -1;
  if (ItemTable && ItemTable->IsMultiCell(inn_rest_parts::kBedItem)) {
    ItemIconRect(inn_rest_parts::kBedItem, s.RestItemRect, -1);
  } else {
    s.RestItemRect = {0, 0, 32, 32};
  }
  const int32_t W = ScreenWidth;
  const int32_t H = ScreenHeight;
  // Widened before subtracting, so extreme edges cannot overflow, and swapped edges still give a
  // positive size. The default rectangle gives 32 + 1 = 33, so a screen 600 high puts the top at
  // (600 - 33) / 2 = 283.
  const int64_t w = std::llabs(int64_t{s.RestItemRect.Right} - s.RestItemRect.Left) + 1;
  const int64_t h = std::llabs(int64_t{s.RestItemRect.Bottom} - s.RestItemRect.Top) + 1;
  const auto itemY = int32_t((H - h) / 2);
  if (PicDB)
    PicDB->DrawRectToBuffer(s.RestItemPicture, int32_t((W - w) / 2), itemY, s.RestItemRect,
                            FrameBuffer);
  links::Call(inn_rest_parts::g_links.DrawLyingFigure, W / 2, H / 2 - 10);
  // A missing "SleepZ" is looked for once, not on every frame.
  if (s.SleepZPicture == -1 && PicDB && !s.SleepZLoadTried) {
    // Set before the loads, so that a load that throws is not repeated either.
    s.SleepZLoadTried = true;
    PicDB->LoadBmpFile(ExeDir + "pic\\", "SleepZ", 0, true);
    PicDB->LoadFromPacks("SleepZ", PackKindBmp, 0, true);
    s.SleepZPicture = PicDB->IndexOfName("SleepZ");
  }
  if (s.SleepZPicture != -1 && PicDB) {
    // The frames lie below one another in one picture: frame 2 spans y 142 to 213.
    const TRect frame{0, inn_rest_parts::kSleepZHeight * s.RestFrame, inn_rest_parts::kSleepZWidth,
                      inn_rest_parts::kSleepZHeight * (s.RestFrame + 1)};
    PicDB->DrawRectToBuffer(s.SleepZPicture,
                            links::Ask(inn_rest_parts::g_links.SecondFigureX, 0) - 383, itemY - 55,
                            frame, FrameBuffer);
  }
}
