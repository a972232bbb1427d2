// The command check of a clicked fighter and the skill choice: what the
// player chose for the commanded fighter is tried on the clicked one, refused
// with a timed text or sent to the server (50/1 skill, 50/2 item), after
// which the command passes to the next own fighter.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "actors/follow_npc.h"
#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/command_check.h"
#include "battle/flow/fight_manage.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_skill_form.h"
#include "data/attribute_codes.h"
#include "data/building_table.h"
#include "data/form_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

namespace sf = tables::skill_field;
namespace itf = tables::item_field;

// Battles whose fallen fighters may reach a resurrect limit.
bool IsReviveLimitBattle(uint8_t kind) {
  return kind == 3 || kind == 4 || kind == 8 || kind == 9 || kind == 14 || kind == 15;
}

tables::RecordView SkillRecord(uint16_t index) {
  return SkillTable ? SkillTable->Record(index) : tables::RecordView{};
}

// The skill's table index, 0 when the table lacks it.
uint16_t SkillIndex(uint16_t skill) {
  // An index past the record count is treated as missing too, so callers need to test for 0 alone.
  if (!SkillTable) return 0;
  const uint16_t i = SkillTable->IndexOf(skill);
  return i <= SkillTable->RecordCount() ? i : 0;
}

// As the checks below use it, 0 aims at foes and 1 or 3 at the own side. Without a table the
// answer is 0, so a skill then counts as aimed at foes.
uint8_t TargetSideOf(uint16_t skill) {
  return SkillTable ? SkillTable->GetTargetSide(skill) : 0;
}

bool IsSealed(const TFightHum& f) {
  return f.FStatus[3].Class == 178 || f.FStatus[4].Class == 178;
}

// What a sealed fighter may still use: the action kind must be on the list and the skill must not
// be one of the four exceptions, so 15222 is refused even with an allowed kind.
bool SealAllows(uint16_t skill, uint8_t targetKind) {
  const bool kindAllowed = targetKind == 1 || targetKind == 2 ||
                           (targetKind >= 10 && targetKind <= 13) || targetKind == 20;
  return kindAllowed && skill != 15222 && skill != 15225 && skill != 25067 && skill != 15166;
}

// The castle manager's statue and defence NPCs.
bool IsCastleStatue(uint32_t id) {
  return links::Ask(FightManageLinks().IsCastleStatue, false, id);
}
bool IsCastleDefence(uint32_t id) {
  return links::Ask(FightManageLinks().IsCastleDefence, false, id);
}

// The battle manager's record of the skill used before 50/1 goes out; the
// manager keeps none yet.
void NoteSkillUse(uint32_t /*id*/, uint16_t /*skill*/) {}

// The skill a quick attack uses: the automatic skill, a plain attack in a
// side-mode battle when that skill aims at the own side.
uint16_t QuickAttackSkill(TFightField& field, bool plainRule) {
  uint16_t s = field.PickAutoSkill(field.CommandedSlot);
  if (plainRule && field.SideMode != 0 && TargetSideOf(s) != 0) s = 10001;
  return s;
}

// The fighter standing on a cell; none for an empty or off-grid cell.
const TFightHum* FighterOn(const TFightField& field, int32_t x, int32_t y) {
  // The grid test comes first, so an off-grid mouse cell never reaches the lookup; slot 0 marks an
  // empty cell.
  const uint8_t slot = IsValidBattleCell(x, y) ? field.FighterAt(x, y) : 0;
  return slot != 0 ? field.Fighter(slot) : nullptr;
}

bool ElementLive(const TFieldElement* e) {
  return e && e->Shown != 0 && e->Destroyed == 0 && e->Sunk == 0;
}

}  // namespace

