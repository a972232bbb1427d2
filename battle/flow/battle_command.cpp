// The battle manager's side of the player's command: a click on the battle
// grid becomes a skill (50/1), item (50/2) or move (50/3) request of the
// commanded fighter, or the move pick, after the checks that refuse what
// cannot be done; 50/4 leaves the battle.
#include <algorithm>
#include <cstdint>
#include <exception>

#include "battle/field/fight_field.h"
#include "battle/field/fight_field_links.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/command_check.h"
#include "battle/flow/fight_manage.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/soldier_orders.h"
#include "data/attribute_codes.h"
#include "data/building_table.h"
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

// The commanded fighter; none for a slot beyond the field.
TFightHum* Commanded(TFightField& field) {
  // Slot numbers run from 1 to 100, so slot 0 means that nobody is commanded, and Fighter is not
  // asked for an index outside that range.
  const int32_t cs = field.CommandedSlot;
  return cs >= 1 && cs <= 100 ? field.Fighter(cs) : nullptr;
}

// An index of 0 on return means there is no such record, and the view is then empty. A missing
// table gives index 0 too, so the first half of the test fails before SkillTable would be
// dereferenced.
tables::RecordView SkillRecord(uint16_t skill, uint16_t& index) {
  index = SkillTable ? SkillTable->IndexOf(skill) : 0;
  if (index == 0 || index > SkillTable->RecordCount()) {
    index = 0;
    return {};
  }
  return SkillTable->Record(index);
}

bool Own(const TFightHum& c, TBattleCell cell) {
  return c.FCellX == cell.X && c.FCellY == cell.Y;
}

// The developers' battle pop-ups hide on every press on the field.
void HideBattleMenus() {
  links::Call(FightFieldLinks().HideBattlePopups);
}
// The bar's use of its chosen skill or item on its selected member; not
// built yet.
void UseOnSelectedMember() {}

void SetCursor(int32_t kind) {
  if (MouseInfo) MouseInfo->SetCursorKind(kind);
}

// The move pick: the fighter's range is shown and the next click on the
// field picks the destination.
bool EnterMovePick(TFightHum& c) {
  // With the skill cleared and FMoveForAction set on a fighter that has not moved,
  // IsMoveChoicePending becomes true. MouseDown then sends the next press on the field to
  // RequestMove instead of DoPlayerAction, and MoveRangeActive makes RequestMove take the
  // previewed cell. The result is true so that the caller counts the click as used.
  c.FSkillId = 0;
  c.BuildMoveRange(false, 0, 0, true);
  c.FMoveForAction = 1;
  if (FightManage) FightManage->MoveRangeActive = 1;
  SetCursor(7);
  if (BattleMainForm) BattleMainForm->SetButtonsEnabled(false);
  return true;
}

// True means the attack is refused and the player has been told. The aimed cell is tested before
// the fighter's own, so a click that breaks both rules shows one message.
bool RefuseTrap(TFightField& field, const TFightHum& c, int32_t x, int32_t y) {
  if (field.IsTrapCell(x, y)) {
    ShowTimedMessage("Cant attack in safe area", 2000);
    return true;
  }
  if (field.IsTrapCell(c.FCellX, c.FCellY)) {
    ShowTimedMessage("Can't atk, safe area", 2000);
    return true;
  }
  return false;
}

}  // namespace

