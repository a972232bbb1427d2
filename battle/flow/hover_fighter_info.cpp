/*
 * Picks one fighter slot and draws that fighter's status bar. The field's FixedView decides the
 * source: the cell under the mouse, or the slot the battle manager holds. Slot 0 means nothing to
 * draw on either path.
 */
#include "battle/flow/hover_fighter_info.h"

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/rules/battle_grid.h"
#include "player/player.h"

namespace {

constexpr uint8_t kHoverSpectator = 4;

}  // namespace

int32_t HoverInfoSlot() {
  const TFightField* field = FightField();
  if (!field || !LocalPlayer) return 0;
  if (field->FixedView == 0) {
    const TBattleCell cell = field->MouseCell();
    if (!IsValidBattleCell(cell)) return 0;
    const uint8_t slot = field->OccupiedFighterAt(cell.X, cell.Y);
    const TFightHum* fighter = slot >= 1 ? field->Fighter(slot) : nullptr;
    return fighter && fighter->FShown && !fighter->FMovePending ? slot : 0;
  }
  // In this mode a role other than 4 passes once the round has started or the countdown has left
  // -1; either one is enough.
  if (LocalPlayer->BattleRole != kHoverSpectator && field->RoundStarted == 0 &&
      field->CommandCountdown == -1)
    return 0;
  if (!FightManage || !FightManage->FHoverActive) return 0;
  const int32_t slot = FightManage->FHoverSlot;
  if (slot < 1 || slot > 100) return 0;
  const TFightHum* fighter = field->Fighter(slot);
  return fighter && fighter->FShown ? slot : 0;
}

void DrawHoverFighterInfo() {
  const int32_t slot = HoverInfoSlot();
  if (slot == 0) return;
  if (TFightHum* fighter = FightField()->Fighter(slot)) fighter->DrawStatusBar();
}
