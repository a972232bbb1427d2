// The city's command modes: a window, a button or a city item enters one,
// the next left click on the city ground carries it out (after the city's
// own checks it sends one request of major 92) and a right click leaves it.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "data/building_table.h"
#include "data/map_rules.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/placement_rules.h"
#include "features/city/model/pub_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "gui/base/gui_types.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "net/connect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/city_pass.h"
#include "world/scene_element.h"

namespace {

void CityPlaceSound() {
  PlayPlaceSound();
}
void CityRefuseSound() {
  PlayRefuseSound();
}

bool CityIsUnit(int32_t kind) {
  return BuildingTable && BuildingTable->GetByte333(kind);
}

bool CityUnderAttack() {
  return LocalPlayer && LocalPlayer->CityAttacked != 0;
}

// The bytes of a request do not pass through here: callers fill CityRequest first and then name
// the minor number.
void CitySend(uint8_t minor) {
  if (FConnect) FConnect->Send(92, minor, 0);
}

std::string CityBytes(std::initializer_list<int32_t> values) {
  std::string s;
  for (const int32_t v : values)
    s.push_back(char(uint8_t(v)));
  return s;
}

// The building task window is hidden before a building moves or changes.
void CityHideTaskWindow() {
  if (StructChgInfo) StructChgInfo->Hide();
}

}  // namespace

// A kind without a template returns false before anything changes, so the former ghost still
// matches its kind, level and variant. The click methods build their candidate from these three,
// so they must be set together with the picture.
bool TStructManage::LoadGhost(int32_t kind, uint8_t level, uint8_t variant) {
  const TSceElement* t = CityElementTemplate(kind, level, variant);
  if (!t) return false;
  if (!Ghost) Ghost = std::make_unique<TGdStruct>(-1);
  Ghost->Element.Assign(*t);
  Ghost->Kind = kind;
  Ghost->FootWidth = t->FootprintW;
  Ghost->FootDepth = t->FootprintH;
  GhostKind = kind;
  GhostLevel = level;
  GhostVariant = variant;
  return true;
}

TPoint TStructManage::GhostScreenPos() const {
  const TPoint cell = MouseCell();
  // For a ghost 3 cells wide over cell (10, 5) the point asked for below is that of (13, 6);
  // without a ghost the width counts as 1.
  const int32_t width = Ghost ? std::max<int32_t>(1, Ghost->FootWidth) : 1;
  // Where the building would stand on that cell, as the buildings draw.
  const TCityPoint foot = CityCellPoint(cell.X + width, cell.Y + 1);
  if (!Ghost) return {foot.X, foot.Y};
  return {foot.X - Ghost->Element.AnchorX(), foot.Y - Ghost->Element.AnchorY()};
}

bool TStructManage::GhostStructure(TCityStructure& out) const {
  const uint8_t m = CommandMode;
  // Modes 2 and 4 work on roads and mode 6 finishes work on a building, so these show no ghost. On
  // false, out is untouched.
  if ((m != 1 && m != 3 && m != 5 && m != 7) || GhostKind == 0 || !Ghost) return false;
  const TPoint at = GhostScreenPos();
  out.BuildingId = uint16_t(GhostKind);
  out.X = at.X;
  out.Y = at.Y;
  out.PartDepths.clear();
  for (int32_t k = 1; k <= Ghost->Element.StripCount; ++k)
    out.PartDepths.push_back(Ghost->Element.Strips[size_t(k)].Depth);
  // Points into the ghost without owning it: a later LoadGhost changes what the caller sees.
  out.Element = &Ghost->Element;
  return true;
}

void TStructManage::CancelMode() {
  if (CommandMode == 0 && PendingCommand == 0) return;
  CommandMode = 0;
  PendingCommand = 0;
  CityRefuseSound();
}

