// The effect lights of a skill: each light step of a motion entry is placed,
// named by its picture and turned direction, and started in a light of the
// fighter who plays the motion (the actor's action lights, a target's
// reaction lights, or the actor's lights again for a counter).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/light.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_light.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_layout.h"
#include "hud/main_buttons.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"

namespace {

namespace skill_lights_field = tables::skill_field;

constexpr int32_t kMaxLightSteps = 10;
constexpr uint16_t kLightsNoCurveSkill = 60003;
constexpr int32_t kLightScreenAnchor = 100;
constexpr int32_t kLightScreenCentreX = 400;
constexpr int32_t kLightScreenCentreY = 300;
constexpr int32_t kLightReactionLift = 18;
constexpr uint8_t kLightCompassNone = 8;

// One light step of a motion entry, read with every list checked; the
// points are those of one facing.
struct TSkillLightStep {
  int32_t Picture = 0;
  uint8_t PointCount = 0;
  double Speed = 0;
  int32_t FrameTime = 0;
  uint8_t Hold = 0;
  uint8_t First = 0;
  uint8_t Last = 0;
  uint8_t Intensity = 0;
  int32_t Trigger = 0;
  uint8_t PlayMode = 0;
  uint8_t PathMode = 0;  // 100 and above: placed on the screen
  uint8_t Loops = 0;
  uint8_t ArcSign = 0;
  uint8_t Code = 0;  // picture direction code 0..10
  float Arc = 0;
  uint16_t Scale = 0;
  const std::vector<TMotionPoint>* Points = nullptr;  // items 1..

