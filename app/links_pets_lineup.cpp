// The battle line-up window (features/pets) answers the battle field, the
// team window and the battle's leave; the command bar's automatic button
// opens the movement-mode popups.
#include "app/links.h"
#include "battle/field/fight_field_links.h"
#include "battle/flow/battle_start.h"
#include "battle/ui/battle_main_form.h"
#include "features/pets/battle_organ_form.h"
#include "features/pets/move_way_forms.h"
#include "features/social/team_links.h"

void WirePetsLineUpLinks() {
  FightFieldLinks().ApplyLineUp = [] {
    if (BattleOrganForm) BattleOrganForm->ApplyBattleMarks();
  };
  TTeamLinks& team = TeamLinks();
  team.LineUpMark = [](uint32_t id) -> uint8_t {
    return BattleOrganForm ? BattleOrganForm->LineUpMark(id) : uint8_t(0);
  };
  team.LineUpOpenForBattle = [] {
    return BattleOrganForm && BattleOrganForm->LineUpOpenForBattle();
  };
  team.OpenBattleLineUp = [] {
    if (BattleOrganForm) BattleOrganForm->OpenBattleLineUp();
  };
  BattleStartLinks().HideLineUp = [] {
    if (BattleOrganForm && BattleOrganForm->Visible) BattleOrganForm->Hide();
  };
  TBattleMainFormLinks& bar = BattleMainFormLinks();
  bar.ShowMoveWay = [](int32_t slot, bool forPlayer) { MoveWayShowFor(slot, forPlayer); };
  bar.HideMoveWayForms = [] { MoveWayHideBoth(); };
}
