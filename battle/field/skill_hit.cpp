// The hit of a skill, the ground-mode step of its targets, the ground camera
// and the actor's own step out and back.
#include <algorithm>
#include <exception>
#include <string>

#include "actors/equip_looks.h"
#include "actors/light.h"
#include "actors/pattern.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/fight_marks.h"
#include "battle/rules/motion_skill.h"
#include "data/attribute_codes.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "net/field_codec.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/player.h"

namespace {

namespace HitSKF = tables::skill_field;

constexpr uint16_t kHitDeparture = 60041;
constexpr uint16_t kHitAppear = 60047;
// This id and the next are skill ids that must go through MotionOf to become a motion index.
constexpr uint16_t kHitCounterMotion = 60011;
constexpr uint16_t kHitCounter2Motion = 65090;
constexpr uint16_t kHitDodge = 60021;
constexpr uint8_t kHitCounterStatus = 103;
constexpr uint8_t kHitMissedStyle = 3;
constexpr uint8_t kHitMissedSize = 8;
constexpr double kHitNumberSpeed = 0.24;
// Subtracted from a number's starting y to give its end: 400 leads to 250.
constexpr int32_t kHitNumberRise = 150;

// These are the kinds for which HitLookOwner can find a figure.
bool HitWearsLooks(uint8_t kind) {
  return kind == 1 || kind == 4 || kind == 24;
}

// The fighter of a slot while it takes part in the scene.
TFightHum* HitOnField(uint32_t slot) {
  TFightHum* f = skill_stage::FighterAt(slot);
  return f && f->FShown ? f : nullptr;
}

// A target of the current action that plays a reaction.
TFightHum* HitReacting(uint32_t slot) {
  TFightHum* f = HitOnField(slot);
  return f && f->FReacting && f->FHitPending ? f : nullptr;
}

// A reaction has ended at its last frame and path point; a target that was
// given no reaction motion (a dodge without its entry) has nothing to wait
// for.
bool HitReactionEnded(const Pv_TBattleMotion& r) {
  return (r.FStepsDone && r.FPathDone) || (r.FStepCount <= 0 && r.FPointCount <= 0);
}

// The battle interface's copies of a fighter's HP and SP.
void HitRefreshShown(uint32_t slot, const TFightHum& f) {
  if (!FightMarks() || slot > 100) return;
  FightMarks()->ShownHp[slot] = f.GetAttribute(attr::kHp);
  // The copy of SP has 16 bits: 40000 is kept as 32767 instead of wrapping to -25536.
  FightMarks()->ShownSp[slot] =
      static_cast<int16_t>(std::clamp(f.GetAttribute(attr::kSp), -32768, 32767));
}

int32_t HitCellLift(const TFightHum* f) {
  const TFightField* field = FightField();
  return field && f ? field->CellHeightOffset(f->FCellX, f->FCellY) : 0;
}

// Without a ground the camera counts as home; otherwise StepAttacker would wait in stage 2 for a
// camera that cannot move.
bool HitCameraAtHome() {
  return !BattleGround || (BattleGround->FCameraX == BattleGround->FRestX &&
                           BattleGround->FCameraY == BattleGround->FRestY);
}

// The ground camera goes home: at once, unless the developers' old
// placement asks for a move from where it is.
void HitSendCameraHome(double speed) {
  if (!BattleGround) return;
  Pv_TBattleGround& g = *BattleGround;
  if (!links::Ask(BattleMotionLinks().DevSwitches, TMotionDevSwitches{}).OldLocate) {
    g.SetCamera(g.FRestX, g.FRestY);
    g.FLegSet = 0;
    return;
  }
  g.SetCameraLeg(g.FCameraX, g.FCameraY, g.FRestY, g.FRestX);
  g.CameraStep(speed);
}

// Skills that leave the camera where it is on a side-mode field while the
// main window is not zoomed.
bool HitKeepsCameraStill(uint16_t skill) {
  // On a zoomed window no skill keeps the camera still, whatever its id.
  if (links::Ask(FightFieldLinks().ScreenZoomed, false)) return false;
  if (skill >= 10001 && skill <= 10012) return true;
  if (skill >= 10018 && skill <= 10020) return true;
  if (skill >= 10023 && skill <= 10027) return true;
  switch (skill) {
    case 10015:
    case 10016:
    case 10050:
    case 12100:
    case 13100:
    case 15996:
    case 60001:
    case 60002:
    case 60021:
    case 60041:
    case 60045:
    case 60046:
      return true;
    default:
      return false;
  }
}

// The attacker takes back the HP the round charged to it, shown through its
// first amount entry.
void HitTakePendingHp(uint32_t slot, TFightHum& attacker, uint8_t& counterShown) {
  TFightHum::TAmountEntry& e = attacker.FAmounts[1];
  e.Active = 1;
  e.X = attacker.ScreenX;
  e.Y = attacker.ScreenY;
  e.GroundX = BattleGround ? BattleGround->FCameraX : 0;
  attacker.ChangeAttribute(25, 1, attacker.FPendingHp);
  HitRefreshShown(slot, attacker);
  attacker.FNumberDrawn = 0;
  // The entry has to take the amount before the pending value is zeroed in the next step.
  e.Amount = attacker.FPendingHp;
  attacker.FPendingHp = 0;
  // From here on FollowCamera stops following the path and sends the camera home.
  counterShown = 1;
  if (BattleGround) BattleGround->FLegSet = 0;
}

constexpr uint16_t kHitSummonedWeapon = 34031;

// A player-side actor in the summoning poses (40..43, layer 4..7) holds the
// summoned weapon while it has none of its own; leaving them takes it away.
void HitSummonedWeapon(TFightHum& a) {
  if (!(a.Kind == 1 || a.Kind == 2 || a.Kind == 4 || a.Kind == 24)) return;
  const bool summoning =
      a.FrameSet >= 40 && a.FrameSet <= 43 && a.FrameLoop >= 4 && a.FrameLoop <= 7;
  uint16_t& worn = a.EquipLooks[3].ItemId;
  // Testing for an empty weapon slot keeps the fighter's real weapon from being replaced.
  if (worn == 0 && summoning) {
    // Only kinds 1 and 2 are given the item. For kinds 4 and 24 the slot stays empty, so this
    // branch runs again on each call while the pose lasts.
    if (a.Kind == 1 || a.Kind == 2) {
      worn = kHitSummonedWeapon;
      try {
        const int32_t column = std::clamp<int32_t>(a.BodyType, 1, 4);
        SeparatePatt(a.PattDigits, ItemLookNumber(kHitSummonedWeapon, 3, column), 3, 4);
      } catch (const std::exception& e) {
        platform::DeveloperLogLine(std::string("summoned weapon look: ") + e.what());
      }
    }
    if (!a.FWeaponLight) a.FWeaponLight = std::make_unique<TMLight>();
    // A light that is still playing is left alone, so repeated calls do not restart it.
    if (a.FWeaponLight->IsFinished()) {
      a.FWeaponLight->Clear();
      a.FWeaponLight->Play("S10080", 15, 1, 10);
    }
  } else if (worn == kHitSummonedWeapon && !summoning) {
    // Only the summoned id is taken away; a weapon of the fighter's own does not match and stays.
    worn = 0;
  }
}

// The figure whose look a fighter's pending equipment goes back to: the
// local player for its own character, its current pet, or the listed pet a
// partner stands for.
THuman* HitLookOwner(const TFightHum& f) {
  if (!LocalPlayer) return nullptr;
  switch (f.Kind) {
    case 1:
      return LocalPlayer;
    case 4:
      return LocalPlayer->CurrentPet();
    case 24: {
      // Pet slot 0 means the character is not listed, and the entry itself may be empty, so
      // callers have to handle null.
      const uint8_t pet = LocalPlayer->PetSlotById(f.CharId);
      return pet != 0 && pet < LocalPlayer->Pets.size() ? LocalPlayer->Pets[pet].get() : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace

// Waits until the attacker's motion reaches the entry's LinkParam step, then records status marks,
// restarts the reactions and settles recoil and counters. Phase goes from 1 to 2 at the end, so
// the hit lands once.
void TGY_Skill::LandHit() {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker) return;
  const Pv_TMotionInfo_RunTime& entry = skill_stage::EntryOf(MotionIndex);
  if (!IsDue(attacker->Channel(0).Motion.FStep, static_cast<uint32_t>(entry.LinkParam))) return;
  // A plain attacker with no counter or recoil pending needs none of the work below and goes
  // straight on to phase 2.
  if (attacker->FGroundMode == 0 && attacker->FCounterPending == 0 &&
      attacker->FRecoilPending == 0) {
    Phase = 2;
    return;
  }
  const tables::RecordView record = skill_stage::SkillRecord(SkillId);
  const uint8_t status = record.U8(HitSKF::Status);
  // Read as a signed byte so that one status splits into two groups: 1 to 50 are lasting ones,
  // while 171 to 240 become -85 to -16. Status 172, for instance, becomes -84.
  const auto group = static_cast<int8_t>(status);
  const uint8_t mark = record.U8(HitSKF::Tint);
  const uint8_t targetKind = record.U8(HitSKF::ActionKind);

  for (uint32_t slot = 1; slot <= 100 && Phase == 1; ++slot) {
    TFightHum* t = HitOnField(slot);
    if (!t || !t->FReacting || t->FJoinPending) continue;
    // The word is added to the attacker's numbers but placed over the target. Skipping ahead
    // leaves out only the status marks; the second loop still visits this target.
    if (t->FLastResult.Missed[AttackerSlot]) {
      const int32_t x = t->ScreenX;
      const int32_t y = platform::Clamp32(int64_t(t->ScreenY) + HitCellLift(t));
      attacker->AddNumber("Miss", kHitMissedStyle, kHitMissedSize, kHitNumberSpeed, x, y, x,
                          platform::Clamp32(int64_t(y) - kHitNumberRise));
      continue;
    }
    const auto slot2 = static_cast<int8_t>(t->FStatus[2].Class);
    const auto slot3 = static_cast<int8_t>(t->FStatus[3].Class);
    const auto slot4 = static_cast<int8_t>(t->FStatus[4].Class);
    if ((t->FStruck == 0 || t->FDeathSkill == kHitDodge) && mark != 0) {
      // A lasting status must sit in status slot 2, a guarding one in slot 3 or 4. The mark is set
      // only if the target really carries this skill's status.
      const bool byLasting = group >= 1 && group <= 50 && slot2 == group;
      const bool byGuard = group >= -85 && group <= -16 && (slot3 == group || slot4 == group);
      if (byLasting || byGuard) {
        t->FStatusMark = mark;
        t->FStatusSkill = SkillId;
      }
    }
    // Statuses 172 and 55 cancel each other: 172 gives state 2 and 55 gives state 1, but either
    // gives 0 when the target already holds the other.
    if (status == 172) t->FStatusState = t->FStatus2.Class[7] == 55 ? 0 : 2;
    if (status == 55) t->FStatusState = t->FStatus[3].Class == 172 ? 0 : 1;
    // For action kinds 5 and 16 the hit takes marks away: the stored mark goes if the skill that
    // set it has the same status as this one.
    if (targetKind == 5 || targetKind == 16) {
      if (t->FStatusSkill != 0 &&
          skill_stage::SkillRecord(t->FStatusSkill).U8(HitSKF::Status) == status) {
        t->FStatusMark = 0;
        t->FStatusSkill = 0;
      }
      // Status 80 ends state 2 whatever the target carries in status slot 3; other statuses have
      // to match it.
      if ((status == t->FStatus[3].Class || status == 80) && t->FStatusState == 2)
        t->FStatusState = 0;
    }
  }

  const uint8_t reactionLights = skill_stage::EntryOf(HitMotionIndex).LightCount;
  for (uint32_t slot = 1; slot <= 100; ++slot) {
    TFightHum* t = HitOnField(slot);
    if (!t || !t->FReacting || t->FJoinPending) continue;
    // Only a target whose hit is not yet pending has its reaction channel rewound, so a reaction
    // already under way is not restarted.
    if (t->FHitPending == 0 && Phase == 1) {
      TFightChannel& reaction = t->Channel(1);
      reaction.Motion.Reset();
      for (int32_t k = 1; k <= reactionLights && k <= 10; ++k)
        reaction.EffectLight(k).Restart();
      reaction.Sound.Reset();
    }
    // The flag is cleared before the HP is charged, so an attack with several targets costs the
    // attacker its recoil once.
    if (attacker->FRecoilPending) {
      attacker->FRecoilPending = 0;
      HitTakePendingHp(AttackerSlot, *attacker, CounterShown);
    }
    PrepareTargets();
    // The target preparation may have emptied the slot.
    t = HitOnField(slot);
    // Counters are taken only from a target whose first status slot holds 103.
    if (!t || !t->FReacting || t->FJoinPending || t->FStatus[1].Class != kHitCounterStatus)
      continue;
    // The two counter motions have separate pending flags on the attacker; each is cleared as it
    // is taken, so later targets do not trigger it again.
    for (const uint16_t counter : {kHitCounterMotion, kHitCounter2Motion}) {
      uint8_t& pending =
          counter == kHitCounterMotion ? attacker->FCounterPending : attacker->FCounter2Pending;
      if (!pending) continue;
      pending = 0;
      // StepAttacker reads this to take its light count from the counter motion instead of the
      // skill's.
      attacker->FCounterTaken = 1;
      // The running action's sound, motion and lights are cleared before the counter's are
      // prepared in the same channel. The resets afterwards make the counter begin at its start.
      ClearActionSound(AttackerSlot);
      attacker->Channel(0).Motion.Reset();
      ClearActionLights(AttackerSlot);
      const uint16_t m = skill_stage::MotionOf(counter);
      PrepareCounterMotion(AttackerSlot, m);
      PrepareCounterLights(AttackerSlot, m);
      PrepareCounterSounds(AttackerSlot, m);
      TFightChannel& action = attacker->Channel(0);
      action.Motion.Reset();
      const uint8_t lights = skill_stage::EntryOf(m).LightCount;
      for (int32_t k = 1; k <= lights && k <= 10; ++k)
        action.EffectLight(k).Restart();
      action.Sound.Reset();
      HitTakePendingHp(AttackerSlot, *attacker, CounterShown);
    }
    PrepareTargets();
  }
  Phase = 2;
}

// Runs the targets of a ground-mode attacker through their phases: 1 waits for the hit, 2 plays
// the reactions, 3 brings the targets back. The phases are tested in order, so one call can pass
// through several of them.
void TGY_Skill::StepGround() {
  if (Phase == 1) LandHit();
  TFightField* field = FightField();
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!field || !attacker || attacker->FGroundMode == 0) return;
  const tables::RecordView record = skill_stage::SkillRecord(SkillId);
  const uint8_t targetKind = record.U8(HitSKF::ActionKind);

  if (Phase == 2) {
    for (uint32_t slot = 1; slot <= 100; ++slot) {
      // Column 3 is left out here; StepAttacker refreshes it for the attacker once the action is
      // over.
      if (TFightHum* f = skill_stage::FighterAt(slot); f && HitWearsLooks(f->Kind)) {
        for (const int32_t column : {1, 2, 4, 5, 6})
          RefreshWeaponLook(column, slot);
      }
      TFightHum* t = HitReacting(slot);
      if (!t) continue;
      const bool down = t->GetAttribute(attr::kHp) < 1;
      // Shattered, lying and reacting targets exclude one another. Only the last case advances the
      // reaction motion; the others just hold a pose.
      if (t->FShattered) {
        t->ShowDeadPose();
      } else if (down && (targetKind == 8 || targetKind == 13) && SkillTable &&
                 SkillTable->GetBusyKind(t->FShownEffects.Marked[1])) {
        t->ShowLyingPose();
        Phase = 3;
      } else if (down && (SkillId == 14052 || SkillId == 14060)) {
        t->ShowLyingPose();
        Phase = 3;
      } else {
        StepReaction(slot);
        // The step may have ended the reaction or emptied the slot, so the pointer is fetched
        // again before use.
        t = HitReacting(slot);
        if (!t) continue;
      }
      Pv_TBattleMotion& r = t->Channel(1).Motion;
      if (HitReactionEnded(r)) {
        // The timers restart and the arrival flag is cleared here, so that the way back in phase 3
        // is timed from the end of the reaction.
        r.FTimerX = r.FTimerY = GetTickCount();
        r.FArrived = 0;
        t->FDrawOnTop = 0;
        Phase = 3;
      }
    }
    // One finished target has already set phase 3, so this pass puts it back to 2 while another
    // still plays. If slot 3 has ended and slot 7 has not, phase 3 waits for slot 7.
    for (uint32_t slot = 1; slot <= 100; ++slot) {
      TFightHum* t = HitReacting(slot);
      if (!t) continue;
      if (!HitReactionEnded(t->Channel(1).Motion)) Phase = 2;
    }
  }

  if (Phase == 3) {
    for (uint32_t slot = 0; slot <= 100; ++slot) {
      if (!HitReacting(slot)) continue;
      // Targets of skill 10008 leave the field instead of going back to their place.
      if (SkillId == 10008)
        field->RemoveFighter(static_cast<int32_t>(slot));
      else
        FinishTargetReaction(slot);
      // Removal puts a fresh fighter into the slot: ask again.
      TFightHum* t = HitOnField(slot);
      if (!t) continue;
      for (int32_t j = 1; j <= 10; ++j) {
        TFightHum::TAmountEntry& e = t->FAmounts[size_t(j)];
        // Shown is set together with the attribute change, so an amount is applied once although
        // this phase runs over many calls. Empty entries are passed over.
        if (e.Shown || e.Amount == 0) continue;
        e.Active = e.Shown = 1;
        e.X = t->ScreenX;
        e.Y = t->ScreenY;
        e.GroundX = BattleGround ? BattleGround->FCameraX : 0;
        t->ChangeAttribute(t->FAmountAttr, t->FAmountMode, e.Amount);
        HitRefreshShown(slot, *t);
      }
    }
    // Holds phase 3 as long as a reacting target has not arrived, whatever the finishing steps
    // above left in Phase.
    for (uint32_t slot = 1; slot <= 100; ++slot) {
      TFightHum* t = HitReacting(slot);
      if (t && t->Channel(1).Motion.FArrived == 0) Phase = 3;
    }
  }

  if (Phase == 1) return;
  const uint16_t skillClass = record.U16(HitSKF::Id);
  for (uint32_t slot = 1; slot <= 100; ++slot) {
    TFightHum* t = HitReacting(slot);
    if (!t) continue;
    // Lights and sound go on in both phase 2 and phase 3, so effects longer than the reaction are
    // not cut off when it ends.
    StepReactionLights(slot);
    StepReactionSound(slot);
    t = HitReacting(slot);
    if (!t) continue;
    // The follow-up can belong to another fighter: the guarding pet for class 25012, the target's
    // owner for class 10053. If none is found or the slot is above 100, the target's own slot is
    // used.
    uint32_t followUp = 0;
    if (skillClass == 25012)
      followUp = t->GuardingPetSlot();
    else if (skillClass == 10053)
      followUp = static_cast<uint32_t>(std::max<int32_t>(0, field->FighterIndexById(t->FOwnerId)));
    if (followUp == 0 || followUp > 100) followUp = slot;
    const TFightHum* due = skill_stage::FighterAt(followUp);
    if (SlotPending[followUp] || (due && due->FFollowUpMark)) ApplyFollowUp(followUp);
  }
}

// Gives the screen point the camera should follow at the current step of the ground path, and {}
// when there is no path or it has run out. It also clears the camera-follow flags of the motions
// and lights involved, so it is more than a query.
TGY_Skill::TOffset TGY_Skill::GroundStepPoint() const {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  TFightHum* target = skill_stage::FighterAt(TargetSlot);
  const int32_t liftA = HitCellLift(attacker);
  const int32_t liftT = HitCellLift(target);
  const Pv_TBattleGround* g = BattleGround;
  if (!g || !attacker || g->FWayMoving == 0 || g->FWayIndex > g->FWayCount) return {};
  const int32_t lights = skill_stage::EntryOf(MotionIndex).LightCount;
  Pv_TBattleMotion& action = attacker->Channel(0).Motion;
  action.FFollowCamera = 0;
  if (target) target->Channel(1).Motion.FFollowCamera = 0;
  for (int32_t k = 1; k <= lights && k <= 10; ++k)
    attacker->Channel(0).EffectLight(k).FCameraFollow = 0;

  const int32_t step = g->FWayIndex;
  // FWayFlags is indexed with the step, so a step beyond the table is thrown out first;
  // FollowCamera catches the error.
  if (step > Pv_TBattleGround::kMaxWayPoints) throw net::RangeError("ground path step");
  const uint8_t kind = g->FWayFlags[size_t(step)];
  TOffset point;
  // Kinds 0 and 1 follow the attacker, 2 the target, and 3 to 12 the attacker's effect lights 1 to
  // 10.
  if (kind <= 1) {
    point = {action.FScreenX, platform::Clamp32(int64_t(action.FScreenY) + liftA)};
  } else if (kind == 2) {
    if (target) {
      Pv_TBattleMotion& r = target->Channel(1).Motion;
      const TFightField* field = FightField();
      // A kind 23 NPC is placed from its base position less the field camera; other targets are
      // measured from the ground's rest point.
      if (target->IsKind23Npc() && field) {
        point = {platform::Clamp32(int64_t(r.FBaseX) - field->CameraX),
                 platform::Clamp32(int64_t(r.FBaseY) + liftT - field->CameraY)};
      } else {
        point = {platform::Clamp32(int64_t(r.FX) - g->FRestX),
                 platform::Clamp32(int64_t(r.FY) + liftT - g->FRestY)};
      }
    }
  } else if (kind <= 12) {
    // Kind 5, for example, is effect light 3.
    Pv_TLight& light = attacker->Channel(0).EffectLight(kind - 2);
    point = {light.FX, platform::Clamp32(int64_t(light.FY) + liftA)};
    light.FCameraFollow = 0;
  } else {
    throw net::RangeError("ground path kind");
  }
  if (step != 1) {
    // Whatever the step before this one followed is released too, by the same mapping of kinds 3
    // to 12 to lights 1 to 10.
    const uint8_t previous = g->FWayFlags[size_t(step - 1)];
    if (previous == 1) {
      action.FFollowCamera = 0;
    } else if (previous == 2) {
      // The main target's action motion, as the path was made.
      if (target) target->Channel(0).Motion.FFollowCamera = 0;
    } else if (previous >= 3 && previous <= 12) {
      attacker->Channel(0).EffectLight(previous - 2).FCameraFollow = 0;
    } else if (previous > 12) {
      throw net::RangeError("ground path kind");
    }
  }
  return point;
}

// Draws new offsets on each call and gives the field the same pair that is kept here, so both
// shake alike.
void TGY_Skill::StartShake() {
  TFightField* field = FightField();
  if (!field) return;
  field->ShakeActive = 1;
  ShakeOffsetX = 21 - Random(40);
  ShakeOffsetY = 21 - Random(40);
  field->ShakeOffsetX = ShakeOffsetX;
  field->ShakeOffsetY = ShakeOffsetY;
}

// Moves the camera for a shown attacker in ground mode, and only while the field's ViewKind is 0.
void TGY_Skill::FollowCamera() {
  TFightField* field = FightField();
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!field || !attacker || !attacker->FShown || attacker->FGroundMode == 0) return;
  if (field->ViewKind != 0 || !BattleGround) return;
  Pv_TBattleGround& g = *BattleGround;
  if (CounterShown) {
    HitSendCameraHome(0.15);
    return;
  }
  // Mode 2 has a camera path of its own, driven by the motion's frame. Modes 0 and 1 follow the
  // ground path, and higher ones leave the camera alone.
  const uint8_t mode = skill_stage::EntryOf(MotionIndex).CameraMode;
  const int32_t frame = attacker->Channel(0).Motion.FStep;
  if (mode == 2) {
    g.CameraPathStep(frame);
    return;
  }
  if (mode > 2 || g.FWayIndex > g.FWayCount) return;
  try {
    // Asked for even when the camera is to stay still, because the call also clears the follow
    // flags.
    const TOffset point = GroundStepPoint();
    if (!(field->SideMode && HitKeepsCameraStill(SkillId)))
      field->ScrollToPoint({point.X, point.Y}, static_cast<int32_t>(AttackerSlot));
  } catch (const net::RangeError& e) {
    // A step the path cannot follow is passed over; the action goes on.
    platform::DeveloperLogLine(std::string("ground camera: ") + e.what());
  }
  // This stands outside the try, so a step that threw is still left behind once its wait is over
  // and cannot hold up the path.
  if (g.WayWaitOver(frame)) {
    ++g.FWayIndex;
    g.FArriveTime = GetTickCount();
  }
}

// Takes the attacker through its stages: 0 is the approach and the action, 1 the way home, 2 the
// wait for the camera in ground mode, 3 the end. The stages are tested in order, so a call can
// enter the next one at once.
void TGY_Skill::StepAttacker() {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker || !attacker->FShown) return;
  TFightField* field = FightField();
  Pv_TBattleMotion& motion = attacker->Channel(0).Motion;
  const bool ground = attacker->FGroundMode != 0;

