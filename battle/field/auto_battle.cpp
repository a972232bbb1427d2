// The automatic battle: an own fighter in automatic mode commands itself
// from the frame, moving once when it must and then sending its skill or
// item as a player would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/field/fighter_members.h"
#include "battle/fighters/fight_hum.h"
#include "data/attribute_codes.h"
#include "data/form_rules.h"
#include "data/item_table.h"
#include "data/skill_table.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/auto_play_records.h"
#include "player/player.h"

namespace {

constexpr uint16_t kAutoBasicAttack = 10001;
constexpr uint16_t kAutoFallbackSkill = 60021;
constexpr uint16_t kAutoReviveSkill = 60041;
constexpr uint16_t kAutoCloneSkill = 21018;
// Stands for the class command in shortcuts and in calls to SelectSkill. It has to be turned into
// an id from CommandSkillId before the skill table is asked about it.
constexpr uint16_t kAutoClassCommand = 65535;
// A guard status that keeps the automatic battle to plain skills.
constexpr uint8_t kAutoSealStatus = 178;

// Slots outside 1 to 100 give null, so a target slot of 0 can mean no target and needs no test of
// its own.
TFightHum* AutoFighterIn(const TFightField& field, int32_t slot) {
  return slot >= 1 && slot <= 100 ? field.Fighter(slot) : nullptr;
}

uint32_t AutoPlayerId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

bool AutoTargetKindFits(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 24;
}

bool AutoTargetSideAims(uint8_t side) {
  return side == 1 || side == 3 || side == 5;
}

}  // namespace

// Takes the commanded fighter a stage further on each call: it hands on, settles, moves or sends.
// Progress is kept on the fighter between calls: FHasMoved and FHasMoved2 for the move,
// FAutoRouteState for the kind of target, and FCommandIssued once the command is out.
void TFightField::AutoCommandStep() {
  if (!LocalPlayer || LocalPlayer->BattleRole == 0 || LocalPlayer->BattleRole == 4) return;
  const int32_t cs = CommandedSlot;
  TFightHum* c = AutoFighterIn(*this, cs);
  if (!c || FighterCategory(cs) == 0) return;
  const bool autoBattle = LocalPlayer->IsAutoBattle();
  if (autoBattle) {
    LocalPlayer->RefreshBattleButtons();
    if (SideMode) AutoPrepareRound();
  }
  // The preparation may have moved the command on.
  if (CommandedSlot != cs) return;

  uint8_t profile = 0;
  const TFightHum* source = c;
  // Profile 0 is the player's own record, and pets use their pet slot. A fighter of kind 32 takes
  // the profile of its owner's fighter.
  if (c->Kind == 32) source = AutoFighterIn(*this, CloneOwnerIndex(cs));
  if (source && source->Kind == 4) profile = LocalPlayer->CurrentPetSlot;
  if (source && source->Kind == 24) profile = source->FPetRow;
  TAutoBattleRecord record{};
  LocalPlayer->GetAutoBattleRecord(profile, true, record);

  // One command per fighter and round: a fighter that acted hands on.
  if (c->FCommandIssued) {
    SelectNextOwnFighter(true);
    return;
  }
  const uint8_t mode = links::Ask(CommandPhaseLinks().AutoModeOfFighter, uint8_t(0), cs);
  if (mode == 0) return;

  if (autoBattle && record.Options[1]) {
    // The same stand value becomes a different FAutoMoveMode for each kind. Stand 2 means staying
    // put, which is mode 2 for kind 1 and mode 3 for the others, as the two hold methods expect.
    // Stand 1 gives modes 1 and 2, which hold neither. Other values leave the mode as it was.
    const int32_t stand = CommandBarMemberValue(cs, 5);
    if (stand == 1) c->FAutoMoveMode = c->Kind == 1 ? 1 : 2;
    if (stand == 2) c->FAutoMoveMode = c->Kind == 1 ? 2 : 3;
  }
  if (c->FAutoTargetSlot == 0 && c->FAutoTargetElement == 0) PickAutoTarget(cs, 0);
  // True means that this call is used up, either because the fighter was just settled or because
  // its follow move is still under way. Once it is settled both give false and the command goes
  // on.
  if (AutoHoldPet(cs) || AutoHoldPlayer(cs)) return;
  if (c->FAutoHold) return;
  // The result can be ignored: the plan leaves its choice in FItemId, FSkillId and the target, and
  // without a choice AutoChooseSkill finds a skill itself.
  if (mode == 5) AutoPlanByProfile(record, 0);
  if (c->FItemId == 0)
    AutoChooseSkill(cs, false);
  else
    AutoExecuteItem(cs, c->FItemId);
}