// True means the press is used up. In modes 1 to 7 that holds for any button, so nothing under the
// mouse reacts during a command. In mode 0 the order decides: task questions and buildings going
// up, the hovered building, the shared building, and last a pending item command.
bool TStructManage::CityPress(uint8_t button, int32_t x, int32_t y) {
  if (CommandMode >= 1 && CommandMode <= 7) {
    if (button == mbRight) {
      CancelMode();
    } else if (button == mbLeft) {
      switch (CommandMode) {
        case 1:
          PlaceClick(0, x, y);
          break;
        case 3:
          MoveUnitClick();
          break;
        case 5:
          ItemMoveClick();
          break;
        case 6:
          ItemFinishClick();
          break;
        case 7:
          PaidMoveClick();
          break;
        case 2:
          if (RoadManage) RoadManage->DeleteClick();
          break;
        case 4:
          if (RoadManage) RoadManage->RepairClick();
          break;
        default:
          break;
      }
    }
    return true;
  }
  if (CommandMode == 0) {
    if (button == mbRight && AskCancelTask(x, y)) return true;
    if (button == mbLeft && ClickUnderConstruction(0, x, y)) return true;
    // The building under the mouse takes the press as the router hands it.
    if (TGdStruct* o = Object(HoveredObject); o && o->Kind != 0) {
      if (button == mbRight && RightClickBuilding(*o)) return true;
      if (button == mbLeft && PickUpBuilding(*o, x, y)) return true;
    }
    // The shared building has no menu: its right click does nothing.
    if (Shared->Hovered && Shared->Shown()) {
      if (button == mbLeft) Shared->LeftButtonDown();
      return true;
    }
  }
  if (PendingCommand == 5 || PendingCommand == 6) {
    if (button == mbLeft) RefuseInCityBattle();
    if (button == mbRight) CancelMode();
    return true;
  }
  return false;
}

// Mode 1. A failed check returns before CommandMode is cleared below, so the player can try
// another cell. A passing click ends in one of three requests: 12 for a road, 14 for a unit
// dropped on an IsBuilding133 building, 3 for the rest.
void TStructManage::PlaceClick(uint8_t, int32_t, int32_t) {
  TArchitectureMng* grid = CityGrid();
  if (CommandMode != 1 || !grid || !BuildingTable) return;
  const TPoint cell = MouseCell();
  TStructRec r;
  r.Kind = uint16_t(GhostKind);
  r.X = uint8_t(cell.X);
  r.Y = uint8_t(cell.Y);
  r.Variant = GhostVariant;
  if (CityUnderAttack()) return CityTimedBox("Can't build on attack", 1000);
  if (RefuseInCityBattle()) return;
  int32_t level = 1;
  // Kind 120 is the one kind built at the chosen BuildLevel; the others start at level 1. It is
  // refused while a task of the same kind belongs to a building in state 6.
  if (r.Kind == 120) {
    for (int32_t i = 1; i <= kTasks; ++i) {
      const TStructTaskRec& t = Tasks[size_t(i)];
      const TStructRec* b = grid->Building(t.Slot);
      if (t.Kind == r.Kind && b && b->State == 6)
        return CityTimedBox("Can't do, building upgrading", 1000);
    }
    level = BuildLevel;
  }
  r.Level = uint8_t(level);
  const bool road = BuildingTable->IsBuilding122(r.Kind);
  const int32_t count = road ? 0 : CountOfKind(r.Kind);
  // The first building of kind 101 and the first of kind 102 skip the cost check. The count is per
  // kind, so owning a 101 does not use up the free 102.
  const bool freeMine = (r.Kind == 101 || r.Kind == 102) && count == 0;
  if (!freeMine && !CanAfford(r.Kind, level, false, true, 1, false)) return;
  const uint8_t area = AreaKind();
  if (road) {
    if (!RoadManage || RoadManage->FirstFreeRoadSlot() == 0)
      return CityTimedBox("Max roads number", 1000);
    // Roads keep no building slot: only the cells are checked.
    if (grid->CheckPlace(r, 0, area, true) != TArchitectureMng::kPlaceFits) {
      // A damaged road on the cell is repaired, then laid again. Damaged
      // means below the hit points a road is laid with.
      const int32_t slot = RoadManage->FindRoadAt(r.X, r.Y);
      if (slot == 0 || RoadManage->Roads[size_t(slot)].Hp == TRoadManage::FullHp()) {
        CityTimedBox("Can't build here", 1000);
        return CityRefuseSound();
      }
      // Both requests travel in CityRequest, so the repair goes out before the cell's bytes
      // replace the slot.
      CityRequest = CityBytes({slot});
      CitySend(15);
    }
    CityPlaceSound();
    CityRequest = CityBytes({r.X, r.Y});
    CitySend(12);
  } else {
    if (CityIsUnit(r.Kind)) {
      const uint8_t under = grid->OccupantAt(cell);
      const TStructRec* b = grid->Building(under);
      // A unit dropped here takes no cell of its own, so the fit, queue and slot checks below are
      // passed over and CheckSoldierCapacity decides instead.
      if (b && BuildingTable->IsBuilding133(b->Kind)) {
        if (!CheckSoldierCapacity(true)) return CityRefuseSound();
        CityPlaceSound();
        CityRequest = CityBytes({1});
        CitySend(14);
        if (!KeepsBuildMode(r.Kind)) CommandMode = 0;
        const int32_t object = ObjectOfSlot(under);
        if (SelectedStructForm) SelectedStructForm->SelectedObject = object;
        if (StructChgInfo) StructChgInfo->ShowFor(object);
        return;
      }
      // Counts the units standing in building slots: with 19 the next one passes, with 20 it is
      // refused.
      int32_t units = 0;
      for (int32_t s = 1; s <= kSlots; ++s)
        if (const TStructRec* u = grid->Building(s); u && !u->Empty() && CityIsUnit(u->Kind))
          ++units;
      if (units >= 20) return CityTimedBox("Max number of soldiers!", 1000);
    }
    if (FreeTaskEntry() == 0) return CityTimedBox("Queue is full, wait..", 1000);
    if (!BelowKindLimit(r.Kind, count))
      return CityTimedBox(CityCut(CityBuildingName(r.Kind) + " max buildings", 28), 1000);
    if (grid->FirstFreeSlot() == 0) return CityTimedBox("Building at max", 1000);
    if (grid->CheckPlace(r, 0, area, false) != TArchitectureMng::kPlaceFits) {
      CityTimedBox("Can't build here", 1000);
      return CityRefuseSound();
    }
    if ((r.Kind == 149 || r.Kind == 150) && Counters[5] < 200)
      return CityTimedBox("Required prosperity 200", 1000);
    cityrules::TPassageGrid passage{};
    if (!cityrules::CheckPlacement(passage, r, *grid, area)) return;
    CityPlaceSound();
    // The kind needs two bytes, low one first, because CityBytes keeps eight bits of a value: 300
    // would go as 44 and 1.
    CityRequest = CityBytes({r.Kind & 255, r.Kind >> 8, r.X, r.Y, r.Variant});
    CityHideTaskWindow();
    CitySend(3);
  }
  // While mode 1 stays, CityPress keeps sending clicks here, so a kind that KeepsBuildMode accepts
  // can be laid cell after cell.
  if (!KeepsBuildMode(r.Kind)) CommandMode = 0;
}

