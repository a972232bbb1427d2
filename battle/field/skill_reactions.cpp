// The targets' reactions and hit results: which reaction each struck
// fighter plays, whether it gets the follow-up of the hit, the results
// applied at the hit frames, and the reaction's frame step.
#include <algorithm>
#include <cstdint>

#include "battle/field/field_fighters.h"
#include "battle/field/field_parts.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/fight_marks.h"
#include "battle/rules/motion_skill.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"

namespace {

namespace SKF = tables::skill_field;

constexpr uint16_t kDodge = 60021;
constexpr uint16_t kGuard = 60031;
constexpr uint16_t kNpcCounterStance = 60011;
constexpr uint16_t kCounterReaction = 15996;
constexpr uint16_t kCounter2Reaction = 15090;
constexpr uint16_t kReactionMaxIndex = 2000;
constexpr int32_t kReactionHits = 10;

bool ReactionPlayerSideKind(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 4 || kind == 24;
}

// An NPC that stands its ground: it takes the counter stance when struck
// and shows a fixed pose while it reacts.
bool ReactionStandsGround(const TFightHum& f) {
  if (ReactionPlayerSideKind(f.Kind) || !NpcTable) return false;
  const tables::RecordView npc = NpcTable->RecordOf(f.CharId);
  const uint8_t b89 = npc.U8(89);
  return npc.U8(34) == 1 && (b89 == 2 || b89 == 3 || b89 == 5 || b89 == 6);
}

// The reaction motion a skill names (its word 102); 0 for no table.
uint16_t ReactionMotionOfSkill(uint16_t skillId) {
  return SkillTable ? SkillTable->GetMotionId(skillId) : 0;
}

uint8_t ReactionTargetKind(uint16_t skillId) {
  return SkillTable ? SkillTable->GetTargetKind(skillId) : 0;
}

// The skill's motion index (its word 120 in the motion table).
uint16_t ReactionMotionIndexOf(uint16_t skillId) {
  return skill_stage::MotionOf(skill_stage::SkillRecord(skillId).U16(SKF::Motion2));
}

// The shown HP and SP of a slot follow the fighter's attributes.
void RefreshShownAttributes(uint32_t slot, const TFightHum& f) {
  if (!FightMarks() || slot > 100) return;
  FightMarks()->ShownHp[slot] = f.GetAttribute(attr::kHp);
  FightMarks()->ShownSp[slot] = int16_t(f.GetAttribute(attr::kSp));
}

// The motion's frame kept to its arrays.
int32_t ReactionFrame(const Pv_TBattleMotion& m) {
  return std::clamp(m.FStep, 0, Pv_TBattleMotion::kMaxSteps);
}

}  // namespace

// With FHitApplied and FNumberDone back at 0, each hit step can again be marked due and applied by
// ApplyFollowUp.
void TGY_Skill::ClearHitSteps(TFightHum& hit) {
  hit.FHitHpNumbers.fill(0);
  hit.FHitSpNumbers.fill(0);
  hit.FHitApplied.fill(0);
  hit.FNumberDone.fill(0);
  // A number still in flight from the last action must not carry its place
  // on the arc into the new one.
  hit.FHpNumberProgress.fill({});
  hit.FSpNumberProgress.fill({});
}

void TGY_Skill::PrepareTargets() {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker) return;
  const bool ground = attacker->FGroundMode != 0;
  // While either counter is pending the results are not shown on the targets; they still get a
  // reaction from ChooseReaction.
  const bool countered = attacker->FCounterPending != 0 || attacker->FCounter2Pending != 0;
  for (uint32_t slot = 0; slot <= 100; ++slot) {
    TFightHum* t = skill_stage::FighterAt(slot);
    if (!t || t->FShown == 0 || t->FReacting == 0 || t->FJoinPending != 0) continue;
    if (!countered) {
      // The result shows on the target now, spread over fresh hit steps
      // (a later pass without a result keeps them).
      if (attacker->ResultIndexFor(t->FCellX, t->FCellY) >= 0) ClearHitSteps(*t);
      attacker->ApplyResultAt(t->FCellX, t->FCellY, 1, 1);
    }
    const int32_t r = ChooseReaction(slot);
    if (r < 0) continue;
    const bool sameSide = t->FSide == attacker->FSide;
    // A fighter on the attacker's side gets its motion prepared only in ground mode. On the other
    // side FStruck at 0 is enough; with FStruck set it takes ground mode and a motion index other
    // than 0.
    if (sameSide ? ground : (t->FStruck == 0 || (ground && r != 0)))
      SetupReaction(slot, uint16_t(r));
    // MarkFollowUp reads FDeathSkill and FAttackerSlot, which ChooseReaction may just have
    // changed.
    MarkFollowUp(slot);
  }
}

