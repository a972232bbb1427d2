// The skill animation player: creation and costs, start, the frame's
// dispatch, the timing tests, the end and the destruction of one action.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "actors/light.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/attribute_codes.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "gui/boxes/box_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "net/field_codec.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "platform/random.h"

namespace skill_stage {

// The fighter of a slot on the running field; nullptr without a field.
TFightHum* FighterAt(uint32_t slot) {
  if (slot > 100) throw net::RangeError("skill player slot");
  TFightField* field = FightField();
  return field ? field->Fighter(static_cast<int32_t>(slot)) : nullptr;
}

const Pv_TMotionInfo_RunTime& EntryOf(uint16_t motionIndex) {
  static const Pv_TMotionInfo_RunTime kNone;
  return MotionSkill ? MotionSkill->Motion(motionIndex) : kNone;
}

uint16_t MotionOf(uint16_t motionId) {
  return MotionSkill ? MotionSkill->MotionOfSkill(motionId) : 0;
}

tables::RecordView SkillRecord(uint16_t skillId) {
  return SkillTable ? SkillTable->RecordOf(skillId) : tables::RecordView{};
}

// The cell's position wins over the fighter's own, and the camera is added when there is a ground.
// With a cell at X 300 and the camera at 120 the point is 420. Sums are 64-bit and clamped, so
// extreme coordinates cannot overflow.
FigurePt FigurePoint(const TFightHum& f) {
  const TFightField* field = FightField();
  const TFightCell* cell = field ? field->CellAt(f.FCellX, f.FCellY) : nullptr;
  int64_t x = cell ? cell->ScreenX : f.ScreenX;
  int64_t y = cell ? cell->ScreenY : f.ScreenY;
  if (BattleGround) {
    x += BattleGround->FCameraX;
    y += BattleGround->FCameraY;
  }
  return {platform::Clamp32(x), platform::Clamp32(y)};
}

// Splits a motion's position into a ground point and a height. With FScreenY 200 and FShadowY 260
// in a grounded mode the lift is 60: the fighter stands at Y 260, is lifted by 60 and is drawn on
// top.
void FollowMotionHeight(TFightHum& f, const Pv_TBattleMotion& m) {
  const bool grounded = m.FShadowMode <= 2 || (m.FShadowMode == 3 && m.FTrackCount > 0);
  const int64_t lift = grounded ? std::llabs(int64_t(m.FScreenY) - m.FShadowY) : 0;
  if (lift == 0) {
    f.ScreenX = m.FScreenX;
    f.ScreenY = m.FScreenY;
    f.FDrawOnTop = 0;
    f.LiftBy(0);
  } else {
    f.FDrawOnTop = 1;
    f.LiftBy(platform::Clamp32(lift));
    f.ScreenX = m.FShadowX;
    f.ScreenY = m.FShadowY;
  }
}

}  // namespace skill_stage

namespace {

namespace SKF = tables::skill_field;

constexpr uint16_t kDeparture = 60041;
constexpr uint8_t kNoPositionKind = 12;  // no positions, no hit stages
constexpr int32_t kSideGap = 570;
constexpr uint16_t kMaxIndex = 2000;

bool IsPlayerSideKind(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 4 || kind == 24;
}

// The first drawing-order item that stands for the fighters; one past a
// byte does not fit the field and counts as none.
uint8_t FirstFighterItem(const std::vector<uint8_t>& channels) {
  for (size_t i = 0; i < channels.size() && i <= 255; ++i)
    if (channels[i] == 1) return static_cast<uint8_t>(i);
  return 0;
}

// Motion times share one number space: 1 to 100 are frame numbers, while 0 and anything above 100
// are milliseconds.
bool IsFrameTrigger(uint32_t value) {
  return value >= 1 && value <= 100;
}

// An attribute of a fighter lowered by an amount (the fighter's own rules
// clamp what it stores).
void Lower(TFightHum& f, int32_t index, int32_t amount) {
  f.SetAttribute(index, CheckedSub32(f.GetAttribute(index), amount));
}

}  // namespace