bool TFightField::AutoHoldPet(int32_t slot) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f || (f->Kind != 4 && f->Kind != 24)) return false;
  if (AutoFollowPlayer(slot)) return true;
  if (f->FAutoMoveMode != 3 || f->FHasMoved) return false;
  // Setting both flags marks the move as over, so the execute methods below will not ask for one.
  f->FHasMoved = f->FHasMoved2 = 1;
  return true;
}

bool TFightField::AutoHoldPlayer(int32_t slot) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f || f->Kind != 1) return false;
  if (f->FAutoMoveMode != 2 || f->FHasMoved) return false;
  f->FHasMoved = f->FHasMoved2 = 1;
  return true;
}

bool TFightField::AutoFollowPlayer(int32_t slot) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f || slot != CommandedSlot || (f->Kind != 4 && f->Kind != 24)) return false;
  if (f->FAutoMoveMode != 1) return false;
  const TFightHum* player = AutoFighterIn(*this, PlayerFighterSlot());
  if (!f->FHasMoved && player) {
    const int32_t reach = f->MovePoints();
    const int32_t d1 = BattleCellDistance(f->FCellX, f->FCellY, player->FCellX, player->FCellY);
    // The pet goes for its target only if the player is within its move points and the target lies
    // within the same distance of the player. With reach 4, a player 3 away and a target 4 from
    // the player, it attacks; were the target 5 from the player, it would move to the player
    // first.
    const auto nearBoth = [&](int32_t x, int32_t y) {
      return d1 <= reach && BattleCellDistance(player->FCellX, player->FCellY, x, y) <= reach;
    };
    if (const TFightHum* t = AutoFighterIn(*this, f->FAutoTargetSlot))
      if (nearBoth(t->FCellX, t->FCellY)) return false;
    const int32_t e = f->FAutoTargetElement;
    if (e >= 1 && e < kElements && Elements[size_t(e)])
      if (nearBoth(Elements[size_t(e)]->Cells[0][0], Elements[size_t(e)]->Cells[0][1]))
        return false;
    const TBattleCell to = FindMoveTowardCell(slot, {player->FCellX, player->FCellY}, true);
    const bool moves = (to.X != f->FCellX || to.Y != f->FCellY) &&
                       links::Ask(FightFieldLinks().RequestMove, false, to.X, to.Y);
    // A refused request settles the fighter where it stands, so the next
    // frame does not ask again.
    if (!moves) f->FHasMoved = f->FHasMoved2 = 1;
  }
  // True only while a move is under way. A fighter that was just settled has both flags set and
  // gives false, so it can act in the same call.
  return f->FHasMoved && !f->FHasMoved2;
}

void TFightField::AutoChooseSkill(int32_t slot, bool noSend) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f) return;
  if (f->FSkillId == 0) {
    // Takes the first of shortcuts 1 to 5 that has target side 0 and a fitting target kind and
    // that SelectSkill accepts. A refusal shows as FSkillId still being 0, and the loop goes on to
    // the next shortcut.
    for (int32_t i = 1; i <= 5 && f->FSkillId == 0; ++i) {
      uint16_t skill =
          links::Ask(FightFieldLinks().SavedShortcut, uint16_t(0), uint8_t(f->Kind), f->CharId, i);
      if (skill == 0 || !SkillTable) continue;
      if (skill == kAutoClassCommand) skill = CommandSkillId(LocalPlayer->BodyType, 0);
      if (SkillTable->GetTargetSide(skill) != 0) continue;
      if (!AutoTargetKindFits(SkillTable->GetTargetKind(skill))) continue;
      if (IsCommandSkillId(skill)) skill = kAutoClassCommand;
      SelectSkill(skill, 0, slot);
    }
    if (f->FSkillId == 0) SelectSkill(kAutoBasicAttack, 0, slot);
  }
  PickAutoTarget(slot, f->FSkillId);
  // AutoPrepareRound stops here: it wants to know the skill, and nothing may be sent yet. The
  // target has been picked by then all the same.
  if (noSend) return;
  if (f->FAutoTargetSlot == 0 && f->FAutoTargetElement == 0) {
    SelectSkill(kAutoFallbackSkill, 1, slot);
    if (f->FSkillId != 0) f->CheckUseSkill();
    return;
  }
  // The kind of target is settled once, 1 for the fighter and 2 for the field element, and kept.
  // Otherwise the choice could change after the approach move, when the fighter stands elsewhere.
  if (f->FAutoRouteState == 0)
    f->FAutoRouteState = AutoCheckFighterRoute(slot, f->FSkillId, f->FAutoTargetSlot) ? 1 : 2;
  AutoExecuteSkill(slot, f->FSkillId, f->FAutoRouteState == 1);
}