namespace {

// The checks the four moves share; null when the move stops. The candidate
// is the ghost at the cell under the mouse.
const TStructRec* CityMovePrologue(TStructManage& city, uint8_t mode, TStructRec& candidate) {
  if (city.RefuseInCityBattle()) return nullptr;
  if (city.CommandMode != mode) return nullptr;
  // Modes 5 and 6 act through an item; without one the mode is ended rather than left waiting for
  // clicks.
  if ((mode == 5 || mode == 6) && city.ItemSlot == 0) {
    city.CommandMode = 0;
    city.MovingSlot = 0;
    return nullptr;
  }
  const TPoint cell = city.MouseCell();
  // The building as it would be after the move. The record returned below is the building as it
  // stands, and its State, not the candidate's, decides whether it may go.
  candidate = {};
  candidate.Kind = uint16_t(city.GhostKind);
  candidate.X = uint8_t(cell.X);
  candidate.Y = uint8_t(cell.Y);
  candidate.Variant = city.GhostVariant;
  candidate.Level = city.GhostLevel;
  if (CityUnderAttack()) return CityTimedBox("Can't move on attack", 1000), nullptr;
  const TArchitectureMng* grid = CityGrid();
  if (city.MovingSlot == 0 || !grid) return nullptr;
  return grid->Building(city.MovingSlot);
}

// States 5, 6 and 10 (and 7 for a unit move) wait for their task.
bool CityMovableState(uint8_t state, bool unitMove) {
  if (state == 1) return true;
  const bool waits = state == 5 || state == 6 || state == 10 || (unitMove && state == 7);
  CityTimedBox(waits ? "Can't move now" : "Busy, can't move", 1500);
  return false;
}

// The fit on the grid (the moving building's own cells count as taken) and
// the passage rules.
bool CityMoveFits(const TStructRec& candidate) {
  // The grid needs no null check: callers come through CityMovePrologue, which yields a record
  // only when there is one.
  TArchitectureMng* grid = CityGrid();
  const uint8_t area = TStructManage::AreaKind();
  if (grid->CheckPlaceAnySlot(candidate, 0, area, 0) != TArchitectureMng::kPlaceFits) {
    CityTimedBox("Can't move here", 1000);
    CityRefuseSound();
    return false;
  }
  cityrules::TPassageGrid passage{};
  return cityrules::CheckPlacement(passage, candidate, *grid, area);
}

}  // namespace

