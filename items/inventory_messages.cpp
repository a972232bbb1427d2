// The inventory replies that change slots: the whole list, items added,
// taken, counted, moved and swapped, and the warehouse, spare and sale
// lists. Every slot from the wire is checked against its list before use.
#include "items/inventory_messages.h"

#include <string>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/inventory_records.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/helpers.h"

namespace {

constexpr int32_t kGrantedMs = 1'200;
constexpr uint8_t kInventoryListSlots = 50;

// A slot of a list of `last` slots, as the wire names it; slot 0 is no slot.
uint8_t CheckedSlot(uint8_t slot, uint8_t last) {
  // Throwing ends the handler at this record. Records applied earlier in the same payload stay
  // applied, since nothing rolls them back.
  if (slot < 1 || slot > last) throw net::RangeError("item slot outside its list");
  return slot;
}

void RefreshStallView() {
  // Handlers call this after they have changed the slots, and also when there is no local player.
  links::Call(InventoryMessageLinks().RefreshStallView);
}

// The records of 23/5 and 23/88 over slots already cleared or kept.
void ApplyInventoryRecords(std::string_view payload) {
  net::Reader r(payload);
  const size_t n = RecordCount(payload, kInventoryRecordSize);
  // The callers must have checked LocalPlayer, because it is dereferenced here without a test.
  TPlayer& player = *LocalPlayer;
  for (size_t i = 0; i < n; ++i) {
    TThing record;
    ReadInventoryRecord(r, record);
    const uint8_t slot = CheckedSlot(record.SlotNo, kInventoryListSlots);
    // The grid is given the amount AddRecordToSlot returns, not the count the record asked for, so
    // the two steps must stay in this order.
    const uint8_t taken = AddRecordToSlot(player.Inventory[slot], record, record.Count);
    PlaceOnInventoryGrid(record.ItemId, taken, slot);
  }
}

// The list replies of the warehouse, spare and sale lists: nothing is
// cleared first.
template <size_t N>
void ApplyShortRecords(std::string_view payload, std::array<TThing, N>& list) {
  net::Reader r(payload);
  const size_t n = RecordCount(payload, kShortRecordSize);
  for (size_t i = 0; i < n; ++i) {
    TThing record;
    ReadShortRecord(r, record);
    // Element 0 of the array is no slot, so an array of N elements has slots 1 to N - 1: one of 51
    // elements accepts 1..50. The cast holds the bound only while N is at most 256.
    const uint8_t slot = CheckedSlot(record.SlotNo, uint8_t(N - 1));
    AddRecordToSlot(list[slot], record, record.Count);
  }
}

template <size_t N>
void ClearListSlot(std::string_view payload, std::array<TThing, N>& list) {
  net::Reader r(payload);
  // The slot is checked before the array is indexed, so a bad number throws and clears nothing.
  list[CheckedSlot(r.u8(), uint8_t(N - 1))].Clear();
}

// The single-item replies: id, count (a byte, or 16 bits of which the low
// byte counts), wear and two attributes.
TThing ReadSingleItem(net::Reader& r, bool wideCount) {
  TThing item;
  item.ItemId = r.u16();
  // Both forms must consume their full width, or wear and the attributes would be read from the
  // wrong bytes. A wide count of 258 is kept as 2.
  item.Count = wideCount ? uint8_t(r.u16()) : r.u8();
  item.Wear = r.u8();
  item.Attribute1 = r.u8();
  item.ForgeLevel = r.u8();
  return item;
}

// The wait of a bag window for its move or swap ends with the answer, even
// one that names no slot.
struct AwaitEnd {
  // Running in a destructor covers the normal return as well as a throw from a bad slot or a
  // failed read. EndAwaitedMove must not let an exception out, since destructors are noexcept by
  // default and the program would terminate.
  ~AwaitEnd() { EndAwaitedMove(); }
};

}  // namespace

TInventoryMessageLinks& InventoryMessageLinks() {
  // Created on the first call, so other start-up code can fill the links whatever the order in
  // which static objects are initialised.
  static TInventoryMessageLinks links;
  return links;
}

// Slots that SlotHeldOnReload reports keep their contents, and the records are then added over
// them. InventoryReceived is set last, so a payload that throws on a bad slot does not mark the
// list as received.
void RevInventoryList(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& player = *LocalPlayer;
  for (uint8_t slot = 1; slot <= kInventoryListSlots; ++slot)
    if (!SlotHeldOnReload(player, slot)) player.Inventory[slot].Clear();
  ApplyInventoryRecords(payload);
  player.InventoryReceived = 1;
}

