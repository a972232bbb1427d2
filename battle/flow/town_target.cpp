// The two picks of the battle field that the field answers itself: the
// town-target order of a city-war soldier (90/21) and the command bar's lock
// on a target.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/soldier_orders.h"
#include "data/attribute_codes.h"
#include "data/building_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "player/player.h"

namespace {

constexpr uint16_t kKeepBuilding = 130;  // the city's keep, whose walls protect
// In BattleCellDistance units; a target at exactly 20 can still be locked, 21 is refused.
constexpr int32_t kLockRange = 20;

// The soldier id of a tactic: attack orders 1..4 and the heal-and-repair
// order 5; 0 for any other tactic.
uint16_t SoldierOfTactic(uint8_t Kind) {
  switch (Kind) {
    case 1:
      return 11528;
    case 2:
      return 11530;
    case 3:
      return 11531;
    case 4:
      return 11529;
    case 5:
      return 11535;
    default:
      return 0;
  }
}

// The reverse of SoldierOfTactic, found by trying tactics 1 to 5, so the switch above stays the
// one place that pairs them: id 11531 gives 3. An id outside the table, 0 included, gives
// Otherwise.
uint8_t TacticOfSoldier(uint32_t Id, uint8_t Otherwise) {
  for (uint8_t k = 1; k <= 5; ++k)
    if (SoldierOfTactic(k) == Id) return k;
  return Otherwise;
}

// Every refusal of the two picks: told for 2 s, nothing changes.
bool RefuseTarget(const char* Text) {
  // The constant false lets a caller refuse and leave in a single return statement.
  ShowTimedMessage(Text, 2000);
  return false;
}

// Battles whose keep shelters the defenders' cells.
bool IsKeepBattle(uint8_t Kind) {
  return Kind == 5 || Kind == 12 || Kind == 17 || Kind == 18;
}

// The keep stands strong enough to shelter: the strongest standing keep
// reaches the keep's level-4 value.
bool KeepShelters(const TFightField& Field) {
  uint16_t strongest = 0;
  for (int32_t i = 1; i < TFightField::kElements; ++i) {
    const TFieldElement* e = Field.Elements[size_t(i)].get();
    // MaxDurability is compared, not the durability left, so damage alone does not end the
    // shelter; a keep stops counting when it is destroyed, hidden or sunk.
    if (e && e->BuildingId == kKeepBuilding && !e->Destroyed && e->Shown && !e->Sunk)
      strongest = std::max(strongest, e->MaxDurability);
  }
  // Without the building table the bar is 1, so a standing keep with a nonzero MaxDurability
  // shelters. With no standing keep strongest stays 0 and misses that bar.
  const int32_t needed = BuildingTable ? BuildingTable->GetLevelValue(kKeepBuilding, 4) : 1;
  return strongest >= needed;
}

int32_t Hp(const TFightHum& F) {
  return F.GetAttribute(attr::kHp);
}

}  // namespace

