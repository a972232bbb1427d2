// The motions of a skill's actor and targets: each motion player is filled
// from a motion entry, its poses turned to the fighter's facing, its path and
// trail placed around the fighter (or the main target).
#include <cstdint>

#include "actors/figure_common.h"
#include "battle/field/field_fighters.h"
#include "battle/field/field_parts.h"
#include "battle/field/field_view.h"
#include "battle/field/figure_pose.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/motion_skill.h"
#include "data/actor_kinds.h"
#include "data/attribute_codes.h"
#include "data/motion_codes.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "platform/bytes.h"

namespace {

using TMotionPt = Pv_TBattleMotion::TPoint;

constexpr uint8_t kMotionOwnPoseTable = 4;  // poses from the figure's own table
constexpr uint8_t kMotionLookKind11 = 11;   // keeps its facing in a fixed view
constexpr uint8_t kMotionLookKind12 = 12;

bool MotionIsPlayerKind(uint8_t kind) {
  return kind == 1 || kind == 2;
}

TMotionPt MotionCamera() {
  return BattleGround ? TMotionPt{BattleGround->FCameraX, BattleGround->FCameraY} : TMotionPt{};
}

TMotionPt MotionPlus(TMotionPt a, TMotionPt b) {
  return {platform::Clamp32(int64_t(a.X) + b.X), platform::Clamp32(int64_t(a.Y) + b.Y)};
}

TMotionPt MotionMinus(TMotionPt a, TMotionPt b) {
  return {platform::Clamp32(int64_t(a.X) - b.X), platform::Clamp32(int64_t(a.Y) - b.Y)};
}

TMotionPt MotionFigure(const TFightHum& f) {
  const skill_stage::FigurePt p = skill_stage::FigurePoint(f);
  return {p.X, p.Y};
}

// The NPC record the fighter's own pose table comes from: a player's morph,
// any other fighter's own record; none (an empty view) otherwise.
tables::RecordView MotionFigureRecord(const TFightHum& f) {
  if (!NpcTable) return {};
  if (MotionIsPlayerKind(f.Kind))
    return f.FLookId ? NpcTable->RecordOf(f.FLookId) : tables::RecordView{};
  return NpcTable->RecordOf(f.CharId);
}

uint8_t MotionLookKind(const TFightHum& f) {
  const tables::RecordView r = MotionFigureRecord(f);
  return r.Data ? r.U8(tables::npc_field::Kind) : 0;
}

// A figure record that draws the authored poses as they are.
bool MotionKeepsAuthoredPoses(const TFightHum& f) {
  const tables::RecordView r = MotionFigureRecord(f);
  if (!r.Data) return false;
  const uint32_t id = r.U16(tables::npc_field::Id);
  const uint8_t form = r.U8(tables::npc_field::PartnerForm);
  return (id == f.CharId || id == f.FLookId) && (form == 255 || form == 247);
}

// Figures whose mapped poses are in the other numbering.
bool MotionRemapsPoses(const TFightHum& f) {
  if (MotionIsPlayerKind(f.Kind)) return f.NeedsPlaceholder() || f.FLookId != 0;
  if (figure::detail::IsSpecialCompanionForm(f)) return false;
  const uint8_t look = MotionLookKind(f);
  return look == kMotionLookKind11 || look == kMotionLookKind12 || f.NeedsPlaceholder();
}

// A pose authored for facing right (6), turned within its block of eight.
uint8_t MotionTurnedPose(uint8_t pose, uint8_t facing) {
  const int32_t block = pose - pose % 8;
  return uint8_t(block + (pose % 8 + facing + 2) % 8);
}

template <class T>
T MotionItem(const std::vector<T>& list, int32_t i) {
  return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : T{};
}

TMotionPt MotionStepPoint(const Pv_TMotionInfo_RunTime& e, uint8_t facing, int32_t s) {
  const TMotionPoint p = MotionItem(e.StepPoints[facing % 8], s);
  return {p.X, p.Y};
}

}  // namespace

namespace skill_stage {

// The counts were set (and kept to the arrays) by FillFromRecord.
void FillMotionPoses(Pv_TBattleMotion& m, const Pv_TMotionInfo_RunTime& e, const TFightHum& f,
                     uint8_t facing) {
  const bool ownTable = e.PoseSource == kMotionOwnPoseTable;
  const bool authored = ownTable && MotionKeepsAuthoredPoses(f);
  const bool remap = ownTable && !authored && MotionRemapsPoses(f);
  const bool mirrorRange = e.StepRangeFrom != 0 && e.StepRangeTo != 0;
  for (int32_t n = 1; n <= m.FStepCount; ++n) {
    const uint8_t p = MotionItem(e.StepPose, n);
    const uint8_t l = MotionItem(e.StepFrame, n);
    uint8_t pose = p;
    uint8_t layer = l;
    if (!ownTable) {
      pose = MotionTurnedPose(p, facing);
    } else if (authored) {
      layer = uint8_t(l % 4);
    } else {
      const TFigurePose mapped = MapFigurePose(p, l, facing);
      pose = mapped.Pose;
      layer = mapped.Layer;
      if (remap) RemapMotionCode(pose, layer);
    }
    if (mirrorRange && n >= e.StepRangeFrom && n <= e.StepRangeTo) {
      if (!ownTable) {
        pose = facing <= 3 ? uint8_t(p - p % 8 + (8 - p % 8) % 8) : p;
      } else if (facing <= 3) {
        const TFigurePose mapped = MapFigurePose(p, l, facing);
        pose = mapped.Pose;
        layer = mapped.Layer;
        MirrorMotionCode(pose, layer);
      }
    }
    m.SetStep(n, pose, layer, MotionItem(e.StepSpeed, n), MotionItem(e.StepDuration, n));
  }
}

}  // namespace skill_stage