// Returns the index of the reaction motion, 0 when there is none and -1 when the skill does not
// concern this fighter. In most cases it also stores the chosen id in FDeathSkill, which
// StepReaction and FinishTargetReaction read later.
int32_t TGY_Skill::ChooseReaction(uint32_t slot) {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  TFightHum* t = skill_stage::FighterAt(slot);
  if (!attacker || !t) return -1;
  const tables::RecordView record = skill_stage::SkillRecord(SkillId);
  const uint8_t targetSide = record.U8(SKF::TargetSide);
  const uint8_t targetKind = record.U8(SKF::ActionKind);
  const bool ground = attacker->FGroundMode != 0;
  const uint16_t h = HitMotionId;

  int32_t r = 0;
  // Keeps id and index in step: an id that resolves to 0 or to more than 2000 clears both, so no
  // id remains without a motion.
  const auto react = [&](uint16_t motionId) {
    t->FDeathSkill = motionId;
    r = skill_stage::MotionOf(motionId);
    if (r == 0 || r > kReactionMaxIndex) {
      r = 0;
      t->FDeathSkill = 0;
    }
  };
  // CompanionSkillVariant may replace the id; if it does, the reaction becomes the linked motion
  // of the replacing skill, otherwise the earlier choice stands.
  const auto variantRule = [&] {
    uint16_t variant = SkillId;
    CompanionSkillVariant(variant, t->FSkillVariant);
    if (variant == SkillId) return;
    t->FDeathSkill = skill_stage::EntryOf(ReactionMotionIndexOf(variant)).LinkedMotion;
    r = skill_stage::MotionOf(t->FDeathSkill);
  };
  const uint8_t s = t->FStatus[1].Class;
  const uint16_t k = t->FStatus[1].SkillId;
  // Any status class other than 0 counts as guarding, except class 111 against skill 14013 or
  // against an attacker with the gunner boost.
  const bool guarding =
      s != 0 && !(s == 111 && SkillId == 14013) && !(s == 111 && attacker->HasGunnerBoost());
  const bool variant = TFSkill::IsSkill21088Set(SkillId) && t->FSkillVariant != -1;

  if (t->FSide == attacker->FSide) {
    if (targetSide != 1 && targetSide != 2 && targetSide != 3 && targetSide != 5) return -1;
    react(h);
    if (slot == AttackerSlot || ground) t->FAttackerSlot = uint8_t(AttackerSlot);
    return r;
  }
  // Rule 2 reaches both sides: it passes this test and the one for the attacker's own side above.
  // Rule 0 reaches the other side alone, and 1, 3 and 5 the own side alone.
  if (targetSide != 0 && targetSide != 2) return -1;
  if (t->FStruck == 0) {
    if (h == 0) {
      react(guarding ? ReactionMotionOfSkill(k) : 0);
    } else if (guarding) {
      if (variant) {
        react(h);
        variantRule();
      } else if (attacker->FCounter2Pending != 0) {
        react(kCounter2Reaction);
        // StepReaction ignores a fighter whose FHitPending is 0, so the counter reaction sets it
        // here and can play without waiting for a hit.
        t->FHitPending = 1;
      } else {
        react(ReactionMotionOfSkill(k));
      }
    } else if (attacker->FCounterPending != 0) {
      react(kCounterReaction);
      t->FHitPending = 1;
    } else {
      react(h);
    }
    // Comes after the choices above and replaces them, so an NPC that stands its ground takes its
    // stance whatever motion was picked.
    if (ReactionStandsGround(*t) && targetKind != 11) react(kNpcCounterStance);
  } else if (variant) {
    react(h);
    variantRule();
  } else if (guarding) {
    react(ReactionMotionOfSkill(k));
  } else {
    // The dodge plays; the reaction id stays as the result set it.
    r = skill_stage::MotionOf(kDodge);
  }
  if (ground) t->FAttackerSlot = uint8_t(AttackerSlot);
  return r;
}

