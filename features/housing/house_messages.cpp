// Every reply of major 62 arrives here and goes on by its minor: the
// placement messages are the manager's own, the store, vehicle case and spa
// replies belong to their windows.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/events/spa_form.h"
#include "features/housing/craft_job_messages.h"
#include "features/housing/fur_adjust.h"
#include "features/housing/ice_box_form.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/stall_case_form.h"
#include "features/housing/store_messages.h"
#include "features/housing/transmit_fur_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_machine.h"
#include "features/housing/utensil_manage.h"
#include "features/travel/car_case_form.h"
#include "items/garage_form.h"
#include "net/body_writer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

// An entry is a u16 furniture number followed by its 57-byte record, 59 bytes together.
constexpr size_t kHouseEntryBytes = 2 + TFurnitureRec::kBytes;

// Gives nullptr before there is a local player and while the player has no home layout, so callers
// check the result.
TGY_FurnitureMng* HomeModel() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

// The recipe window counts the pieces near a machine: shown again after a
// piece came or went.
void RefreshRecipe() {
  if (MakeThingInfoForm && MakeThingInfoForm->Visible) MakeThingInfoForm->ShowRecipe(false, true);
}

// A whole 57-byte record; a short message ends here (RangeError).
TFurnitureRec ReadRecord(net::Reader& r) {
  r.need(TFurnitureRec::kBytes);
  return TFurnitureRec::Decode(r.bytes(TFurnitureRec::kBytes));
}

}  // namespace

// After the minor is read, r stands at the first field behind it, and handlers given r go on from
// there. Handlers given Payload get the whole message again, starting with the minor, so anything
// already read from r is not lost to them.
void TUtensilManage::RecvHome(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t minor = r.minor();
  switch (minor) {
    case 1: {
      const uint16_t n = r.u16();
      const TFurnitureRec rec = ReadRecord(r);
      // Index 0 means that the item table does not know the item, and such a piece is not placed.
      if (!ItemTable || ItemTable->IndexOf(rec.ItemId) == 0) return;
      // Slot 0 means that no object was made, so there is nothing to raise and only the recipe
      // window is refreshed.
      if (const int32_t slot = AddUtensil(rec, n)) RaiseOnSupports(slot);
      return RefreshRecipe();
    }
    case 2:
      RemoveUtensil(r.u16());
      RefreshDepot(false);
      return RefreshRecipe();
    case 3: {
      const uint16_t n = r.u16();
      TGY_FurnitureMng* layout = HomeModel();
      const TFurnitureRec* was = layout ? layout->RecordAt(n) : nullptr;
      // The message carries position and rotation only. Starting from a copy of the known record
      // keeps its other fields, such as the item and the floor, through the move.
      TFurnitureRec rec = was ? *was : TFurnitureRec{};
      rec.X = r.i32();
      rec.Y = r.i32();
      rec.Z = r.i32();
      rec.Rotation = r.u8();
      if (!was) return;
      MoveUtensil(n, rec);
      if (UtensilOfNumber[n] != 0) RaiseOnSupports(UtensilOfNumber[n]);
      return;
    }
    case 4:
      return RecvHouseContent(r);
    case 5:
      StackUtensil(Payload);
      return RefreshRecipe();
    case 7:
    case 10:
    case 11:
    case 12:
    case 13:
      return RecvHouseStoreReply(minor, Payload);
    case 14:
    case 15: {
      const uint16_t item = r.u16();
      // The kind byte is optional: a message that ends after the item counts as kind 0.
      const uint8_t kind = r.remaining() > 0 ? r.u8() : uint8_t(0);
      return minor == 14 ? SetFloorCovering(item, kind) : SetWallCovering(item, kind);
    }
    case 16:
      RetainUtensil(Payload);
      return RefreshDepot(true);
    case 17:
      RestoreUtensil(Payload);
      return RefreshDepot(true);
    case 21:
    case 22:
    case 24:
    case 25:
    case 31:
    case 32:
    case 33:
    case 34:
      return RecvGoodsMessage(Payload);
    case 56:
      return RecvRentNotice(r);
    case 59:
      return RecvMusic(r);
    case 41:
      return RecvCupboardIn(r);
    case 42:
      return RecvCupboardOut(r);
    case 43:
      return RecvBedIn(r);
    case 44:
      return RecvBedOut(r);
    case 47:
      // True means that the vehicle case window has to see the reply as well. For a display case,
      // or a message that was refused, RecvCaseIn gives false and the reply stops here.
      if (RecvCaseIn(r)) RecvVehicleCaseReply(minor, Payload);
      return;
    case 48:
      if (RecvCaseOut(r)) RecvVehicleCaseReply(minor, Payload);
      return;
    case 51:
      return RecvVehicleCaseReply(minor, Payload);
    case 50:
      return OpenStore(GarageForm ? GarageForm->FurnitureNumber : uint16_t(0));
    case 54:
      return RecvDisplayCaseOpen(r);
    case 55:
      return RecvExhibit(r);
    case 53:
      return RecvHouseEffects(r);
    case 45:
      return RecvDoorPlateCleared(r);
    case 46:
      return RecvDoorPlates(r);
    case 49:
      return RecvBrokenNotice(r);
    case 61:
      return RecvMachineRun(r);
    case 64:
      return RecvTeleportsLeft(r);
    case 60:
      // A first byte of 2 marks the server's clock, and RecvServerTime reads on behind that byte.
      // With another value, or with nothing after the minor, the chime handler gets the untouched
      // Payload.
      if (r.remaining() > 0 && r.u8() == 2) return RecvServerTime(r);
      return utensil_machine::RecvClockChime(*this, Payload);
    case 62:
      return utensil_machine::RecvFirecracker(*this, Payload);
    case 65:
      return utensil_machine::RecvSwitchState(*this, Payload);
    case 63:
      return RecvSpaVisits(Payload);
    case 57:
      if (IceBoxForm) IceBoxForm->RevIceBox(Payload);
      return;
    case 58:
      if (StallCaseForm) StallCaseForm->RevStallCase(Payload);
      return;
    // An item put into the house's depot.
    case 52:
      return RecvRetainedItem(Payload);
    default:
      return;
  }
}

