// Using an item aimed at a map point (23/144).
#include "items/place_item_use.h"

#include "data/item_table.h"
#include "items/inventory_messages.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/connect.h"
#include "player/player.h"

namespace {

// The request's fields, kept for the composer.
uint8_t g_slot = 0;
int32_t g_x = 0, g_y = 0;

uint8_t PlaceKindOf(uint16_t id) {
  return ItemTable && id != 0 ? ItemTable->GetUsePlaceKind(id) : 0;
}

}  // namespace

void UsePlaceItem(int32_t mapX, int32_t mapY) {
  if (!LocalPlayer || !ThingManage || LocalPlayer->PianoPlaying != 0) return;
  TThingManage& m = *ThingManage;
  const auto& bag = LocalPlayer->Inventory;
  const uint8_t kind = m.UseTargetKind;
  uint8_t slot = m.UseSlot >= 1 && m.UseSlot <= 50 ? m.UseSlot : 0;
  // Kind 0 is no place kind: every plain item has it, so it arms nothing.
  if (kind == 0) return;
  if (slot == 0 || PlaceKindOf(bag[slot].ItemId) != kind) {
    slot = 0;
    for (uint8_t s = 1; s <= 50 && slot == 0; ++s)
      if (PlaceKindOf(bag[s].ItemId) == kind) slot = s;
  }
  if (slot == 0) return;
  g_slot = slot;
  g_x = mapX;
  g_y = mapY;
  if (FConnect) FConnect->Send(23, 144, 0);
  m.UseSlot = 0;
}

void RegisterPlaceItemRequest(net::Composer& builders) {
  builders.on(
      23, 144,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(23, 144);
        out.add(body.u8(g_slot).u16(uint16_t(g_x)).u16(uint16_t(g_y)));
      },
      kItemsOwner);
}
