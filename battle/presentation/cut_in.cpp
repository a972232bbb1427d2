// The cut-in of a player's special skill: a band scrolling across the
// screen and the player's figure (and a companion's) sliding in from the
// side, drawn while the skill's backdrop light runs.
#include <algorithm>
#include <memory>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_light.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "hud/main_buttons.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player.h"

namespace cutin {

// The display figure every cut-in draws through.
THuman& CutInFigure() {
  static std::unique_ptr<THuman> figure = std::make_unique<THuman>(-2);
  return *figure;
}

struct TCutInSide {
  int32_t BandA, BandB, D;
  uint8_t Facing;
  int32_t StartX;
};

TCutInSide SideOf(uint8_t v) {
  if (v == 1) return {-848, -16, 1, 0, int32_t(ScreenWidth) + 50};
  return {-16, 816, -1, 1, -50};
}

const THuman* PlayerOf(const TFightHum& f) {
  if (LocalPlayer && f.CharId == LocalPlayer->Id) return LocalPlayer;
  const int32_t slot = PlayerSlotById(f.CharId);
  if (slot < 1 || size_t(slot) >= PlayersArray.size()) return nullptr;
  return PlayersArray[size_t(slot)].get();
}

void DrawFigureSet(THuman& fig, std::string_view set, int32_t picture, uint8_t frameSet) {
  RoleDrawer().DrawRole(set, picture, frameSet, fig.FrameCount, fig.FrameIndex, fig, 0, 255, 1, 255,
                        0, 0, 0);
}

}  // namespace cutin

void TFightHum::EndCutIn(bool showWindows) {
  FCutInActive = 0;
  FCutInStep = 0;
  FCutInPrevStep = 0;
  if (showWindows) ShowGameUi(1, false);
}

void TFightHum::DrawCutIn(const Pv_TLight& light) {
  if (!FCutInActive) return;
  const bool first = light.FName == "S60000";
  // The frames of the band light are counted out.
  if (first && int32_t(light.FLastFrame) < FCutInStep) return EndCutIn(true);
  const uint32_t now = GetTickCount();
  const int32_t interval = light.FFrameTime;
  if (FCutInStart == 0) FCutInStart = now;
  // A start that lies after now (the clock went back behind the steps
  // already shown) starts the count again.
  const uint32_t shown = FCutInStart + uint32_t(FCutInPrevStep) * uint32_t(std::max(interval, 0));
  if (int32_t(now - shown) < 0) FCutInStart = now;
  // Without a frame interval there are no steps to draw; the time end
  // still holds.
  if (MemoryMode != 2 && (Kind == 1 || Kind == 2) && interval > 0) {
    const uint8_t v = light.FSide == 1 || light.FSide == 2 ? light.FSide : (FSide == 1 ? 1 : 2);
    const cutin::TCutInSide side = cutin::SideOf(v);
    const int32_t step = int32_t((now - FCutInStart) / uint32_t(interval));
    FCutInStep = FCutInPrevStep = step;
    if (first && PicDB && FSpecEffectBg >= 0) {
      const int32_t shift = (step % 40) * side.D * 40;
      PicDB->Draw(FSpecEffectBg, shift + side.BandB, 0, true, 0);
      PicDB->Draw(FSpecEffectBg, shift + side.BandA, 0, true, 0);
    }
    THuman& fig = cutin::CutInFigure();
    if (const THuman* player = cutin::PlayerOf(*this)) fig.AssignBasicLook(*player);
    const uint8_t riding = fig.RidingPet;
    const int32_t s = std::min(step, first ? 3 : 10);
    fig.ScreenX = side.StartX - side.D * s * (first ? 90 : 40);
    fig.ScreenY = first ? 196 : 600;
    fig.RidingPet = first ? 4 : 0;
    fig.TargetId = -2;
    fig.FrameSet = side.Facing;
    fig.FrameIndex = 0;
    fig.FrameCount = 0;
    const uint8_t frameSet = uint8_t(fig.FrameSet + (first ? 0 : 2));
    if (fig.BodyType == 3)
      cutin::DrawFigureSet(fig, "004f", 4710 + int32_t(fig.LookVariant), frameSet);
    else if (fig.BodyType == 4)
      cutin::DrawFigureSet(fig, "005f", 5710 + int32_t(fig.LookVariant), frameSet);
    const uint16_t companion = SkillTable ? SkillTable->GetWord56(FSkillId) : 0;
    if (companion != 0 && NpcTable && NpcTable->IndexOf(companion) != 0) {
      fig.PattDigits.fill(4);
      const int32_t picture = 700 + NpcTable->RecordOf(companion).U16(94);
      const std::string_view set = RoleDrawer().SelectRoleShowPart(picture, "008");
      if (!set.empty()) cutin::DrawFigureSet(fig, set, picture, uint8_t(fig.FrameSet + 2));
    }
    fig.RidingPet = riding;
  }
  if (light.FName == "S60001" && now - FCutInStart > 1000) EndCutIn(true);
}