namespace {

// Where a command aims: the cell, and the building (element b) and the
// fighter (slot t) on it.
struct TCommandCell {
  int32_t x, y;
  uint8_t b;
  const TFieldElement* building;
  uint8_t t;
  const TFightHum* target;
};

// A chosen skill: the target checks, then request 50/1.
bool SendSkillAction(TFightManage& manage, TFightField& field, TFightHum& c,
                     const TCommandCell& at) {
  const auto& [x, y, b, building, t, target] = at;
  const int32_t cs = field.CommandedSlot;
  const uint16_t s = c.FSkillId;
  uint16_t index = 0;
  const tables::RecordView r = SkillRecord(s, index);
  if (index == 0) return false;
  // The cost is tested before FSkillId is touched, so a refusal here leaves the fighter's choice
  // as it was.
  try {
    if (!PaysForSkill(c, s)) return false;
  } catch (const std::exception&) {
    return false;  // a cost beyond 16 bits: no command
  }
  c.FSkillId = r.U16(sf::Id);
  // A chosen item replaces the skill by the one it provides. The chosen id stays in s, and a
  // failed reach test below puts it back.
  if (c.FItemId != 0) c.FSkillId = c.UsableItemSkill(0);
  const int32_t level = c.EffectiveSkillLevel(0, false);
  const uint8_t castMode = r.U8(sf::TargetMode);
  if (!IsNoTargetSkill(c.FSkillId)) {
    // Target mode 99 passes even when the reach test fails, but the targets must still be
    // collected below.
    if (!IsSkillTargetValid(c.FReach, c.FCellX, c.FCellY, x, y, c.FSkillId, level) &&
        castMode != 99) {
      c.FSkillId = s;
      return false;
    }
    // Without targets no request goes out. CheckTarget gets the building's element number with
    // false, or the fighter's slot with true; a building on the cell takes precedence.
    if (!field.CollectSkillTargets(3, c.FCellX, c.FCellY, x, y, castMode, uint32_t(cs), index)) {
      if (b != 0)
        field.CheckTarget(cs, b, false);
      else
        field.CheckTarget(cs, t, true);
      return false;
    }
  }
  const uint8_t kind = r.U8(sf::ActionKind);
  if (target) {
    const int32_t hp = target->GetAttribute(attr::kHp);
    // Kind 8 needs a fighter without hit points, while kinds 6, 7 and 14 need one with at least 1.
    // With hp 120, kind 8 is refused and kind 6 passes; with hp 0 it is the other way round. A
    // cell without a fighter skips the test.
    if ((kind == 8 && hp > 0) || ((kind == 6 || kind == 7 || kind == 14) && hp < 1)) {
      ShowTimedMessage("Can't use this", 1200);
      return false;
    }
  }
  // From here on the command counts as given: DoPlayerAction returns early for this fighter while
  // the flag is set. That is why it comes after the last check that can refuse.
  c.FCommandIssued = 1;
  manage.MarkJointSkillPartner(int32_t(c.CharId), c.FSkillId);
  // Send receives just the message numbers, so the aimed cell has to be stored in the field before
  // the call.
  field.SendTargetCell = {uint8_t(x), uint8_t(y)};
  if (FConnect) FConnect->Send(50, 1, 0);
  if (field.StartOption && !field.FirstSkillSent) field.FirstSkillSent = 1;
  if (c.FSkillId == 10008) TryCaptureFighter(c, t);
  field.PrepareChosenAction(cs, t, c.FSkillId, 0);
  field.FinishSentCommand(c);
  return true;
}

// A chosen item: the target checks and the side refusals, then request 50/2.
bool SendItemAction(TFightField& field, TFightHum& c, const TCommandCell& at) {
  const auto& [x, y, b, building, t, target] = at;
  const int32_t cs = field.CommandedSlot;
  if (!ItemTable) return false;
  // Record number 0 stands for an unknown item, so valid numbers run from 1 up to and including
  // RecordCount.
  const uint16_t j = ItemTable->IndexOf(c.FItemId);
  if (j == 0 || j > ItemTable->RecordCount()) return false;
  const uint16_t useSkill = c.ItemUseSkill(0);
  uint16_t index = 0;
  const tables::RecordView r = SkillRecord(useSkill, index);
  // FSkillId is borrowed for the item's skill from here on. Each refusal below must put the kept
  // value back, or the fighter would be left with a skill the player did not choose. After a sent
  // request the item's skill stays in place.
  const uint16_t kept = c.FSkillId;
  c.FSkillId = r.U16(sf::Id);
  c.FSkillId = c.UsableItemSkill(0);
  if (!IsNoTargetSkill(c.FSkillId)) {
    const int32_t level = c.EffectiveSkillLevel(useSkill, false);
    // As with a chosen skill, target mode 99 is exempt from the reach test but not from the
    // collection of targets.
    if (!IsSkillTargetValid(c.FReach, c.FCellX, c.FCellY, x, y, useSkill, level) &&
        r.U8(sf::TargetMode) != 99) {
      c.FSkillId = kept;
      return false;
    }
    if (!field.CollectSkillTargets(3, c.FCellX, c.FCellY, x, y, r.U8(sf::TargetMode), uint32_t(cs),
                                   index)) {
      c.FSkillId = kept;
      if (b != 0)
        field.CheckTarget(cs, b, false);
      else
        field.CheckTarget(cs, t, true);
      return false;
    }
  }
  // Side 0 is for foes, sides 1 and 3 are for the own side, and other values refuse nobody. An
  // item of side 0 on a comrade gives "Can't attack this", one of side 1 on a foe gives "Can't use
  // on foe", and one of side 2 passes on both.
  const uint8_t side = r.U8(sf::TargetSide);
  const bool foesOnly = side == 0;
  const bool ownOnly = side == 1 || side == 3;
  const char* refusal = nullptr;
  // The building is judged before the fighter, and the first refusal found is kept, so one click
  // shows one message.
  if (building && building->Side == c.FSide && foesOnly) refusal = "Can't attack this";
  if (!refusal && building && building->Side != c.FSide && ownOnly) refusal = "Can't use on foe";
  if (!refusal && target && target->FSide == c.FSide && foesOnly) refusal = "Can't attack this";
  if (!refusal && target && target->FSide != c.FSide && ownOnly) refusal = "Can't use on foe";
  if (refusal) {
    ShowTimedMessage(refusal, 1200);
    c.FSkillId = kept;
    return false;
  }
  c.FCommandIssued = 1;
  field.SendTargetCell = {uint8_t(x), uint8_t(y)};
  if (FConnect) FConnect->Send(50, 2, 0);
  // The item request clears the aimed cell after sending, whereas the skill request leaves it in
  // the field.
  field.SendTargetCell = {0, 0};
  field.FinishSentCommand(c);
  return true;
}

}  // namespace

