// The field's side of the fighters' presentation sets: the resets of a
// fighter's action and reaction motion and sound between actions, and the
// layers drawn from them (lasting effects, after-images) with the
// whole-frame fade of a skill.
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/battle_sound.h"
#include "battle/presentation/fight_channel.h"
#include "graphics/primitives.h"
#include "platform/display_globals.h"

namespace {

// Everything a motion was filled with goes; its owner slot, facing and
// origin stay, so the next fill or placement starts from a known player.
void ResetsClearMotion(Pv_TBattleMotion& m) {
  m.Reset();
  m.FBaseX = m.FBaseY = 0;
  m.FX = m.FY = 0;
  m.FTargetX = m.FTargetY = 0;
  m.FDistX = m.FDistY = 0;
  m.FLegLength = 0;
  m.FPointCount = m.FStepCount = 0;
  m.FTrackCount = m.FTrackIndex = 0;
  m.FShadowX = m.FShadowY = 0;
  m.FAirFrom = {};
  m.FAirTo = {};
  m.FStepPose = {};
  m.FStepFrame = {};
  m.FStepSpeed = {};
  m.FStepTime = {};
  m.FPoints = {};
  m.FTrack = {};
  m.FTrail = {};
}

// Names, triggers and states only: the timers and the count stay.
void ResetsClearSoundNames(Pv_TBattleSound& s) {
  const auto empty = [](auto& group) {
    group.Names.fill({});
    group.Triggers.fill(0);
    group.States.fill(Pv_TBattleSound::kWaiting);
  };
  empty(s.FEffects);
  empty(s.FWeapons);
  empty(s.FVoices);
  s.FExtraName.clear();
}

TFightHum* ResetsPlaced(const TFightField& field, int32_t slot) {
  TFightHum* f = field.Fighter(slot);
  return f && f->FShown != 0 ? f : nullptr;
}

}  // namespace

void TFightField::ClearActionMotion(int32_t slot) {
  if (TFightHum* f = ResetsPlaced(*this, slot)) ResetsClearMotion(f->Channel(0).Motion);
}

void TFightField::ClearReactionMotion(int32_t slot) {
  if (TFightHum* f = ResetsPlaced(*this, slot)) ResetsClearMotion(f->Channel(1).Motion);
}

void TFightField::ClearActionSound(int32_t slot) {
  if (TFightHum* f = ResetsPlaced(*this, slot)) f->Channel(0).Sound.Clear();
}

void TFightField::ClearReactionSound(int32_t slot) {
  if (TFightHum* f = ResetsPlaced(*this, slot)) ResetsClearSoundNames(f->Channel(1).Sound);
}

void TFightField::DrawLastingEffects() {
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = ResetsPlaced(*this, slot);
    // An action or a reaction pauses them.
    if (!f || f->FActing != 0 || f->FHitPending != 0) continue;
    f->DrawLastingEffects();
  }
}

void TFightField::DrawAfterImages(int32_t slot) {
  if (TFightHum* f = Fighter(slot)) f->DrawAfterImages();
}

void TFightField::DrawFade() {
  if (FadeActive == 0 || !FrameBuffer) return;
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, ScreenWidth * 2, 0, 0, ScreenWidth,
                 ScreenHeight, MakeARGB(uint8_t(255 - FadeLevel), 0, 0, 0));
}