  // Trails are updated once for each column flagged 3, so two such columns advance the trail twice
  // in a call.
  for (int32_t c = 1; c <= 10; ++c)
    if (ColumnFlags[size_t(c)] == 3) motion.UpdateTrail();

  if (AttackerStage == 0) {
    motion.FollowPath();
    motion.UpdateShadow();
    if (motion.FSpeedMode == 0 && motion.FPointCount <= 0) {
      // A motion without a path plays its steps where the actor stands.
      motion.FStarted = 1;
      // Speed mode 0 is the approach and 1 the action; 2 is set for the way home and 4 once the
      // attacker is done. Setting 1 here skips the approach.
      motion.FSpeedMode = 1;
      motion.FStep = 1;
      motion.FStepTimer = GetTickCount();
    }
    if (motion.FSpeedMode == 0)
      motion.ShowApproach(true);
    else if (motion.FSpeedMode == 1)
      FollowActionMotion();
    // Both the steps and the path have to be over; a motion that ends its steps early still
    // finishes its path.
    if (motion.FStepsDone && motion.FPathDone) {
      AttackerStage = 1;
      motion.FTimerX = motion.FTimerY = GetTickCount();
      motion.FArrived = 0;
      attacker->FDrawOnTop = 0;
      attacker->ShowIdlePose();
      attacker->FrameLoop = 255;
      if (BattleGround) {
        Pv_TBattleGround& g = *BattleGround;
        g.FGoRest = 1;
        // The entry at the path's end becomes the rest point, so that the camera has a goal for
        // going home. The index is held within the table for a path of full length.
        g.FWayPoints[std::min<size_t>(g.FWayCount, Pv_TBattleGround::kMaxWayPoints)] = {g.FRestX,
                                                                                        g.FRestY};
      }
      if (ground) {
        for (uint32_t slot = 1; slot <= 100; ++slot) {
          TFightHum* f = HitOnField(slot);
          // Changes held back during the action take effect now, and the flag cleared at the end
          // keeps them from being applied twice.
          if (!f || !f->FPendingAttrSet) continue;
          const uint8_t kind = f->FPendingAttrKind;
          const uint16_t amount = f->FPendingAttrValue;
          f->ChangeAttribute(kind, f->FPendingAttrFlag, amount);
          HitRefreshShown(slot, *f);
          // Only attributes 25 and 26 float a number over the fighter; other changes are made
          // without one.
          if (kind == 25 || kind == 26) {
            const int32_t x = f->ScreenX, y = f->ScreenY;
            f->AddNumber(std::to_string(amount), kHitMissedStyle, kind == 25 ? 8 : 9,
                         kHitNumberSpeed, x, y, x, platform::Clamp32(int64_t(y) - kHitNumberRise));
          }
          f->FPendingAttrSet = 0;
        }
      }
    }
  }

