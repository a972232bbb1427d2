// The city commands that are not placements: demolishing a building with
// the gates resting on it, cancelling a running task, and the main bar's
// entering and defending of the own city.
#include <cstdint>
#include <string>
#include <utility>

#include "battle/field/field_command.h"
#include "data/attribute_codes.h"
#include "data/map_rules.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/struct_chg_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "world/actor_set.h"

namespace {

// Carries no payload of its own: callers put the slot and kind into a field such as CityRequest
// first, then call this. Without a connection the request is dropped silently.
void CitySendRequest(uint8_t minor) {
  if (FConnect) FConnect->Send(92, minor, 0);
}

// Packs three bytes: the slot cut to 8 bits, then the kind with its low byte first. Slot 5 with
// kind 300 gives 5, 44, 1.
std::string SlotKind(int32_t slot, uint16_t kind) {
  return std::string{char(uint8_t(slot)), char(kind & 255), char(kind >> 8)};
}

// Gates with a variant other than 0 yield null like any other building, so the gate searches below
// pass over them.
const TStructRec* GateAt(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  const TStructRec* r = grid ? grid->Building(slot) : nullptr;
  return r && r->Kind == TStructRec::kGate && r->Variant == 0 ? r : nullptr;
}

// The posts a gate rests on: the occupants left of it and three cells right.
int32_t LeftPost(const TStructRec& gate) {
  // For a gate at X 10 the two posts are looked up at X 9 and X 13, on the gate's own Y.
  const TArchitectureMng* grid = CityGrid();
  return grid ? grid->OccupantAt({gate.X - 1, gate.Y}) : 0;
}
int32_t RightPost(const TStructRec& gate) {
  const TArchitectureMng* grid = CityGrid();
  return grid ? grid->OccupantAt({gate.X + 3, gate.Y}) : 0;
}

bool HasRunningTask(uint8_t state) {
  return state == 2 || state == 6 || state == 5 || state == 10;
}

bool LocalBusy() {
  return LocalPlayer && LocalPlayer->BattleState != 0;
}

// The speaker is set before the box opens, and declining does nothing. Without a message box the
// question is dropped and ok never runs.
void AskWithPortrait(const std::string& text, TFq_TalkMsgFormPlus::Hook ok) {
  if (!MsgBox) return;
  if (LocalPlayer) {
    MsgBox->SpeakerId = LocalPlayer->CharId;
    MsgBox->SpeakerKind = 1;
  }
  MsgBox->ShowMessageBox(
      text, false, std::move(ok), [] {}, false);
}

}  // namespace

// Finds the lowest gate slot resting on this slot from either side, or 0. More gates may rest on
// it, so callers use the result as a yes or no and scan for themselves.
int32_t TStructManage::GateOfPost(int32_t slot) const {
  if (slot < 1 || slot > kSlots) return 0;
  for (int32_t i = 1; i <= kSlots; ++i)
    if (const TStructRec* g = GateAt(i); g && (LeftPost(*g) == slot || RightPost(*g) == slot))
      return i;
  return 0;
}

// The kind is read from the record at the moment of sending, so an empty slot sends nothing.
// CityRequest must be filled before request 4 goes out.
void TStructManage::DemolishSlot(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  const TStructRec* r = grid ? grid->Building(slot) : nullptr;
  if (!r) return;
  CityRequest = SlotKind(slot, r->Kind);
  CitySendRequest(4);
}

// Follows gates that rest on other gates. Side 0 takes gates on both sides of the post, 1 only
// those whose left post it is, 2 only those whose right post it is. Keeping the side while
// recursing stops the walk from turning back. With gate 8 right of post 5 and gate 9 right of gate
// 8, a call with (5, 0) demolishes 8, continues with (8, 1), demolishes 9 and ends there.
void TStructManage::RemoveGateChain(int32_t post, int32_t side) {
  if (post < 1 || post > kSlots) return;
  for (int32_t i = 1; i <= kSlots; ++i) {
    const TStructRec* g = GateAt(i);
    if (!g || i == post) continue;
    const bool left = LeftPost(*g) == post;
    const bool right = RightPost(*g) == post;
    if (side == 0 && (left || right)) {
      DemolishSlot(i);
      RemoveGateChain(i, left ? 1 : 2);
    } else if ((side == 1 && left) || (side == 2 && right)) {
      DemolishSlot(i);
      if (GateOfPost(i) != 0) RemoveGateChain(i, side);
      return;
    }
  }
}

namespace {

// The checks every demolition and the paid move share; the selected
// building's slot, 0 when the command stops.
int32_t CityCommandSlot(TStructManage& city) {
  const TPlayer* p = LocalPlayer;
  if (!p || !IsCityMap(p->SceneNumber)) return 0;
  // The comma form shows the notice and still returns 0; RefuseInCityBattle shows its own.
  if (!city.IsOwnCity()) return CityTimedBox("Can use only in own city", 2000), 0;
  if (p->CityAttacked != 0) return CityTimedBox("Can't delete on attack", 1000), 0;
  if (city.RefuseInCityBattle()) return 0;
  const TGdStruct* o = city.Object(city.SelectedObject);
  return o && o->Kind != 0 ? o->Slot : 0;
}

}  // namespace