// Replaces the whole house in a fixed order: the old goods, objects and layout are emptied, the
// floors are set up, the entries are added, and then the work that needs all pieces in place is
// done, which is stacking, raising and the recipe. Adding entries before the clearing would wipe
// them again.
void TUtensilManage::RecvHouseContent(net::Reader& r) {
  const uint32_t owner = r.u32();
  // The goods and prizes of the house before go.
  TUtensilGoods& goods = UtensilGoods();
  // These tables are used from index 1, so the loops below leave entry 0 alone.
  const auto empty = [](TStallInFurItem& g) {
    g.ItemId = 0;
    g.FurnitureNo = 0;
    g.Position = 0;
    g.Index = 0;
    g.Count = 0;
    g.Price = 0;
    g.OwnerSlot = 0;
  };
  for (int32_t k = 1; k <= TUtensilGoods::kSaleItems; ++k)
    empty(goods.SaleItems[size_t(k)]);
  for (int32_t k = 1; k <= TUtensilGoods::kVendItems; ++k)
    empty(goods.VendItems[size_t(k)]);
  for (int32_t k = 1; k <= TUtensilGoods::kCaseItems; ++k)
    empty(goods.CaseItems[size_t(k)]);
  goods.EggPrizes.fill({});
  AbortAsked = 0;
  ResetHouse();
  // The scene's list of pieces without a footprint starts empty.
  if (HumManage) {
    HumManage->FurnitureShownCount = 0;
    HumManage->FurnitureShown.fill(0);
  }
  // The pieces of the house before go first; the new ones follow (65/11).
  if (PillarManage) PillarManage->ClearAllPieces();
  TGY_FurnitureMng* layout = HomeModel();
  if (layout) {
    layout->Clear();
    // Pairs of floor index and area kind: index 5 gets kind 6 and the rectangle of area 6, while
    // indexes 0 and 1 share kind 1. This follows Clear and comes before the first piece is added.
    const uint8_t kinds[][2] = {{0, 1}, {1, 1}, {5, 6}, {6, 7}};
    for (const auto& k : kinds) {
      layout->FloorKinds[k[0]] = k[1];
      layout->SetFloorRect(k[0], FloorAreaRect(k[1]));
    }
  }
  OwnerId = owner;
  if (OwnsHouseOnView()) {
    LocalPlayer->OwnHouseRecords.fill({});
    LocalPlayer->OwnHouseCount = 0;
  }
  // Whole entries only; a short tail is ignored.
  while (r.remaining() >= kHouseEntryBytes) {
    // With 59-byte entries, 130 remaining bytes give two pieces and leave 12 bytes unread.
    const uint16_t number = r.u16();
    const TFurnitureRec rec = TFurnitureRec::Decode(r.bytes(TFurnitureRec::kBytes));
    const int32_t slot = AddUtensil(rec, number);
    // A piece that stands on nothing starts with its content positions 1 to 5 empty; slot 0 means
    // that no object was made for the entry.
    if (rec.StandsOn == 0 && slot != 0)
      for (int32_t k = 1; k <= 5; ++k)
        Objects[size_t(slot)].Contents[size_t(k)] = 0;
  }
  // A second pass, because a piece may come earlier in the message than the one it is stacked
  // with. The grid value at a stackable piece's cell is taken as a furniture number: 12 sets
  // StackLevel on the object of number 12, while values above kSlots, such as 241, name no piece
  // and are passed over.
  if (layout)
    for (int32_t s = 1; s <= kSlots; ++s) {
      const TGdUtensil& o = Objects[size_t(s)];
      if (o.ItemId == 0 || !ItemTable || !(ItemTable->IsStackable(o.ItemId))) continue;
      const TFurnitureRec& rec = layout->Records[o.FurnitureNo];
      const uint8_t below = layout->GridValueAt(rec.X, rec.Y, 1, rec.Floor);
      if (below >= 1 && below <= kSlots && UtensilOfNumber[below] != 0)
        Objects[UtensilOfNumber[below]].StackLevel = 1;
    }
  if (LocalPlayer && IsHouseMap(LocalPlayer->MapNo) && IsKind0156(LocalPlayer->FloorKind)) {
    RaiseAll();
    RefreshDepot(true);
  }
  // The furniture changed under an open recipe: it is weighed again.
  RefreshRecipe();
  // Floor 5's rooms follow the player's cell, on any map.
  if (LocalPlayer && LocalPlayer->FloorKind == 5) FurAdjust().SetupFloor5();
}

// Gives the fields of a placement request without major and minor. Minor 1 takes 14 bytes: the
// slot, three 4-byte coordinates and the rotation. Minors 10 and 11 take the slot byte alone, and
// another minor gives an empty string.
std::string TUtensilManage::PlacementBody(uint8_t minor) const {
  net::Body body(0, 0);
  if (minor == 1)
    body.u8(uint8_t(PlaceSlot))
        .u32(uint32_t(PlaceRecord.X))
        .u32(uint32_t(PlaceRecord.Y))
        .u32(uint32_t(PlaceRecord.Z))
        .u8(PlaceRecord.Rotation);
  else if (minor == 10 || minor == 11)
    body.u8(uint8_t(PlaceSlot));
  else
    return {};
  // The body starts with its major and minor bytes, here the placeholders 0 and 0, which are cut
  // off.
  return body.take().substr(2);
}

void RegisterHouseContentMessages(net::Dispatcher& Handlers) {
  Handlers.onMajor(
      62,
      [](std::string_view payload) {
        // The manager is looked up when a message arrives, not at registration, so a message that
        // comes while there is none is dropped.
        if (UtensilManage) UtensilManage->RecvHome(payload);
      },
      "house");
}