  // Point j as stored; a point the list does not hold is (0, 0).
  TMotionPoint Raw(int32_t j) const {
    return Points && j >= 1 && size_t(j) < Points->size() ? (*Points)[size_t(j)] : TMotionPoint{};
  }
};

// False for a step the entry does not hold in full.
bool ReadSkillLightStep(const Pv_TMotionInfo_RunTime& m, int32_t k, int32_t facing,
                        TSkillLightStep& s) {
  if (facing < 0 || facing > 7 || !HoldsLight(m, k)) return false;
  const auto i = size_t(k);
  s.Picture = m.LightPicture[i];
  s.PointCount = m.LightPointCount[i];
  s.Speed = m.LightSpeed[i];
  s.FrameTime = m.LightFrameTime[i];
  s.Hold = m.LightHoldFrame[i];
  s.First = m.LightFirstFrame[i];
  s.Last = m.LightLastFrame[i];
  s.Intensity = m.LightIntensity[i];
  s.Trigger = m.LightTrigger[i];
  s.PlayMode = m.LightPlayMode[i];
  s.PathMode = m.LightPathMode[i];
  s.Loops = m.LightLoops[i];
  s.ArcSign = m.LightArcSign[i];
  s.Code = m.LightFacing[i];
  s.Arc = m.LightArc[i];
  s.Scale = m.LightScale.size() > i ? m.LightScale[i] : 0;
  const auto& byStep = m.LightPath[size_t(facing)];
  s.Points = byStep.size() > i ? &byStep[i] : nullptr;
  return true;
}

std::string SkillLightName(int32_t picture, int32_t code) {
  std::string name;
  LightBaseName(picture, code, name);
  return name;
}

bool IsBackdropName(const std::string& name) {
  return name == "S60000" || name == "S60001";
}

// Left and right exchanged: a fighter on side 1 faces the other way.
uint8_t SideTurnedCode(uint8_t code, uint8_t side) {
  if (side == 1 && (code == 1 || code == 2)) return uint8_t(3 - code);
  return code;
}

// The light's points, each stored point placed by `place`; point 1 is
// where it starts.
template <class Place>
void PlaceSkillLightPoints(Pv_TLight& l, const TSkillLightStep& s, Place&& place) {
  l.SetPathCount(s.PointCount);
  for (int32_t j = 1; j <= l.FPathCount; ++j) {
    const Pv_TLight::TPoint p = place(s.Raw(j));
    l.SetPathPoint(j, p.X, p.Y);
  }
}

void StartSkillLightStep(Pv_TLight& l, const TSkillLightStep& s, uint8_t pathMode) {
  const Pv_TLight::TPoint start = l.PathAt(1);
  l.Start(s.Hold, s.First, s.Last, s.Trigger, s.PlayMode, pathMode, s.FrameTime, s.Speed,
          s.Intensity, start.X, start.Y);
  l.FLoops = s.Loops;
  l.SetPathCount(s.PointCount);
  l.FArcFactor = s.Arc;
  l.FArcSign = s.ArcSign;
  l.FScale = s.Scale;
}

// Path modes 5 and 6: the stored points 3..7 are the scatter's settings,
// not places; mode 5 flies the light itself from point 1 to point 2 only.
void ScatterSkillLight(Pv_TLight& l, const TSkillLightStep& s) {
  if (l.FPathMode != 5 && l.FPathMode != 6) return;
  l.SetSubCount(s.Raw(3).X);
  l.FSourceSpread = s.Raw(4).X;
  l.FTargetSpread = s.Raw(4).Y;
  l.FSpeedMin = s.Raw(5).X;
  l.FSpeedMax = s.Raw(5).Y;
  l.FFrameTimeMin = s.Raw(6).X;
  l.FFrameTimeMax = s.Raw(6).Y;
  l.FDelayMin = s.Raw(7).X;
  l.FDelayMax = s.Raw(7).Y;
  if (l.FPathMode == 5) l.SetPathCount(2);
  l.Scatter();
}

Pv_TLight::TPoint ShiftedLightPoint(TMotionPoint p, int64_t dx, int64_t dy) {
  return {platform::Clamp32(p.X + dx), platform::Clamp32(p.Y + dy)};
}

// The picture name of an action light: its direction turned with the
// actor's facing, or chosen again inside the entry's mirror range.
std::string TurnedActionName(const Pv_TMotionInfo_RunTime& m, const TSkillLightStep& s,
                             int32_t facing) {
  const uint8_t c = DirectionOfFacing(s.Code);
  if (c == kLightCompassNone) return SkillLightName(s.Picture, s.Code);
  std::string name = SkillLightName(s.Picture, FacingOfDirection((facing - c + 14) % 8));
  if (m.LightRangeFrom != 0 && m.LightRangeTo != 0 && s.Trigger >= m.LightRangeFrom &&
      s.Trigger <= m.LightRangeTo) {
    if (facing < 4 && c != 0)
      name = SkillLightName(s.Picture, FacingOfDirection(8 - c));
    else
      name = SkillLightName(s.Picture, s.Code);
  }
  return name;
}

bool IsSlotLightReaction(uint16_t motionId) {
  return motionId == 61054 || motionId == 61056 || motionId == 61057;
}

// Where a target's slot light stands: 50 up and 50 toward the side's back
// (sides other than 2 as side 1).
Pv_TLight::TPoint SlotLightPoint(const TFightHum& t) {
  const int64_t dx = t.FSide == 2 ? -50 : 50;
  return {platform::Clamp32(t.ScreenX - dx), platform::Clamp32(int64_t(t.ScreenY) - 50)};
}

// Code 1 (L) for facings 0..3 and 2 (R) for 4..7, or the other one.
uint8_t FacingSideCode(int32_t facing, bool first) {
  const bool left = facing <= 3;
  return uint8_t(left == first ? 1 : 2);
}

// Lights 1..n of the entry, seen from `facing`, each placed by `place`,
// named and sided for a fighter of `side` and started unaimed; `then` runs
// after each light started.
template <class Place, class Then>
void FillSideLights(TFightChannel& channel, const Pv_TMotionInfo_RunTime& m, int32_t n,
                    int32_t facing, uint8_t side, Place&& place, Then&& then) {
  n = std::min<int32_t>(n, m.LightCount);
  for (int32_t k = 1; k <= n; ++k) {
    TSkillLightStep s;
    if (!ReadSkillLightStep(m, k, facing, s)) continue;
    const uint8_t code = SideTurnedCode(s.Code, side);
    Pv_TLight& l = channel.EffectLight(k);
    PlaceSkillLightPoints(l, s, place);
    l.FName = SkillLightName(s.Picture, code);
    l.FScreenFixed = 0;
    StartSkillLightStep(l, s, s.PathMode);
    l.FSide = code;
    l.FAimed = 0;
    ScatterSkillLight(l, s);
    then(k, s);
  }
}

}  // namespace