// Works from the outside in by request order: each gate on the selected building, the chain behind
// that gate, and the building itself last.
void TStructManage::RemoveWithGates() {
  const int32_t slot = CityCommandSlot(*this);
  if (slot == 0) return;
  const TArchitectureMng* grid = CityGrid();
  for (int32_t i = 1; i <= kSlots; ++i) {
    const TStructRec* g = GateAt(i);
    if (!g || i == slot || (LeftPost(*g) != slot && RightPost(*g) != slot)) continue;
    // A gate with a running task has that task cancelled by request 7 before request 4 demolishes
    // it.
    if (HasRunningTask(g->State)) {
      if (StructChgInfo) StructChgInfo->TaskInfoRequest = SlotKind(i, g->Kind);
      CitySendRequest(7);
    }
    DemolishSlot(i);
    if (GateOfPost(i) != 0) RemoveGateChain(i, 0);
  }
  if (grid && grid->Building(slot)) DemolishSlot(slot);
}

void TStructManage::AskDestroy() {
  const int32_t slot = CityCommandSlot(*this);
  if (slot == 0) return;
  const TStructRec* r = CityGrid()->Building(slot);
  if (!r) return;
  // This kind is not confirmed: it sends request 42 at once, with CityRequest emptied so that no
  // earlier slot and kind stay in it.
  if (r->Kind == 99) {
    if (LocalBusy()) return CityTimedBox("Can't use here", 1000);
    CityRequest.clear();
    return CitySendRequest(42);
  }
  if (r->Kind == 0) return;
  // Remembered for ConfirmDestroy, so a selection changed while the question is open does not
  // change what is demolished.
  DestroySlot = uint16_t(slot);
  const std::string text = CityCut(
      CityCut(CityCut("Destroy #R#B" + CityBuildingName(r->Kind), 26) + "/#R/#B", 32) + " ?", 36);
  // Asked on a box of its own: the menu that asks it is still answering on
  // the main box, which drops its buttons once the answer returns.
  TFq_TalkMsgFormPlus* box = AskMsgBox ? AskMsgBox : MsgBox;
  if (box)
    box->ShowMessageBox(
        text, true, [this] { ConfirmDestroy(); }, [] {}, false);
}

void TStructManage::ConfirmDestroy() {
  if (DestroySlot != 0) DemolishSlot(DestroySlot);
}

void TStructManage::CancelTask() {
  const int32_t slot = CancelSlot;
  const TArchitectureMng* grid = CityGrid();
  const TStructRec* r = grid ? grid->Building(slot) : nullptr;
  if (slot == 0 || !r || !HasRunningTask(r->State)) return;
  // Copied before the request goes out, because the decision below needs the state from before the
  // cancel.
  const uint8_t state = r->State;
  if (StructChgInfo) StructChgInfo->TaskInfoRequest = SlotKind(slot, r->Kind);
  CitySendRequest(7);
  // A post under construction goes with the gates resting on it.
  if (GateOfPost(slot) != 0 && state == 2) {
    // RemoveWithGates works on the selection, not on a slot, so the post has to be selected first.
    SelectedObject = uint16_t(ObjectOfSlot(slot));
    RemoveWithGates();
  }
}

// --- Entering and defending ------------------------------------------------------

bool TStructManage::CanEnterCity() const {
  const TPlayer* p = LocalPlayer;
  if (!p || !HumManage || !HumManage->SceneReady) return false;
  if (IsCityMap(p->SceneNumber)) return CityTimedBox("Already in City", 1500), false;
  return !TeleportRefused();
}

void TStructManage::AskEnterCity(bool ask) {
  if (!CanEnterCity()) return;
  if (LocalPlayer->InTeam != 0) return CityTimedBox("Team cant enter City", 2000);
  if (!ask) return EnterCity();
  AskWithPortrait("Want to enter City?", [this] { EnterCity(); });
}

// Repeats the checks because the answer may come long after the question. The level is tested only
// here, and the guided walk is aborted whether or not the request is sent.
void TStructManage::EnterCity() {
  TPlayer* p = LocalPlayer;
  if (!p) return;
  if (p->GetAttribute(attr::kEffectiveLevel) < 10) {
    CityTimedBox("Can't use until LV10", 1500);
  } else if (p->InTeam != 0) {
    CityTimedBox("Team cant enter City", 2000);
  } else if (CanEnterCity()) {
    CitySendRequest(1);
  }
  p->AbortGpsWalk();
}

// Battle states 0 and 4 let the player defend; any other state is refused with a notice that
// depends on whether the fight is a city battle.
bool TStructManage::CanDefendCity() const {
  const TPlayer* p = LocalPlayer;
  if (!p) return false;
  if (p->BattleState == 0 || p->BattleState == 4) return true;
  const TFieldCommand* field = FightFieldCommand();
  CityTimedBox(field && field->IsCityBattle() ? "Already in City" : "In battle", 1500);
  return false;
}

void TStructManage::AskDefendCity() {
  if (!CanDefendCity()) return;
  const bool onCity = LocalPlayer && IsCityMap(LocalPlayer->SceneNumber);
  AskWithPortrait(onCity ? "Defent the City?" : "Want to enter City?", [this] { DefendCity(); });
}

void TStructManage::DefendCity() {
  // Checked again, since a battle may have begun while the question was open.
  if (CanDefendCity()) CitySendRequest(31);
  if (LocalPlayer) LocalPlayer->AbortGpsWalk();
}
