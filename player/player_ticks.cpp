// Small per-frame rules of the local player: the repeated click while
// collecting, the end of the view shake and the battle's result picture.
#include "actors/map_npc.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "text/helpers.h"

namespace {

constexpr uint32_t kCollectRepeatMs = 190'000;
constexpr uint32_t kShakeMs = 1'000;
constexpr uint32_t kResultBannerMs = 3'000;

}  // namespace

void TPlayer::CollectTick() {
  if (ToolAction == 0 || ToolActionArg == 0 || ToolActionArg > kMaxMapNpcs) return;
  if (!TimePassed(kCollectRepeatMs, ToolActionStart)) return;
  // The collecting spot is asked again, as a click on it would.
  if (MapNpcs[ToolActionArg]) links::Call(PlayerFrameLinks().ClickNpc, *MapNpcs[ToolActionArg]);
  ToolActionStart = Now();
}

void TPlayer::EndScreenShake() {
  // Unsigned difference: a wrapped tick count still measures the interval.
  if (ViewShake && GetTickCount() - ShakeStartTick > kShakeMs) ViewShake = 0;
}

void TPlayer::DrawBattleResultBanner() {
  if (!ResultBannerShown) return;
  if (ResultBannerStart == 0 || ResultBannerPicture < 0) {
    ResultBannerShown = 0;
    return;
  }
  if (FrameTime - ResultBannerStart >= kResultBannerMs) {
    ResultBannerShown = 0;
    ResultBannerStart = 0;
    ResultBannerPicture = -1;
    return;
  }
  if (!PicDB) return;
  const int32_t x = int32_t(ScreenWidth) - PicDB->PicWidth(ResultBannerPicture);
  const int32_t y = int32_t(ScreenHeight) - PicDB->PicHeight(ResultBannerPicture);
  PicDB->Draw(ResultBannerPicture, x, y, true, 0);
}