void TGY_Skill::FaceActorAndTarget() {
  TFightHum* actor = skill_stage::FighterAt(AttackerSlot);
  if (!actor) return;
  TFightHum* target = AttackerSlot == TargetSlot ? nullptr : skill_stage::FighterAt(TargetSlot);
  const skill_stage::FigurePt from = skill_stage::FigurePoint(*actor);
  const skill_stage::FigurePt to = target ? skill_stage::FigurePoint(*target) : from;
  actor->Channel(0).Motion.FFacing =
      ActionFacing(*actor, target, {from.X, from.Y}, {to.X, to.Y}, false);
}

void TGY_Skill::PrepareActionLights(uint8_t, TOffset, TOffset) {
  TFightHum* actor = skill_stage::FighterAt(AttackerSlot);
  TFightHum* target = skill_stage::FighterAt(TargetSlot);
  if (!actor || actor->FShown == 0 || !target) return;
  FaceActorAndTarget();
  const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(MotionIndex);
  TFightChannel& action = actor->Channel(0);
  const int32_t facing = action.Motion.FFacing & 7;

  // The actor stays in place when its first step does not move it: the
  // lights play at the actor, otherwise at the main target.
  const auto& steps = m.StepPoints[size_t(facing)];
  const bool inPlace = steps.size() < 2 || steps[1] == TMotionPoint{};
  const skill_stage::FigurePt at = skill_stage::FigurePoint(inPlace ? *actor : *target);
  const Pv_TBattleMotion& aimedStart = target->Channel(1).Motion;
  const bool noCurve = actor->FSkillId == kLightsNoCurveSkill;

  const int32_t n = std::min<int32_t>(m.LightCount, kMaxLightSteps);
  for (int32_t k = 1; k <= n; ++k) {
    TSkillLightStep s;
    if (!ReadSkillLightStep(m, k, facing, s)) continue;
    Pv_TLight& l = action.EffectLight(k);
    const std::string plain = SkillLightName(s.Picture, s.Code);
    if (IsBackdropName(plain)) {
      // A backdrop: the actor's cut-in shows it, from its first frame.
      actor->FCutInActive = 1;
      actor->FCutInStep = actor->FCutInPrevStep = 0;
      actor->FCutInStart = 0;
      l.FName = plain;
      l.FScreenFixed = 0;
      l.SetPathCount(1);
      l.SetPathPoint(1, 0, 0);
      l.Start(s.Hold, 1, s.Hold, s.Trigger, 0, 0, s.FrameTime, s.Speed, 0, 0, 0);
      l.FLoops = 1;
      l.SetPathCount(1);
      l.FArcFactor = 0;
      l.FArcSign = 0;
      l.FScale = s.Scale;
      l.FSide = FacingSideCode(facing, true);
      continue;
    }
    const bool onScreen = s.PathMode >= kLightScreenAnchor;
    PlaceSkillLightPoints(l, s, [&](TMotionPoint p) {
      if (noCurve) return ShiftedLightPoint({aimedStart.FX, aimedStart.FY}, 0, -50);
      if (onScreen) return ShiftedLightPoint(p, kLightScreenCentreX, kLightScreenCentreY);
      return ShiftedLightPoint(p, at.X, at.Y);
    });
    l.FName = TurnedActionName(m, s, facing);
    // Before the start: a standing light anchors where Start places it.
    l.FScreenFixed = onScreen ? 1 : 0;
    StartSkillLightStep(l, s, uint8_t(s.PathMode % kLightScreenAnchor));
    l.FSide = s.Code;
    l.FAimed = uint8_t(TargetSlot);
    ScatterSkillLight(l, s);
    if (noCurve)
      l.FTrigger = CheckedSub32(skill_stage::EntryOf(actor->FIncomingMotion).ElementSize, 400);
  }

  TFightField* field = FightField();
  const tables::RecordView record = skill_stage::SkillRecord(SkillId);
  const uint16_t splash = record.U16(skill_lights_field::Banner);
  actor->FActionPicName = splash != 0 ? "Ln" + std::to_string(splash) : std::string();
  if (field) field->SplashShown = splash != 0 ? 1 : 0;

  // A joint attack shows its participants' figures in the first lights.
  const int32_t joint = field ? field->JointAttackCount : 0;
  if (joint < 3 || joint > 5) return;
  const bool jointSkill = record.U16(skill_lights_field::Id) == 11000 + joint;
  for (int32_t i = 1; i <= joint; ++i) {
    Pv_TLight& l = action.EffectLight(i);
    if (jointSkill) {
      l.FFigure = field->JointAttackSlots[size_t(i)];
    } else {
      l.FFigure = 0;
      ShowGameUi(1, false);
    }
  }
  if (joint == 3) {
    action.EffectLight(1).FSide = action.EffectLight(2).FSide = FacingSideCode(facing, true);
    action.EffectLight(3).FSide = FacingSideCode(facing, false);
  }
}