// Turns one click into one outcome. A fighter that has neither moved nor begun to choose a target
// gets the move pick, unless a foe stands on the cell. A foe with nothing chosen is attacked with
// the automatic skill, or approached first. Everything else falls through to the skill or item
// request. True means that a request was made or the pick opened; on false MouseDown tries
// UseOnSelectedMember.
bool TFightManage::DoPlayerAction(int32_t x, int32_t y) {
  TFightField* fieldPtr = FightField();
  if (!fieldPtr || !IsValidBattleCell(x, y)) return false;
  TFightField& field = *fieldPtr;
  TFightHum* c = Commanded(field);
  if (!c || field.FixedView || c->IsCommandBlocked()) return false;
  // Reached from per-frame paths too: one request per command.
  if (c->FCommandIssued) return false;
  const int32_t cs = field.CommandedSlot;
  if (!IsNoTargetSkill(c->FSkillId) && field.IsTrapCell(x, y)) {
    ShowTimedMessage("Cant attack in safe area", 2000);
    return false;
  }
  // Element 0 and slot 0 mean that nothing stands on the cell, so neither is looked up and the
  // pointers stay null.
  const uint8_t b = field.BuildingAt(x, y, false);
  const TFieldElement* building = b ? field.Elements[b].get() : nullptr;
  const uint8_t t = field.FighterAt(x, y);
  const TFightHum* target = t ? field.Fighter(t) : nullptr;
  if (FSpectating && !field.SpectatorMayCommand) return false;

  // This is read before SelectSkill below can change FSkillId. The similar test further down reads
  // the fields afresh, because by then the automatic skill may be set.
  const bool nothingChosen = c->FSkillId == 0 && c->FItemId == 0 && !c->FMoveForAction;
  if (!field.IsChoosingTarget() && !c->FHasMoved) {
    const bool foe =
        (building && building->Side != c->FSide) || (target && target->FSide != c->FSide);
    // A cell without a foe opens the move pick even if a skill was set, and EnterMovePick then
    // clears that skill.
    if (!foe) return EnterMovePick(*c);
    if (nothingChosen) {
      // Approach and attack with the automatic skill.
      field.SelectSkill(field.PickAutoSkill(cs), 0, 0);
      const int32_t level = c->EffectiveSkillLevel(0, false);
      const bool inRange =
          IsSkillTargetValid(c->FReach, c->FCellX, c->FCellY, x, y, c->FSkillId, level);
      // The range has to be built for the fighter's present cell before CanMoveTo and
      // MoveTargetCell are asked about it.
      c->BuildMoveRange(false, 0, 0, false);
      // The place to attack from starts as the fighter's own cell and changes when the clicked
      // cell cannot be walked to, as when the foe blocks it. If it stays the own cell there is no
      // approach to make, and a foe out of range leads to the move pick.
      TBattleCell p{c->FCellX, c->FCellY};
      if (!Own(*c, {x, y}) && !c->CanMoveTo(uint8_t(x), uint8_t(y))) p = MoveTargetCell(*c, {x, y});
      // There are three ways on. In range, the code falls through to the skill request; out of
      // range, but within reach of the skill from p, the fighter walks first; otherwise the player
      // picks a cell. A refusal in a safe area takes the automatic skill back, so the next click
      // starts with nothing chosen.
      if (inRange) {
        if (RefuseTrap(field, *c, x, y)) {
          field.SelectSkill(0, 0, 0);
          return false;
        }
      } else if (!Own(*c, p) && IsSkillTargetValid(c->FReach, p.X, p.Y, x, y, c->FSkillId, level)) {
        c->BuildMoveRange(false, 0, 0, true);
        c->FMoveForAction = 1;
        // The skill is dropped because this command is the walk alone. RequestMove clears
        // FMoveForAction once the move goes out, and the foe's cell is stored after that call.
        c->FSkillId = 0;
        RequestMove(false, 0, 0);
        field.SendTargetCell = {uint8_t(x), uint8_t(y)};
        return true;
      } else {
        return EnterMovePick(*c);
      }
    }
  }

  // This is reached with nothing chosen by a fighter that has moved or is choosing a target, which
  // therefore gets no approach.
  if (c->FSkillId == 0 && c->FItemId == 0 && !c->FMoveForAction) {
    if (RefuseTrap(field, *c, x, y)) return false;
    uint16_t a = field.PickAutoSkill(cs);
    // An automatic skill whose target side is not 0 is not meant for foes, so 10001 takes its
    // place. A skill of side 1, for example, is swapped, while one of side 0 is kept.
    if (SkillTable && SkillTable->GetTargetSide(a) != 0) a = 10001;
    field.SelectSkill(a, 0, 0);
    // Without a building on the cell the skill is selected but nothing is sent. With one, the code
    // goes on to the request.
    if (b == 0) return false;
  }
  // While a destination is being picked, a click must not become a skill or item request.
  if (c->FMoveForAction) return false;
  if (c->FSkillId == 0 && c->FItemId == 0) return c->FHasMoved ? false : EnterMovePick(*c);

  // If both a skill and an item are set, the skill path is taken, and it swaps in the item's skill
  // itself.
  const TCommandCell at{x, y, b, building, t, target};
  return c->FSkillId != 0 ? SendSkillAction(*this, field, *c, at) : SendItemAction(field, *c, at);
}