TGY_Skill::TGY_Skill(uint32_t attackerSlot, uint32_t targetSlot, uint16_t skillId) {
  if (attackerSlot > 100 || targetSlot > 100) throw net::RangeError("skill player slot");
  for (auto& light : SlotLights)
    light = std::make_unique<TLight>();
  AttackerSlot = attackerSlot;
  TargetSlot = targetSlot;
  SkillId = skillId;
  // Ids are resolved in a chain: the skill record, its Motion2 id, that motion's index, the
  // LinkedMotion of that entry and finally the index of the linked motion. ChooseReaction uses the
  // linked one as the usual reaction of the targets.
  const tables::RecordView record = skill_stage::SkillRecord(skillId);
  SkillIndex = SkillTable ? SkillTable->IndexOf(skillId) : 0;
  MotionIndex = skill_stage::MotionOf(record.U16(SKF::Motion2));
  HitMotionId = skill_stage::EntryOf(MotionIndex).LinkedMotion;
  HitMotionIndex = skill_stage::MotionOf(HitMotionId);
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  const TFightHum* target = skill_stage::FighterAt(TargetSlot);
  if (attacker) AttackerSide = attacker->FSide;
  if (target) TargetSide = target->FSide;

  // Index 0 means that nothing was found. Passing this test also proves that SkillTable exists,
  // since SkillIndex is 0 without it; the cost code below relies on that.
  if (MotionIndex == 0 || MotionIndex > kMaxIndex || SkillIndex == 0 || SkillIndex > kMaxIndex ||
      !attacker) {
    Finished = 1;
    return;
  }
  if (!IsBasic() && attacker->GetAttribute(attr::kHp) <= 0 && SkillId != kDeparture) {
    Finished = 1;
    return;
  }

  ClearActionLights(AttackerSlot);
  ClearActionSound(AttackerSlot);
  ClearReactionSound(AttackerSlot);

  if (SkillId == kDeparture && record.U8(SKF::ActionKind) == kNoPositionKind) {
    attacker->FFleeing = 1;
    if (!IsPlayerSideKind(attacker->Kind)) {
      const std::string line = attacker->Name + " escaped";
      ShowTimedMessage(line.substr(0, size_t(TFq_SelectText::CutLength(line, 25))), 1200);
    }
  }

  // PrepareTargets passes over fighters whose FReacting is 0, so the target collection in
  // MarkSkillArea goes before it.
  Finished = 0;
  StartSkill();
  MarkSkillArea();
  PrepareTargets();
  attacker->FActing = 1;

  if (record.U8(SKF::WeaponClass) != 8) {
    int32_t cost = record.U16(SKF::SpCost);
    if (record.U8(SKF::SpPercent) != 0) {
      const int32_t maxSp = attacker->GetAttribute(attr::kMaxSp);
      // The maximum is passed in 16 bits, so 70000 is cut to 65535 here instead of wrapping to
      // 4464.
      cost = SkillTable->GetSpCost(SkillId, static_cast<uint16_t>(maxSp > 0xFFFF ? 0xFFFF : maxSp));
    }
    Lower(*attacker, 26, cost);
    // A skill with a requirement uses up attribute 66 whole: it is lowered by its own value, so 80
    // becomes 0 whatever the size of the requirement.
    if (IsPlayerSideKind(attacker->Kind) && record.U16(SKF::Requirement) != 0)
      Lower(*attacker, 66, attacker->GetAttribute(66));
  }
  if (TFightHum* spare = skill_stage::FighterAt(0)) spare->FReacting = 0;
}

TGY_Skill::~TGY_Skill() {
  // Each step on its own: a pose that does not fit must not keep the
  // other fighter out of its rest or the lights from being freed.
  for (const uint32_t slot : {AttackerSlot, TargetSlot}) {
    // Destructors are noexcept by default: an exception that left this one would end the program,
    // so a failed pose is logged and the loop goes on.
    try {
      RestoreFighterPose(static_cast<int32_t>(slot));
    } catch (const std::exception& e) {
      platform::DeveloperLogLine(std::string("skill player pose: ") + e.what());
    }
  }
  if (TFightField* field = FightField(); field && field->PendingSummonSkill == SkillId) {
    field->PendingSummonSkill = 0;
    field->PendingSummonNpc = 0;
    field->PendingSummonSlot = 0;
  }
}

bool TGY_Skill::IsBasic() const {
  return SkillTable && SkillTable->IsSkill60001(SkillId);
}