// Only tests whether the cost can be met and takes nothing away. Kind 1 is measured against the
// local player, kinds 4 and 24 against the matching pet, and other kinds pass free. The cost
// lookup may throw, which SendSkillCommand catches.
bool PaysForSkill(const TFightHum& c, uint16_t skill) {
  if (!LocalPlayer || !SkillTable) return false;
  // Clamped before the 16-bit cast below: a maximum of 70000 would otherwise wrap to 4464 and give
  // a wrong cost.
  const int32_t maxSp = std::clamp<int32_t>(c.GetAttribute(attr::kMaxSp), 0, 65535);
  const uint16_t cost = SkillTable->GetSpCost(skill, uint16_t(maxSp));
  const uint16_t energy = SkillTable->RecordOf(skill).U16(sf::Requirement);
  const THuman* payer = nullptr;
  if (c.Kind == 1) {
    payer = LocalPlayer;
  } else if (c.Kind == 4 || c.Kind == 24) {
    const uint8_t pet = LocalPlayer->PetSlotById(c.CharId);
    // Slot 0 means the fighter is none of the player's pets; the upper bound is tested before the
    // array is indexed. This refusal shows no text.
    if (pet == 0 || pet > kMaxPetSlot || !LocalPlayer->Pets[pet]) return false;
    payer = LocalPlayer->Pets[pet].get();
  } else {
    return true;
  }
  if (energy > uint16_t(payer->GetAttribute(66))) {
    ShowTimedMessage("Low energy", 1200);
    return false;
  }
  // Exactly enough is enough: with a cost of 30, 30 SP passes and 29 is refused.
  if (payer->GetAttribute(attr::kSp) < cost) {
    ShowTimedMessage("Low SP", 1200);
    return false;
  }
  return true;
}

// Without a field or a slot the answer is the fighter's own cell, which QuickAttack reads as "no
// step brings it closer".
TBattleCell MoveTargetCell(const TFightHum& f, TBattleCell wanted) {
  TFightField* field = FightField();
  if (!field || f.FSlot == 0) return {f.FCellX, f.FCellY};
  return field->FindMoveTowardCell(f.FSlot, wanted, true);
}

void TryCaptureFighter(const TFightHum& acting, int32_t targetSlot) {
  TFightField* field = FightField();
  if (!LocalPlayer || !field) return;
  // A slot outside 1..100, such as the 0 of an empty cell, becomes a null target; the capture
  // attempt is still made with it.
  const THuman* target =
      targetSlot >= 1 && targetSlot <= 100 ? field->Fighter(targetSlot) : nullptr;
  LocalPlayer->TryCapture(1, &acting, target);
}

// The shared last step of both senders. It wipes the skill and item choice, so whatever still
// needs them, such as the capture test and PrepareChosenAction, has to run before it.
void TFightField::FinishSentCommand(TFightHum& commanded) {
  PlaySoundByName(ExeDir + "sound\\wav0151.wav");
  if (BattleMainForm) BattleMainForm->SetButtonsEnabled(false);
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  commanded.FSkillId = 0;
  commanded.FItemId = 0;
  SelectNextOwnFighter(false);
}

