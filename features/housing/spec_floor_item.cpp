// The item on a special house floor: laid by 81/1, removed by 81/2 and
// 81/4, drawn and labelled under the mouse, picked up by the owner (81/1).
#include "features/housing/spec_floor_item.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/events/event_manage.h"
#include "features/events/star_system.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/map.h"

// Keeps the special-floor item of the player's own house and that of a visited house, and handles
// their messages, drawing and pick-up. Recv and RecvRemoved change the two copies, and InUse
// chooses between them by whose house is shown. PaintTree works out FloorItemHover on each
// unguarded paint; DrawAt, DrawLabel and LeftButtonUp rely on it, so painting has to come before
// them. A pick-up only sends a request and leaves the owner's copy shown until a removal message
// or ClearFlags hides it.
TGdThingInSpecFloor* SpecFloorItem = nullptr;

namespace {
namespace spec_floor {

int32_t ScrollX() {
  return SceneMap ? SceneMap->ViewX : 0;
}
int32_t ScrollY() {
  return SceneMap ? SceneMap->ViewY : 0;
}

bool OwnHouseShown() {
  return LocalPlayer && UtensilManage && UtensilManage->OwnerId == LocalPlayer->Id;
}

bool OnSpecialFloor() {
  return LocalPlayer && MapOfKind(LocalPlayer->FloorKind) != 0;
}

}  // namespace spec_floor
}  // namespace

// Both numbers are 1-based, so kind 2, spot 1 reads kSpots[1][0] and gives (422, 595). Anything
// out of range gives an item with all fields zero.
TGdThingInSpecFloor::TFloorItem TGdThingInSpecFloor::SpotOf(uint8_t kind, uint8_t spot) {
  static constexpr int32_t kSpots[2][3][2] = {{{622, 575}, {702, 605}, {542, 615}},
                                              {{422, 595}, {502, 635}, {372, 635}}};
  if (kind < 1 || kind > 2 || spot < 1 || spot > 3) return {};
  const int32_t* at = kSpots[kind - 1][spot - 1];
  return {at[0], at[1], 0, 0};
}

void TGdThingInSpecFloor::Recv(std::string_view Payload) {
  net::Reader r(Payload);
  // The payload begins with the minor, which must be consumed before the fields; they are then
  // read in the order they were sent.
  r.minor();
  const uint8_t kind = r.u8();
  const uint16_t item = r.u16();
  const uint8_t spot = r.u8();
  const uint32_t owner = r.u32();
  // The spot table knows kinds 1..2 and spots 1..3 only.
  if (kind < 1 || kind > 2 || spot < 1 || spot > 3 || !LocalPlayer) return;
  TFloorItem* copy = nullptr;
  // The player's own item is recorded wherever the player is. Another owner's is kept only on the
  // matching floor, where FloorKind is one more than kind: kind 1 needs FloorKind 2.
  if (owner == LocalPlayer->Id)
    copy = &OwnerItem;
  else if (LocalPlayer->FloorKind == kind + 1)
    copy = &VisitorItem;
  if (!copy) return;
  const TFloorItem at = SpotOf(kind, spot);
  copy->Shown = 1;
  copy->ItemId = item;
  copy->X = at.X;
  copy->Y = at.Y;
}

void TGdThingInSpecFloor::RecvRemoved(std::string_view Payload) {
  net::Reader r(Payload);
  r.minor();
  const uint32_t id = r.u32();
  if (LocalPlayer && id == LocalPlayer->Id)
    OwnerItem.Shown = 0;
  else
    VisitorItem.Shown = 0;
}

TGdThingInSpecFloor::TFloorItem& TGdThingInSpecFloor::InUse() {
  return spec_floor::OwnHouseShown() ? OwnerItem : VisitorItem;
}

// True means there is nothing to draw or hover. False also guarantees that LocalPlayer exists,
// which PaintTree and DrawLabel rely on.
bool TGdThingInSpecFloor::Guarded() const {
  if (StarSystem && StarSystem->Active()) return true;
  if (!LocalPlayer || !spec_floor::OnSpecialFloor() || !IsHouseMap(LocalPlayer->MapNo)) return true;
  // The cast is needed only because InUse is not const; nothing is changed here.
  return const_cast<TGdThingInSpecFloor*>(this)->InUse().Shown == 0;
}

void TGdThingInSpecFloor::PaintTree(TFq_HInputDevice& Device) {
  if (Guarded()) return;
  const TFloorItem& item = InUse();
  // Cleared before the mouse test, so the highlight and the label go when the mouse leaves the
  // item.
  LocalPlayer->FloorItemHover = 0;
  // Map pixels become screen pixels by taking off the view's corner: an item at x 622 with ViewX
  // 400 is drawn at 222.
  const int32_t x = item.X - spec_floor::ScrollX(), y = item.Y - spec_floor::ScrollY();
  Left = x;
  Top = y;
  // These sizes come from the previous Draw. Before the first one they are 0, so the hover area
  // starts as a single point.
  Width = PicWidth;
  Height = PicHeight;
  if (Device.MouseX >= x && Device.MouseX <= x + PicWidth && Device.MouseY >= y &&
      Device.MouseY <= y + PicHeight) {
    Device.FStopObject = this;
    LocalPlayer->FloorItemHover = 1;
  }
  Focused = Device.FFocusedObject == this;
  Draw();
}

