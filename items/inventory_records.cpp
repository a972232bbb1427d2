/*
 * Reads the item records of the inventory replies field by field into a TThing, and gives the
 * reply handlers their shared steps: adding a read record to a slot or to the player's bag,
 * marking it on the bag grid, and asking whether a slot is held. The readers demand the whole
 * record with need before they write a field, so a cut record leaves the TThing as it was. While
 * ThingManage is null, its grid step does nothing and its busy states count as free.
 */
#include "items/inventory_records.h"

#include "items/item_grid.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace {

// Bytes 4..30 of the inventory record: wear to Attribute5.
void ReadAttributes(net::Reader& r, TThing& out) {
  // The reads follow the wire order and take 27 bytes. With the 4 bytes before them that makes the
  // 31 of a grant record, and ContentFlag and Attribute6 bring an inventory record to 33.
  out.Wear = r.u8();
  out.Attribute1 = r.u8();
  out.ForgeLevel = r.u8();
  out.Value1 = r.u32();
  out.Content = r.u16();
  out.InsertedItemId = r.u16();
  out.TimeValue = r.f64();
  out.PlusLevel = r.u8();
  out.Attribute3 = r.u8();
  out.LookItemId = r.u16();
  out.AmmoItemId = r.u16();
  out.Attribute4 = r.u8();
  out.Attribute5 = r.u8();
}

}  // namespace

void ReadInventoryRecord(net::Reader& r, TThing& out) {
  r.need(kInventoryRecordSize);
  out.SlotNo = r.u8();
  out.ItemId = r.u16();
  out.Count = r.u8();
  ReadAttributes(r, out);
  out.ContentFlag = r.u8();
  out.Attribute6 = r.u8();
}

// The count is 16 bits wide here, so it leaves through its own parameter and out.Count is not
// touched.
void ReadGrantRecord(net::Reader& r, TThing& out, uint16_t& count) {
  r.need(kGrantRecordSize);
  out.ItemId = r.u16();
  count = r.u16();
  ReadAttributes(r, out);
}

void ReadAddedRecord(net::Reader& r, TThing& out) {
  r.need(kGrantRecordSize);
  out.SlotNo = r.u8();
  out.ItemId = r.u16();
  out.Count = r.u8();
  ReadAttributes(r, out);
}

void ReadShortRecord(net::Reader& r, TThing& out) {
  r.need(kShortRecordSize);
  out.SlotNo = r.u8();
  out.ItemId = r.u16();
  out.Count = r.u8();
  out.Wear = r.u8();
  out.Attribute1 = r.u8();
  out.ForgeLevel = r.u8();
}

uint8_t AddRecordToSlot(TThing& slot, const TThing& record, int32_t count) {
  return slot.AddItems(record.ItemId, count, record.Attributes());
}

void AddGrantToInventory(TPlayer& player, const TThing& record, int32_t count, uint8_t fixedSlot) {
  player.AddItemToInventory(record.ItemId, count, record.Attributes(), fixedSlot);
}

void PlaceOnInventoryGrid(uint16_t id, int32_t count, uint8_t slot) {
  if (count < 1 || !ThingManage || !ThingManage->InventoryGrid) return;
  // AddItem takes the cell by reference and replaces a 0 with the place it found, so it works on a
  // local copy.
  uint8_t cell = slot;
  ThingManage->InventoryGrid->AddItem(id, uint8_t(count), cell);
}

namespace {

const TSlotState* IconStateOf(uint8_t slot) {
  return ThingManage && ThingManage->IconState ? ThingManage->IconState(slot) : nullptr;
}

}  // namespace

bool SlotHeldOnReload(const TPlayer& player, uint8_t slot) {
  if (player.Inventory[slot].StallMarked) return true;
  const TSlotState* state = IconStateOf(slot);
  if (state && state->BusyAux != 0) return true;
  return ThingManage && ThingManage->SlotBusyState(slot, false, 0) != 0;
}

bool SlotLentToExpress(uint8_t slot) {
  const TSlotState* state = IconStateOf(slot);
  return state && state->BusyAux == 2;
}

void EndAwaitedMove() {
  if (ThingManage) ThingManage->AwaitingSlot = 0;
}