TGY_Skill::TOffset TGY_Skill::ActionOffset() const {
  const TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  const TFightHum* target = skill_stage::FighterAt(TargetSlot);
  const tables::RecordView record = skill_stage::SkillRecord(SkillId);
  const uint8_t targetKind = record.U8(SKF::ActionKind);
  if (!attacker || !target || targetKind == kNoPositionKind) return {};
  const uint8_t rule = record.U8(SKF::TargetSide);
  const int32_t dy = CheckedSub32(attacker->ScreenY, target->ScreenY);
  // For these rules dx keeps its sign: an attacker at X 900 and a target at 200 give -700. Action
  // kinds other than 1 and 2 get a zero offset.
  if (rule == 1 || rule == 3 || rule == 5) {
    if (targetKind != 1 && targetKind != 2) return {};
    return {CheckedSub32(target->ScreenX, attacker->ScreenX), dy};
  }
  // Here dx is a distance, not a direction: 900 and 200 give 700, or 130 after the gap when the
  // sides differ. Fighters of different sides that are less than 570 apart get a negative dx. The
  // 64-bit difference keeps the absolute value from overflowing.
  const int64_t across = int64_t(attacker->ScreenX) - target->ScreenX;
  int32_t dx = CheckedNarrow32(across < 0 ? -across : across);
  if (attacker->FSide != target->FSide) dx = CheckedSub32(dx, kSideGap);
  return {dx, dy};
}

// ResetEffects clears Started, so the flag is raised after it. The clocks are set last, so time
// spent on the setup does not count towards IsDue and IsDue2.
void TGY_Skill::StartSkill() {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker) return;
  if (attacker->FGroundMode != 0) {
    if (TFightHum* target = skill_stage::FighterAt(TargetSlot))
      target->FIncomingMotion = MotionIndex;
  }
  SetupAction(ActionOffset());
  FirstHitFrame = FirstFighterItem(skill_stage::EntryOf(MotionIndex).LightChannels);
  FirstHitFrameOfHitMotion = FirstFighterItem(skill_stage::EntryOf(HitMotionIndex).LightChannels);

  Pv_TBattleMotion& motion = attacker->Channel(0).Motion;
  if (BattleGround) motion.SetOrigin(BattleGround->FCameraX, BattleGround->FCameraY);
  motion.PlaceAt(attacker->ScreenX, attacker->ScreenY);

  ResetEffects();
  Started = 1;
  if (attacker->FGroundMode != 0 && BattleGround) BattleGround->ResetCameraPath();
  StartTick = StartTick2 = GetTickCount();
}

void TGY_Skill::SetupAction(TOffset offset) {
  const TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker) return;
  const TOffset at{attacker->ScreenX, attacker->ScreenY};
  PrepareActionLights(AttackerSide, at, offset);
  PrepareActionSounds(AttackerSide, at, offset);
  PrepareActionMotion(AttackerSide, at, offset);
  if (attacker->FGroundMode != 0) LoadGroundPath();
}

void TGY_Skill::LoadGroundPath() {
  if (BattleGround)
    BattleGround->LoadWayPoints(skill_stage::EntryOf(MotionIndex), AttackerSide == 1);
}

// Shifts shown fighters of sides 1, 2 and 4 with the camera. With FRestX 100 and FCameraX 160, dx
// is -60 and a cell at 400 puts its fighter at 340. Acting fighters are left where they are.
void TGY_Skill::PlaceOnGround() {
  TFightField* field = FightField();
  if (!field || !BattleGround) return;
  const int64_t dx = int64_t(BattleGround->FRestX) - BattleGround->FCameraX;
  const int64_t dy = int64_t(BattleGround->FRestY) - BattleGround->FCameraY;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    TFightHum* f = field->ShownCandidate(slot);
    if (!f || f->FShown == 0 || f->FActing != 0) continue;
    if (f->FSide != 1 && f->FSide != 2 && f->FSide != 4) continue;
    const TFightCell* cell = field->CellAt(f->FCellX, f->FCellY);
    if (!cell) continue;
    f->ScreenX = platform::Clamp32(cell->ScreenX + dx);
    f->ScreenY = platform::Clamp32(cell->ScreenY + dy);
  }
}

void TGY_Skill::ResetEffects() {
  Started = 0;
  Darkening = 0;
  Brightening = 0;
  AttackerStage = 0;
  Phase = 1;
  ShakeOffsetX = ShakeOffsetY = 0;
  const double now = GetTickCount();
  ColumnTimerStarted.fill(0);
  ColumnStartTick.fill(now);
  ColumnFlags.fill(0);
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker) return;
  TFightChannel& action = attacker->Channel(0);
  action.Motion.Reset();
  const int32_t lights = skill_stage::EntryOf(MotionIndex).LightCount;
  for (int32_t k = 1; k <= lights && k <= 10; ++k)
    action.EffectLight(k).Restart();
  action.Sound.Reset();
  attacker->FReactionStepFlag = 0;
}