// Resolves which soldier acts, then what lies under the mouse, and only then builds the order.
// Every false return comes before choice is touched, so after a refusal the player can click again
// with the same tactic or soldier. True means the choice was used up.
bool TFightManage::TownTargetClick(uint8_t TacticKind) {
  if (!FPickingTownTarget) return false;
  TFightField* field = FightField();
  if (!field || !LocalPlayer || LocalPlayer->BattleRole == 0) return false;
  TTownTacticChoice& choice = TownTactic();
  uint8_t k = TacticKind;
  uint16_t s = SoldierOfTactic(k);
  int32_t q = 0;
  std::string form;
  if (k >= 1 && k <= 5) {
    // The first shown soldier of the local player with the tactic's id wins. If none matches, q
    // stays 0.
    for (int32_t slot = 1; slot <= 100; ++slot) {
      const TFightHum* f = field->ShownCandidate(slot);
      if (f && f->FShown && f->CharId == s && f->Kind == 7 && f->FOwnerId == LocalPlayer->Id) {
        q = slot;
        break;
      }
    }
    // Form 1 leaves the soldier named by id alone. Form 2, for a soldier picked by slot, adds the
    // soldier's own cell, which tells apart two soldiers of the same id.
    form = {char(1)};
  } else if (choice.SelectedSoldier != 0) {
    q = choice.SelectedSoldier;
    const TFightHum* chosen = field->Fighter(q);
    if (!chosen) return false;  // a slot beyond the field names nobody
    s = uint16_t(chosen->CharId);
    // k is outside 1..5 on this path, so a soldier without a tactic keeps such a k, and none of
    // the target checks below applies to it.
    k = TacticOfSoldier(chosen->CharId, k);
    form = {char(2), char(chosen->FCellX), char(chosen->FCellY)};
  }
  // Slot 0's empty fighter stands in for a soldier that was not found.
  TFightHum& soldier = *field->Fighter(q);
  if (field->FixedView) return false;
  const TBattleCell cell = field->MouseCell(true, false);
  const int32_t x = cell.X, y = cell.Y;
  const uint8_t f = IsValidBattleCell(x, y) ? field->FighterAt(x, y) : 0;
  const uint8_t b = field->BuildingAt(x, y, false);

  if (IsKeepBattle(field->BattleKind) && soldier.FSide != 2 && KeepShelters(*field)) {
    // Must run right before the lookup, which reads the soldier's FAltMoveMap. The map is flat
    // with 101 entries per x: cell (3, 7) is entry 310. An invalid cell counts as 0 and is refused
    // like an unreached one.
    soldier.BuildBuildingRange(false, 0, 0, true);
    const uint8_t reach = IsValidBattleCell(x, y) ? soldier.FAltMoveMap[size_t(x * 101 + y)] : 0;
    if (reach == 0 || reach == 255) {
      return RefuseTarget("Can't attack. Target within protection area");
    }
  }

  uint8_t targetKind = 0;
  // A fighter takes precedence over a building on the same cell; PickLockTarget asks in the
  // opposite order.
  if (f != 0) {
    const TFightHum* target = field->Fighter(f);
    if (k >= 1 && k <= 5) {
      const bool heal = k == 5;
      // The first argument is 1 for healing and 0 for attacking. When the answer is no, the checks
      // below only choose the message: trap cell first, then a living target, then a corpse.
      if (field->IsValidFighterTarget(heal ? 1 : 0, 0, 0, x, y, q)) {
        targetKind = 2;
      } else if (field->IsTrapCell(x, y)) {
        return RefuseTarget("Cant attack in safe area");
      } else if (target && Hp(*target) > 0) {
        return RefuseTarget(heal ? "Can't heal enemy" : "Do not attack staff");
      } else {
        return RefuseTarget("Can't target corpse");
      }
    }
  } else if (b != 0) {
    const TFieldElement* building = field->Elements[b].get();
    const bool enemy = building && building->Side != soldier.FSide;
    if (k >= 1 && k <= 4) {
      if (!enemy) return RefuseTarget("Do not attack base");
      targetKind = 1;
    } else if (k == 5) {
      if (enemy) return RefuseTarget("Can't repair");
      targetKind = 1;
    }
  } else {
    return RefuseTarget("No target");
  }

  if (targetKind != 0) {
    EndTownTargetPick();
    // Soldier word, form, target kind (1 building, 2 fighter), target cell. Tactic 3 on a fighter
    // at (12, 8) gives the word 11531 followed by the bytes 1, 2, 12, 8.
    choice.TargetCommand =
        TBasicConnect::EncodeWord(s) + form + char(targetKind) + char(x) + char(y);
  }
  // Sending depends on the pick being closed, so a click that found no target kind sends nothing.
  // The command is cleared only after Send.
  if (!FPickingTownTarget) {
    if (FConnect) FConnect->Send(90, 21, 0);
    choice.TargetCommand.clear();
  }
  choice.TacticKind = 0;
  choice.SelectedSoldier = 0;
  return true;
}

// The result tells whether a move-target pick was open on entry, not whether a lock was made. It
// is read first because a successful lock ends that pick.
bool TFightManage::PickLockTarget() {
  const bool open = FPickingMoveTarget != 0;
  TFightField* field = FightField();
  if (!field || field->CommandedSlot <= 0) return open;
  const TFightHum* c = field->Fighter(field->CommandedSlot);
  if (!c) return open;
  TBattleCell cell{0, 0};
  // A fixed view takes the cell of the hovered fighter instead of the mouse cell. Without an
  // active hover the cell stays (0, 0).
  if (!field->FixedView) {
    cell = field->MouseCell(true, false);
  } else if (FHoverActive) {
    const TFightHum* h =
        FHoverSlot >= 1 && FHoverSlot <= 100 ? field->Fighter(FHoverSlot) : nullptr;
    if (!h || !h->FShown) return open;
    cell = {h->FCellX, h->FCellY};
  }
  const int32_t x = cell.X, y = cell.Y;
  const uint8_t f = IsValidBattleCell(x, y) ? field->FighterAt(x, y) : 0;
  const uint8_t b = field->BuildingAt(x, y, false);
  const int32_t cs = field->CommandedSlot;
  const auto lock = [&](int32_t target, bool isFighter) {
    // Without the form no lock is stored, yet the pick still ends.
    if (BattleMainForm) {
      BattleMainForm->SetMemberLock(c->Kind, c->FPetRow, isFighter, target);
      BattleMainForm->SelectMember(c->Kind, c->FPetRow);
    }
    EndMovePick();
  };
  if (b != 0) {
    const TFieldElement* building = field->Elements[b].get();
    // The distance runs to the building's first cell, not its nearest one, so a wide building can
    // be out of range although one of its edges is close.
    if (BattleCellDistance(building->Cells[0][0], building->Cells[0][1], c->FCellX, c->FCellY) >
        kLockRange) {
      // Only range and an empty cell are told to the player. A target in range that fails the
      // validity check changes nothing and shows no message.
      RefuseTarget("Exceeded lock range");
    } else if (field->IsValidBuildingTarget(0, cs, 0, x, y)) {
      lock(b, false);
    }
    return open;
  }
  if (f != 0) {
    const TFightHum* target = field->Fighter(f);
    if (BattleCellDistance(target->FCellX, target->FCellY, c->FCellX, c->FCellY) > kLockRange) {
      RefuseTarget("Exceeded lock range");
    } else if (field->IsValidFighterTarget(0, 0, 0, x, y, cs)) {
      lock(f, true);
    }
    return open;
  }
  RefuseTarget("No target");
  return open;
}