// Tries in turn to act from the present cell, to move closer, to act from there, to use the basic
// attack and at last the fallback skill. The result is true only if a command was handed to
// SendAutoSkill; false covers both a move under way and the fallback.
bool TFightField::AutoExecuteSkill(int32_t slot, uint16_t skillId, bool useFighterTarget) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f || slot != CommandedSlot) return false;
  TBattleCell target{};
  if (useFighterTarget) {
    if (const TFightHum* t = AutoFighterIn(*this, f->FAutoTargetSlot))
      target = {t->FCellX, t->FCellY};
  } else {
    const int32_t e = f->FAutoTargetElement;
    if (e >= 1 && e < kElements && Elements[size_t(e)])
      target = {Elements[size_t(e)]->Cells[0][0], Elements[size_t(e)]->Cells[0][1]};
  }
  const auto usableHere = [&](uint16_t skill, TBattleCell& aimed) {
    return CanUseSkillFrom(slot, f->FCellX, f->FCellY, 0, useFighterTarget, skill, aimed);
  };
  // When direct is false the fighter looks for an approach cell first, even if the skill could
  // already be used from here. In side mode this needs AutoSupportFlag and a skill of the byte 114
  // kind; otherwise the flag 116 decides.
  bool direct = false;
  if (SideMode)
    direct = !(AutoSupportFlag && SkillTable && SkillTable->IsByte114Kind(skillId));
  else
    direct = !IsSkillFlag116(skillId);
  TBattleCell aimed{};
  if (direct && usableHere(skillId, aimed)) {
    SendAutoSkill(slot, skillId, aimed);
    return true;
  }
  if (!f->FHasMoved2) {
    // A move on its way: the fighter acts once it has arrived.
    if (f->FHasMoved) return false;
    uint8_t kind = useFighterTarget ? 1 : 0;
    const TBattleCell to = FindSkillApproachCell(slot, target, skillId, kind, false, false);
    const bool stays = to.X == f->FCellX && to.Y == f->FCellY;
    // The move request comes last in the condition, so it is not made when the fighter would stay
    // or the view is fixed.
    if (stays || FixedView || !links::Ask(FightFieldLinks().RequestMove, false, to.X, to.Y)) {
      // Nowhere to go, no moves in this battle, or the move was refused:
      // the fighter acts from where it stands.
      f->FHasMoved = f->FHasMoved2 = 1;
    } else {
      return false;
    }
  }
  if (usableHere(skillId, aimed)) {
    SendAutoSkill(slot, skillId, aimed);
    return true;
  }
  if (skillId != kAutoBasicAttack && usableHere(kAutoBasicAttack, aimed)) {
    SelectSkill(kAutoBasicAttack, 0, slot);
    // SelectSkill may not take the attack, so FSkillId is compared before anything is sent.
    if (f->FSkillId == kAutoBasicAttack) {
      SendAutoSkill(slot, kAutoBasicAttack, aimed);
      return true;
    }
  }
  SelectSkill(kAutoFallbackSkill, 1, slot);
  if (f->FSkillId != 0) f->CheckUseSkill();
  return false;
}