// One frame of the action. StepAttacker goes before StepColumns, which is handed the motion's step
// as it stands after that. A basic skill or kNoPositionKind skips the hit stages but still runs
// the columns and follow-ups.
void TGY_Skill::Step() {
  if (Started == 0) return;
  if (SkillId == kDeparture) Sleep(0);
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker) return;
  const bool basic = IsBasic();
  if (!basic && attacker->GetAttribute(attr::kHp) <= 0 && attacker->FCounterTaken == 0 &&
      SkillId != kDeparture) {
    Finished = 1;
    return;
  }
  if (attacker->FShown == 0) return;
  attacker->FActing = 1;
  const bool ground = attacker->FGroundMode != 0;
  if (ground) {
    // PlaceOnGround reads the camera position, so the camera moves first.
    FollowCamera();
    PlaceOnGround();
  }
  StepAttacker();
  if (!basic && skill_stage::SkillRecord(SkillId).U8(SKF::ActionKind) != kNoPositionKind) {
    if (ground)
      StepGround();
    else
      StepPlain();
  }
  StepColumns(attacker->Channel(0).Motion.FStep);
  StepFollowUps();
}

// Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 10 is 16
// milliseconds.
uint32_t TGY_Skill::Elapsed(double since) const {
  return GetTickCount() - static_cast<uint32_t>(since);
}

// A value of 30 is due from frame 30 on, a value of 500 after 500 milliseconds, and 0 at once,
// since any elapsed time reaches it.
bool TGY_Skill::IsDue(int32_t frame, uint32_t value) const {
  if (IsFrameTrigger(value)) return int64_t(frame) >= int64_t(value);
  return Elapsed(StartTick) >= value;
}

bool TGY_Skill::IsDue2(int32_t frame, uint32_t value) const {
  if (IsFrameTrigger(value)) return int64_t(frame) >= int64_t(value);
  return Elapsed(StartTick2) >= value;
}

// Start and end may each be a frame or a time, and both ends belong to the window: 5 and 20 cover
// frames 5 to 20. The method is not const because a column may start its own timer here.
bool TGY_Skill::IsColumnActive(int32_t column, int32_t frame) {
  const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(MotionIndex);
  if (column < 0 || size_t(column) >= m.EffectStarts.size() ||
      size_t(column) >= m.EffectEnds.size())
    return false;
  const auto s = static_cast<uint32_t>(m.EffectStarts[size_t(column)]);
  const auto e = static_cast<uint32_t>(m.EffectEnds[size_t(column)]);
  const int64_t at = frame;
  if (IsFrameTrigger(s) && IsFrameTrigger(e)) return s <= at && at <= e;
  if (column >= kColumns) throw net::RangeError("skill column");
  const auto c = size_t(column);
  if (IsFrameTrigger(s)) {
    if (at < s) return false;
    // With a start of 5 and an end of 400 the column runs for 400 milliseconds from the first call
    // at frame 5 or later, so a skipped call would delay the start of its timer.
    if (ColumnTimerStarted[c] == 0) {
      ColumnStartTick[c] = GetTickCount();
      ColumnTimerStarted[c] = 1;
    }
    return Elapsed(ColumnStartTick[c]) <= e;
  }
  // A timed start counts from the tick that ResetEffects stored. A start of 200 and an end of 30
  // mean: from 200 milliseconds on, up to frame 30.
  const uint32_t elapsed = Elapsed(ColumnStartTick[c]);
  if (IsFrameTrigger(e)) return elapsed >= s && at <= e;
  return s <= elapsed && elapsed <= e;
}

void TGY_Skill::StepColumns(int32_t frame) {
  TFightField* field = FightField();
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!field || !attacker) return;
  const Pv_TMotionInfo_RunTime& m = skill_stage::EntryOf(MotionIndex);
  // Columns are numbered from 1, so a list of 5 kinds reaches column 4 at most; an empty list
  // gives -1 and the loop does not run.
  const int32_t n =
      std::min({int32_t(m.EffectCount), int32_t(m.EffectKinds.size()) - 1, kColumns - 1});
  for (int32_t c = 1; c <= n; ++c) {
    const bool active = IsColumnActive(c, frame);
    uint8_t& state = ColumnFlags[size_t(c)];
    switch (m.EffectKinds[size_t(c)]) {
      case 1:
        if (active) {
          state = 1;
          StartShake();
        } else {
          field->ShakeActive = 0;
          field->ShakeOffsetX = field->ShakeOffsetY = 0;
          state = 0;
        }
        break;
      case 2:
        if (active) {
          state = 2;
          field->FadeActive = 1;
          Darkening = 1;
          Brightening = 0;
          FadeStep(c);
        } else if (state == 2) {
          // The window has closed but the state stays 2, so this branch is taken on each frame
          // until FadeStep finds the level at 255 and clears the state.
          Darkening = 0;
          Brightening = 1;
          FadeStep(c);
        }
        break;
      case 3:
        if (active) {
          state = 3;
          if (AfterImageState != 2) {
            Pv_TBattleMotion& motion = attacker->Channel(0).Motion;
            motion.FTrail = {};
            motion.FTrailTimer = GetTickCount();
            AfterImageState = 2;
          }
        } else if (state == 3) {
          state = 0;
          AfterImageState = 0;
        }
        break;
      default:
        break;
    }
  }
}