// Decides SlotPending from the status class, then lets a miss or a counter overrule it: class 104
// sets 1, but a recorded miss of this attacker turns it back to 0. Classes not named here keep the
// value from before.
void TGY_Skill::MarkFollowUp(uint32_t slot) {
  TFightHum* t = skill_stage::FighterAt(slot);
  if (!t || t->FShown == 0) return;
  uint8_t& pending = SlotPending[slot];
  const uint8_t s = t->FStatus[1].Class;
  if (s == 101 || s == 103 || s == 112) {
    pending = 0;
  } else if (s == 104) {
    pending = 1;
  } else if (s == 0) {
    if (t->FOwnerLink != 0) {
      pending = 0;
    } else if (t->FDeathSkill != 0 && ReactionTargetKind(t->FDeathSkill) == 10) {
      pending = 1;
    } else if (t->FDeathSkill == kGuard) {
      pending = 0;
    } else {
      const uint8_t kind = ReactionTargetKind(SkillId);
      pending = (kind == 1 || kind == 2 || kind == 6 || kind == 7 || kind == 13 || kind == 14 ||
                 kind == 17)
                    ? 1
                    : 0;
    }
  }
  if (AttackerSlot <= 100 && t->FLastResult.Missed[AttackerSlot] != 0) pending = 0;
  if (const TFightHum* by = skill_stage::FighterAt(t->FAttackerSlot))
    if (by->FCounterPending != 0 || by->FCounter2Pending != 0) pending = 0;
}

void TGY_Skill::ApplyFollowUp(uint32_t slot) {
  TFightHum* t = skill_stage::FighterAt(slot);
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!t || !attacker) return;

  // A companion's variant plays for this fighter alone.
  struct TIndexes {
    TGY_Skill& p;
    uint16_t skill;
    uint16_t motion;
    // Runs on every way out, exceptions included, so the swapped indexes do not carry over to the
    // next fighter.
    ~TIndexes() {
      p.SkillIndex = skill;
      p.MotionIndex = motion;
    }
  } restore{*this, SkillIndex, MotionIndex};
  if (t->FStatus[1].Class == 111 && TFSkill::IsSkill21088Set(SkillId)) {
    uint16_t variant = SkillId;
    CompanionSkillVariant(variant, t->FSkillVariant);
    SkillIndex = SkillTable ? SkillTable->IndexOf(variant) : 0;
    MotionIndex = ReactionMotionIndexOf(variant);
  }

  // The codes and signs of the result come from source, while the amounts come from t itself. A
  // guarding pet, or the owner under skill 10053, reads the main target's result.
  const TFightHum* source = t;
  if (TFightHum* main = skill_stage::FighterAt(TargetSlot)) {
    const TFieldFighters* field = FightFieldFighters();
    if (main->GuardingPetSlot() == slot && slot != 0)
      source = main;
    else if (skill_stage::SkillRecord(SkillId).U16(SKF::Id) == 10053 && field &&
             field->FighterIndexById(main->FOwnerId) == int32_t(slot))
      source = main;
  }

  const Pv_TMotionInfo_RunTime& entry = skill_stage::EntryOf(MotionIndex);
  const int32_t frame = attacker->Channel(0).Motion.FStep;
  // Hits are numbered from 1, so entry 0 of HitTimes is not used. With a HitCount of 12 and 9
  // entries the limit is 8; kReactionHits caps it at 10.
  const int32_t hits =
      std::min<int32_t>({entry.HitCount, kReactionHits, int32_t(entry.HitTimes.size()) - 1});
  const auto due = [&](int32_t i) {
    return i >= 1 && size_t(i) < entry.HitTimes.size() &&
           IsDue2(frame, uint32_t(entry.HitTimes[size_t(i)]));
  };
  const uint8_t targetKind = ReactionTargetKind(SkillId);
  const bool rise = entry.HitNumberKind == 0 &&
                    (targetKind == 6 || targetKind == 7 || targetKind == 13 || targetKind == 14);

  // Here 0 is waiting and 1 is due; a 2 is kept, so a number already past that stage is not opened
  // again.
  const auto markDue = [&](int32_t i) {
    if (t->FNumberDone[size_t(i)] != 2) t->FNumberDone[size_t(i)] = 1;
  };
  // May be reached on each frame once the hit is due; FHitApplied keeps the attributes from being
  // changed twice for the same hit.
  const auto apply = [&](int32_t i) {
    const auto at = size_t(i);
    if (t->FNumberDone[at] != 1 || t->FHitApplied[at] != 0) return;
    if (rise) t->FHitApplied[1] = 1;
    const int32_t cameraX = BattleGround ? BattleGround->FCameraX : 0;
    for (size_t d = 1; d <= 5; ++d) {
      const uint8_t code = source->FLastResult.Code[d];
      const uint8_t sign = source->FLastResult.Sign[d];
      if (code == 25) {
        t->FHpNumberPos[at] = {t->ScreenX, t->ScreenY};
        t->FHpNumberCameraX[at] = cameraX;
        t->FHitApplied[at] = 1;
        t->ChangeAttribute(25, sign, t->FHitHpNumbers[at]);
        RefreshShownAttributes(slot, *t);
        t->FHpNumberMode[at] = rise ? 1 : 0;
      } else if (code == 26) {
        // With rise set, an SP entry without an amount is passed over when the HP has one, so no
        // SP number of 0 is set up beside the HP number.
        if (rise && t->FHitSpNumbers[1] == 0 && t->FHitHpNumbers[1] != 0) continue;
        t->FSpNumberPos[at] = {t->ScreenX, t->ScreenY};
        t->FSpNumberCameraX[at] = cameraX;
        t->FHitApplied[at] = 1;
        t->ChangeAttribute(26, sign, t->FHitSpNumbers[at]);
        RefreshShownAttributes(slot, *t);
        t->FSpNumberMode[at] = rise ? 1 : 0;
      }
    }
  };

  // Kind 0 has one hit, kind 1 applies all hits at the time of the first, and kind 2 applies each
  // at its own. With times 10, 20 and 30, frame 20 brings hit 2 under kind 2; under kind 1 all
  // three came at frame 10.
  switch (entry.HitNumberKind) {
    case 0:
      if (due(1)) {
        markDue(1);
        apply(1);
      }
      break;
    case 1:
      if (due(1)) {
        for (int32_t i = 1; i <= hits; ++i)
          markDue(i);
        for (int32_t i = 1; i <= hits; ++i)
          apply(i);
      }
      break;
    case 2:
      for (int32_t i = 1; i <= hits; ++i) {
        if (!due(i)) continue;
        markDue(i);
        apply(i);
      }
      break;
    default:
      break;
  }
}

