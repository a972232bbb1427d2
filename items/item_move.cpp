// Moving an inventory item onto another cell of the bag: a swap of two
// one-cell items, or a count placed at the cell (or at a free neighbour);
// money poured into the purse and items put into the containers they fill.
// The server does the move and answers with the slot changes.
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/inventory_messages.h"
#include "items/item_grid.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

// With 5 columns this makes cells 1 to 50, the range NeighbourCell can return.
constexpr int32_t kRows = 10;
constexpr uint16_t kPurse = 34232;
constexpr int32_t kPurseCapacity = 20000;
constexpr uint16_t kMoneyOf50 = 30328;
constexpr uint16_t kMoneyOf1 = 30000;
constexpr uint16_t kHardDrive = 34440;
constexpr uint16_t kMemoryItem = 34253;
constexpr uint16_t kPuppetBox = 34453;
// The store is compared with > and not >=, so a bottle counts as full from 50,000,000. The drive
// and puppet box limits work the same way: 80,000,000 and 40,000.
constexpr int32_t kBottleFull = 49999999;
constexpr uint32_t kHardDriveFull = 79999999;
constexpr uint32_t kPuppetBoxFull = 39999;

void RefreshStallAfterMove() {
  links::Call(InventoryMessageLinks().RefreshStallView);
}

bool OneCell(const TGY_ItemGrid& grid, uint16_t id) {
  const TGY_ItemGrid::TSize size = grid.ItemSize(id);
  return size.W == 1 && size.H == 1;
}

// The cell beside `cell` in direction 1..9 (5 is the cell itself) of the
// 5-column grid; 0 outside it.
uint8_t NeighbourCell(uint8_t cell, int32_t direction) {
  // Cell 7 is row 1, column 1: direction 1 gives cell 1 and direction 9 gives cell 13. Cell 5 in
  // direction 6 would be column 5, so the result is 0 instead of wrapping round to cell 6.
  const int32_t row = (cell - 1) / TGY_ItemGrid::kColumns + (direction - 1) / 3 - 1;
  const int32_t col = (cell - 1) % TGY_ItemGrid::kColumns + (direction - 1) % 3 - 1;
  if (row < 0 || row >= kRows || col < 0 || col >= TGY_ItemGrid::kColumns) return 0;
  return uint8_t(row * TGY_ItemGrid::kColumns + col + 1);
}

}  // namespace

void TThingManage::MoveItem(uint8_t Source, uint8_t Count, uint8_t Target, bool Neighbours) {
  if (SlotBusyState(Source, true, 0) != 0) return;
  if (!CanUseSlot(Source)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return;
  }
  if (!InventoryGrid || !LocalPlayer || Target < 1 || Target > TGY_ItemGrid::kMaxCells) return;
  const TGY_ItemGrid& grid = *InventoryGrid;
  const uint16_t id = LocalPlayer->Inventory[Source].ItemId;
  // A zero count has to stop here, since a PlaceableCount of 0 would equal it and pass as a fit.
  if (id == 0 || Count == 0) return;
  uint8_t cell = 0;
  // The fit is all or nothing: when only part of the count fits, the move goes to the special
  // cases below.
  if (grid.PlaceableCount(Target, id, Source, Count) == Count) {
    cell = Target;
  } else {
    const TPlayer& p = *LocalPlayer;
    const TThing& target = p.Inventory[Target];
    const uint16_t there = target.ItemId;
    if (there == kPurse && (id == kMoneyOf50 || id == kMoneyOf1)) {
      // Three of the 50 kind are worth 150; on a purse holding 19,900 that makes 20,050, over the
      // capacity, so the whole move ends without a message.
      const int32_t worth = id == kMoneyOf50 ? 50 * Count : Count;
      if (target.Content + worth > kPurseCapacity) return;
      // Send gets no values of its own, so the request bytes are stored before it.
      PurseRequest = {char(1), char(Target), char(Source), char(Count & 0xFF), char(0)};
      if (FConnect) FConnect->Send(23, 140, 0);
      // The pour goes on to the swap and neighbour rules below.
    }
    const uint8_t bottle = ItemTable ? ItemTable->GetBonus25Kind(id) : 0;
    if (bottle != 0 && TFItem::GetBottleKind(there) == bottle) {
      if ((bottle == 1 ? p.HpBottleStore : p.SpBottleStore) > kBottleFull) {
        ShowTimedMessage("Bottle is full", 2000);
      } else {
        links::Call(ItemWindowLinks().OpenMagicBottle, Source, bottle);
      }
    }
    // A lookup result of 255 means the item is no memory item; without the item table just the
    // fixed id counts.
    const bool memory = id == kMemoryItem || (ItemTable && ItemTable->GetParam45Of34356(id) != 255);
    if (memory && there == kHardDrive) {
      if (p.MemoryStore > kHardDriveFull) {
        ShowTimedMessage("Hard Drive full", 2000);
      } else {
        links::Call(ItemWindowLinks().OpenHardDrive, std::string{char(1), char(Source)});
      }
    }
    if (TFItem::IsItem25074Or25115(id) && there == kPuppetBox) {
      if (p.PuppetStore > kPuppetBoxFull) {
        ShowTimedMessage("Puppet box full", 2000);
      } else {
        links::Call(ItemWindowLinks().OpenPuppetBox, std::string{char(1), char(Source)});
      }
      // A puppet item on its box ends the move here, whether the box was full or not.
      return;
    }
    // Whole slots change places, so Count plays no part and MoveCount is not set. Larger items are
    // left out and go on to the neighbour search.
    if (there != 0 && Target != Source && OneCell(grid, id) && OneCell(grid, there)) {
      MoveFrom = Source;
      MoveTo = Target;
      if (FConnect) FConnect->Send(23, 8, 0);
      SkipNextMouseUp = true;
      RefreshStallAfterMove();
      return;
    }
    if (!Neighbours) return;
    // The first neighbour that takes the whole count wins. For target 7 the order is 1, 2, 3, 6,
    // 8, 11, 12, 13; direction 5 is skipped because the target itself has already failed.
    for (int32_t direction = 1; direction <= 9 && cell == 0; ++direction) {
      const uint8_t c = direction == 5 ? 0 : NeighbourCell(Target, direction);
      if (c != 0 && grid.PlaceableCount(c, id, Source, Count) == Count) cell = c;
    }
    if (cell == 0) return;
  }
  // Reached with cell set, either to the target or to a neighbour; the three fields must be stored
  // before the request is sent.
  MoveFrom = Source;
  MoveCount = Count;
  MoveTo = cell;
  if (FConnect) FConnect->Send(23, 10, 0);
  RefreshStallAfterMove();
}