// Follows the same order as AutoExecuteSkill, but aims at fighters only. If the item cannot be
// used after the move either, the turn goes to a skill through AutoChooseSkill.
bool TFightField::AutoExecuteItem(int32_t slot, uint16_t itemId) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f || slot != CommandedSlot) return false;
  const TFightHum* t = AutoFighterIn(*this, f->FAutoTargetSlot);
  const TBattleCell target = t ? TBattleCell{t->FCellX, t->FCellY} : TBattleCell{};
  // The reach of skill 60021 stands for the item's.
  const auto usableHere = [&](TBattleCell& aimed) {
    return CanUseSkillFrom(slot, f->FCellX, f->FCellY, 0, true, kAutoFallbackSkill, aimed);
  };
  TBattleCell aimed{};
  if (usableHere(aimed)) {
    SendAutoItem(slot, itemId, aimed);
    return true;
  }
  if (!f->FHasMoved2) {
    if (f->FHasMoved) return false;
    uint8_t kind = 1;
    const TBattleCell to =
        FindSkillApproachCell(slot, target, kAutoFallbackSkill, kind, false, false);
    const bool stays = to.X == f->FCellX && to.Y == f->FCellY;
    if (stays || FixedView || !links::Ask(FightFieldLinks().RequestMove, false, to.X, to.Y))
      f->FHasMoved = f->FHasMoved2 = 1;
    else
      return false;
  }
  if (usableHere(aimed)) {
    SendAutoItem(slot, itemId, aimed);
    return true;
  }
  AutoChooseSkill(slot, false);
  return false;
}

void TFightField::SendAutoSkill(int32_t slot, uint16_t skillId, TBattleCell at) {
  TFightHum* f = AutoFighterIn(*this, slot);
  // The request reads the commanded fighter; once per command.
  if (!f || slot != CommandedSlot || f->FCommandIssued) return;
  // Set ahead of the request, so that a further call for the same command is turned away by the
  // test above.
  f->FCommandIssued = 1;
  f->FSkillId = skillId;
  // Send is given no cell, so the target is passed through SendTargetCell, which is cleared right
  // after the request. Without a connection nothing is sent, yet the command is still finished.
  SendTargetCell = {uint8_t(at.X), uint8_t(at.Y)};
  if (FConnect) FConnect->Send(50, 1, 0);
  SendTargetCell = {0, 0};
  FinishSentCommand(*f);
}

void TFightField::SendAutoItem(int32_t slot, uint16_t itemId, TBattleCell at) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f || slot != CommandedSlot || f->FCommandIssued) return;
  f->FCommandIssued = 1;
  f->FItemId = itemId;
  SendTargetCell = {uint8_t(at.X), uint8_t(at.Y)};
  // The second argument tells the requests apart: 2 for an item here, 1 for a skill in
  // SendAutoSkill.
  if (FConnect) FConnect->Send(50, 2, 0);
  SendTargetCell = {0, 0};
  FinishSentCommand(*f);
}

bool TFightField::AutoCheckFighterRoute(int32_t slot, uint16_t skillId, int32_t target) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f) return false;
  f->FAutoRouteState = 1;
  const TFightHum* t = AutoFighterIn(*this, target);
  if (t) {
    uint8_t kind = 1;
    const TBattleCell to =
        FindSkillApproachCell(slot, {t->FCellX, t->FCellY}, skillId, kind, false, false);
    // An approach cell other than the fighter's own counts as a route without a test of the skill
    // from there. If the fighter would stay, the skill and then the basic attack must work from
    // where it stands.
    if (to.X != f->FCellX || to.Y != f->FCellY) return true;
  }
  TBattleCell aimed{};
  return CanUseSkillFrom(slot, f->FCellX, f->FCellY, target, true, skillId, aimed) ||
         CanUseSkillFrom(slot, f->FCellX, f->FCellY, target, true, kAutoBasicAttack, aimed);
}

// The counterpart of AutoCheckFighterRoute for a field element, measured to the element's first
// cell. It leaves FAutoRouteState untouched.
bool TFightField::AutoCheckElementRoute(int32_t slot, uint16_t skillId, int32_t element) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f || element < 1 || element >= kElements || !Elements[size_t(element)]) return false;
  const TFieldElement& e = *Elements[size_t(element)];
  uint8_t kind = 0;
  const TBattleCell to =
      FindSkillApproachCell(slot, {e.Cells[0][0], e.Cells[0][1]}, skillId, kind, false, false);
  if (to.X != f->FCellX || to.Y != f->FCellY) return true;
  TBattleCell aimed{};
  return CanUseSkillFrom(slot, f->FCellX, f->FCellY, 0, false, skillId, aimed) ||
         CanUseSkillFrom(slot, f->FCellX, f->FCellY, 0, false, kAutoBasicAttack, aimed);
}