namespace {

// What one click on a fighter commands: the field, the commanded fighter in
// slot cs on (cx, cy), and the cell the command aims at.
struct TCommandClick {
  TFightField* field;
  TFightHum* c;
  int32_t cs;
  int32_t cx, cy;
  int32_t tx, ty;
  TBattleCell mouse;
};

// With nothing chosen a click on an enemy attacks it, walking first when
// only a reachable cell brings it into reach. True when the click became a
// plain action instead and the command ends here.
bool QuickAttack(TCommandClick& k) {
  // The names bind by reference, so a write to tx or ty changes the click itself.
  auto& [field, c, cs, cx, cy, tx, ty, mouse] = k;
  // Slot 0 stands for the commanded fighter. The skill must be set before the level and the range
  // are worked out, as the reach tests below use its id.
  field->SelectSkill(QuickAttackSkill(*field, true), 0, 0);
  const int32_t level = c->EffectiveSkillLevel(0, false);
  c->BuildMoveRange(false, 0, 0, false);
  // p stays the fighter's own cell unless it has not moved yet and the target's cell is a
  // different one it cannot enter; only then is a cell nearer the target looked up.
  TBattleCell p{cx, cy};
  if (!c->FHasMoved && (tx != cx || ty != cy) && !c->CanMoveTo(uint8_t(tx), uint8_t(ty)))
    p = MoveTargetCell(*c, {tx, ty});
  if (IsSkillTargetValid(c->FReach, cx, cy, tx, ty, c->FSkillId, level)) {
    // Already in reach: the skill stays chosen and false is returned, so CheckUseSkill carries on
    // into SendSkillCommand with the same click.
    field->SelectSkill(QuickAttackSkill(*field, true), 0, 0);
  } else if ((p.X != cx || p.Y != cy) &&
             IsSkillTargetValid(c->FReach, p.X, p.Y, tx, ty, c->FSkillId, level)) {
    if (!c->FHasMoved) {
      // Out of reach here but in reach from p: the skill is dropped and only the walk is
      // requested. FMoveForAction then makes CheckUseSkill stop after this returns, so no attack
      // goes out before the walk.
      c->FSkillId = 0;
      c->BuildMoveRange(false, 0, 0, true);
      c->FMoveForAction = 1;
      if (FightManage) FightManage->RequestMove(true, p.X, p.Y);
    } else {
      field->SelectSkill(QuickAttackSkill(*field, false), 0, 0);
    }
  } else {
    // Neither cell brings the target into reach: the skill is cleared again and the click is
    // handed to DoPlayerAction.
    c->FSkillId = 0;
    if (FightManage) FightManage->DoPlayerAction(tx, ty);
    return true;
  }
  return false;
}

// A chosen skill: the refusals, then the target check and request 50/1.
void SendSkillCommand(TFightHum& self, TCommandClick& k) {
  auto& [field, c, cs, cx, cy, tx, ty, mouse] = k;
  const uint16_t skill = c->FSkillId;
  const uint16_t index = SkillIndex(skill);
  if (index == 0) return;
  try {
    if (!PaysForSkill(*c, skill)) return;
  } catch (const std::exception&) {
    return;  // a cost beyond 16 bits: no command
  }
  const tables::RecordView r = SkillRecord(index);
  const uint8_t targetKind = r.U8(sf::ActionKind);
  const int32_t hp = self.GetAttribute(attr::kHp);
  // Action kind 8 works on the fallen only: a target with 1 HP is already refused, and so is one
  // lying in a trap cell.
  if (targetKind == 8) {
    if (hp > 0) {
      ShowTimedMessage("Can't use this", 1200);
      return;
    }
    if (IsReviveLimitBattle(field->BattleKind) && c->Kind != 1 && c->Kind != 2 &&
        c->CharId != 12017 && self.FResurrectLimit && hp <= 0) {
      ShowTimedMessage("Can't use in trap area", 1200);
      return;
    }
    if (field->HasTrap(self.FCellX, self.FCellY)) {
      ShowTimedMessage("Can't revivre in trap", 1200);
      return;
    }
  }
  // Three limits on this skill: at most one fighter like the commanded one may stand in the field,
  // its side must hold fewer than 50 (49 passes, 50 does not), and class 53 must not be set on it.
  // SelectSkill tests the same three for pets.
  if (skill == 21018) {
    const char* refusal = nullptr;
    if (field->CountSameFighter(cs) > 1)
      refusal = "Clone already exists. Can't use";
    else if (field->CountSide(c->FSide) >= 50)
      refusal = "Max people in battle, can't use";
    else if (c->FStatus2.Class[7] == 53)
      refusal = "Can't use this";
    if (refusal) {
      ShowTimedMessage(refusal, 1200);
      return;
    }
  }
  // Taken from the grid rather than from the clicked fighter, so it can be null; the test for
  // 25012 then refuses as well.
  const TFightHum* onCell = FighterOn(*field, self.FCellX, self.FCellY);
  if (skill == 25012 && !(onCell && onCell->Kind == 1)) {
    ShowTimedMessage("Can't use on target", 1200);
    return;
  }
  if (IsSealed(*c) && !SealAllows(skill, targetKind)) {
    ShowTimedMessage("Can't use when sealed", 1200);
    return;
  }
  if (field->LacksGlazeItem(skill, true)) return;
  // Only fighters of side 2 are kept from aiming at the castle's statue and defence units; other
  // sides skip both questions.
  if (c->FSide == 2 && onCell && onCell->Kind == 7) {
    if (IsCastleStatue(onCell->CharId)) {
      ShowTimedMessage("Can't use skills on statue", 1200);
      return;
    }
    if (IsCastleDefence(onCell->CharId)) {
      ShowTimedMessage("Can't use skills on defense", 1200);
      return;
    }
  }
  if (TFSkill::IsSkill14076Set(skill)) {
    // This looks at the fighter under the pointer, which need not stand on the clicked fighter's
    // own cell. A status in any of places 2 to 4 refuses.
    const TFightHum* hovered = FighterOn(*field, mouse.X, mouse.Y);
    if (hovered &&
        (hovered->FStatus[2].Class || hovered->FStatus[3].Class || hovered->FStatus[4].Class)) {
      ShowTimedMessage("Can't use on target", 1200);
      return;
    }
  }
  const int32_t level = c->EffectiveSkillLevel(0, false);
  const uint8_t targetByte = r.U8(sf::TargetMode);
  // An item can swap its own skill in for the target checks. Each refusal after the swap puts the
  // chosen skill back, so that the player can click another target.
  const uint16_t remembered = skill;
  if (c->FItemId != 0) c->FSkillId = c->UsableItemSkill(0);
  // Skills that need no target skip both the reach test and the collecting of targets.
  if (!IsNoTargetSkill(c->FSkillId)) {
    if (!IsSkillTargetValid(c->FReach, cx, cy, tx, ty, c->FSkillId, level)) {
      c->FSkillId = remembered;
      return;
    }
    if (!field->CollectSkillTargets(3, cx, cy, tx, ty, targetByte, uint32_t(cs), index)) {
      field->CheckTarget(cs, self.FSlot, true);
      c->FSkillId = remembered;
      return;
    }
  }
  // Set before sending, so that another pass through CheckUseSkill returns early instead of
  // sending the same command twice.
  c->FCommandIssued = 1;
  NoteSkillUse(c->CharId, c->FSkillId);
  // The cell is held here only while Send runs and is back at 0, 0 right after, so the request has
  // to pick it up inside that call.
  field->SendTargetCell = {uint8_t(tx), uint8_t(ty)};
  if (FConnect) FConnect->Send(50, 1, 0);
  field->SendTargetCell = {0, 0};
  // In a side-mode battle the first command against the other side moves this from 0 to 1; a value
  // already set is left alone.
  if (field->SideMode != 0 && c->FSide != self.FSide && field->EnemyTargeted == 0)
    field->EnemyTargeted = 1;
  const uint8_t targetSlot = field->FighterAt(self.FCellX, self.FCellY);
  if (c->FSkillId == 10008) TryCaptureFighter(*c, targetSlot);
  field->PrepareChosenAction(cs, targetSlot, c->FSkillId, 0);
  field->FinishSentCommand(*c);
  return;
}

// A chosen item: the refusals, then the target check and request 50/2.
void SendItemCommand(TFightHum& self, TCommandClick& k) {
  auto& [field, c, cs, cx, cy, tx, ty, mouse] = k;
  const uint16_t item = c->FItemId;
  // Index 0 or one past the record count means the item is unknown, and the click is dropped
  // without a text.
  const uint16_t j = ItemTable ? ItemTable->IndexOf(item) : 0;
  if (j == 0 || j > ItemTable->RecordCount()) return;
  // In these battles a fallen fighter at its limit refuses every item, not just reviving ones; one
  // with HP left passes.
  if (IsReviveLimitBattle(field->BattleKind) && self.FResurrectLimit &&
      self.GetAttribute(attr::kHp) <= 0) {
    ShowTimedMessage("Target reached resurrect limit", 1200);
    return;
  }
  if (field->HasTrap(tx, ty)) {
    ShowTimedMessage("Can't use in trap area", 1200);
    return;
  }
  const tables::RecordView ir = ItemTable->Record(j);
  // Two forms of item carry a skill of their own: kind 24, and id 30000 when the kind is not 24.
  // They are checked against that skill's side at once; other items wait until after the reach
  // test.
  const bool kindForm = ir.U8(itf::Kind) == 24;
  const bool wordForm = !kindForm && ir.U16(itf::Id) == 30000;
  const bool skillItem = kindForm || wordForm;
  uint16_t useSkill = 0;
  if (skillItem) {
    const uint16_t s = ir.U16(itf::SkillId);
    if (SkillIndex(s) == 0) {
      ShowTimedMessage("No skill info", 1200);
      return;
    }
    if (!SkillHasMotion(s)) {
      ShowTimedMessage("Can't find skill", 1200);
      return;
    }
    const uint8_t side = TargetSideOf(s);
    // A side value other than 0, 1 or 3 passes both tests and may be used on friend and foe.
    if (side == 0 && self.FSide == c->FSide) {
      ShowTimedMessage("Can't attack this", 1200);
      return;
    }
    if ((side == 1 || side == 3) && self.FSide != c->FSide) {
      ShowTimedMessage("Can't use on foe", 1200);
      return;
    }
    if (wordForm) {
      const TFightHum* hovered = FighterOn(*field, mouse.X, mouse.Y);
      if (hovered && hovered->FStatus2.Class[7] == 53) {
        ShowTimedMessage("No target available", 1200);
        return;
      }
    }
  } else {
    // Used solely to look up which side an ordinary item may aim at; it is never stored as the
    // fighter's skill.
    useSkill = (self.Kind == 1 || self.Kind == 2 || self.Kind == 9) ? 10024 : 10025;
  }
  // CheckUseSkill comes here only with no skill chosen, so this is 0 on that path. The later
  // refusals restore it, which leaves the item chosen for another try.
  const uint16_t remembered = c->FSkillId;
  c->FSkillId = 60021;
  c->FSkillId = c->UsableItemSkill(0);
  // This skill needs a building on the target's cell. Unlike the other refusals, a miss drops the
  // item choice too.
  if (kindForm && c->IsSkill18007WithItem() &&
      field->BuildingAt(self.FCellX, self.FCellY, false) == 0) {
    c->FSkillId = 0;
    c->FItemId = 0;
    ShowTimedMessage("Wrong target", 1200);
    return;
  }
  // From here on the item aims at the clicked fighter's own cell, even if the pointer was on
  // another cell holding the same fighter.
  tx = self.FCellX;
  ty = self.FCellY;
  const int32_t level = c->EffectiveSkillLevel(0, false);
  if (!IsNoTargetSkill(c->FSkillId) &&
      !IsSkillTargetValid(c->FReach, cx, cy, tx, ty, c->FSkillId, level)) {
    c->FSkillId = remembered;
    return;
  }
  if (!skillItem) {
    const uint8_t side = TargetSideOf(useSkill);
    const char* refusal = nullptr;
    if (side == 0 && self.FSide == c->FSide) refusal = "Can't attack this";
    if ((side == 1 || side == 3) && self.FSide != c->FSide) refusal = "Can't use on foe";
    if (refusal) {
      ShowTimedMessage(refusal, 1200);
      c->FSkillId = remembered;
      return;
    }
  }
  if (!field->CanUseItemOnTarget(item, tx, ty)) {
    c->FSkillId = remembered;
    return;
  }
  c->FCommandIssued = 1;
  field->SendTargetCell = {uint8_t(tx), uint8_t(ty)};
  if (FConnect) FConnect->Send(50, 2, 0);
  field->SendTargetCell = {0, 0};
  field->FinishSentCommand(*c);
  return;
}

// Nothing chosen: a click on another own fighter gives it the command.
void HandOverCommand(TFightHum& self, TCommandClick& k) {
  TFightField* field = k.field;
  const TFightHum* c = k.c;
  // Shown for every click that gets this far, foes included, before the tests on who may take the
  // command. It relies on ClickedSlot, which CheckUseSkill has just set.
  if (BattleMainForm) BattleMainForm->ShowFighter(field->ClickedSlot);
  if (&self == c || self.FSide != c->FSide) return;
  // The player's character is known by its own id, while units of kinds 4, 24 and 32 are known by
  // their owner's id.
  const bool ownCharacter = self.Kind == 1 && IsLocalPlayerId(self.CharId);
  const bool ownUnit =
      (self.Kind == 4 || self.Kind == 24 || self.Kind == 32) && IsLocalPlayerId(self.FOwnerId);
  if (!ownCharacter && !ownUnit) return;
  // A fighter that has moved must finish its action first, so the command cannot be passed on
  // halfway.
  if (c->FHasMoved) {
    ShowTimedMessage("Complete action first", 1500);
    return;
  }
  if (!field->IsOwnFighter(self.FSlot)) {
    ShowTimedMessage("Can't control", 1500);
    return;
  }
  if (links::Ask(CommandPhaseLinks().AutoModeOfFighter, uint8_t(0), int32_t(self.FSlot)) != 0) {
    ShowTimedMessage("Character is on auto mode", 1500);
    return;
  }
  if (self.FSlot >= 1 && !self.FHasMoved) {
    // The command is put one slot below, so the step to the next own fighter lands on the clicked
    // one: for slot 7 it is set to 6 and then moves on.
    field->SetCommandedFighter(self.FSlot - 1);
    field->SelectNextOwnFighter(true);
  }
}

}  // namespace