// The destination comes from the arguments, from the previewed cell of a running pick, or from the
// mouse, in that order. Up to the safe area test a refusal changes nothing on the fighter or the
// manager, so the player can try another cell. After it the move is marked, stored and sent.
bool TFightManage::RequestMove(bool useGiven, int32_t x, int32_t y) {
  TFightField* fieldPtr = FightField();
  if (!fieldPtr) return false;
  TFightField& field = *fieldPtr;
  TFightHum* c = Commanded(field);
  // Moved is set when the request goes out: one move per fighter and round.
  if (!c || c->FHasMoved) return false;
  const int32_t cs = field.CommandedSlot;
  TBattleCell d{x, y};
  if (useGiven) {
    if (!IsValidBattleCell(x, y)) return false;
  } else if (MoveRangeActive || MovePicking) {
    // The cell the move preview keeps under the mouse.
    d = {BattleMovePickX, BattleMovePickY};
  } else {
    d = field.MouseCell(true, true);
    if (!IsValidBattleCell(d.X, d.Y) || Own(*c, d)) return false;
    // An occupied cell cannot be a destination, so MoveTargetCell supplies a substitute before the
    // range is tested.
    if (field.FighterAt(d.X, d.Y) != 0 || field.BuildingAt(d.X, d.Y, false) != 0)
      d = MoveTargetCell(*c, d);
    // While the player is choosing a destination, an unreachable cell is refused rather than
    // replaced by another one. Outside a choice the substitute is taken.
    if (!c->CanMoveTo(uint8_t(d.X), uint8_t(d.Y))) {
      if (IsMoveChoicePending()) return false;
      d = MoveTargetCell(*c, d);
    }
  }
  // This covers all three sources, including a substitute from MoveTargetCell, which may itself be
  // out of range.
  if (!IsValidBattleCell(d.X, d.Y) || !c->CanMoveTo(uint8_t(d.X), uint8_t(d.Y))) return false;
  // The ban holds for a fighter that starts outside the safe area; one that already stands on such
  // a cell may move within it or leave it. Side 1 is told why, and other sides are refused
  // silently.
  if (!field.IsTrapCell(c->FCellX, c->FCellY) &&
      (field.IsTrapCell(d.X, d.Y) || field.IsNearTrapCell(d.X, d.Y, c->FSide))) {
    if (c->FSide == 1) ShowTimedMessage("Cant enter safe area", 2000);
    return false;
  }
  // The first move of a Kind 1 fighter scrolls with true, once per field; the plain call follows
  // for every move.
  if (c->Kind == 1 && !field.OwnMoveScrolled) {
    field.OwnMoveScrolled = 1;
    field.ScrollToFighter(true, cs);
  }
  field.ScrollToFighter(false, cs);
  // These flags make IsMoveChoicePending false, so the next press is handled as an ordinary
  // command.
  c->FHasMoved = 1;
  c->FMoveForAction = 0;
  c->FMovePending = 1;
  // The pick ends with its move: a later approach walks to the cell under
  // the mouse, not to a stale pick.
  MoveRangeActive = 0;
  MovePicking = false;
  // The destination is stored on the fighter before Send, which is not given the cell.
  c->FMoveTargetX = uint8_t(d.X);
  c->FMoveTargetY = uint8_t(d.Y);
  if (BattleMainForm) BattleMainForm->ShowFighter(cs);
  if (FConnect) FConnect->Send(50, 3, 0);
  PlaySoundByName(ExeDir + "sound\\wav0151.wav");
  SetCursor(0);
  return true;
}