// Goes through the record's rules in order of urgency: revive, HP, SP, the skill sequence, then
// the default skills. The first that can be carried out wins and leaves its choice on the fighter;
// false means that none was found. An actor of 0 stands for the commanded fighter.
bool TFightField::AutoPlanByProfile(const TAutoBattleRecord& record, int32_t actor) {
  if (!LocalPlayer || !LocalPlayer->IsAutoBattle()) return false;
  const int32_t a = actor != 0 ? actor : CommandedSlot;
  TFightHum* f = AutoFighterIn(*this, a);
  if (!f) return false;
  const uint32_t playerId = AutoPlayerId();
  int32_t target = 0;
  bool itemPicked = false;
  // A rule's id: 1 an item, anything else a skill; whether it was chosen.
  const auto tryRule = [&](uint8_t kind, int32_t id, int32_t ruleTarget, bool checkAllowed) {
    const uint16_t id16 = uint16_t(id);
    if (kind == 1) {
      if (!AutoPickInventoryItem(id16, a)) return false;
      itemPicked = true;
      target = ruleTarget;
      return true;
    }
    // Only the revive rule asks for this check, and the revive skill itself is exempt from it. The
    // HP and SP rules go straight to SelectSkill.
    if (checkAllowed && id16 != kAutoReviveSkill && !AutoSkillAllowed(id16, a, ruleTarget))
      return false;
    SelectSkill(id16, 0, a);
    if (f->FSkillId == 0) return false;
    // A skill sets the target only for sides 1, 3 and 5; for other sides the target picked earlier
    // stays. An item's target is set in finish instead.
    if (SkillTable && AutoTargetSideAims(SkillTable->GetTargetSide(id16)))
      f->FAutoTargetSlot = ruleTarget;
    target = ruleTarget;
    return true;
  };
  const auto finish = [&] {
    if (itemPicked && target != 0) f->FAutoTargetSlot = target;
    return true;
  };
  const int32_t hp = f->GetAttribute(attr::kHp);

  // Revive: the first fallen fighter of the player's side.
  if (record.Options[4] && record.HealIds[2] && record.HealKinds[2]) {
    const TFightHum* me = AutoFighterIn(*this, PlayerFighterSlot());
    const uint8_t side = me && me->FSide == 1 ? 1 : 2;
    int32_t fallen = 0;
    for (int32_t j = 1; j <= 100 && fallen == 0; ++j) {
      const TFightHum* o = ShownCandidate(j);
      if (o && o->FShown && o->CharId != 0 && o->FSide == side && o->GetAttribute(attr::kHp) <= 0)
        fallen = j;
    }
    if (fallen && tryRule(record.HealKinds[2], record.HealIds[2], fallen, true)) return finish();
  }
  // HP, then SP, of the actor itself.
  if (record.Options[3] && record.HealIds[0] && record.HealKinds[0] && hp > 0 &&
      hp < f->GetAttribute(attr::kMaxHp) && hp < record.Thresholds[0] &&
      tryRule(record.HealKinds[0], record.HealIds[0], a, false))
    return finish();
  const int32_t sp = f->GetAttribute(attr::kSp);
  if (record.Options[3] && record.HealIds[1] && record.HealKinds[1] && hp > 0 &&
      sp < f->GetAttribute(attr::kMaxSp) && sp < record.Thresholds[1] &&
      tryRule(record.HealKinds[1], record.HealIds[1], a, false))
    return finish();

  // The skill sequence: at most one step further per round.
  if (record.Options[2]) {
    const uint8_t who = f->Kind == 1 ? 0 : PetOrderOfFighter(a);
    // A pet that PetOrderOfFighter does not know has no sequence counter of its own, as entry 0 is
    // the player's. The plan ends here for it, without trying the default skills.
    if (f->Kind != 1 && who == 0) return false;
    int32_t& step = AutoSequenceSteps[who];
    uint8_t& advanced = AutoSequenceAdvanced[who];
    int32_t s = step;
    bool chosen = false;
    for (int32_t tries = 0; tries < 3 && !chosen; ++tries) {
      // While advanced is clear, each try moves on one entry. From step 0, a refused first skill
      // leads to the second; if that is taken, step becomes 2 and advanced is set. A later call
      // with the flag still set stays at 2 and repeats the same choice.
      if (!advanced) ++s;
      // An empty entry or one past the third ends the sequence for this call but is still stored
      // in step, so the counter moves beyond it next time. Nothing here wraps it back to 1.
      if (s < 1 || s > 3 || record.SequenceSkills[size_t(s - 1)] == 0) {
        step = s;
        break;
      }
      const uint16_t skill = record.SequenceSkills[size_t(s - 1)];
      int32_t t = 0;
      switch (record.SequenceTargets[size_t(s - 1)]) {
        case 2:
          t = FighterIndexById(playerId);
          break;
        case 3:
          t = f->Kind == 1 ? NearestLivingCompanion(a, playerId)
                           : PetIndexByOwner(f->CharId, playerId);
          break;
        default:
          break;
      }
      if (t < 0) t = 0;
      // A missing or fallen target becomes 0, and AutoSkillAllowed then refuses a skill of side 3,
      // which has to target its own user.
      if (const TFightHum* tf = AutoFighterIn(*this, t); !tf || tf->GetAttribute(attr::kHp) <= 0)
        t = 0;
      step = s;
      if (!AutoSkillAllowed(skill, a, t)) continue;
      SelectSkill(skill, 0, a);
      if (f->FSkillId == 0) continue;
      if (t != 0) f->FAutoTargetSlot = t;
      chosen = true;
    }
    advanced = 1;
    if (chosen) return true;
  }
  // The default skills in turn.
  if (record.Options[0]) {
    for (uint16_t skill : record.DefaultSkills) {
      if (skill == 0) continue;
      SelectSkill(skill, 0, a);
      // FSkillId tells whether the skill was taken; if it is 0, the next default is tried.
      if (f->FSkillId != 0) return true;
    }
  }
  return false;
}