// Runs on the clicked fighter, while c is the one under command. The guards come first, then a
// possible quick attack, and last one of three ways: skill, item or handing over the command. A
// skill wins when both are set.
void TFightHum::CheckUseSkill() {
  TFightField* field = FightField();
  if (!field) return;
  const int32_t cs = field->CommandedSlot;
  // A commanded slot beyond the field is never read.
  TFightHum* c = cs >= 1 && cs <= 100 ? field->Fighter(cs) : nullptr;
  if (!c) return;
  if (c->FWalking || OpenSoldierOrders()) return;
  // Reached from per-frame paths too: one request per command.
  if (c->FCommandIssued) return;

  const int32_t cx = c->FCellX, cy = c->FCellY;
  // The trap-cell tests apply only to a skill that needs a target; items, no-target skills and
  // plain clicks pass them.
  const bool aims = c->FSkillId != 0 && !IsNoTargetSkill(c->FSkillId);
  if (aims && field->IsTrapCell(cx, cy)) {
    ShowTimedMessage("Can't atk, safe area", 2000);
    return;
  }
  // The clicked fighter's own cell is the default. The pointer's cell replaces it only when the
  // grid holds the same slot there, which matters for a fighter entered on more than one cell.
  int32_t tx = FCellX, ty = FCellY;
  const TBattleCell mouse = field->MouseCell(true, true);
  if (IsValidBattleCell(mouse.X, mouse.Y) && field->FighterAt(mouse.X, mouse.Y) == FSlot) {
    tx = mouse.X;
    ty = mouse.Y;
  }
  if (aims && field->IsTrapCell(tx, ty)) {
    ShowTimedMessage("Cant attack in safe area", 2000);
    return;
  }
  const bool spectating = FightManage && FightManage->FSpectating != 0;
  // A spectator gets past this point only when the field allows it.
  if (spectating && field->SpectatorMayCommand == 0) return;

  TCommandClick k{field, c, cs, cx, cy, tx, ty, mouse};
  // Quick attack needs an empty choice, a foe and no walk under way. If it returns false it may
  // have chosen a skill, which is then sent below, or started a walk, which the FMoveForAction
  // test below stops at.
  if (c->FSkillId == 0 && c->FItemId == 0 && !IsLocalPlayerId(CharId) && FSide != c->FSide &&
      c->FMoveForAction == 0 && QuickAttack(k))
    return;

  field->ClickedSlot = FSlot;
  if (FJoinPending) {
    ShowTimedMessage("Player unavailable yet", 2000);
    return;
  }
  if (c->FMoveForAction) return;
  if (c->FSkillId != 0)
    SendSkillCommand(*this, k);
  else if (c->FItemId != 0)
    SendItemCommand(*this, k);
  else
    HandOverCommand(*this, k);
}