  if (AttackerStage == 1) {
    // Departure and appearance skills have no way home, so they jump to stage 3. FSpareFlag has to
    // be set here, since StepFollowUps does nothing until it is.
    if (SkillId == kHitDeparture) {
      motion.FSpareFlag = 1;
      AttackerStage = 3;
    } else if (SkillId == kHitAppear) {
      attacker->AppearLightOn = 1;
      motion.FSpareFlag = 1;
      AttackerStage = 3;
    } else {
      if (HitCameraAtHome()) motion.FFollowCamera = 0;
      motion.FSpeedMode = 2;
      motion.ReturnHome(true);
      // StepPlain poses its targets only in phase 2, so moving on to 3 ends that as soon as a
      // plain attacker turns back.
      if (!ground && Phase != 3) Phase = 3;
      if (motion.FArrived) {
        attacker->ShowIdlePose();
        attacker->FDrawOnTop = 0;
        attacker->LiftBy(0);
        // In plain mode the skill finishes on arrival. In ground mode the camera still has to come
        // home, and that is left to stage 2 and StepFollowUps.
        if (!ground) {
          motion.FSpeedMode = 4;
          motion.FSpareFlag = 1;
          if (HitWearsLooks(attacker->Kind)) RefreshWeaponLook(3, AttackerSlot);
          FinishSkill();
        }
        // The subtraction is done in 64 bits and then limited, so extreme coordinates cannot
        // overflow.
        attacker->ScreenX = platform::Clamp32(int64_t(motion.FBaseX) - motion.FOriginX);
        attacker->ScreenY = platform::Clamp32(int64_t(motion.FBaseY) - motion.FOriginY);
        if (ground && BattleGround) BattleGround->FTimerX = BattleGround->FTimerY = GetTickCount();
        AttackerStage = ground ? 2 : 3;
        attacker->FrameLoop = 255;
      }
    }
  }