// A rehearsal of the round for the player and the pets in battle: each is planned for and its
// likely skill noted in SavedAutoSkill, then its item choice is dropped. It runs once while
// AutoItemsDone is clear. The sequence flags it sets are kept, so the real plan repeats the
// rehearsed entry instead of moving on.
void TFightField::AutoPrepareRound() {
  if (AutoItemsDone || !LocalPlayer) return;
  const uint32_t playerId = AutoPlayerId();
  struct TMember {
    int32_t Slot;
    uint8_t Profile;
  };
  std::vector<TMember> members;
  members.push_back({FighterIndexById(playerId), 0});
  if (LocalPlayer->CurrentPetSlot != 0)
    members.push_back(
        {PetIndexByOwner(LocalPlayer->CurrentPetId, playerId), LocalPlayer->CurrentPetSlot});
  for (uint8_t n = 1; n <= 10; ++n) {
    const uint8_t s = LocalPlayer->PetSlotByOrder(n);
    if (s < 1 || s > 10 || LocalPlayer->BattlePetPosition(s) == 0) continue;
    const TFollowNpc* pet = LocalPlayer->Pets[s].get();
    if (pet) members.push_back({PetIndexByOwner(pet->CharId, playerId), s});
  }
  for (const TMember& m : members) {
    TFightHum* f = AutoFighterIn(*this, m.Slot);
    if (!f) continue;
    TAutoBattleRecord record{};
    LocalPlayer->GetAutoBattleRecord(m.Profile, true, record);
    AutoPlanByProfile(record, m.Slot);
    if (record.Options[6] && record.TargetMode == 3) AutoSupportFlag = 1;
    if (f->FItemId == 0) {
      AutoChooseSkill(m.Slot, true);
      // Ids above 32767 turn negative in this field: 60021 is stored as -5515. Readers must cast
      // back to uint16_t, as PickFlankedTarget does, to get 60021 again.
      SavedAutoSkill[m.Profile] = int16_t(f->FSkillId);
      f->FSkillId = 0;
    }
    f->FItemId = 0;
    f->FItemSlot = 0;
  }
  AutoItemsDone = 1;
}

// A slot of 0 means the commanded fighter. The result is 0 for a fighter that is not the local
// player's or not of a pet kind, so 0 never names a pet.
uint8_t TFightField::PetOrderOfFighter(int32_t slot) const {
  const TFightHum* f = AutoFighterIn(*this, slot == 0 ? CommandedSlot : slot);
  if (!f || !LocalPlayer || f->FOwnerId != AutoPlayerId()) return 0;
  if (f->Kind != 4 && f->Kind != 24 && f->Kind != 32) return 0;
  return LocalPlayer->PetSlotById(f->CharId);
}