void TFightField::SelectHotKeySkill(uint16_t skillId) {
  SelectSkill(skillId, 1, 0);
  // A skill of target side 3 is used at once, with the commanded fighter as its own target; other
  // skills wait for a click.
  TFightHum* c = CommandedFighter();
  if (c && c->FSkillId != 0 && SkillTable && SkillTable->IsTargetSide3(c->FSkillId))
    c->CheckUseSkill();
}

// True means the call has been dealt with, even when it ends in a refusal. False is left for no
// commanded fighter, no owner id, or an owner who is not in the field.
bool TFightField::UseSkillOnOwner(uint16_t skillId) {
  const TFightHum* c = CommandedFighter();
  if (!c || c->FOwnerId == 0) return false;
  const TFightHum* owner = nullptr;
  for (int32_t i = 1; i <= 100 && !owner; ++i) {
    const TFightHum* f = Fighter(i);
    if (f && f->CharId == c->FOwnerId) owner = f;
  }
  if (!owner) return false;
  if (!IsSkillUsable(CommandedSlot, skillId) || HasTrap(owner->FCellX, owner->FCellY)) return true;
  if (SkillTable && SkillTable->GetBusyKind(owner->FShownEffects.Marked[1])) {
    ShowTimedMessage("Player busy", 2000);
    return true;
  }
  SelectSkill(skillId, 1, 0);
  SendTargetCell = {owner->FCellX, owner->FCellY};
  if (FConnect) FConnect->Send(50, 1, 0);
  SendTargetCell = {0, 0};
  return true;
}