TBattleCell TFightManage::ClickedCell(const TFightField& field) const {
  const TBattleCell m = field.MouseCell(true, true);
  // A fighter standing on the cell under the pointer wins over the hovered figure.
  if (IsValidBattleCell(m.X, m.Y) && field.FighterAt(m.X, m.Y) != 0) return m;
  // A figure stands above its ground cell, so a click on its body lies on
  // the empty cells behind it: the figure the frame drew under the pointer
  // is the one the player means.
  if (FHoverActive && FHoverSlot >= 1 && FHoverSlot <= 100)
    if (const TFightHum* f = field.Fighter(FHoverSlot); f && f->FShown && f->CharId != 0)
      if (field.FighterAt(f->FCellX, f->FCellY) == FHoverSlot) return {f->FCellX, f->FCellY};
  return m;
}

void TFightManage::MouseDown() {
  // A press on a team portrait of the status panel takes the chosen skill
  // or item first.
  if (BattleMainForm) BattleMainForm->ClickTeamPortrait();
  HideBattleMenus();
  SetSelectedFighter(0);
  // In automatic battle the press still clears the selection, but it gives no command.
  if (LocalPlayer && LocalPlayer->IsAutoBattle()) return;
  TFightField* field = FightField();
  if (!field) return;
  if (FPickingMoveTarget) {
    SetCursor(7);
    PickLockTarget();
    return;
  }
  // In the fixed view a press on a figure copies the hover into the selection and gives no command
  // on the ground.
  if (field->FixedView && FHoverActive) {
    FSelectedActive = FHoverActive;
    FSelectedArg = FHoverArg;
    FSelectedSlot = FHoverSlot;
    FSelectedKind = FHoverKind;
  } else {
    // A pending move choice consumes the press whether or not RequestMove accepts the cell, so a
    // refused destination does not turn into an attack.
    if (IsMoveChoicePending()) {
      field->ClickSelect = 0;
      RequestMove(false, 0, 0);
      return;
    }
    // While a command is open, or with nothing hovered, the press is meant for the ground cell.
    // Without StartOption that holds even over a figure. Otherwise it selects the hovered figure
    // below.
    if (!field->StartOption || field->IsChoosingTarget() || field->IsMoveCommandOpen() ||
        !FHoverActive) {
      const TBattleCell m = ClickedCell(*field);
      if (!IsValidBattleCell(m.X, m.Y)) return;
      // FighterAt gives 0 for an empty cell and Fighter is asked even then, so the tests on null,
      // CharId and FSlot decide whether somebody really stands there. An occupied cell goes to
      // CheckUseSkill, any other to DoPlayerAction.
      TFightHum* f = field->Fighter(field->FighterAt(m.X, m.Y));
      if (f && f->CharId != 0 && f->FSlot != 0) {
        f->CheckUseSkill();
      } else if (!DoPlayerAction(m.X, m.Y)) {
        UseOnSelectedMember();
      }
      return;
    }
    field->ClickSelect = 1;
    FSelectedActive = FHoverActive;
    FSelectedArg = FHoverArg;
    FSelectedSlot = FHoverSlot;
    FSelectedKind = FHoverKind;
  }
  if (FSelectedKind != 0 && FSelectedSlot >= 1 && FSelectedSlot <= 100)
    if (TFightHum* f = field->Fighter(FSelectedSlot)) f->CheckUseSkill();
}