// FSpeedMode selects the stage: 0 approaches, 1 plays the steps, and 2, set by
// FinishTargetReaction, is left to that method. When the attacker itself reacts, its motion
// advances but its position and pose are not touched here.
void TGY_Skill::StepReaction(uint32_t slot) {
  TFightHum* t = skill_stage::FighterAt(slot);
  if (!t || t->FShown == 0 || t->FHitPending == 0 || t->FReacting == 0) return;
  const bool actor = slot == AttackerSlot;
  if (t->FDeathSkill == 0) {
    if (!actor) {
      t->SetAction(40);
      t->FrameLoop = 255;
    }
    return;
  }
  Pv_TBattleMotion& r = t->Channel(1).Motion;
  if (!actor) {
    r.FollowPath();
    r.UpdateShadow();
  }
  if (r.FSpeedMode == 0) {
    r.ShowApproach(!actor);
    if (!actor) {
      t->ScreenX = r.FScreenX;
      t->ScreenY = r.FScreenY;
    }
    return;
  }
  if (r.FSpeedMode != 1) return;
  // Without a path every frame is held where the fighter stands.
  if (r.FPointCount <= 0) r.FPointIndex = r.FStep;
  r.AdvanceStep();
  if (actor) return;

  skill_stage::FollowMotionHeight(*t, r);

  const int32_t frame = ReactionFrame(r);
  const auto at = size_t(frame);
  if (ReactionStandsGround(*t)) {
    t->FrameSet = t->FSide == 2 ? 31 : 30;
    t->FrameLoop = 255;
  } else if (const uint8_t pose = r.FStepPose[at]; pose < 96 || pose > 111 || frame < 1) {
    // The guard holds the pose of step 1 for as long as it lasts, whatever the current step.
    const size_t shown = t->FDeathSkill == kGuard ? 1 : at;
    t->FrameSet = r.FStepPose[shown];
    t->FrameLoop = r.FStepFrame[shown];
    t->FPoseBlend = 0;
    t->FPoseBlendLevel = 0;
    t->FPoseBlendClock = 0;
  } else {
    // Poses 96 to 111 are not shown directly: the pose of the step before stays while the blend
    // level is worked out. Frame 0 takes the other branch, so at - 1 cannot fall below the arrays.
    t->FrameSet = r.FStepPose[at - 1];
    t->FrameLoop = r.FStepFrame[at - 1];
    t->FPoseBlend = 1;
    // A clock of 0 means that no blend is running. It is started once; 200 milliseconds later a
    // step speed of 0.5 gives a level of 100.
    if (t->FPoseBlendClock == 0) t->FPoseBlendClock = GetTickCount();
    const uint32_t since = GetTickCount() - uint32_t(t->FPoseBlendClock);
    t->FPoseBlendLevel = RoundEvenSaturated(double(since) * r.FStepSpeed[at]);
  }
  t->SetSpeed(r.FStepSpeed[at]);
}