void TFightField::SelectSkill(uint16_t skillId, uint8_t option, int32_t slot) {
  // Slot 0 picks the commanded fighter and 1 to 100 a given one; anything else changes nothing.
  if (slot < 0 || slot > 100) return;
  const int32_t fs = slot == 0 ? CommandedSlot : slot;
  TFightHum* f = fs >= 1 && fs <= 100 ? Fighter(fs) : nullptr;
  if (!f) return;
  uint16_t id = skillId;
  // The check works on a local id, and what it leaves there becomes the choice. Choosing a skill
  // also drops a chosen item and ends spectating.
  CheckSkillChoice(fs, id, option != 0);
  f->FSkillId = id;
  f->FItemId = 0;
  if (FightManage) FightManage->FSpectating = 0;
  // For a kind 1 fighter 65535 is a placeholder, replaced by the command skill that fits the
  // player's body type.
  if (f->Kind == 1 && f->FSkillId == 65535 && LocalPlayer)
    f->FSkillId = CommandSkillId(LocalPlayer->BodyType, 0);
  const uint16_t skill = f->FSkillId;
  const uint16_t index = SkillIndex(skill);
  // An id the table lacks also cancels a walk meant to lead into an attack; cursor, range and
  // windows stay as they are.
  if (index == 0) {
    f->FMoveForAction = 0;
    return;
  }
  const tables::RecordView r = SkillRecord(index);
  const uint8_t targetKind = r.U8(sf::ActionKind);
  // The first matching branch wins, so action kinds 10 to 12, skill 25012 and weapon class 0 never
  // reach the tests for learned skills. Those are in the last two branches, which keep cursor 7.
  int32_t cursor = 7;
  if (targetKind == 10 || targetKind == 12) {
    cursor = 0;
  } else if (targetKind == 11) {
    cursor = 8;
  } else if (skill == 25012) {
    cursor = 7;
  } else if (r.U8(sf::WeaponClass) == 0) {
    cursor = 6;
  } else if (fs != 1 && (f->Kind == 4 || f->Kind == 24)) {
    if (!LocalPlayer) return;
    const uint8_t pet = LocalPlayer->PetSlotById(f->CharId);
    const TFollowNpc* npc = pet >= 1 && pet <= kMaxPetSlot ? LocalPlayer->Pets[pet].get() : nullptr;
    // A pet that has not learned the skill may still use it when it is innate; 21018 is judged by
    // the clone limits instead.
    if (LocalPlayer->SkillLevel(pet, skill) == 0) {
      if (skill == 21018) {
        if (CountSameFighter(fs) > 1 || CountSide(f->FSide) >= 50 || f->FStatus2.Class[7] == 53)
          return;
      } else if (!npc || npc->InnateSkillIndex(skill) == 0) {
        ShowTimedMessage("Can't learn", 2000);
        return;
      }
    }
  } else {
    const uint16_t book = r.U16(sf::Key);
    if (book == 0) return;
    // The size is tested before the grade is read. A grade other than 0 stands in for a learned
    // level.
    const bool booked = LocalPlayer && book < LocalPlayer->SkillGrades.size() &&
                        LocalPlayer->SkillGrades[book] != 0;
    if (!LocalPlayer || (LocalPlayer->SkillLevel(0, skill) == 0 && !booked)) {
      ShowTimedMessage("Can't learn", 2000);
      return;
    }
  }
  if (MouseInfo) MouseInfo->SetCursorKind(cursor);

  WidenMoveRange(*f);
  if (BattleMainForm) BattleMainForm->SetButtonsEnabled(false);
  if (BattleSkillForm) BattleSkillForm->Hide();
  // Under remote control (automatic play) the skill windows stay shown.
  if (!LocalPlayer || LocalPlayer->AutoPlayRunning == 0)
    links::Call(CommandPhaseLinks().HideSkillWindows);
}