namespace {

// The path: the entry's points for the facing around the fighter itself
// when the list starts at (0, 0) (a motion in place), else around `toward`.
void MotionFillPath(Pv_TBattleMotion& m, const Pv_TMotionInfo_RunTime& e, uint8_t facing,
                    TMotionPt self, TMotionPt toward) {
  const TMotionPt first = MotionStepPoint(e, facing, 1);
  const TMotionPt anchor = first.X == 0 && first.Y == 0 ? self : toward;
  for (int32_t s = 1; s <= m.FPointCount; ++s)
    m.SetPoint(s, MotionPlus(MotionStepPoint(e, facing, s), anchor));
}

}  // namespace

namespace skill_stage {

// The count was kept to the points the entry holds by FillFromRecord.
void FillMotionTrail(Pv_TBattleMotion& m, const Pv_TMotionInfo_RunTime& e, FigurePt around,
                     FigurePt shift) {
  for (int32_t t = 1; t <= m.FTrackCount; ++t) {
    const TMotionPoint r = MotionItem(e.TrackPoints, t);
    m.SetTrackPoint(t, {platform::Clamp32(int64_t(around.X) - r.X - shift.X),
                        platform::Clamp32(int64_t(around.Y) + r.Y - shift.Y)});
  }
}

}  // namespace skill_stage

namespace {

// Origin at the camera, placed at a ground point.
void MotionPlace(Pv_TBattleMotion& m, TMotionPt camera, TMotionPt at) {
  m.SetOrigin(camera.X, camera.Y);
  const TMotionPt screen = MotionMinus(at, camera);
  m.PlaceAt(screen.X, screen.Y);
}

void MotionInvolve(TFieldFighters* field, TFightHum& f) {
  f.FInvolved = 1;
  if (!field) return;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    TFightHum* other = field->ShownCandidate(slot);
    if (!other || other->FShown == 0) continue;
    if (MotionIsPlayerKind(f.Kind) && f.CharId != 0 && other->FOwnerId == f.CharId)
      other->FInvolved = 1;
    if (f.Kind == actor_kind::kPet && f.FOwnerId != 0 && other->CharId == f.FOwnerId)
      other->FInvolved = 1;
  }
}

}  // namespace

uint8_t TGY_Skill::ActionFacing(TFightHum& actor, TFightHum* target, TOffset from, TOffset to,
                                bool motionRules) const {
  const uint8_t shape = skill_stage::SkillRecord(SkillId).U8(tables::skill_field::AreaShape);
  const bool self = AttackerSlot == TargetSlot || !target;
  uint8_t facing = 0;
  uint8_t targetFacing = 0;
  if (self) {
    facing = actor.FrameSet % 8;
  } else if (actor.FReach > 1 && shape == 1) {
    facing = uint8_t(
        (9 - DiagonalToward(actor.FCellX, actor.FCellY, target->FCellX, target->FCellY)) % 8);
    targetFacing = uint8_t(
        (9 - DiagonalToward(target->FCellX, target->FCellY, actor.FCellX, actor.FCellY)) % 8);
  } else {
    facing = FacingOf8(from.X, from.Y, to.X, to.Y);
    if (shape == 8 && facing % 2 == 0) ++facing;
    targetFacing = uint8_t((facing + 4) % 8);
  }
  if (!motionRules) {
    if (!self) target->Channel(1).Motion.FFacing = targetFacing;
    return facing;
  }
  const TFieldView* field = FightFieldView();
  if (self && field && field->FixedView != 0 && MotionLookKind(actor) != kMotionLookKind11)
    facing = facing <= 3 ? 2 : 6;
  // A fallen main target is not turned.
  if (!self && target->GetAttribute(attr::kHp) > 0) {
    target->Channel(1).Motion.FFacing = targetFacing;
    target->FacingDir = targetFacing;
  }
  return facing;
}