bool TFightField::AutoPickInventoryItem(uint16_t itemId, int32_t slot) {
  TFightHum* f = AutoFighterIn(*this, slot);
  if (!f || !LocalPlayer || !ItemTable || itemId == 0) return false;
  // The first usable stack in slots 1 to 50 wins. It is only noted on the fighter, with the count
  // left as it is, and a slot number up to 50 fits the uint8_t.
  for (int32_t i = 1; i <= 50; ++i) {
    const TThing& held = LocalPlayer->Inventory[size_t(i)];
    if (held.ItemId != itemId || held.Count == 0) continue;
    if (ItemTable->IndexOf(itemId) == 0) continue;
    if (ThingManage &&
        (ThingManage->SlotBusyState(i, false, 0) != 0 || !ThingManage->CanUseSlot(i)))
      continue;
    f->FItemId = itemId;
    f->FItemSlot = uint8_t(i);
    return true;
  }
  return false;
}

bool TFightField::AutoSkillAllowed(uint16_t skillId, int32_t actor, int32_t target) const {
  if (skillId == 0) return false;
  const TFightHum* a = AutoFighterIn(*this, actor);
  if (!a || !SkillTable) return false;
  // Under the seal status a skill needs one of the listed target kinds, and four ids are refused
  // even then.
  if (a->FStatus[3].Class == kAutoSealStatus || a->FStatus[4].Class == kAutoSealStatus) {
    const uint8_t kind = SkillTable->GetTargetKind(skillId);
    const bool plain = kind == 1 || kind == 2 || kind == 10 || kind == 11 || kind == 12 ||
                       kind == 13 || kind == 20;
    if (!plain || skillId == 15166 || skillId == 15222 || skillId == 15225 || skillId == 25067)
      return false;
  }
  const uint8_t side = SkillTable->GetTargetSide(skillId);
  // Side 3 may target only its user and side 5 anyone but its user. A target of 0 therefore fails
  // the first rule and passes the second.
  if (side == 3 && target != actor) return false;
  if (side == 5 && target == actor) return false;
  if (skillId == kAutoCloneSkill) {
    const TFightHum* c = AutoFighterIn(*this, CommandedSlot);
    if (!c || CountSameFighter(CommandedSlot) > 1 || CountSide(c->FSide) >= 50 ||
        c->FStatus2.Class[7] == 53)
      return false;
  }
  return true;
}

// Returns the first candidate, in the order given, with fighters on both its RT and LB neighbours,
// or 0 if there is none. Fighters of either side count. It needs AutoItemsDone, because the saved
// skills it looks through are filled by AutoPrepareRound.
int32_t TFightField::PickFlankedTarget(const std::vector<int32_t>& candidates) const {
  if (!SideMode || !LocalPlayer || !LocalPlayer->IsAutoBattle() || !AutoItemsDone) return 0;
  bool areaSkill = false;
  for (size_t i = 0; i <= 10 && !areaSkill; ++i) {
    const auto skill = uint16_t(SavedAutoSkill[i]);
    areaSkill = skill != 0 && IsSkillFlag116(skill) && SkillTargetMode(skill);
  }
  if (!areaSkill) return 0;
  for (int32_t j : candidates) {
    const TFightHum* t = AutoFighterIn(*this, j);
    if (!t) continue;
    const TBattleCell rt = BattleOneStep(t->FCellX, t->FCellY, GridRT);
    const TBattleCell lb = BattleOneStep(t->FCellX, t->FCellY, GridLB);
    if (IsValidBattleCell(rt) && IsValidBattleCell(lb) && FighterAt(rt.X, rt.Y) != 0 &&
        FighterAt(lb.X, lb.Y) != 0)
      return j;
  }
  return 0;
}

bool TFightField::OwnFighterStandsStill() const {
  const TFightHum* f = AutoFighterIn(*this, PlayerFighterSlot());
  // Mode 2 means staying put for a fighter of kind 1 only; for a pet that would be mode 3.
  return f && f->FAutoMoveMode == 2;
}