// Mode 3. Both the building in MovingSlot and the ghost must be units, so a slot that has since
// changed to something else is not moved. Clearing the mode and slot after sending keeps a second
// click from repeating the move.
void TStructManage::MoveUnitClick() {
  TStructRec candidate;
  const TStructRec* current = CityMovePrologue(*this, 3, candidate);
  if (!current || !CityIsUnit(current->Kind)) return;
  if (!CityMovableState(current->State, true)) return;
  if (!CityIsUnit(candidate.Kind) || !CityMoveFits(candidate)) return;
  CityPlaceSound();
  CityRequest = CityBytes({MovingSlot, candidate.X, candidate.Y});
  CityHideTaskWindow();
  CitySend(37);
  CommandMode = 0;
  MovingSlot = 0;
}

// Mode 5, for buildings that are not units. ItemSlot leads the request bytes, before the slot and
// cell that MoveUnitClick sends too.
void TStructManage::ItemMoveClick() {
  TStructRec candidate;
  const TStructRec* current = CityMovePrologue(*this, 5, candidate);
  if (!current || !CityMovableState(current->State, false)) return;
  if (CityIsUnit(candidate.Kind) || !CityMoveFits(candidate)) return;
  CityPlaceSound();
  CityRequest = CityBytes({ItemSlot, MovingSlot, candidate.X, candidate.Y});
  CityHideTaskWindow();
  CitySend(40);
  CommandMode = 0;
  ItemSlot = 0;
  MovingSlot = 0;
}

// Mode 6 wants what the moves refuse: a building in state 2, 5 or 6. CityMoveFits is left out,
// since it counts the building's own cells as taken and would refuse the building on its own
// ground.
void TStructManage::ItemFinishClick() {
  TStructRec candidate;
  const TStructRec* current = CityMovePrologue(*this, 6, candidate);
  if (!current) return;
  if (current->State != 6 && current->State != 2 && current->State != 5)
    return CityTimedBox("Cant use, under construction", 1500);
  if (CityIsUnit(candidate.Kind)) return;
  cityrules::TPassageGrid passage{};
  if (!cityrules::CheckPlacement(passage, candidate, *CityGrid(), AreaKind())) return;
  CityPlaceSound();
  CityRequest = CityBytes({ItemSlot, MovingSlot, candidate.X, candidate.Y});
  CityHideTaskWindow();
  CitySend(41);
  CommandMode = 0;
  ItemSlot = 0;
  MovingSlot = 0;
}

// Cutting the first part to 18 leaves room: with the 7 bytes of " Cost: " it reaches 25, under the
// outer 28, so a long name cannot push the price label out.
std::string TStructManage::PaidMoveQuestion(int32_t kind) {
  return CityCut(CityCut("Move " + CityBuildingName(kind), 18) + " Cost: ", 28) + "2" +
         "Points. Sure?";
}

// Mode 7. Nothing is sent here: the bytes wait in CityRequest until ConfirmPaidMove sends them or
// DropPaidMove empties them. The mode and slots can therefore be cleared at once.
void TStructManage::PaidMoveClick() {
  TStructRec candidate;
  const TStructRec* current = CityMovePrologue(*this, 7, candidate);
  if (!current || !CityMovableState(current->State, false)) return;
  if (CityIsUnit(candidate.Kind) || !CityMoveFits(candidate)) return;
  if (MsgBox)
    MsgBox->ShowMessageBox(
        PaidMoveQuestion(candidate.Kind), false, [this] { ConfirmPaidMove(); },
        [this] { DropPaidMove(); }, false);
  CityPlaceSound();
  CityRequest = CityBytes({MovingSlot, candidate.X, candidate.Y});
  CommandMode = 0;
  ItemSlot = 0;
  MovingSlot = 0;
}

void TStructManage::ConfirmPaidMove() {
  CityHideTaskWindow();
  CitySend(44);
  CityRequest.clear();
}

void TStructManage::DropPaidMove() {
  CityRequest.clear();
}