  if (AttackerStage == 2 && ground) {
    // The attacker is released only when the camera has reached its rest point; until then each
    // call moves it further.
    if (HitCameraAtHome()) {
      motion.FSpeedMode = 4;
      motion.FSpareFlag = 1;
      if (HitWearsLooks(attacker->Kind)) RefreshWeaponLook(3, AttackerSlot);
      AttackerStage = 3;
    } else {
      HitSendCameraHome(0.6);
      PlaceOnGround();
    }
    if (field && !(field->SideMode && HitKeepsCameraStill(SkillId)))
      field->ScrollToPoint(
          {motion.FScreenX, platform::Clamp32(int64_t(motion.FScreenY) + HitCellLift(attacker))},
          static_cast<int32_t>(AttackerSlot));
  }

  // A counter replaced the lights in the action channel, so the count has to come from the counter
  // motion as well.
  const uint16_t lightsOf =
      attacker->FCounterTaken ? skill_stage::MotionOf(kHitCounterMotion) : MotionIndex;
  const int32_t lights = skill_stage::EntryOf(lightsOf).LightCount;
  TFightChannel& action = attacker->Channel(0);
  for (int32_t k = 1; k <= lights && k <= 10; ++k)
    action.EffectLight(k).Update(motion.FStep);
  // The field plays what comes due (with the battle sounds on).
  action.Sound.Update(motion.FStep);
  HitSummonedWeapon(*attacker);
}

