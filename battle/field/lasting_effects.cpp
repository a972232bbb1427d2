// The animations a fighter's lasting statuses keep running around it (a
// shield, an aura): each status slot plays its skill's motion and lights in
// one of the fighter's status channels, built once and looped for as long as
// the status lasts, paused while the fighter acts or reacts. Also the fading
// after-images of an acting fighter's trail.
#include <algorithm>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_light.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/battle_sound.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_table.h"
#include "platform/bytes.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kLastingSlots = 6;
constexpr int32_t kLastingLights = 10;
// The only slot whose group carries sounds.
constexpr int32_t kLastingSoundSlot = 6;
constexpr int32_t kLastingBodyRows = 4;  // body-kind sound rows 1..4 (0: none)

skill_stage::FigurePt LastingCamera() {
  return BattleGround ? skill_stage::FigurePt{BattleGround->FCameraX, BattleGround->FCameraY}
                      : skill_stage::FigurePt{};
}

bool LastingPaused(const TFightHum& f) {
  return f.FActing != 0 || f.FHitPending != 0;
}

// The one figure every after-image is drawn through; kept to the end of
// the program (nothing it could touch is freed before it).
THuman& AfterImageGhost() {
  static THuman* const ghost = new THuman(-2);
  return *ghost;
}

}  // namespace

int32_t TFightHum::LastingChannel(int32_t slot) {
  static constexpr int32_t kChannelOfSlot[] = {0, 2, 3, 4, 4, 5, 6};
  return slot >= 1 && slot <= kLastingSlots ? kChannelOfSlot[slot] : 0;
}

bool TFightHum::LastingAnimates(int32_t slot, uint16_t& motionIndex) const {
  motionIndex = 0;
  if (LastingChannel(slot) == 0 || !SkillTable) return false;
  const TPrimaryStatus& s = FStatus[size_t(slot)];
  if (s.Class == 0 || SkillTable->GetByte104(s.SkillId) != 1) return false;
  motionIndex = skill_stage::MotionOf(SkillTable->GetMotionId(s.SkillId));
  return true;
}

void TFightHum::UpdateLastingEffects() {
  if (LastingPaused(*this)) return;
  for (int32_t slot = 1; slot <= kLastingSlots; ++slot) {
    uint16_t motionIndex = 0;
    if (!LastingAnimates(slot, motionIndex)) continue;
    TFightChannel& group = Channel(LastingChannel(slot));
    TPrimaryStatus& status = FStatus[size_t(slot)];
    if (status.Animated == 0) {
      PrepareLastingMotion(group.Motion, motionIndex);
      PrepareLastingLights(group, kLastingLights, motionIndex);
      if (slot == kLastingSoundSlot) PrepareLastingSounds(group.Sound, motionIndex);
      status.Animated = 1;
      StartLastingGroup(group);
    } else {
      StepLastingGroup(group, motionIndex);
    }
  }
}

void TFightHum::PrepareLastingMotion(Pv_TBattleMotion& m, uint16_t motionIndex) {
  const Pv_TMotionInfo_RunTime& e = skill_stage::EntryOf(motionIndex);
  const skill_stage::FigurePt camera = LastingCamera();
  const skill_stage::FigurePt figure = skill_stage::FigurePoint(*this);
  // The status channels move no fighter by themselves: the lasting step
  // places this one.
  m.FFighter = 0;
  m.SetOrigin(camera.X, camera.Y);
  m.PlaceAt(platform::Clamp32(int64_t(figure.X) - camera.X),
            platform::Clamp32(int64_t(figure.Y) - camera.Y));
  m.FillFromRecord(e);
  m.FBaseX = figure.X;
  m.FBaseY = figure.Y;
  const auto facing = uint8_t(FacingDir % 8);
  m.FFacing = facing;
  skill_stage::FillMotionPoses(m, e, *this, facing);
  // The right-facing figure's steps, mirrored about the fighter.
  constexpr size_t kRightFacing = 6;
  const auto& steps = e.StepPoints[kRightFacing];
  for (int32_t s = 1; s <= m.FPointCount; ++s) {
    const TMotionPoint p = size_t(s) < steps.size() ? steps[size_t(s)] : TMotionPoint{};
    m.SetPoint(s, {platform::Clamp32(int64_t(figure.X) - p.X),
                   platform::Clamp32(int64_t(figure.Y) + p.Y)});
  }
  m.SetPoint(0, {figure.X, figure.Y});
  skill_stage::FillMotionTrail(m, e, figure, {});
}

void TFightHum::PrepareLastingLights(TFightChannel& group, int32_t count, uint16_t motionIndex) {
  const skill_stage::FigurePt camera = LastingCamera();
  skill_stage::FillMirroredLights(group, skill_stage::EntryOf(motionIndex), count,
                                  {platform::Clamp32(int64_t(ScreenX) + camera.X),
                                   platform::Clamp32(int64_t(ScreenY) + camera.Y)},
                                  FSide);
}