// Unlike RevInventoryList, this clears held slots too and leaves InventoryReceived as it was.
void RevInventoryReload(std::string_view payload) {
  if (!LocalPlayer) return;
  for (uint8_t slot = 1; slot <= kInventoryListSlots; ++slot)
    LocalPlayer->Inventory[slot].Clear();
  ApplyInventoryRecords(payload);
}

void RevItemTaken(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  // The reply names an item id and no slot, so ConsumeItems has to find the stacks to take from.
  if (LocalPlayer) LocalPlayer->ConsumeItems(id, count);
  RefreshStallView();
}

void RevItemAdded(std::string_view payload) {
  net::Reader r(payload);
  TThing record;
  ReadAddedRecord(r, record);
  // Checked before the player test, so a bad slot throws before the inventory, the sound or the
  // stall view is touched.
  const uint8_t slot = CheckedSlot(record.SlotNo, kInventoryListSlots);
  if (LocalPlayer) AddGrantToInventory(*LocalPlayer, record, record.Count, slot);
  PlayGainSound();
  RefreshStallView();
  if (LocalPlayer) LocalPlayer->InventoryChanged = 1;
}

void RevSlotCount(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = CheckedSlot(r.u8(), kInventoryListSlots);
  const uint8_t count = r.u8();
  // The express slot is released before the new count is set, while the lending can still be
  // looked up by this slot.
  if (SlotLentToExpress(slot)) links::Call(InventoryMessageLinks().ClearExpressSlot, slot);
  if (LocalPlayer) LocalPlayer->SetInventoryCount(slot, count);
  RefreshStallView();
}

void RevItemMoved(std::string_view payload) {
  // Declared before the reader, so the wait also ends when reading or checking a field throws.
  // Being destroyed after the body has run, it ends the wait only once the slots and the stall
  // view are up to date.
  const AwaitEnd awaitEnd;
  net::Reader r(payload);
  const uint8_t from = CheckedSlot(r.u8(), kInventoryListSlots);
  const uint8_t count = r.u8();
  const uint8_t to = CheckedSlot(r.u8(), kInventoryListSlots);
  if (LocalPlayer) LocalPlayer->SplitStack(from, count, to);
  RefreshStallView();
}

void RevItemsSwapped(std::string_view payload) {
  const AwaitEnd awaitEnd;
  net::Reader r(payload);
  const uint8_t a = CheckedSlot(r.u8(), kInventoryListSlots);
  const uint8_t b = CheckedSlot(r.u8(), kInventoryListSlots);
  if (LocalPlayer) LocalPlayer->SwapSlots(a, b);
  // Rebuilt after the swap, so the popup can see the slots with their new contents.
  links::Call(InventoryMessageLinks().RebuildItemPopup);
  if (LocalPlayer) LocalPlayer->StateFlag19 = 0;
  RefreshStallView();
}

void RevWarehouseList(std::string_view payload) {
  // Without a player the payload is not read at all, so its slots are not checked either. The
  // spare and sale lists work the same way.
  if (LocalPlayer) ApplyShortRecords(payload, LocalPlayer->WarehouseItems);
}

void RevSpareList(std::string_view payload) {
  if (LocalPlayer) ApplyShortRecords(payload, LocalPlayer->SpareItems);
}

void RevSaleList(std::string_view payload) {
  if (LocalPlayer) ApplyShortRecords(payload, LocalPlayer->SaleItems);
}

void RevWarehouseItem(std::string_view payload) {
  net::Reader r(payload);
  // The warehouse reply has a one-byte count, while the spare and sale replies use two bytes. None
  // of them names a slot, so the choice of place is left to the player's Add method.
  const TThing item = ReadSingleItem(r, false);
  if (LocalPlayer)
    LocalPlayer->AddToWarehouse(item.ItemId, item.Count, item.Wear, item.Attribute1,
                                item.ForgeLevel);
}

void RevSpareItem(std::string_view payload) {
  net::Reader r(payload);
  const TThing item = ReadSingleItem(r, true);
  if (LocalPlayer)
    LocalPlayer->AddToSpareList(item.ItemId, item.Count, item.Wear, item.Attribute1,
                                item.ForgeLevel);
}

void RevSaleItem(std::string_view payload) {
  net::Reader r(payload);
  const TThing item = ReadSingleItem(r, true);
  if (LocalPlayer)
    LocalPlayer->AddToSaleList(item.ItemId, item.Count, item.Wear, item.Attribute1,
                               item.ForgeLevel);
}

void RevWarehouseClear(std::string_view payload) {
  if (LocalPlayer) ClearListSlot(payload, LocalPlayer->WarehouseItems);
}

void RevSpareClear(std::string_view payload) {
  if (LocalPlayer) ClearListSlot(payload, LocalPlayer->SpareItems);
}