void TGY_Skill::FollowActionMotion() {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker) return;
  Pv_TBattleMotion& motion = attacker->Channel(0).Motion;
  attacker->FDrawOnTop = 0;
  // Without a path every step is held where the actor stands.
  if (motion.FPointCount <= 0) motion.FPointIndex = motion.FStep;
  motion.AdvanceStep();

  skill_stage::FollowMotionHeight(*attacker, motion);

  // The motion can end one step past its last one: with 12 steps, FStep may be 13, and the final
  // pose is then taken from step 12. The clamp after that keeps the index inside the step tables.
  int32_t step = motion.FStep;
  if (motion.FStepsDone && motion.FPathDone && step > motion.FStepCount) --step;
  const auto at = size_t(std::clamp(step, 0, Pv_TBattleMotion::kMaxSteps));
  // Saved before FrameSet is overwritten, since the test further down compares the old pose with
  // the new one.
  const uint8_t before = attacker->FrameSet;
  attacker->FrameSet = motion.FStepPose[at];
  attacker->FrameLoop = motion.FStepFrame[at];
  attacker->SetSpeed(motion.FStepSpeed[at]);

  // A basic skill raises the blend level by 20 on each call (0, 20, 40 and so on), while other
  // skills hold it at 0.
  const bool basic = IsBasic();
  attacker->FPoseBlendLevel =
      basic ? platform::Clamp32(int64_t(attacker->FPoseBlendLevel) + 20) : 0;
  // True only on the step that crosses into pose 87 or above: 86 to 87 counts, 88 to 90 does not.
  // AppearLightOn also keeps the light from starting a second time.
  const bool reached = before < 87 && attacker->FrameSet >= 87;
  if (!reached || attacker->AppearLightOn) return;
  if (basic) {
    attacker->AppearLightOn = 1;
    if (!attacker->AppearLight1) attacker->AppearLight1 = std::make_unique<TMLight>();
    const TFightHum::THitLight light = attacker->HitLightFor();
    attacker->AppearLight1->Play(light.Name, uint8_t(light.FrameCount), uint8_t(light.StartFrame),
                                 uint16_t(light.Interval));
  } else if (SkillId == kHitDeparture) {
    attacker->AppearLightOn = 1;
  }
}

