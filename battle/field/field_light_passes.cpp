// The battle field's light layers of running skills: the lights a motion's
// drawing order puts before the fighters are drawn under them, the rest over
// them; the same for the reactions of the fighters a skill strikes. Also the
// clearing of a fighter's action and reaction lights.
#include <cstddef>
#include <vector>

#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_light.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "hud/main_buttons.h"

namespace {

constexpr uint16_t kPassCounterMotionId = 60011;

// Light v of a channel, drawn while it runs: a scatter as its running
// sub-lights, a backdrop only by the fighter's cut-in. The drawing order
// names lights 1..11, 1 being the fighters themselves; other values name
// nothing.
void DrawPassLight(TFightHum& f, TFightChannel& channel, uint8_t v) {
  if (v < 2 || v > 11) return;
  Pv_TLight& l = channel.Light(v);
  if (!l.Running()) return;
  if (l.FName == "S60000" || l.FName == "S60001") {
    if (f.FCutInActive) {
      ShowGameUi(2, false);
      f.DrawCutIn(l);
    }
    return;
  }
  skill_stage::DrawRunningLight(l, f.HeightOffset());
}

// Items from..to of a motion's drawing order (those it holds).
void DrawPassItems(TFightHum& f, TFightChannel& channel, const Pv_TMotionInfo_RunTime& m,
                   int32_t from, int32_t to) {
  const auto& order = m.LightChannels;
  for (int32_t step = from; step <= to; ++step)
    if (step >= 1 && size_t(step) < order.size()) DrawPassLight(f, channel, order[size_t(step)]);
}

void ClearChannelLights(TFightChannel& channel) {
  for (Pv_TLight& l : channel.Lights) {
    l.Clear();
    l.FName.clear();
    l.FIntensity = 0;
  }
}

}  // namespace

void skill_stage::DrawRunningLight(Pv_TLight& l, int32_t offset) {
  if (!l.Running()) return;
  if (l.FPathMode == 5 || l.FPathMode == 6) {
    for (int32_t i = 1; i <= l.FSubCount; ++i) {
      Pv_TLight* sub = l.SubLight(i);
      if (sub && sub->Running()) sub->Draw(offset);
    }
    return;
  }
  l.Draw(offset);
}

void TFightField::ClearActionLights(int32_t slot) {
  TFightHum* f = ShownCandidate(slot);
  if (!f || f->FShown == 0) return;
  ClearChannelLights(f->Channel(0));
  f->FCutInActive = 0;
  f->FCutInStep = f->FCutInPrevStep = 0;
}

void TFightField::ClearReactionLights(int32_t slot) {
  TFightHum* f = ShownCandidate(slot);
  if (!f || f->FShown == 0) return;
  ClearChannelLights(f->Channel(1));
}

void TFightField::DrawSkillLightsBefore() {
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    const TAttack* a = Attacks[size_t(slot)].get();
    if (!f || f->FShown == 0 || !a || !a->Player || a->Player->Started == 0) continue;
    const TGY_Skill& p = *a->Player;
    // A skill without its motion ends the layer for every fighter.
    if (p.MotionIndex == 0) return;
    DrawPassItems(*f, f->Channel(0), skill_stage::EntryOf(p.MotionIndex), 1,
                  int32_t(p.FirstHitFrame) - 1);
  }
}

void TFightField::DrawSkillLightsAfter() {
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    const TAttack* a = Attacks[size_t(slot)].get();
    if (!f || f->FShown == 0 || !a || !a->Player || a->Player->Started == 0) continue;
    const TGY_Skill& p = *a->Player;
    const uint16_t motion =
        f->FCounterTaken ? skill_stage::MotionOf(kPassCounterMotionId) : p.MotionIndex;
    if (motion == 0) return;
    const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(motion);
    DrawPassItems(*f, f->Channel(0), m, int32_t(p.FirstHitFrame) + 1, int32_t(m.LightCount) + 1);
  }
}

namespace {

// The started skill of the fighter whose blow a reacting fighter takes,
// when it names a reaction motion.
const TGY_Skill* StrikingSkill(const TFightField& field, const TFightHum& f) {
  if (f.FShown == 0 || f.FReacting == 0 || f.FHitPending == 0) return nullptr;
  if (f.FAttackerSlot >= TFightField::kSlots) return nullptr;
  const TAttack* a = field.Attacks[f.FAttackerSlot].get();
  if (!a || !a->Player || a->Player->Started == 0 || a->Player->HitMotionId == 0) return nullptr;
  return a->Player.get();
}

}  // namespace

void TFightField::DrawReactionLightsBefore() {
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    const TGY_Skill* p = f ? StrikingSkill(*this, *f) : nullptr;
    if (!p) continue;
    const uint16_t motion = skill_stage::MotionOf(p->HitMotionId);
    if (motion == 0) return;
    DrawPassItems(*f, f->Channel(1), skill_stage::EntryOf(motion), 1,
                  int32_t(p->FirstHitFrameOfHitMotion) - 1);
  }
}

void TFightField::DrawReactionLightsAfter() {
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    const TGY_Skill* p = f ? StrikingSkill(*this, *f) : nullptr;
    if (!p) continue;
    const uint16_t motion = skill_stage::MotionOf(p->HitMotionId);
    if (motion == 0) return;
    const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(motion);
    DrawPassItems(*f, f->Channel(1), m, int32_t(p->FirstHitFrameOfHitMotion) + 1,
                  int32_t(m.LightCount) + 1);
  }
}
