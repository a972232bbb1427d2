// The named steps of the battle field's frame: the pending cell snap, the
// idle fighters' snap while a ground-mode action plays, the field lights,
// the hovered building (the camera's are in field_camera.cpp, the automatic
// command in auto_battle.cpp).
#include <algorithm>
#include <cstddef>

#include "actors/light.h"
#include "battle/field/draw_list.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/bytes.h"

namespace {

// The motion step at which a deferred jump lands its fighter.
constexpr int32_t kSnapStep = 6;
// The skill record word naming the skill's motion.
constexpr uint16_t kSkillMotionWord = tables::skill_field::Motion2;

// The skill motion the slot's action plays; nullptr when there is none.
const Pv_TMotionInfo_RunTime* PlayingMotion(const TAttack* attack) {
  if (!attack || !attack->Player || !SkillTable || !MotionSkill) return nullptr;
  const tables::RecordView skill = SkillTable->RecordOf(attack->Player->SkillId);
  if (!skill.Data) return nullptr;
  const uint16_t slot = MotionSkill->MotionOfSkill(skill.U16(kSkillMotionWord));
  return slot != 0 ? &MotionSkill->Motion(slot) : nullptr;
}

// The action's fourth light follows its fighter to the new cell and starts
// again with the motion's values for it (a motion with fewer lights leaves
// it alone).
void RestartFourthLight(Pv_TLight& light, const Pv_TMotionInfo_RunTime& m, int32_t x, int32_t y) {
  constexpr size_t k = 4;
  if (m.LightCount < k) return;
  const auto has = [](const auto& list) { return list.size() > k; };
  if (!has(m.LightHoldFrame) || !has(m.LightFirstFrame) || !has(m.LightLastFrame) ||
      !has(m.LightTrigger) || !has(m.LightPlayMode) || !has(m.LightPathMode) ||
      !has(m.LightFrameTime) || !has(m.LightSpeed) || !has(m.LightIntensity))
    return;
  light.FX = light.FStartX = x;
  light.FY = light.FStartY = y;
  light.Start(m.LightHoldFrame[k], m.LightFirstFrame[k], m.LightLastFrame[k], m.LightTrigger[k],
              m.LightPlayMode[k], uint8_t(m.LightPathMode[k] % 100), m.LightFrameTime[k],
              m.LightSpeed[k], m.LightIntensity[k]);
}

}  // namespace

// The line-up window keeps its own once-per-battle flag.
void TFightField::ApplyLineUp() {
  if (FightFieldLinks().ApplyLineUp) FightFieldLinks().ApplyLineUp();
}

// Only the building under the mouse is hovered; walls never are.
void TFightField::UpdateHoveredBuilding() {
  for (int32_t b = 1; b <= ElementCount && b < kElements; ++b)
    if (TFieldElement* e = Elements[size_t(b)].get()) e->Hover = 0;
  const TBattleCell c = MouseCell(true);
  const TFightCell* cell = IsValidBattleCell(c) ? CellAt(c.X, c.Y) : nullptr;
  if (!cell || cell->Kind == 0) return;
  const uint8_t b = BuildingAt(c.X, c.Y, false);
  TFieldElement* e = b ? Elements[b].get() : nullptr;
  if (e && e->BuildingId != kWallBuilding) e->Hover = 1;
}

void TFightField::SnapPendingFighter(int32_t slot) {
  const uint8_t x = PendingSnapCell[2];
  const uint8_t y = PendingSnapCell[3];
  if (x == 0 && y == 0) return;
  const TFightCell* c = CellAt(x, y);
  if (!c || c->FighterSlot != slot || slot <= 0 || slot >= kSlots) return;
  TFightHum* f = Fighters[size_t(slot)].get();
  if (!f) return;
  Pv_TBattleMotion& motion = f->Channel(0).Motion;
  if (motion.FStep != kSnapStep) return;

  // On the cell at once: its point, its copies, shown and arrived.
  f->FCellX = x;
  f->FCellY = y;
  f->ScreenX = f->PosX = f->DestX = c->ScreenX;
  f->ScreenY = f->PosY = f->DestY = c->ScreenY;
  f->FShown = 1;
  f->FArrived = 1;
  if (BattleGround) motion.SetOrigin(BattleGround->FCameraX, BattleGround->FCameraY);
  motion.FBaseX = c->ScreenX;
  motion.FBaseY = c->ScreenY;

  // The rest of the action's path now starts from the new cell.
  if (const Pv_TMotionInfo_RunTime* m = PlayingMotion(Attacks[size_t(slot)].get())) {
    const auto& points = m->StepPoints[motion.FFacing & 7];
    const int32_t count = std::min<int32_t>(
        {motion.FPointCount, int32_t(points.size()) - 1, int32_t(motion.FPoints.size()) - 1});
    for (int32_t i = 1; i <= count; ++i)
      motion.FPoints[size_t(i)] = {platform::Clamp32(int64_t(c->ScreenX) - points[size_t(i)].X),
                                   platform::Clamp32(int64_t(c->ScreenY) + points[size_t(i)].Y)};
    const int32_t tracks =
        std::min<int32_t>({motion.FTrackCount, int32_t(m->TrackPoints.size()) - 1,
                           int32_t(motion.FTrack.size()) - 1});
    for (int32_t i = 1; i <= tracks; ++i)
      motion.FTrack[size_t(i)] = {
          platform::Clamp32(int64_t(c->ScreenX) - m->TrackPoints[size_t(i)].X),
          platform::Clamp32(int64_t(c->ScreenY) + m->TrackPoints[size_t(i)].Y)};
    RestartFourthLight(f->Channel(0).EffectLight(4), *m, c->ScreenX, c->ScreenY);
  }
  ScrollToFighter(false, slot);
  PendingSnapCell.fill(0);
}

void TFightField::SnapIdleFighters() {
  if (!BattleGround) return;
  const int64_t dx = int64_t(Pv_TBattleGround::kStartX) - BattleGround->FCameraX;
  const int64_t dy = int64_t(Pv_TBattleGround::kStartY) - BattleGround->FCameraY;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || !f->FShown || f->FActing || f->FHitPending) continue;
    if (f->FSide != 1 && f->FSide != 2 && f->FSide != 4) continue;
    const TFightCell* c = CellAt(f->FCellX, f->FCellY);
    if (!c) continue;
    f->ScreenX = platform::Clamp32(c->ScreenX + dx);
    f->ScreenY = platform::Clamp32(c->ScreenY + dy);
  }
}

void TFightField::StepLights() {
  for (size_t i = 0; i < BattleLights.size();) {
    TMLight* light = BattleLights[i].get();
    if (light) light->AdvanceFrame();
    if (!light || light->IsFinished()) {
      BattleLights.erase(BattleLights.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}