// Finishes the skill when the attacker is done and no reacting target is still busy. Without a hit
// motion, or outside ground mode, there is nobody to wait for.
void TGY_Skill::StepFollowUps() {
  TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (!attacker || Finished) return;
  if (!attacker->Channel(0).Motion.FSpareFlag) return;
  if (HitMotionId == 0 || attacker->FGroundMode == 0) {
    FinishSkill();
    return;
  }
  bool waiting = false;
  for (uint32_t slot = 1; slot <= 100; ++slot) {
    TFightHum* t = HitReacting(slot);
    if (!t || t->Channel(1).Motion.FSpareFlag) continue;
    // Only the first target still waited for loses its pose blend; those after it keep theirs.
    if (!waiting) {
      t->FPoseBlend = 0;
      t->FPoseBlendLevel = 0;
    }
    waiting = true;
  }
  if (waiting) {
    // Departure and appearance skills finish even while targets are waiting; other skills return
    // here and are asked again on the next call.
    if (attacker->FSkillId != kHitDeparture && attacker->FSkillId != kHitAppear) return;
    if (attacker->FSkillId == kHitAppear) attacker->AppearLightOn = 1;
  }
  FinishSkill();
}

// Holds the targets of a plain attacker in action 40 while phase 2 lasts, unless a ground-mode
// skill running alongside has already landed its hit.
void TGY_Skill::StepPlain() {
  if (Phase == 1) LandHit();
  TFightField* field = FightField();
  const TFightHum* attacker = skill_stage::FighterAt(AttackerSlot);
  if (Phase != 2 || !field || !attacker || attacker->FGroundMode != 0) return;
  int32_t groundSlot = 0;
  // Takes the lowest slot in ground mode; with none, groundSlot stays 0 and entry 0 of Attacks is
  // looked at.
  for (int32_t slot = 1; slot <= 100 && groundSlot == 0; ++slot)
    if (const TFightHum* f = field->Fighter(slot); f && f->FGroundMode) groundSlot = slot;
  const TAttack* running = field->Attacks[size_t(groundSlot)].get();
  const TGY_Skill* other = running ? running->Player.get() : nullptr;
  // Once that skill is past phase 1 it plays the reactions itself, and forcing the pose here would
  // overwrite them.
  if (other && other->Phase > 1) return;
  for (uint32_t slot = 1; slot <= 100; ++slot) {
    if (slot == AttackerSlot) continue;
    TFightHum* t = HitReacting(slot);
    if (!t) continue;
    t->SetAction(40);
    t->FrameLoop = 255;
  }
}

// Hands a pending equipment change to the figure the fighter stands for. Columns outside 1 to 6
// and fighters without a pending look are left alone.
void TGY_Skill::RefreshWeaponLook(int32_t column, uint32_t slot) {
  if (column < 1 || column > 6) return;
  TFightHum* f = HitOnField(slot);
  if (!f) return;
  TFightHum::TPendingLook& look = f->FPendingLooks[size_t(column)];
  if (!look.Set) return;
  // The item is copied first because look refers to the entry that the next step empties. Emptying
  // it before the look is set means a change is tried once, even if setting it fails.
  const uint16_t item = look.Item;
  look = {};
  if (THuman* owner = HitLookOwner(*f)) {
    owner->EquipLooks[size_t(column)].Clear();
    // Item 0 means the piece was taken off, so clearing the column is all that is needed.
    if (item == 0) return;
    TEquipAttrs attrs;
    attrs.Wear = 250;
    // A look that cannot be set is only logged, so the error does not break off the skill being
    // played.
    try {
      SetEquipLook(*owner, item, attrs, false);
    } catch (const std::exception& e) {
      platform::DeveloperLogLine(std::string("equipment look: ") + e.what());
    }
  }
}