// Moves the level one step between 140, the darkest, and 255. From 140, brightening takes 23 steps
// of 5 to reach 255; the next call then ends the fade.
void TGY_Skill::FadeStep(int32_t column) {
  TFightField* field = FightField();
  if (!field || column < 0 || column >= kColumns) return;
  uint8_t& level = field->FadeLevel;
  if (Brightening && level == 255) {
    ColumnFlags[size_t(column)] = 0;
    Brightening = Darkening = 0;
    field->FadeActive = 0;
  }
  if (Darkening)
    level = uint8_t(std::max(0, int32_t(level) - Random(5) - 7));
  else if (Brightening)
    level = level < 251 ? uint8_t(level + 5) : uint8_t(255);
  // A drop from 145 to 138 is raised to 140 and the direction turns. While the window is open
  // StepColumns sets Darkening again, which holds the level at 140.
  if (Darkening && level <= 139) {
    level = 140;
    Brightening = 1;
    Darkening = 0;
  }
}

void TGY_Skill::SetupReaction(uint32_t slot, uint16_t motionIndex) {
  if (slot > 100) throw net::RangeError("skill player slot");
  if (motionIndex == 0 || motionIndex > kMaxIndex) return;
  PrepareReactionMotion(slot, motionIndex);
  PrepareReactionLights(slot, motionIndex);
  PrepareReactionSounds(slot, motionIndex);
}

void TGY_Skill::MarkSkillArea() {
  TFightField* field = FightField();
  const TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!field || !attacker) return;
  field->CollectSkillTargets(1, attacker->FStoredHitX, attacker->FStoredHitY, attacker->FStoredHitX,
                             attacker->FStoredHitY, attacker->FStoredHitLevel, AttackerSlot,
                             SkillIndex);
}

// Ends a reaction over as many calls as it needs: with a reaction motion, ReturnHome is repeated
// until FArrived is set. Clearing FReacting and FHitPending makes later calls return at the first
// test.
void TGY_Skill::FinishTargetReaction(uint32_t slot) {
  TFightHum* f = skill_stage::FighterAt(slot);
  if (!f || f->FShown == 0 || f->FReacting == 0 || f->FHitPending == 0) return;
  Pv_TBattleMotion& reaction = f->Channel(1).Motion;
  const bool isAttacker = slot == AttackerSlot;
  if (f->FDeathSkill == 0) {
    if (isAttacker) return;
    f->SetAction(40);
    f->FrameLoop = 255;
    f->FReacting = f->FHitPending = 0;
    reaction.FSpareFlag = 1;
    Phase = 4;
    return;
  }
  reaction.FSpeedMode = 2;
  reaction.ReturnHome(!isAttacker);
  if (reaction.FArrived == 0) return;
  reaction.FSpareFlag = 1;
  f->FReacting = f->FHitPending = 0;
  if (isAttacker) {
    Phase = 4;
    return;
  }
  f->ShowIdlePose();
  // Both pairs of coordinates take the motion's end point, so the target stays where the return
  // brought it and does not jump back.
  f->ScreenX = f->PosX = reaction.FScreenX;
  f->ScreenY = f->PosY = reaction.FScreenY;
  f->FrameLoop = 255;
  Phase = 4;
}

// Works without an attacker too, so the player's flags and the field are reset even when the
// fighter is gone. With Started at 0, later calls of Step return at once.
void TGY_Skill::FinishSkill() {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (attacker) attacker->Channel(0).Motion.FSpeedMode = 0;
  Started = 0;
  AttackerStage = 0;
  Phase = 0;
  if (attacker) attacker->FActing = 0;
  Finished = 1;
  links::Call(BoxLinks().ShowMiniMapFrame, true);
  if (TFightField* field = FightField()) {
    field->SpeakerMode = 0;
    field->SplashShown = 0;
  }
}