void TFightHum::PrepareLastingSounds(Pv_TBattleSound& sound, uint16_t motionIndex) {
  const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(motionIndex);
  const int32_t count = std::min<int32_t>(m.SoundCount, Pv_TBattleSound::kEffectSlots);
  sound.SetEffectCount(count);
  // Each file is looked for once, here: the loop only plays what was found.
  for (int32_t k = 1; k <= count && size_t(k) < m.Sounds.size(); ++k) {
    const TMotionSound& s = m.Sounds[size_t(k)];
    const uint32_t number = s.SoundCode % 10'000u;
    if (number == 0) continue;
    std::string name = Pv_TBattleSound::WaveName(number, false);
    if (!name.empty()) sound.SetEffect(k, std::move(name), s.SoundTrigger);
  }
  // The body-kind row of the fighter's voice; rows past the table have none.
  if (BodyType >= 1 && BodyType <= kLastingBodyRows)
    sound.FillVoices(m.VoiceCodes[BodyType], m.VoiceTriggers, nullptr);
}

void TFightHum::StartLastingGroup(TFightChannel& group) {
  group.Motion.Reset();
  for (int32_t k = 1; k <= kLastingLights; ++k)
    group.EffectLight(k).Restart();
}

void TFightHum::StepLastingGroup(TFightChannel& group, uint16_t motionIndex) {
  StepLastingMotion(group.Motion);
  const int32_t lights =
      std::min<int32_t>(skill_stage::EntryOf(motionIndex).LightCount, kLastingLights);
  for (int32_t k = 1; k <= lights; ++k)
    group.EffectLight(k).Update(group.Motion.FStep);
}

void TFightHum::StepLastingMotion(Pv_TBattleMotion& m) {
  // A motion without frames only carries lights: the figure stays as it is.
  if (m.FStepCount <= 0) return;
  if (!m.FStarted) {
    m.FStarted = 1;
    m.FSpeedMode = 1;
    m.FStep = 1;
    m.FStepTimer = GetTickCount();
  }
  // The frames are held where their points are; none is walked to.
  m.FPointIndex = m.FStep;
  m.AdvanceStep();
  const int32_t step = std::clamp<int32_t>(m.FStep, 0, m.FStepCount);
  if (step < 1) {
    FDrawOnTop = 0;
    ScreenX = m.FScreenX;
    ScreenY = m.FScreenY;
  } else {
    FDrawOnTop = 1;
    const Pv_TBattleMotion::TPoint at = step <= m.FPointCount
                                            ? m.FPoints[size_t(step)]
                                            : Pv_TBattleMotion::TPoint{m.FBaseX, m.FBaseY};
    // On the screen as the motion was placed, whatever the ground's camera
    // does meanwhile.
    ScreenX = platform::Clamp32(int64_t(at.X) - m.FOriginX);
    ScreenY = platform::Clamp32(int64_t(at.Y) - m.FOriginY);
    FrameSet = m.FStepPose[size_t(step)];
    FrameLoop = m.FStepFrame[size_t(step)];
    SetSpeed(m.FStepSpeed[size_t(step)]);
  }
  // The animation loops for as long as the status lasts.
  if (m.FStepsDone) m.Reset();
}

void TFightHum::DrawLastingEffects() {
  const int32_t offset = HeightOffset();
  for (int32_t slot = 1; slot <= kLastingSlots; ++slot) {
    uint16_t motionIndex = 0;
    if (!LastingAnimates(slot, motionIndex)) continue;
    TFightChannel& group = Channel(LastingChannel(slot));
    const int32_t lights =
        std::min<int32_t>(skill_stage::EntryOf(motionIndex).LightCount, kLastingLights);
    for (int32_t k = 1; k <= lights; ++k)
      skill_stage::DrawRunningLight(group.EffectLight(k), offset);
  }
}

void TFightHum::DrawAfterImages() {
  const TFightField* field = FightField();
  if (!field || FActing == 0 || FSlot >= TFightField::kSlots) return;
  const TAttack* attack = field->Attacks[FSlot].get();
  if (!attack || !attack->Player || attack->Player->Started == 0) return;
  Pv_TBattleMotion& motion = Channel(0).Motion;
  const int32_t lift = HeightOffset();
  THuman& ghost = AfterImageGhost();
  for (int32_t i = 1; i <= Pv_TBattleMotion::kTrailImages; ++i) {
    Pv_TBattleMotion::TTrailImage& t = motion.FTrail[size_t(i)];
    if (!t.Active) continue;
    ghost.THuman::Assign(*this);
    ghost.TargetId = -2;
    // A fighter given a look of its own for the battle draws as a player.
    ghost.Kind = field->IsFighterTurnReady(FSlot) ? 2 : Kind;
    ghost.GlowLevel = GlowLevel;
    ghost.ScreenX = ghost.PosX = t.ScreenX;
    ghost.ScreenY = ghost.PosY = platform::Clamp32(int64_t(t.ScreenY) + lift);
    ghost.FrameSet = t.Pose;
    ghost.FrameLoop = t.Frame;
    if (t.Frame > 3) ghost.FacingDir = FacingDir;
    figure::Draw(ghost, 0, 1, t.Alpha, 0);
    t.Alpha = t.Alpha > t.FadeStep ? uint8_t(t.Alpha - t.FadeStep) : uint8_t(0);
    if (t.Alpha == 0) t.Active = 0;
  }
}
