// The vehicle manager: parking, boarding, collecting and the wrecks of the
// local player's and other players' vehicles, and the checks before each of
// the local player's vehicle requests.
//
// A message cut short ends with a range error before anything changes: its
// 16- and 32-bit fields would otherwise read as 0 and park a vehicle at the
// map's corner or board item 0.
#include "player/traffic_manage.h"

#include <string>

#include "actors/actor_context.h"
#include "actors/light.h"
#include "actors/role_show.h"
#include "actors/traffic_tool.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "player/usability_checks.h"

Pv_TTrafficManage* TrafficManage = nullptr;

TTrafficLinks& TrafficLinks() {
  static TTrafficLinks links;
  return links;
}

namespace {

constexpr int32_t kTextMs = 2000;
constexpr uint32_t kMaxOwnerId = 9000000;
constexpr uint8_t kWaterClass = 2;
constexpr uint16_t kMonsterTruck = 48016;  // shows the wreck of 48010
constexpr uint16_t kFallbackWreck = 48005;

// The request itself goes out with argument 0. Callers therefore set PendingSlot, PendingItemId,
// SelectedIndex or WreckOwnerId first, and have to keep to that order.
void SendPlain(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

void Say(std::string_view text, int32_t ms = kTextMs) {
  ShowTimedMessage(text, ms);
}

bool IsVehicleItem(uint16_t id) {
  return ItemTable && ItemTable->IsVehicle(id);
}

uint16_t ItemWord(uint16_t id, uint16_t offset) {
  if (!ItemTable || ItemTable->IndexOf(id) == 0) return 0;
  return ItemTable->Record(ItemTable->IndexOf(id)).U16(offset);
}

uint8_t ItemByte(uint16_t id, uint16_t offset) {
  if (!ItemTable || ItemTable->IndexOf(id) == 0) return 0;
  return ItemTable->Record(ItemTable->IndexOf(id)).U8(offset);
}

bool IsLocal(uint32_t id) {
  return LocalPlayer && id == LocalPlayer->CharId;
}

// The 64-bit parameter takes signed and unsigned callers without wrapping, so a negative index
// fails. The same bound serves vehicle indexes and bag slots, and 0 means none in both.
bool ValidSlot(int64_t slot) {
  return slot >= 1 && slot <= Pv_TTrafficManage::kMaxVehicles;
}

// Both marks of a bag slot: the item's and its icon's.
void SetMark(TPlayer& p, uint8_t slot, uint8_t mark) {
  // Marks used here: 0 not in use, 1 parked, 2 ridden. The bag and the icon are changed together
  // so that they agree.
  if (!ValidSlot(slot)) return;
  p.Inventory[slot].VehicleState = mark;
  links::Call(TrafficLinks().MarkVehicleIcon, slot, mark);
}

// The picture named by the decimal number of an item's picture word.
std::string PictureName(uint16_t item) {
  return std::to_string(ItemWord(item, tables::item_field::Picture));
}

// A rider gets its own copy of the vehicle, set up from the item and
// mounted (15/10 and 23/115).
Pv_TTrafficTool& SeatRider(THuman& rider, uint16_t item) {
  // A vehicle of this type is kept and set up again; a missing one or one of another type is
  // replaced. That check is what makes the static_cast below valid.
  if (!dynamic_cast<Pv_TTrafficTool*>(rider.Vehicle.get()))
    rider.Vehicle = std::make_unique<Pv_TTrafficTool>(0);
  auto& vehicle = static_cast<Pv_TTrafficTool&>(*rider.Vehicle);
  vehicle.VehicleState = 2;
  rider.VehicleState = 2;
  vehicle.SetupFromItem(int32_t(rider.CharId), item);
  vehicle.Mount(rider);
  rider.VehicleItemId = item;
  vehicle.TargetId = rider.TargetId;
  return vehicle;
}

uint32_t WearLimit(uint16_t item) {
  return VehicleWearLimit(ItemByte(item, tables::item_field::Rank));
}

// A cell of water (2) or of a dock (8) in the 13 x 13 block around the
// player's cell.
bool WaterNear(const TPlayer& p) {
  // Six cells to each side give the 13 x 13 block. The sums are made in 64 bits and cut to 32
  // after OnGrid, so a cell near the edge of the number range does not overflow.
  const TSceneCells cells = SceneCells();
  for (int64_t i = int64_t(p.CellX) - 6; i <= int64_t(p.CellX) + 6; ++i)
    for (int64_t j = int64_t(p.CellY) - 6; j <= int64_t(p.CellY) + 6; ++j) {
      if (!TSceneCells::OnGrid(i, j)) continue;
      const uint8_t cell = cells.Cell(int32_t(i), int32_t(j));
      if (cell == 2 || cell == 8) return true;
    }
  return false;
}

uint8_t CellByte(int64_t column, int64_t row) {
  if (!TSceneCells::OnGrid(column, row)) return 0;
  return SceneCells().Cell(int32_t(column), int32_t(row));
}

}  // namespace

uint8_t VehicleMark(uint8_t slot) {
  return LocalPlayer && ValidSlot(slot) ? LocalPlayer->Inventory[slot].VehicleState : 0;
}

uint32_t VehicleWear(uint8_t slot) {
  return LocalPlayer && ValidSlot(slot) ? LocalPlayer->Inventory[slot].Value1 : 0;
}

// Every element gets an object, index 0 included, and Reset fills them again. The loops below rely
// on this and use Vehicles[i] without a null test.
Pv_TTrafficManage::Pv_TTrafficManage() {
  for (auto& v : Vehicles)
    v = std::make_unique<Pv_TTrafficTool>(0);
  for (TWreck& w : Wrecks)
    w.Light = std::make_unique<TLight>();
}

Pv_TTrafficManage::~Pv_TTrafficManage() = default;

// The old vehicle objects are destroyed, so pointers got from Vehicle() must not be kept across
// this call. Wrecks are left as they are.
void Pv_TTrafficManage::Reset() {
  for (auto& v : Vehicles)
    v = std::make_unique<Pv_TTrafficTool>(0);
  DeployedCount = 0;
  PendingSlot = 0;
  PendingItemId = 0;
  SelectedIndex = 0;
}

Pv_TTrafficTool* Pv_TTrafficManage::Vehicle(int32_t index) const {
  return ValidSlot(index) ? Vehicles[size_t(index)].get() : nullptr;
}

// Fills the object at index and raises DeployedCount; false means that nothing was changed.
// RevVehicleList puts the count to 0 before its calls because each one adds 1 here.
bool Pv_TTrafficManage::Deploy(int32_t index, uint32_t owner, bool withLight, uint8_t bagSlot,
                               int32_t x, int32_t y, uint16_t item) {
  Pv_TTrafficTool* v = Vehicle(index);
  // A count of 49 still lets the fiftieth in; at 50 parking is refused.
  if (!v || DeployedCount > 49) return false;
  ++DeployedCount;
  v->Index = uint8_t(index);
  v->Deployed = 1;
  v->SetupFromItem(int32_t(owner), item);
  v->TargetId = 3399 + index;
  v->MapX = x;
  v->MapY = y;
  v->VehicleState = 1;
  v->BagSlot = bagSlot;
  // Just the local player's own parking shows the light, which starts at the player and ends at
  // the parking place. The map position comes from the message, so the view is subtracted in 64
  // bits and the result clamped.
  if (withLight && IsLocal(owner) && v->DeployLight) {
    const TViewFrame view = CurrentViewFrame();
    const int64_t toX = int64_t(x) - view.ViewX;
    const int64_t toY = int64_t(y) - view.ViewY;
    v->DeployLight->Start(PictureName(item), 1, 1, 1, 1, 4, LocalPlayer->ScreenX,
                          LocalPlayer->ScreenY, 255, true, 0, platform::Clamp32(toX),
                          platform::Clamp32(toY), 0.24);
  }
  return true;
}

void Pv_TTrafficManage::Remove(uint32_t owner, uint16_t item) {
  const int32_t i = FindVehicle(owner, item);
  // Not finding the vehicle is normal: Board calls this whether or not one was parked. The test on
  // the count keeps the subtraction below from passing 0.
  if (i == 0 || DeployedCount == 0) return;
  Pv_TTrafficTool& v = *Vehicles[size_t(i)];
  // The object stays and just its fields are cleared; FreeIndex sees a free place once Deployed
  // and OwnerCharId are both 0.
  v.Index = 0;
  v.Deployed = 0;
  v.CharId = 0;
  v.OwnerCharId = 0;
  v.TargetId = 0;
  v.MapX = 0;
  v.MapY = 0;
  v.VehicleState = 0;
  v.BagSlot = 0;
  --DeployedCount;
}

// In a vehicle CharId holds the item id and OwnerCharId the owner. A result of 0 means none.
int32_t Pv_TTrafficManage::FindVehicle(uint32_t owner, uint16_t item) const {
  // Owner 0 is refused because cleared places carry that owner and would match.
  if (owner == 0 || owner > kMaxOwnerId) return 0;
  for (int32_t i = 1; i <= kMaxVehicles; ++i) {
    const Pv_TTrafficTool& v = *Vehicles[size_t(i)];
    if (v.CharId == item && v.OwnerCharId == int32_t(owner)) return i;
  }
  return 0;
}

bool Pv_TTrafficManage::HasVehicle(uint32_t owner, uint16_t item) const {
  for (int32_t i = 1; i <= kMaxVehicles; ++i) {
    const Pv_TTrafficTool& v = *Vehicles[size_t(i)];
    if (v.Deployed == 1 && uint32_t(v.OwnerCharId) == owner && v.CharId == item) return true;
  }
  return false;
}

int32_t Pv_TTrafficManage::FreeIndex() const {
  for (int32_t i = 1; i <= kMaxVehicles; ++i) {
    const Pv_TTrafficTool& v = *Vehicles[size_t(i)];
    if (v.Deployed == 0 && v.OwnerCharId == 0) return i;
  }
  return 0;
}

// Unused slots go first. If none is left, a wreck whose light has finished gives up its slot, even
// while its picture is still shown; 0 means that neither was found.
int32_t Pv_TTrafficManage::FreeWreckSlot() const {
  for (int32_t w = 1; w <= kWreckSlots; ++w)
    if (Wrecks[size_t(w)].Active == 0) return w;
  for (int32_t w = 1; w <= kWreckSlots; ++w)
    if (Wrecks[size_t(w)].Light && Wrecks[size_t(w)].Light->Finished) return w;
  return 0;
}

// Seats the player and then removes the parked copy, since SeatRider gives the rider a vehicle
// object of its own. For the local player the bag marks are brought in line as well.
void Pv_TTrafficManage::Board(uint32_t owner, uint16_t item, uint8_t slot) {
  if (!IsVehicleItem(item)) return;
  THuman* rider = PlayerById(owner);
  if (!rider) return;
  Pv_TTrafficTool& vehicle = SeatRider(*rider, item);
  if (rider == LocalPlayer) {
    TPlayer& p = *LocalPlayer;
    // One slot at most may carry mark 2, so another vehicle item marked as ridden is set free
    // before the new one is marked.
    for (uint8_t s = 1; s <= kMaxVehicles; ++s) {
      if (!IsVehicleItem(p.Inventory[s].ItemId) || s == slot) continue;
      if (p.Inventory[s].VehicleState == 2) SetMark(p, s, 0);
    }
    if (ValidSlot(slot)) {
      p.VehicleSlot = slot;
      SetMark(p, slot, 2);
    }
    p.TransportPending = 0;
    const int32_t picture = PicDB ? PicDB->IndexOfName(PictureName(vehicle.CharId)) : -1;
    links::Call(TrafficLinks().SetStatusVehiclePicture, picture);
  }
  Remove(owner, item);
}

// Tests run one after another, and the first that fails shows its text and ends the use. When they
// pass, slot and item are noted and 15/9 is sent; the bag mark is not changed here.
void Pv_TTrafficManage::UseVehicleItem(uint8_t slot) {
  TPlayer* p = LocalPlayer;
  if (!p || !ValidSlot(slot)) return;
  const uint16_t item = p->Inventory[slot].ItemId;
  if (!IsVehicleItem(item)) return;
  const uint8_t scene = SceneTypeOf(p->MapNo);
  if (scene == 8 || scene == 9 || scene == 11 || scene == 14) return Say("Vehicle not available");
  if (IsHouseMap(p->MapNo)) return Say("Can't use vehicle in house");
  if (IsMapNotAvailable(p->MapNo)) return Say("Vehicle not allowed here");
  if (VehicleClass(VehicleKindOfItem(item)) == kWaterClass) {
    // WaterNear reads the cell fields, so they are refreshed from the position first.
    p->CellX = p->PosX / CellSize;
    p->CellY = p->PosY / CellSize;
    if (!WaterNear(*p)) return Say("Too far from water");
  }
  if (!(VehicleWear(slot) < WearLimit(item))) return Say("Vehicle is damaged");
  if (p->RidingPet == 1) {
    // Off the ridden pet first; the use goes on.
    const TFollowNpc* pet = p->RidePetSlot <= 10 ? p->Pets[size_t(p->RidePetSlot)].get() : nullptr;
    links::Call(PlayerFrameLinks().SetPetState, p->RidePetSlot, pet ? pet->ListOrder : uint8_t(0),
                uint8_t(0));
  }
  if (item == p->VehicleItemId || VehicleMark(slot) != 0) return Say("Vehicle is in use");
  if (DeployedCount >= kMaxVehicles) return Say("This map is full");
  if (HasVehicle(p->CharId, item)) return Say("Deployed same vehicle");
  if (links::Ask(UsabilityLinks().IsCastleScene, false, p->MapNo) || p->MapNo == 12065)
    return Say("Vehicle not allowed here");
  PendingSlot = slot;
  PendingItemId = item;
  SendPlain(15, 9);
}

void Pv_TTrafficManage::RequestBoard(int32_t index) {
  TPlayer* p = LocalPlayer;
  const Pv_TTrafficTool* v = Vehicle(index);
  if (!p || !v) return;
  if (p->ItemStallOpen || p->PetStallOpen || p->SecondStallOpen)
    return Say("Not allowed. Stall is open", 1500);
  if (p->Bathing) return Say("Can't use vehicle in bath");
  if (p->Fishing) return Say("Fishing now");
  if (p->ToolAction) return Say("Collecting now");
  if (p->Gathering) return Say("Mining now");
  const uint8_t scene = SceneTypeOf(p->MapNo);
  // In these scenes the items 48014 and 48008 pass this test; scenes 8 and 14 below refuse
  // whatever the vehicle is.
  if ((scene == 3 || scene == 4 || scene == 9 || scene == 11) && v->CharId != 48014 &&
      v->CharId != 48008)
    return Say("Vehicle not available");
  if (scene == 8 || scene == 14) return Say("Vehicle not available");
  if (CellByte(int64_t(p->CellX) + 1, int64_t(p->CellY) + 1) != 0)
    return Say("Vehicle not allowed here");
  if (p->TransformNpcId != 0) return Say("Can't use transport");
  const int64_t x = p->PosX, y = p->PosY;
  // The limits are strict and lopsided: with the vehicle at y 500 the player may stand from 351 to
  // 599, and x may differ by at most 99.
  if (!(int64_t(v->MapX) - 100 < x && x < int64_t(v->MapX) + 100 && int64_t(v->MapY) - 150 < y &&
        y < int64_t(v->MapY) + 100))
    return Say("Too far away");
  if (p->VehicleState == 2) return Say("Vehicle taken");
  if (v->Deployed != 1) return;
  if (v->OwnerCharId != int32_t(p->CharId)) return Say("ID doesn't match");
  // TeamSize + 1 seats are needed with role 1, so a TeamSize of 3 asks for 4 seats.
  if (p->TeamRole == 1 && int32_t(v->Seats) < int32_t(p->TeamSize) + 1)
    return Say("Reached player limit");
  SelectedIndex = uint8_t(index);
  SendPlain(15, 7);
}

// Shorter than RequestBoard: map, stall and distance are not tested. RevDeployedAndBoard calls it
// right after moving the player to the transport cell.
void Pv_TTrafficManage::RequestBoardAfterDeploy(int32_t index) {
  TPlayer* p = LocalPlayer;
  const Pv_TTrafficTool* v = Vehicle(index);
  if (!p || !v) return;
  if (p->Fishing) return Say("Fishing now");
  if (p->ToolAction) return Say("Collecting now");
  if (p->Gathering) return Say("Mining now");
  if (p->VehicleState == 2 || v->Deployed != 1) return;
  if (v->OwnerCharId != int32_t(p->CharId)) return Say("ID doesn't match");
  SelectedIndex = uint8_t(index);
  SendPlain(15, 7);
}

void Pv_TTrafficManage::RequestPark(TPlayer& player) {
  const uint8_t slot = player.VehicleSlot;
  if (!ValidSlot(slot) || player.Inventory[slot].VehicleState != 2) return;
  if (DeployedCount >= kMaxVehicles) return Say("This map is full");
  if (HasVehicle(player.CharId, player.VehicleItemId)) return Say("Deployed same vehicle");
  PendingSlot = slot;
  PendingItemId = player.VehicleItemId;
  SendPlain(15, 8);
}

void Pv_TTrafficManage::RequestCollect(int32_t index) {
  Pv_TTrafficTool* v = Vehicle(index);
  if (!v) return;
  SelectedIndex = uint8_t(index);
  if (v->Deployed != 1) return;
  v->Clicked = 1;
  PendingSlot = v->BagSlot;
  PendingItemId = uint16_t(v->CharId);
  SendPlain(15, 10);
}

void Pv_TTrafficManage::ClearHighlights() {
  for (int32_t i = 1; i <= kMaxVehicles; ++i)
    if (Vehicles[size_t(i)]->Deployed == 1) Vehicles[size_t(i)]->Clicked = 0;
}

// The same request 15/10 as RequestCollect, started from the bag rather than from the parked
// vehicle. Mark 1 and mark 2 both pass.
void Pv_TTrafficManage::StopVehicleItem(uint8_t slot) {
  TPlayer* p = LocalPlayer;
  if (!p || !ValidSlot(slot)) return;
  const TThing& thing = p->Inventory[slot];
  if (!IsVehicleItem(thing.ItemId) || thing.VehicleState == 0) return;
  PendingSlot = slot;
  PendingItemId = thing.ItemId;
  SendPlain(15, 10);
}

// The light object is kept for the next wreck; Active 0 is what makes FreeWreckSlot offer the slot
// again.
void Pv_TTrafficManage::ClearWreck(TWreck& wreck) {
  wreck.Start = 0;
  wreck.PictureIndex = -1;
  wreck.PictureId = 0;
  wreck.MapX = 0;
  wreck.MapY = 0;
  wreck.Active = 0;
  wreck.OwnerId = 0;
}

// Tries the wreck's own id and then the fallback, each time first among the loaded pictures, then
// in the packs, then as a file. PictureIndex stays -1 when both fail.
void Pv_TTrafficManage::LoadWreckPicture(TWreck& wreck) {
  wreck.PictureIndex = -1;
  if (!PicDB) return;
  // The id is a 16-bit number written in decimal: the name cannot leave
  // the picture folder.
  for (const uint16_t id : {wreck.PictureId, kFallbackWreck}) {
    const std::string name = std::to_string(id) + "_B";
    int32_t index = PicDB->IndexOfName(name);
    if (index == -1) {
      PicDB->LoadFromPacks(name, 0, 0, false);
      index = PicDB->IndexOfName(name);
    }
    if (index == -1) {
      PicDB->LoadBmpFile(ExeDir + "Pic\\", name, 0, false);
      index = PicDB->IndexOfName(name);
    }
    // Kept in step with the picture in use, because DrawWrecks builds its name from PictureId. The
    // loop runs over copies, so the write does not disturb it.
    wreck.PictureId = id;
    if (index != -1) {
      wreck.PictureIndex = index;
      return;
    }
  }
}

// A wreck goes through two stages: first its light plays, then the still picture shows until
// kWreckMs after Start, when the slot is freed.
void Pv_TTrafficManage::DrawWrecks() {
  const TViewFrame view = CurrentViewFrame();
  for (int32_t w = 1; w <= kWreckSlots; ++w) {
    TWreck& wreck = Wrecks[size_t(w)];
    if (wreck.Active == 0) continue;
    if (wreck.Light && !wreck.Light->Finished) {
      wreck.Light->Update();
      wreck.Light->Draw(true);
      continue;
    }
    // The tick count is unsigned, so the difference stays right when GetTickCount wraps.
    if (GetTickCount() - wreck.Start > kWreckMs) {
      wreck.Active = 0;
      wreck.PictureIndex = -1;
      wreck.PictureId = 0;
      wreck.MapX = 0;
      wreck.MapY = 0;
      continue;
    }
    if (PicDB) {
      const int32_t index = PicDB->IndexOfName(std::to_string(wreck.PictureId) + "_B");
      if (index != -1) wreck.PictureIndex = index;
      const int32_t width = PicDB->PicWidth(wreck.PictureIndex);
      const int32_t height = PicDB->PicHeight(wreck.PictureIndex);
      if (width > 0 && height > 0) {
        // Only the lowest third is drawn: a height of 90 gives rows 60 to 90, centred on MapX with
        // its lower edge at MapY.
        const TRect source{0, height / 3 * 2, width, height};
        const int64_t x = int64_t(wreck.MapX) - view.ViewX - width / 2;
        const int64_t y = int64_t(wreck.MapY) - view.ViewY - height / 3;
        PicDB->DrawRectToBuffer(wreck.PictureIndex, platform::Clamp32(x), platform::Clamp32(y),
                                source, FrameBuffer);
      }
    }
    // Done once, on the first frame of the second stage: OwnerId is cleared whether or not the
    // player was found.
    if (wreck.OwnerId != 0) {
      if (const THuman* owner = PlayerById(wreck.OwnerId)) {
        WreckOwnerId = owner->CharId;
        SendPlain(15, 13);
      }
      wreck.OwnerId = 0;
    }
  }
}

void Pv_TTrafficManage::DrawDeployLights() {
  for (int32_t i = 1; i <= kMaxVehicles; ++i) {
    Pv_TTrafficTool& v = *Vehicles[size_t(i)];
    if (v.Deployed != 1 || !v.DeployLight || v.DeployLight->Number == 0) continue;
    v.DeployLight->Update();
    v.DeployLight->Draw(true);
  }
}

void Pv_TTrafficManage::RevBoard(std::string_view payload) {
  net::Reader r(payload);
  r.need(7);
  const uint8_t slot = r.u8();
  const uint32_t owner = r.u32();
  const uint16_t item = r.u16();
  Board(owner, item, slot);
}

void Pv_TTrafficManage::RevDismount(std::string_view payload) {
  net::Reader r(payload);
  r.need(5);
  const uint8_t slot = r.u8();
  const uint32_t id = r.u32();
  THuman* rider = PlayerById(id);
  if (!rider) return;
  // Dismount runs on the vehicle object, so it has to come before the reset below.
  if (auto* vehicle = dynamic_cast<Pv_TTrafficTool*>(rider->Vehicle.get()))
    vehicle->Dismount(*rider);
  if (rider == LocalPlayer) {
    // A slot outside the bag keeps the vehicle object for the next boarding.
    if (!ValidSlot(slot)) return;
    SetMark(*LocalPlayer, slot, 0);
  }
  rider->Vehicle.reset();
}

// Shared by both parking replies. The place is chosen here by FreeIndex and not by the message;
// the result is that index, or 0 when nothing was parked.
int32_t Pv_TTrafficManage::ParkFromBody(std::string_view payload, bool hideInventory) {
  net::Reader r(payload);
  // 1 + 4 + 2 + 4 + 4 bytes, checked at once so that a short body parks nothing.
  r.need(15);
  const uint8_t slot = r.u8();
  const uint32_t owner = r.u32();
  const uint16_t item = r.u16();
  const int32_t x = r.i32();
  const int32_t y = r.i32();
  const int32_t index = FreeIndex();
  if (index == 0) return 0;
  // Kept as the rule reads: an unknown owner is refused only together with
  // an item that is no vehicle (the set-up refuses unknown items anyway).
  if (!ValidSlot(slot) || ((owner == 0 || owner > kMaxOwnerId) && !IsVehicleItem(item))) return 0;
  if (!Deploy(index, owner, true, slot, x, y, item)) return 0;
  if (IsLocal(owner)) {
    SetMark(*LocalPlayer, slot, 1);
    if (hideInventory) links::Call(TrafficLinks().HideInventory);
  }
  return index;
}

void Pv_TTrafficManage::RevDeployed(std::string_view payload) {
  ParkFromBody(payload, true);
}

void Pv_TTrafficManage::RevDeployedAndBoard(std::string_view payload) {
  net::Reader r(payload);
  r.skip(1);
  const uint32_t owner = r.u32();
  const int32_t index = ParkFromBody(payload, false);
  if (index == 0 || !IsLocal(owner)) return;
  TPlayer& p = *LocalPlayer;
  // The player has to be moved before boarding is asked for, and the cell is cleared so that it
  // serves once.
  p.PlaceAt(platform::Clamp32(int64_t(p.TransportCellX) * CellSize),
            platform::Clamp32(int64_t(p.TransportCellY) * CellSize));
  p.TransportCellX = 0;
  p.TransportCellY = 0;
  RequestBoardAfterDeploy(index);
}

void Pv_TTrafficManage::RevCollected(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  if (!ValidSlot(slot) || !LocalPlayer) return;
  SetMark(*LocalPlayer, slot, 0);
  Say("Vehicle collected");
  // The item id comes from the bag slot, so the item must still lie there when this reply arrives.
  Remove(LocalPlayer->CharId, LocalPlayer->Inventory[slot].ItemId);
}

void Pv_TTrafficManage::RevVehicleDamaged(std::string_view payload) {
  net::Reader r(payload);
  r.need(6);
  const uint32_t id = r.u32();
  const uint16_t picture = r.u16();
  const THuman* player = PlayerById(id);
  const int32_t w = FreeWreckSlot();
  if (!player || w == 0) return;
  TWreck& wreck = Wrecks[size_t(w)];
  if (!wreck.Light) wreck.Light = std::make_unique<TLight>();
  wreck.PictureId = picture == kMonsterTruck ? 48010 : picture;
  LoadWreckPicture(wreck);
  if (wreck.PictureIndex != -1) {
    const TViewFrame view = CurrentViewFrame();
    wreck.Light->StartByIndex(
        wreck.PictureIndex, 70, 1, 3, 3, 1, platform::Clamp32(int64_t(player->PosX) - view.ViewX),
        platform::Clamp32(int64_t(player->PosY) - view.ViewY), 255, false, 0, 0, 0, 0.36);
    wreck.Light->Finished = false;
  }
  // Without any picture the light stays idle and the slot taken until the
  // next parked list.
  wreck.MapX = player->PosX;
  wreck.MapY = player->PosY;
  wreck.Active = 1;
  wreck.Start = GetTickCount();
  wreck.OwnerId = player->CharId;
  if (player == LocalPlayer) Say("Vehicle is damaged");
}

void Pv_TTrafficManage::RevRemoved(std::string_view payload) {
  net::Reader r(payload);
  r.need(6);
  const uint32_t owner = r.u32();
  const uint16_t item = r.u16();
  if (owner >= 1 && owner <= kMaxOwnerId) Remove(owner, item);
}

void Pv_TTrafficManage::RevVehicleList(std::string_view payload) {
  net::Reader r(payload);
  DeployedCount = 0;
  // A record is 1 + 4 + 2 + 4 + 4 + 1 = 16 bytes; a shorter rest is ignored. Unlike in
  // ParkFromBody, the index comes from the message.
  while (r.remaining() >= 16) {
    const uint8_t index = r.u8();
    const uint32_t owner = r.u32();
    const uint16_t item = r.u16();
    const int32_t x = r.i32();
    const int32_t y = r.i32();
    const uint8_t slot = r.u8();
    if (ValidSlot(index)) Deploy(index, owner, false, slot, x, y, item);
  }
  for (int32_t w = 1; w <= kWreckSlots; ++w)
    ClearWreck(Wrecks[size_t(w)]);
}

// Seats riders without touching the bag marks or the parked vehicles, both of which Board takes
// care of. Records of players not found are skipped.
void Pv_TTrafficManage::RevRiderList(std::string_view payload) {
  net::Reader r(payload);
  while (r.remaining() >= 6) {
    const uint32_t id = r.u32();
    const uint16_t item = r.u16();
    if (THuman* rider = PlayerById(id)) SeatRider(*rider, item);
  }
}
