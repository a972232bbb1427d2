/*
 * Walks a fighter along its stored path and settles what follows when it stops. WalkStep picks the
 * next pair of path points, StepToCell shifts the step offsets until the fighter snaps onto the
 * new cell, and ArriveFromWalk ends the walk, shows gains and mine effects, and then either takes
 * a leaving fighter out of battle or returns to its commands. WalkOffField prepares such a leaving
 * walk. FWalking, FStepActive and the path counters carry the state from one call to the next.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/light.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/fast_move.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "gui/lists/select_text.h"
#include "hud/chat_log.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

// The number of climbing moves one step may make; once they are used up, StepToCell moves the
// fighter diagonally even if the target cell is higher.
constexpr int32_t kIdleClimbFrames = 100;

// In ArriveFromWalk these kinds get their arrival effects after the leaving check, the others
// before it.
bool IsPartyKind(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 4 || kind == 24 || kind == 32;
}

// The local player's character, or a pet, partner or clone it owns.
bool IsOwnUnit(const TFightHum& f) {
  if (f.Kind == 1) return true;
  const bool follower = f.Kind == 4 || f.Kind == 24 || f.Kind == 32;
  return follower && LocalPlayer && f.FOwnerId == LocalPlayer->Id;
}

std::string CutText(const std::string& text, int32_t n) {
  return text.substr(0, size_t(TFq_SelectText::CutLength(text, n)));
}

// The digit set of a gain's floating number.
uint8_t DigitSetOf(uint8_t kind) {
  return kind == 25 ? 8 : kind == 26 ? 9 : 10;
}

}  // namespace

// Current, drawn and target positions are set alike, so no leftover movement remains. Without a
// field the fighter lands on pixel (0, 0) but still counts as shown and arrived.
void TFightHum::PlaceOnCell(uint8_t x, uint8_t y) {
  FCellX = x;
  FCellY = y;
  TFighterField* field = FighterField();
  const TFighterField::TPoint p = field ? field->BattleCellToScreen(x, y) : TFighterField::TPoint{};
  ScreenX = PosX = DestX = p.X;
  ScreenY = PosY = DestY = p.Y;
  FShown = 1;
  FArrived = 1;
  Pv_TBattleMotion& motion = Channel(0).Motion;
  if (BattleGround) motion.SetOrigin(BattleGround->FCameraX, BattleGround->FCameraY);
  motion.FBaseX = p.X;
  motion.FBaseY = p.Y;
}

int32_t TFightHum::HeightOffset() const {
  const TFighterField* field = FighterField();
  return field ? field->CellHeightOffset(FCellX, FCellY) : 0;
}

int32_t TFightHum::DrawLift() const {
  const TFightHumLinks& links = FightHumLinks();
  return links.FiguresRaised && links.FiguresRaised() ? 15 : 0;
}

// Clears the single step only. The path, FWalking and FStepsWalked stay, so WalkStep can go on
// with the next point.
void TFightHum::ResetStep() {
  FWalkFromX = FWalkFromY = FWalkToX = FWalkToY = 0;
  FFromHeight = 0;
  FStepOffsetX = FStepOffsetY = 0;
  FStepDX = FStepDY = 0;
  FStepDir = 0;
  FMoveForAction = 0;
  FStepActive = 0;
  FClimbFrames = kIdleClimbFrames;
}

// Each call makes one move of the current step. The path is stored with its destination first:
// with length and count both 4, the steps run from point 4 to 3, 3 to 2 and 2 to 1, and then the
// fighter arrives. finishNow is tested before FWalking, so it runs the arrival even for a fighter
// that is standing.
void TFightHum::WalkStep(bool finishNow) {
  if (finishNow) return ArriveFromWalk();
  if (!FWalking) return;
  if (FPathLength > 1 && !FStepActive) {
    // A spent budget ends the walk where the fighter stands instead of
    // leaving it walking (and uncommandable) for the rest of the battle.
    if (!FLeaving && FStepsWalked >= MovePoints()) return ArriveFromWalk();
    // Below 2 there is no next point to walk to, and a count at or past the array's size would
    // read beyond it.
    if (FPathCount < 2 || FPathCount >= int32_t(FPath.size())) return ArriveFromWalk();
    FWalkFromX = FPath[size_t(FPathCount)].X;
    FWalkFromY = FPath[size_t(FPathCount)].Y;
    FWalkToX = FPath[size_t(FPathCount - 1)].X;
    FWalkToY = FPath[size_t(FPathCount - 1)].Y;
    if (FPathLength >= 1) --FPathLength;
    if (FPathCount >= 1) --FPathCount;
    // The count stops at 254.
    if (FStepsWalked + 1 < 255) ++FStepsWalked;
    FStepActive = 1;
  }
  if (FStepActive) StepToCell(FWalkFromX, FWalkFromY, FWalkToX, FWalkToY);
  // Tested after the move, so the call that ends the last step also arrives. A path of one point
  // arrives at once without moving.
  if (FPathLength <= 1 && !FStepActive) ArriveFromWalk();
}

// Called with the same two cells until the offsets cover the distance between them. The offsets
// are kept apart from ScreenX and ScreenY, which change only when the step ends.
void TFightHum::StepToCell(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  TFighterField* field = FighterField();
  if (!field) return ResetStep();
  const int32_t s = FastMove().Applied != 0 ? 15 : 10;
  const TFighterField::TPoint from = field->BattleCellToScreen(fromX, fromY);
  const TFighterField::TPoint to = field->BattleCellToScreen(toX, toY);
  const int32_t fromHeight = field->CellHeightLevel(fromX, fromY);
  const int32_t toHeight = field->CellHeightLevel(toX, toY);

  const int32_t dx = toX - fromX;
  const int32_t dy = toY - fromY;
  const int32_t odd = IsOddRow(fromY) ? 1 : 0;
  const int32_t oddPrev = IsOddRow(fromY - 1) ? 1 : 0;
  struct TStepKind {
    uint8_t Facing, Dir;
    int32_t MoveX, MoveY;
  };
  TStepKind kind{};
  // The column change of a diagonal neighbour depends on the row's parity. From even row 4,
  // up-right is dx 0 and up-left is dx -1; from odd row 5 they are dx 1 and dx 0. The facings
  // match those of FacingOf8, such as 7 for up-right.
  if (dx == odd && dy == -1)
    kind = {7, 5, 2 * s, -s};
  else if (dx == odd && dy == 1)
    kind = {5, 6, 2 * s, s};
  else if (dx == -oddPrev && dy == -1)
    kind = {1, 8, -2 * s, -s};
  else if (dx == -oddPrev && dy == 1)
    kind = {3, 7, -2 * s, s};
  else {
    // Not a neighbour: the fighter snaps to the step's start and the walk
    // goes on with the next point.
    ScreenX = DestX = from.X;
    ScreenY = DestY = from.Y;
    return ResetStep();
  }
  if (kind.Facing != FrameSet) FrameSet = FacingDir = kind.Facing;
  FStepDir = kind.Dir;

  int32_t deltaY = s;
  // Uphill the fighter only rises, faster for a greater difference: two levels at speed 10 lift it
  // 20 px per call. Level and downhill steps take the diagonal move.
  if (FClimbFrames > 0 && toHeight > fromHeight) {
    deltaY = (toHeight - fromHeight) * s;
    FStepOffsetY -= deltaY;
    --FClimbFrames;
  } else {
    FStepOffsetX += kind.MoveX;
    FStepOffsetY += kind.MoveY;
  }
  // The field is told before the end test below, because ResetStep would zero the two deltas
  // first.
  if (IsOwnUnit(*this)) {
    FStepDX = 2 * s;
    FStepDY = deltaY;
    field->FollowWalkingFighter(FSlot);
  }
  // Reaching the distance on either axis ends the step, which is what lets a purely vertical climb
  // finish. At speed 10, with cells 50 by 25 px apart, the third move reaches 60 by 30, and the
  // snap removes the overshoot.
  if (std::abs(FStepOffsetX) >= std::abs(to.X - from.X) ||
      std::abs(FStepOffsetY) >= std::abs(to.Y - from.Y)) {
    ScreenX = DestX = to.X;
    ScreenY = DestY = to.Y;
    ResetStep();
  }
}

// The order matters: the step is cleared first so that positions are settled, leaving is handled
// before any command is given back, and the field is needed only for the last part, so a missing
// one ends the method there.
void TFightHum::ArriveFromWalk() {
  ResetStep();
  FWalking = 0;
  FMovePending = 0;
  TFighterField* field = FighterField();
  const TFightHumLinks& links = FightHumLinks();
  // Only a fighter still in state 3 turns to its target and takes its next state. FacingOf8
  // answers 0 to 7, and adding 8 moves that into the battle facings 8 to 15.
  if (FAnimState == 3) {
    const TFightHum* target = field && FFacingTarget >= 1 && FFacingTarget <= 100
                                  ? field->Fighter(FFacingTarget)
                                  : nullptr;
    if (target)
      FacingDir = uint8_t(FacingOf8(DrawX(), DrawY(), target->DrawX(), target->DrawY()) + 8);
    FastMove().Applied = FastMove().Ticked;
    SetAnimState(FNextAnimState);
  }
  if (field) field->CloseFreeGates();
  if (!IsPartyKind(Kind)) {
    FCommandIssued = 1;
    ArrivalEffects();
  }
  // The flag is cleared before LeaveBattle, and the return keeps a departed fighter from picking
  // up items or being offered commands.
  if (FLeaving) {
    FLeaving = 0;
    if (field) field->ClearSideMarks(FCellX, FCellY);
    if (LocalPlayer) LocalPlayer->CaptureNpc = LocalPlayer->CaptureAsked = 0;
    LeaveBattle();
    return;
  }
  if (IsPartyKind(Kind)) {
    if (LocalPlayer && LocalPlayer->BattleRole != 0 && LocalPlayer->BattleRole != 4)
      LocalPlayer->ShowObtainedItems();
    ArrivalEffects();
    if (field) field->RemoveTakenItems();
  }
  if (!field) return;
  if (Kind != 2 && IsOwnUnit(*this)) {
    if (links.TakeArrivalSkip && links.TakeArrivalSkip()) {
      // The battle flow asked for this arrival to leave the command alone.
    } else {
      // Slot 0 means that no actor is remembered.
      const int32_t actor = field->RememberedActor();
      TFightHum* acting = actor ? field->Fighter(actor) : nullptr;
      if (acting && acting->FShown) acting->CheckUseSkill();
      const TFighterField::TPoint cell = field->PendingTargetCell();
      if (field->BuildingAt(cell.X, cell.Y).Present) {
        if (links.DoPlayerAction && links.DoPlayerAction(cell.X, cell.Y)) {
          field->CancelChosenAction();
          if (links.SetCommandButtonsEnabled) links.SetCommandButtonsEnabled(true);
        } else if (links.ClickTeamPortrait) {
          links.ClickTeamPortrait();
        }
      }
    }
  }
  // From here on only the fighter under command matters. If it can still act, its buttons are
  // enabled; otherwise, when the command bar shows it, skill 60021 is chosen and used for it.
  if (FSlot == 0 || field->CommandedFighter() != FSlot) return;
  if (HasActionAfterMove()) {
    if (links.SetCommandButtonsEnabled) links.SetCommandButtonsEnabled(true);
  } else if (links.BarShowsFighter && links.BarShowsFighter(FSlot)) {
    field->SelectSkill(60021, FSlot);
    if (FSkillId != 0) CheckUseSkill();
  }
}

// Answers true at the first thing the fighter could still do. It is more than a query: once no
// usable battle item is found, it has the item button shown as unusable, even if a skill then
// fits.
bool TFightHum::HasActionAfterMove() {
  TFighterField* field = FighterField();
  if (!field || FSlot == 0 || field->CommandedFighter() != FSlot) return false;
  if (field->HasUsableBattleItem(FSlot)) return true;
  const TFightHumLinks& links = FightHumLinks();
  if (links.ShowItemButtonUnusable) links.ShowItemButtonUnusable();
  // Skill 0 and skills without a table record are turned down before the field is asked.
  const auto fits = [&](uint16_t skill) {
    return skill != 0 && SkillTable && SkillTable->IndexOf(skill) != 0 &&
           field->SkillFitsFighter(FSlot, skill);
  };
  const auto itemSkillsFit = [&](const THuman& wearer) {
    if (!ItemTable) return false;
    for (size_t i = 1; i <= 6; ++i)
      if (fits(ItemTable->GetSkillId(wearer.EquipLooks[i].ItemId))) return true;
    for (size_t i = 1; i <= 12; ++i)
      if (fits(ItemTable->GetSkillId(wearer.CostumeLooks[i].ItemId))) return true;
    return false;
  };
  // Carrying item 30000 settles the answer by that item's skill alone; 10001 is tried only without
  // it.
  const auto otherKinds = [&] {
    if (LocalPlayer && ItemTable && LocalPlayer->CountItems(30000) > 0)
      return fits(ItemTable->GetSkillId(30000));
    return fits(10001);
  };
  if (Kind == 1) {
    if (!LocalPlayer) return false;
    if (SkillTable) {
      // A grade of 0 means the skill is not learnt. Passive skills are skipped because they cannot
      // be chosen as an action.
      for (uint32_t key = 1; key <= 500; ++key) {
        if (LocalPlayer->SkillGrades[key] == 0) continue;
        const uint16_t skill = SkillTable->IdOfKey(key);
        if (skill != 0 && !SkillTable->IsPassive(skill) && fits(skill)) return true;
      }
    }
    return itemSkillsFit(*LocalPlayer);
  }
  if (Kind == 4 || Kind == 24 || Kind == 32) {
    // A missing player gives slot 0 as well, so the next line returns before it touches
    // LocalPlayer.
    const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotById(CharId) : 0;
    if (slot == 0 || slot >= LocalPlayer->Pets.size() || !LocalPlayer->Pets[slot]) return false;
    const THuman& pet = *LocalPlayer->Pets[slot];
    if (NpcTable && CharId <= 0xFFFF) {
      const tables::RecordView r = NpcTable->RecordOf(CharId);
      for (int32_t i = 1; i <= 6; ++i) {
        if (pet.InnateSkillLevels[size_t(i)] == 0) continue;
        // Skill ids are two bytes each: i = 1 reads at Skills + 0 and i = 3 at Skills + 4, in step
        // with the level tested above.
        if (fits(r.U16(uint16_t(tables::npc_field::Skills + 2 * (i - 1))))) return true;
      }
    }
    if (Kind == 4 && field->CanGuardOwner(FSlot) && fits(25012)) return true;
    if (itemSkillsFit(pet)) return true;
    return otherKinds();
  }
  return otherKinds();
}

// Shows the picked-up gains first, then those of a mine, then the blast on whoever stands on the
// mine's cell. Each part may be absent, and the numbers rise 150 px from the fighter's
// height-corrected position.
void TFightHum::ArrivalEffects() {
  TFighterField* field = FighterField();
  const int32_t lift = HeightOffset();
  const int32_t x = ScreenX;
  const int32_t y = ScreenY + lift;
  bool shown = false;
  for (size_t i = 1; i <= 2; ++i) {
    TFieldGain& gain = FPickUpGains[i];
    if (gain.Kind != 25 && gain.Kind != 26 && gain.Kind != 66) continue;
    AddNumber(std::to_string(gain.Amount), 3, DigitSetOf(gain.Kind), 0.24, x, y, x, y - 150);
    // Emptied once shown, so the next arrival does not show the same gain again.
    gain = {};
    shown = true;
  }
  if (shown) {
    PlaySoundByName(ExeDir + "sound\\SEB0304.wav");
    if (field) field->RemoveTakenItems();
  }

  // A mine on column or row 0 is no mine.
  if (FMineCellX == 0 || FMineCellY == 0) return;
  for (size_t i = 1; i <= 2; ++i) {
    const TFieldGain& gain = FMineGains[i];
    if (gain.Kind != 25 && gain.Kind != 26) continue;
    StoreAttribute(gain.Kind, 0);
    AddNumber(std::to_string(gain.Amount), 3, DigitSetOf(gain.Kind), 0.24, x, y, x, y - 150);
  }
  // A missing field yields slot 0, so a victim is found only when there is a field; the calls on
  // it below rely on that.
  const int32_t victimSlot = field ? field->FighterAt(FMineCellX, FMineCellY) : 0;
  TFightHum* victim = victimSlot ? field->Fighter(victimSlot) : nullptr;
  if (!victim) return;
  field->ClearTargetHighlights();
  if (LocalPlayer) LocalPlayer->AskCapture(victim->CharId);
  victim->FHitLightOn = 1;
  const THitLight light = victim->HitLightFor();
  if (victim->FDeathLight) {
    victim->FDeathLight->Play(light.Name, uint8_t(light.FrameCount), uint8_t(light.StartFrame),
                              uint16_t(light.Interval));
    victim->FDeathLight->SetFrameSound(1, "Seb0052.wav");
  }
  victim->FMineLightOn = 1;
  if (!victim->NeedsPlaceholder() && victim->FDeathLight2)
    victim->FDeathLight2->Play("S10136", 13, 1, 80);
  std::string line;
  // Only the player's character and its own units fill the line. For anyone else it stays empty,
  // and neither the selection nor the chat log changes.
  if (victim->Kind == 1) {
    line = CutText(CutText(victim->Name + " mine blown", 25) + ", damaged", 29);
  } else if (IsOwnUnit(*victim)) {
    const std::string name =
        NpcTable && victim->CharId <= 0xFFFF ? NpcTable->GetName(uint16_t(victim->CharId)) : "";
    line = CutText(CutText(name + " mine blown", 18) + ", damaged", 22);
  }
  if (!line.empty()) {
    field->SelectNextOwnFighter(true);
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, line, 0, 255, 0);
  }
  FMineGains = {};
}

// A fighter drawn as a placeholder gets one of two lights by kind, two particular bodies get a
// shorter light of 6 frames, and the rest share one. The fields not set here keep the defaults of
// THitLight.
TFightHum::THitLight TFightHum::HitLightFor() const {
  THitLight light;
  if (NeedsPlaceholder()) {
    bool plain = Kind == 1 || Kind == 2;
    if (!plain) {
      // Without a table, or with an id above 65535, the kind counts as 0 and so as plain.
      const uint8_t kind = NpcTable && CharId <= 0xFFFF ? NpcTable->GetKind(uint16_t(CharId)) : 0;
      plain = kind == 0 || kind == 2;
    }
    light.Name = plain ? "S10557" : "S10556";
    light.FrameCount = 10;
  } else if (BodyPicture == 289 || BodyPicture == 293) {
    light.Name = "S10540";
    light.FrameCount = 6;
  } else {
    light.Name = "S10130";
    light.FrameCount = 10;
  }
  return light;
}

// Picks an exit cell, marks the fighter as leaving and builds its path there; the walk itself is
// then made by WalkStep. Nothing changes when the field is missing, either cell is off the grid or
// nobody stands on the fighter's cell.
void TFightHum::WalkOffField() {
  TFighterField* field = FighterField();
  if (!field) return;
  TFighterField::TPoint exit = field->ExitCell(1);
  const TFighterField::TPoint second = field->ExitCell(2);
  // A second exit with a zero coordinate counts as unset, and side 2 then uses the first one.
  if (FSide == 2 && second.X != 0 && second.Y != 0) exit = second;
  if (!IsValidBattleCell(FCellX, FCellY) || !IsValidBattleCell(exit.X, exit.Y)) return;
  TFightHum* standing = field->Fighter(field->FighterAt(FCellX, FCellY));
  if (!standing || field->FighterAt(FCellX, FCellY) == 0) return;

  const TFightHum* onExit = field->Fighter(field->FighterAt(exit.X, exit.Y));
  if (onExit && field->FighterAt(exit.X, exit.Y) != 0 && onExit->Kind == 1) {
    // When a player's character stands on the exit, the first neighbour on the grid is taken
    // instead. For exit (0, 100), row 101 is off the grid, so (0, 99) is chosen.
    for (const TBattleCell c : {TBattleCell{exit.X, exit.Y + 1}, TBattleCell{exit.X, exit.Y - 1},
                                TBattleCell{exit.X + 1, exit.Y}, TBattleCell{exit.X - 1, exit.Y}}) {
      if (IsValidBattleCell(c)) {
        exit = {c.X, c.Y};
        break;
      }
    }
  }
  // This flag frees the walk from the move-point limit in WalkStep and makes ArriveFromWalk end in
  // LeaveBattle.
  FLeaving = 1;
  BuildMoveRange(true, uint8_t(exit.X), uint8_t(exit.Y), true);
  // The path leads to FExitCellX and FExitCellY as they stand after BuildMoveRange, so the range
  // has to be built before this line and the path after it.
  exit = {FExitCellX, FExitCellY};
  standing->FHasMoved = 1;
  standing->FHasMoved2 = 1;
  standing->FMovePending = 1;
  const bool partyLike =
      Kind == 1 || Kind == 2 || Kind == 4 || Kind == 24 || Kind == 32 || Kind == 9;
  // The view moves to the leaver only while no fighter is under command, so it is not pulled away
  // from a player who is choosing.
  if (field->CommandedFighter() == 0 && !partyLike) field->ScrollToFighter(FSlot);
  BuildPath(uint8_t(exit.X), uint8_t(exit.Y));
}