void TGY_Skill::PrepareReactionLights(uint32_t slot, uint16_t motionIndex) {
  TFightHum* t = skill_stage::FighterAt(slot);
  if (!t) return;
  const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(motionIndex);
  TFightChannel& reaction = t->Channel(1);
  const int32_t facing = reaction.Motion.FFacing & 7;
  const int64_t baseX = reaction.Motion.FBaseX;
  const int64_t baseY = int64_t(reaction.Motion.FBaseY) + kLightReactionLift;
  FillSideLights(
      reaction, m, kMaxLightSteps, facing, t->FSide,
      [&](TMotionPoint p) { return ShiftedLightPoint(p, baseX, baseY); },
      [&](int32_t k, const TSkillLightStep& s) {
        if (k != 2 || !IsSlotLightReaction(HitMotionId)) return;
        const Pv_TLight::TPoint p = SlotLightPoint(*t);
        SlotLights[slot]->StartSkillLight(SkillLightName(s.Picture, 0), 70, s.First, s.Last, s.Hold,
                                          2, p.X, p.Y, 255, true, 30, 0, 0, 0.36);
      });
}

namespace skill_stage {

void FillMirroredLights(TFightChannel& channel, const Pv_TMotionInfo_RunTime& m, int32_t count,
                        FigurePt about, uint8_t side) {
  // The right-facing figure's points, mirrored about the figure.
  constexpr int32_t kRightFacing = 6;
  FillSideLights(
      channel, m, std::min(count, kMaxLightSteps), kRightFacing, side,
      [&](TMotionPoint p) -> Pv_TLight::TPoint {
        return {platform::Clamp32(int64_t(about.X) - p.X),
                platform::Clamp32(int64_t(about.Y) + p.Y)};
      },
      [](int32_t, const TSkillLightStep&) {});
}

}  // namespace skill_stage

void TGY_Skill::PrepareCounterLights(uint32_t slot, uint16_t motionIndex) {
  TFightHum* a = skill_stage::FighterAt(slot);
  if (!a) return;
  const int64_t cameraX = BattleGround ? BattleGround->FCameraX : 0;
  const int64_t cameraY = BattleGround ? BattleGround->FCameraY : 0;
  skill_stage::FillMirroredLights(
      a->Channel(0), skill_stage::EntryOf(motionIndex), kMaxLightSteps,
      {platform::Clamp32(a->ScreenX + cameraX), platform::Clamp32(a->ScreenY + cameraY)}, a->FSide);
}

void TGY_Skill::ClearActionLights(uint32_t slot) {
  TFightHum* f = skill_stage::FighterAt(slot);
  if (!f || f->FShown == 0) return;
  for (Pv_TLight& l : f->Channel(0).Lights)
    l.Clear();
}

void TGY_Skill::StepReactionLights(uint32_t slot) {
  TFightHum* t = skill_stage::FighterAt(slot);
  if (!t || t->FShown == 0 || t->FHitPending == 0 || t->FReacting == 0) return;
  const uint16_t motionIndex = skill_stage::MotionOf(t->FDeathSkill);
  if (motionIndex == 0) return;
  const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(motionIndex);
  TFightChannel& reaction = t->Channel(1);
  const int32_t frame = reaction.Motion.FStep;
  const bool flashes = IsSlotLightReaction(t->FDeathSkill);
  const int32_t n = std::min<int32_t>(m.LightCount, kMaxLightSteps);
  // The slot light shows in place of the second light, once a frame.
  if (flashes && n >= 1) {
    TLight& flash = *SlotLights[slot];
    const Pv_TLight::TPoint p = SlotLightPoint(*t);
    flash.X = p.X;
    flash.Y = p.Y;
    flash.Update();
    flash.Draw(false);
  }
  for (int32_t i = 1; i <= n; ++i)
    if (!flashes || i != 2) reaction.EffectLight(i).Update(frame);
}