void TGY_Skill::PrepareActionMotion(uint8_t, TOffset, TOffset offset) {
  TFightHum* actor = skill_stage::FighterAt(AttackerSlot);
  if (!actor) return;
  TFightHum* target = skill_stage::FighterAt(TargetSlot);
  const Pv_TMotionInfo_RunTime& e = skill_stage::EntryOf(MotionIndex);
  const TMotionPt camera = MotionCamera();
  // The figures stand on their cells, whatever the ground view shows.
  const TMotionPt figure = MotionFigure(*actor);
  const TMotionPt targetFigure = target ? MotionFigure(*target) : figure;

  Pv_TBattleMotion& m = actor->Channel(0).Motion;
  m.FFighter = static_cast<uint8_t>(AttackerSlot);
  MotionPlace(m, camera, figure);
  m.FillFromRecord(e);
  m.SetTrackPoint(0, figure);
  m.FBaseX = figure.X;
  m.FBaseY = figure.Y;

  const uint8_t facing = ActionFacing(*actor, AttackerSlot == TargetSlot ? nullptr : target,
                                      {figure.X, figure.Y}, {targetFigure.X, targetFigure.Y});
  m.FFacing = facing;
  actor->FacingDir = facing;

  skill_stage::FillMotionPoses(m, e, *actor, facing);
  MotionFillPath(m, e, facing, figure, targetFigure);
  skill_stage::FillMotionTrail(m, e, {figure.X, figure.Y}, {offset.X, offset.Y});

  // The motion starts and ends on the fighter's own point.
  MotionPlace(m, camera, figure);
  m.SetPoint(0, figure);
  m.FTargetX = figure.X;
  m.FTargetY = figure.Y;

  if (target && AttackerSlot != TargetSlot) {
    Pv_TBattleMotion& reaction = target->Channel(1).Motion;
    reaction.FFighter = static_cast<uint8_t>(TargetSlot);
    MotionPlace(reaction, camera, targetFigure);
    reaction.FBaseX = targetFigure.X;
    reaction.FBaseY = targetFigure.Y;
    reaction.SetPoint(0, targetFigure);
  }

  TFieldFighters* field = FightFieldFighters();
  MotionInvolve(field, *actor);
  if (target) MotionInvolve(field, *target);
}

void TGY_Skill::PrepareReactionMotion(uint32_t slot, uint16_t motionIndex) {
  TFightHum* t = skill_stage::FighterAt(slot);
  if (!t) return;
  TFightHum* actor = skill_stage::FighterAt(AttackerSlot);
  const Pv_TMotionInfo_RunTime& e = skill_stage::EntryOf(motionIndex);
  const TMotionPt camera = MotionCamera();
  const TMotionPt start = MotionPlus({t->ScreenX, t->ScreenY}, camera);
  Pv_TBattleMotion& m = t->Channel(1).Motion;
  // The main target's figure point was set with the actor's motion, and
  // its facing at the skill's start.
  const bool mainTarget = slot == TargetSlot && TargetSlot != AttackerSlot;
  const TMotionPt figure = mainTarget ? TMotionPt{m.FBaseX, m.FBaseY} : start;
  if (slot != TargetSlot && slot != 0 && actor) {
    const Pv_TBattleMotion& action = actor->Channel(0).Motion;
    m.FFacing = FacingOf8(figure.X, figure.Y, action.FBaseX, action.FBaseY);
    t->FacingDir = m.FFacing;
  }
  const uint8_t facing = m.FFacing % 8;

  m.Reset();
  m.FFighter = static_cast<uint8_t>(slot);
  MotionPlace(m, camera, start);
  m.FillFromRecord(e);
  m.FBaseX = figure.X;
  m.FBaseY = figure.Y;
  m.SetPoint(0, figure);
  m.SetTrackPoint(0, start);
  t->FFighterMark = e.FighterMark;

  skill_stage::FillMotionPoses(m, e, *t, facing);
  MotionFillPath(m, e, facing, figure, figure);
  skill_stage::FillMotionTrail(m, e, {figure.X, figure.Y}, {});
}

void TGY_Skill::PrepareCounterMotion(uint32_t slot, uint16_t motionIndex) {
  TFightHum* actor = skill_stage::FighterAt(slot);
  if (!actor || actor->FShown == 0) return;
  const Pv_TMotionInfo_RunTime& e = skill_stage::EntryOf(motionIndex);
  const TMotionPt camera = MotionCamera();
  const TMotionPt start = MotionPlus({actor->ScreenX, actor->ScreenY}, camera);
  Pv_TBattleMotion& m = actor->Channel(0).Motion;
  m.FFighter = static_cast<uint8_t>(slot);
  MotionPlace(m, camera, start);
  m.FillFromRecord(e);
  m.SetTrackPoint(0, start);
  const uint8_t facing = m.FFacing % 8;
  // The poses are authored for a figure on the right; side 1 stands on the
  // left and shows each pose's left-right twin.
  const bool swap = actor->FSide == 1;
  for (int32_t n = 1; n <= m.FStepCount; ++n) {
    const uint8_t p = MotionItem(e.StepPose, n);
    const uint8_t pose = !swap ? p : p % 2 == 0 ? uint8_t(p + 1) : uint8_t(p - 1);
    m.SetStep(n, pose, MotionItem(e.StepFrame, n), MotionItem(e.StepSpeed, n),
              MotionItem(e.StepDuration, n));
  }
  for (int32_t s = 1; s <= m.FPointCount; ++s)
    m.SetPoint(s, MotionPlus(MotionStepPoint(e, facing, s), start));
  skill_stage::FillMotionTrail(m, e, {start.X, start.Y}, {});
}