void RevSaleClear(std::string_view payload) {
  if (LocalPlayer) ClearListSlot(payload, LocalPlayer->SaleItems);
}

void RevItemsGranted(std::string_view payload) {
  net::Reader r(payload);
  // Each record is 4 bytes: slot, a two-byte item id and the count.
  const size_t n = RecordCount(payload, 4);
  std::string text = "Obtain";
  for (size_t i = 0; i < n; ++i) {
    const uint8_t slot = CheckedSlot(r.u8(), kInventoryListSlots);
    TThing record;
    record.ItemId = r.u16();
    const uint8_t count = r.u8();
    // The count is passed separately because record.Count is never filled from the payload here.
    if (LocalPlayer) AddRecordToSlot(LocalPlayer->Inventory[slot], record, count);
    // Each pass extends the text of the passes before it, so one message lists the whole grant.
    // Without an item table the name is empty, but the count still appears.
    text = JoinWords({text, ItemTable ? ItemTable->GetName(record.ItemId) : std::string(),
                      std::to_string(count) + "pcs"});
  }
  // Shown after the loop: a bad slot in a later record throws first, leaving the earlier items
  // added with no message or sound.
  ShowTimedMessage(text, kGrantedMs);
  PlayGainSound();
}

void RegisterInventoryMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(23, 5, RevInventoryList, kItemsOwner);
  handlers.on(
      23, 6, [](std::string_view p) { RevItemObtained(p, false); }, kItemsOwner);
  handlers.on(23, 7, RevItemTaken, kItemsOwner);
  handlers.on(23, 8, RevItemAdded, kItemsOwner);
  handlers.on(23, 9, RevSlotCount, kItemsOwner);
  handlers.on(23, 10, RevItemMoved, kItemsOwner);
  // These two replies get a handler that ignores the payload, so they change nothing here.
  handlers.on(
      23, {20, 50}, [](std::string_view) {}, kItemsOwner);
  handlers.on(23, 26, RevItemRemovedNotice, kItemsOwner);
  handlers.on(23, 29, RevItemsSwapped, kItemsOwner);
  handlers.on(23, 43, RevWarehouseList, kItemsOwner);
  handlers.on(23, 44, RevWarehouseItem, kItemsOwner);
  handlers.on(23, 45, RevWarehouseClear, kItemsOwner);
  handlers.on(23, 47, RevSpareList, kItemsOwner);
  handlers.on(23, 48, RevSpareItem, kItemsOwner);
  handlers.on(23, 49, RevSpareClear, kItemsOwner);
  handlers.on(23, 52, RevItemsUsed, kItemsOwner);
  handlers.on(23, 60, RevSaleItem, kItemsOwner);
  handlers.on(23, 61, RevSaleList, kItemsOwner);
  handlers.on(23, 62, RevSaleClear, kItemsOwner);
  handlers.on(
      23, 68, [](std::string_view p) { RevItemObtained(p, true); }, kItemsOwner);
  handlers.on(23, 88, RevInventoryReload, kItemsOwner);
  handlers.on(23, 89, RevNoticeRemoved, kItemsOwner);
  handlers.on(23, 100, RevItemsGranted, kItemsOwner);
  handlers.on(23, 101, RevItemsDeferred, kItemsOwner);
  handlers.on(23, 179, RevRenameResult, kItemsOwner);
  handlers.on(23, 203, RevItemObtainedInBattle, kItemsOwner);
  handlers.on(23, 254, RevMiniGameChoice, kItemsOwner);
  // The bag's moves: a swap of two slots, a count onto a cell.
  builders.on(
      23, 8,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // No body is added without a ThingManage. The slots are read when the request is built, so
        // they must be set before it is sent.
        if (!ThingManage) return;
        // The number differs by direction: an outgoing 23/8 asks for a swap, answered by 23/29,
        // while an incoming 23/8 adds an item.
        net::Body body(23, 8);
        out.add(body.u8(ThingManage->MoveFrom).u8(ThingManage->MoveTo));
      },
      kItemsOwner);
  builders.on(
      23, 10,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!ThingManage) return;
        net::Body body(23, 10);
        // The order source, count, target matches what RevItemMoved reads back from the 23/10
        // reply.
        out.add(body.u8(ThingManage->MoveFrom).u8(ThingManage->MoveCount).u8(ThingManage->MoveTo));
      },
      kItemsOwner);
  RegisterItemDropRequests(builders);
  // The chosen mini-game's code, one byte.
  builders.on(
      23, 155,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(23, 155);
        // Unlike the two move requests, this one still adds its body without a ThingManage, only
        // with no code in it.
        if (ThingManage) body.bytes(ThingManage->ChoiceCode);
        out.add(body);
      },
      kItemsOwner);
}