void TFightManage::DblClick() {
  TFightField* field = FightField();
  if (!field) return;
  const TBattleCell m = field->MouseCell();
  // Slot 0 stands for a cell off the grid or without a fighter, and it is passed on to
  // WhisperToFighter as it is.
  const uint8_t slot = IsValidBattleCell(m.X, m.Y) ? field->FighterAt(m.X, m.Y) : 0;
  SetSelectedFighter(0);
  if (FHoverActive) {
    FSelectedActive = FHoverActive;
    FSelectedArg = FHoverArg;
    FSelectedSlot = FHoverSlot;
    FSelectedKind = FHoverKind;
    if (FHoverKind != 0) field->WhisperToFighter(slot);
    return;
  }
  // Another player's fighter becomes the chat's whisper target.
  field->WhisperToFighter(slot);
}

// Asking has an effect: with a fighter under the mouse this calls OpenSoldierOrders, so it is not
// a plain query to repeat at will.
bool TFightManage::IsTargetUnderMouse() {
  TFightField* field = FightField();
  if (!field) return false;
  const TBattleCell m = field->MouseCell();
  if (!IsValidBattleCell(m.X, m.Y)) return false;
  const uint8_t f = field->FighterAt(m.X, m.Y);
  const uint8_t b = field->BuildingAt(m.X, m.Y, false);
  const TFieldElement* e = b ? field->Elements[b].get() : nullptr;
  const bool gate122 = e && BuildingTable && BuildingTable->IsBuilding122(e->BuildingId);
  // A building 122 alone is a target. With a fighter on the same cell the fighter decides, while a
  // fighter on any other building gives false.
  if (gate122 && f == 0) return true;
  // A watcher's click on an own city-war unit opens its order buttons.
  if (f != 0 && (b == 0 || gate122))
    if (TFightHum* unit = field->Fighter(f)) return unit->OpenSoldierOrders();
  return false;
}

void TFightManage::EndMovePick() {
  FPickingMoveTarget = 0;
}

void TFightManage::EndTownTargetPick() {
  FPickingTownTarget = 0;
  TownTactic().TacticKind = 0;
  TownTactic().SelectedSoldier = 0;
}

// True from the opening of the move pick until RequestMove sends the move.
bool TFightManage::IsMoveChoicePending() const {
  TFightField* field = FightField();
  const TFightHum* c = field ? Commanded(*field) : nullptr;
  return c && c->FMoveForAction && !c->FHasMoved;
}

// A skill of keys 31 to 34 can name a partner, and 0 means it has none. The partner is a fighter
// of Kind 4 or 24 with that id, owned by the acting fighter. Marking its command as issued keeps
// DoPlayerAction from sending a second one for it. The search ends at the first match.
void TFightManage::MarkJointSkillPartner(int32_t actorId, uint16_t skill) {
  TFightField* field = FightField();
  if (!field || !SkillTable || !SkillTable->IsKey31To34(skill)) return;
  const uint16_t partner = SkillTable->GetWord56(skill);
  if (partner == 0) return;
  for (int32_t s = 1; s <= 100; ++s) {
    TFightHum* f = field->ShownCandidate(s);
    if (f && (f->Kind == 4 || f->Kind == 24) && f->CharId == partner &&
        f->FOwnerId == uint32_t(actorId)) {
      f->FCommandIssued = 1;
      return;
    }
  }
}

void TFightManage::RequestLeaveBattle() {
  if (FConnect) FConnect->Send(50, 4, 0);
}
