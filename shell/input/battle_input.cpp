/*
 * Passes the main window's mouse and key input on to the battle field, the battle manager and the
 * command bar. The target is looked up at the moment of each call and nothing happens when it is
 * absent, so callers need not know whether a battle stands. EndBattleCommand alone touches all
 * three, winding back a half-made command before it moves the camera.
 */
#include "shell/input/battle_input.h"

#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/fighter_lookups.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/soldier_orders.h"
#include "player/player.h"
#include "shell/input/main_mouse.h"

namespace shell::input {

void FightKeyDown(uint16_t& key) {
  if (TFightField* f = FightField()) f->KeyDown(key);
}

void FightKeyUp(uint16_t& key) {
  if (TFightField* f = FightField()) f->KeyUp(key);
}

void RememberCamera() {
  if (TFightField* f = FightField()) f->RememberCamera();
}

void FightFieldMouseMove(int32_t x, int32_t y) {
  TFightField* f = FightField();
  // Both the press point and the current one go along, so the drag is measured from its start, not
  // from the previous move.
  if (f && fMouse) f->MouseMove(fMouse->PressX, fMouse->PressY, x, y);
}

void BattleFormMouseMove(int32_t x, int32_t y) {
  if (BattleMainForm) BattleMainForm->DragButtonTo(x, y);
}

void FightMouseDown() {
  if (FightManage) FightManage->MouseDown();
}

void FightDblClick() {
  if (FightManage) FightManage->DblClick();
}

void FightTargetProbe() {
  if (FightManage) FightManage->IsTargetUnderMouse();
}

void EndTownTargetPick() {
  if (FightManage) FightManage->EndTownTargetPick();
}

bool TownTargetPicking() {
  return FightManage && FightManage->FPickingTownTarget;
}

void TownTargetPress() {
  if (FightManage) FightManage->TownTargetClick(TownTactic().TacticKind);
}

void EndBattleCommand() {
  TFightField* field = FightField();
  if (!field) return;
  if (FightManage) FightManage->EndMovePick();
  field->CancelChosenAction();
  if (BattleMainForm) {
    BattleMainForm->SetButtonsEnabled(true);
    BattleMainForm->HideMoveWayForms();
  }
  EndTownTargetPick();
  // Slot 0 or below means no commanded fighter. The local player's fighter stands in only while no
  // fighter is flagged; if that lookup also gives 0 or less, the camera stays put.
  int32_t slot = field->CommandedSlot;
  if (slot <= 0 && !AnyFighterFlagged() && LocalPlayer)
    slot = field->FighterIndexById(LocalPlayer->CharId);
  if (slot > 0) field->ScrollToFighter(true, slot);
}

int32_t BattleCellHeight(int32_t cellX, int32_t cellY) {
  const TFightField* field = FightField();
  const TFightCell* cell = field ? field->CellAt(cellX, cellY) : nullptr;
  return cell ? cell->Height : 0;
}

void BattleCamera(int32_t& x, int32_t& y) {
  if (const TFightField* field = FightField()) {
    x = field->CameraX;
    y = field->CameraY;
  }
}

}  // namespace shell::input