// Scans the side's two columns in turn, 4 then 3 for side 1 and 1 then 2 for side 2, counting the
// living. With one in column 4 and two in column 3, n = 2 gives the first of column 3. An n of 0
// or beyond the count gives the last one found, and 0 means none.
uint8_t TFightField::NthFrontFighter(uint8_t side, uint8_t n) const {
  int32_t columns[2];
  if (side == 1) {
    columns[0] = 4, columns[1] = 3;
  } else if (side == 2) {
    columns[0] = 1, columns[1] = 2;
  } else {
    return 0;
  }
  uint8_t found = 0;
  int32_t count = 0;
  for (const int32_t x : columns) {
    for (int32_t y = 1; y <= 100; ++y) {
      const TFightCell* c = CellAt(x, y);
      if (!c || c->OccupantId == 0) continue;
      const TFightHum* f = Fighter(c->FighterSlot);
      if (!f || f->GetAttribute(attr::kHp) == 0) continue;
      found = c->FighterSlot;
      if (++count == n) return found;
    }
  }
  return found;
}

// Need 0 takes the living, 1 the wounded, 2 those short of SP and 3 the fallen, in slot order. An
// n that is never reached gives the last match, or 0 if there was none.
uint8_t TFightField::NthFighterByNeed(uint8_t side, uint8_t n, bool allowRepeat, int32_t skillId,
                                      uint8_t need) const {
  if ((side != 1 && side != 2) || need > 3) return 0;
  const TFightHum* commanded = CommandedFighter();
  int32_t lowest = 65535;
  uint8_t found = 0;
  int32_t count = 0;
  for (int32_t s = 1; s <= 100; ++s) {
    const TFightHum* f = Fighter(s);
    if (!f || f->FSide != side) continue;
    const int32_t hp = f->GetAttribute(attr::kHp);
    bool match = false;
    switch (need) {
      case 0:
        match = hp != 0;
        break;
      case 1: {
        // The bound drops with each match, so only new lows count. Wounded fighters with 50, 30,
        // 40 and 20 HP give three matches: n = 1 returns the first, n = 2 the second and any
        // higher n the one with 20.
        match = hp != 0 && hp < f->GetAttribute(attr::kMaxHp) && hp < lowest;
        if (match && !allowRepeat) {
          // A fighter already showing this skill's effect is passed over before the bound is
          // lowered, so its HP does not shut out others.
          for (int32_t k = 1; k <= 5; ++k)
            if (f->FShownEffects.Ids[size_t(k)] == skillId) match = false;
        }
        if (match) lowest = hp;
        break;
      }
      case 2: {
        const int32_t sp = f->GetAttribute(attr::kSp);
        match = hp > 0 && sp < f->GetAttribute(attr::kMaxSp) && sp < lowest;
        if (match && !allowRepeat && skillId == 15075 && f == commanded) match = false;
        if (match) lowest = sp;
        break;
      }
      default: {
        match = hp == 0;
        if (match && IsReviveLimitBattle(BattleKind) && f->FResurrectLimit) {
          // In limit battles a fallen fighter at its limit is passed over, unless 21008 is asked
          // for without repeats and unit 12017 has the command.
          const bool exempt = !allowRepeat && skillId == 21008 && commanded &&
                              commanded->CharId == 12017 && commanded->Kind != 1 &&
                              commanded->Kind != 2;
          if (!exempt) match = false;
        }
        break;
      }
    }
    if (!match) continue;
    found = uint8_t(s);
    if (++count == n) return found;
  }
  return found;
}