void TGdThingInSpecFloor::Draw() {
  if (!ItemTable || !PicDB) return;
  const int32_t picture = ItemTable->GetPictureIndex(InUse().ItemId);
  if (picture < 0) return;
  // Stored for the mouse test of the next PaintTree as well as for this drawing.
  PicWidth = PicDB->PicWidth(picture);
  PicHeight = PicDB->PicHeight(picture);
  DrawAt(picture);
}

void TGdThingInSpecFloor::DrawAt(int32_t Picture) {
  const TFloorItem& item = InUse();
  const int32_t x = item.X - spec_floor::ScrollX(), y = item.Y - spec_floor::ScrollY();
  PicDB->DrawToBuffer(Picture, x, y, FrameBuffer);
  // The highlight is the same picture added on top of the normal one, so it has to be drawn
  // second.
  if (LocalPlayer && LocalPlayer->FloorItemHover == 1) PicDB->DrawAdd(Picture, x, y, kHoverLevel);
}

void TGdThingInSpecFloor::DrawLabel() {
  if (Guarded() || LocalPlayer->FloorItemHover != 1 || !ItemTable || !InputDevice) return;
  const std::string name = ItemTable->GetName(InUse().ItemId);
  // The width allows 8 pixels for each byte of the name: 6 bytes give 48.
  Tju_Chinese::DrawText(InputDevice->MouseX + 15, InputDevice->MouseY - 15, 2, 0xFFFF, 0,
                        8 * int32_t(name.size()), 12, name);
}

void TGdThingInSpecFloor::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_itemObject::LeftButtonUp(Shift, X, Y);
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (!spec_floor::OwnHouseShown()) return ShowTimedMessage("Different owner", 1500);
  // A slot number of 0 means that the bag has no room for this item.
  if (ThingManage && ThingManage->FindFreeGridSlot(OwnerItem.ItemId) == 0)
    return ShowTimedMessage("Inventory full", 1500);
  const uint8_t account = AccountKind(int32_t(p.Id));
  // These cases end without a message: the wrong floor, no hover, no item shown, or an account
  // kind from 105 to 107.
  if (!spec_floor::OnSpecialFloor() || p.FloorItemHover != 1 || OwnerItem.Shown != 1 ||
      (account >= 105 && account <= 107))
    return;
  // The reach is tested on each axis by itself, so it is a square: with the item at x 622, a
  // player at 792 is in reach and one at 793 is not.
  if (std::abs(p.PosX - OwnerItem.X) > kReach || std::abs(p.PosY - OwnerItem.Y) > kReach)
    return ShowTimedMessage("Too far away", 1500);
  // The light is placed in screen pixels, so the scroll is taken off the map position.
  if (EventManage)
    EventManage->ShowTreasureLight(OwnerItem.X - spec_floor::ScrollX(),
                                   OwnerItem.Y - spec_floor::ScrollY(), 1, OwnerItem.ItemId);
  // Without this a second release before the next paint would send the request again.
  p.FloorItemHover = 0;
  if (FConnect) FConnect->Send(81, 1, 0);
}

// Each handler tests SpecFloorItem when its message arrives, so registering does not require the
// object to exist yet.
void RegisterSpecFloorMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr const char* kOwner = "special-floor items";
  Handlers.on(
      81, 1,
      [](std::string_view payload) {
        if (SpecFloorItem) SpecFloorItem->Recv(payload);
      },
      kOwner);
  Handlers.on(
      81, 2,
      [](std::string_view payload) {
        if (SpecFloorItem) SpecFloorItem->RecvRemoved(payload);
      },
      kOwner);
  Handlers.on(
      81, 4,
      [](std::string_view) {
        if (SpecFloorItem) SpecFloorItem->RecvOwnerRemoved();
      },
      kOwner);
  // The pick-up carries no body.
  Builders.on(
      81, 1, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(81, 1).take()); },
      kOwner);
}

void RegisterStartup_specFloorItem(registration::StartupRegistry& Tables) {
  Tables.RegisterCreate("TGdThingInSpecFloor", [] {
    // An object that already exists is kept, so running this row twice does not replace it.
    if (!SpecFloorItem) SpecFloorItem = new TGdThingInSpecFloor();
  });
  registration::RegisterDeleteOnFree(Tables, "TGdThingInSpecFloor", SpecFloorItem);
}