// Starts mode 7 for the selected building. The ghost is loaded before the mode is set, so a kind
// without a template changes nothing.
void TStructManage::BeginPaidMove() {
  const TPlayer* p = LocalPlayer;
  if (!p || !IsCityMap(p->SceneNumber)) return;
  if (!IsOwnCity()) return CityTimedBox("Can use only in own city", 2000);
  if (CityUnderAttack()) return CityTimedBox("Can't delete on attack", 1000);
  if (RefuseInCityBattle()) return;
  const TGdStruct* o = Object(SelectedObject);
  const TStructRec* rec = o ? o->Record() : nullptr;
  if (!rec || rec->Empty() || !BuildingTable || BuildingTable->IndexOf(rec->Kind) == 0) return;
  if (!LoadGhost(rec->Kind, rec->Level, rec->Variant)) return;
  MovingSlot = uint8_t(o->Slot);
  CommandMode = 7;
  PendingCommand = 7;
}

// Finds the building through the grid cell, not through HoveredObject. It is selected before
// PickUpBuilding runs, and the press counts as used whatever that returns.
bool TStructManage::ClickUnderConstruction(uint8_t, int32_t x, int32_t y) {
  const TArchitectureMng* grid = CityGrid();
  if (!grid) return false;
  const uint8_t slot = grid->OccupantAt(MouseCell());
  const TStructRec* rec = grid->Building(slot);
  if (!rec || rec->State != 2) return false;
  TGdStruct* o = Object(ObjectOfSlot(slot));
  if (!o) return false;
  if (SelectedStructForm) SelectedStructForm->SelectedObject = o->Index;
  PickUpBuilding(*o, x, y);
  return true;
}

bool TStructManage::AskCancelTask(int32_t, int32_t) {
  const TArchitectureMng* grid = CityGrid();
  return grid && AskCancelSlot(grid->OccupantAt(MouseCell()));
}

// True means the cancel question was due and the press is used; false lets CityPress try the other
// uses of a right click. Only states 2, 5, 6 and 10 have a task to cancel.
bool TStructManage::AskCancelSlot(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  const TPlayer* p = LocalPlayer;
  if (!grid || !p) return false;
  const TStructRec* rec = grid->Building(slot);
  if (!rec || rec->Empty() || !IsOwnCity() || CommandMode != 0) return false;
  const uint8_t account = AccountKind(int32_t(p->CharId));
  if (account == 105 || account == 106 || account == 107) return false;
  const uint8_t s = rec->State;
  if (s != 2 && s != 6 && s != 5 && s != 10) return false;
  if (RefuseInCityBattle()) return false;
  // The callback carries no slot, so it is kept here for the answer. Being set after the last
  // check, it is left alone by a refused call.
  CancelSlot = uint8_t(slot);
  const char* word = s == 2 ? "building" : s == 5 ? "Repair" : s == 6 ? "Upgrade" : "Search";
  const std::string text = CityBuildingName(rec->Kind) + " of " + word;
  ++CancelAsks;
  // A post under construction takes its gates along when it is cancelled.
  const std::string question = s == 2 && GateOfPost(slot) != 0
                                   ? "If abort" + text + "Gate will be destroyed. Sure?"
                                   : "Cancel" + text + "is";
  if (MsgBox)
    MsgBox->ShowMessageBox(
        question, true, [this] { CancelTask(); }, [] {}, false);
  return true;
}

// Remembers an item command until a building is chosen for it; its number is also the mode
// ApplyPendingItem enters. Other numbers leave both fields as they were.
void TStructManage::SetPendingItem(uint8_t command, uint8_t slot) {
  if (command != 5 && command != 6) return;
  PendingCommand = command;
  ItemSlot = slot;
}

// The answer tells whether the battle notice was shown, not whether a mode began: a plain success
// returns false.
bool TStructManage::ApplyPendingItem(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  const TStructRec* rec = grid ? grid->Building(slot) : nullptr;
  if (!rec || (PendingCommand != 5 && PendingCommand != 6)) return false;
  const uint8_t command = PendingCommand;
  PendingCommand = 0;
  bool result = false;
  if (Fighting) {
    CityTimedBox("Can't do while in battle", 2000);
    result = true;
  }
  if (!BuildingTable || BuildingTable->IndexOf(rec->Kind) == 0) return result;
  if (command == 5) {
    LoadGhost(rec->Kind, rec->Level, rec->Variant);
    CommandMode = 5;
    MovingSlot = uint8_t(slot);
    return result;
  }
  // Command 6 needs no second click: mode 6 is set just so that ItemFinishClick accepts the call
  // made here.
  LoadGhost(rec->Kind, 0, rec->Variant);
  CommandMode = 6;
  MovingSlot = uint8_t(slot);
  ItemFinishClick();
  // After a sent request the mode is already 0 and this does nothing, not even a sound; after a
  // refusal it ends mode 6 with the refuse sound.
  CancelMode();
  return result;
}