// Walls of a high enough level and the castle gates widen the reach of the
// attackers.
void TFightField::WidenMoveRange(TFightHum& f) {
  if ((BattleKind == 5 || BattleKind == 12 || BattleKind == 17 || BattleKind == 18) &&
      f.FSide != 2 && BuildingTable) {
    // The highest level among live elements of building 130 decides, so one high wall is enough;
    // -1 means there is none, and the range is not widened.
    int32_t best = -1;
    for (int32_t i = 1; i < kElements; ++i) {
      const TFieldElement* e = Elements[size_t(i)].get();
      if (ElementLive(e) && e->BuildingId == 130) best = std::max<int32_t>(best, e->Level);
    }
    if (best >= 0 && best >= BuildingTable->GetLevelValue(130, 4))
      f.BuildBuildingRange(false, 0, 0, false);
  }
  if (LocalPlayer && f.FSide != 2) {
    const int32_t scene = LocalPlayer->SceneNumber;
    // Each scene has its own gate names, so the same name in another scene does not count. One
    // standing gate is enough, as the range is built once.
    const auto gate = [scene](const std::string& name) {
      return (scene == 10065 && name == "21150") ||
             (scene == 10066 && (name == "21090" || name == "21010")) ||
             (scene == 10068 && name == "21120");
    };
    for (int32_t i = 1; i < kElements; ++i) {
      const TFieldElement* e = Elements[size_t(i)].get();
      if (e && e->Shown && !e->Destroyed && gate(e->Name)) {
        f.BuildElementRange(false, 0, 0, false);
        break;
      }
    }
  }
}
