#include <array>
#include <cstdint>

#include "actors/battle_view.h"
#include "actors/figure_common.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"

namespace figure {

namespace {

constexpr uint8_t kFirstStanceSet = 40;
constexpr uint8_t kLastStanceSet = 43;
// Offsets of the stance light from the figure's point, by frame set 40..43.
constexpr std::array<int32_t, 4> kStanceX = {-21, -25, 27, 26};
constexpr std::array<int32_t, 4> kStanceY = {-42, -42, -42, -42};

}  // namespace

void DrawBattleStanceLight(THuman& actor) {
  if (!FightFieldShown() || !actor.Light3) return;
  const bool player = actor.Kind == 1 || actor.Kind == 2;
  if (!player && !detail::IsNpcClass4000(actor.CharId) && !IsFighterTurnReady(actor.FighterIndex))
    return;
  if (actor.FrameSet < kFirstStanceSet || actor.FrameSet > kLastStanceSet) {
    // Another pose starts the light over when the stance comes back.
    actor.Light3->Rewind();
    return;
  }
  const size_t i = actor.FrameSet - kFirstStanceSet;
  actor.Light3->Draw(actor.ScreenX + kStanceX[i], actor.ScreenY + kStanceY[i] - actor.LiftY);
}

}  // namespace figure
