// Moving an inventory item onto another cell of the bag: a swap of two
// one-cell items, or a count placed at the cell (or at a free neighbour).
// The server does the move and answers with the slot changes.
#include "gui/boxes/talk_msg_form.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "player/player.h"

namespace {

constexpr int32_t kRows = 10;

bool OneCell(const TGY_ItemGrid& grid, uint16_t id) {
  const TGY_ItemGrid::TSize size = grid.ItemSize(id);
  return size.W == 1 && size.H == 1;
}

// The cell beside `cell` in direction 1..9 (5 is the cell itself) of the
// 5-column grid; 0 outside it.
uint8_t NeighbourCell(uint8_t cell, int32_t direction) {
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
  if (id == 0 || Count == 0) return;
  uint8_t cell = 0;
  if (grid.PlaceableCount(Target, id, Source, Count) == Count) {
    cell = Target;
  } else {
    const uint16_t there = LocalPlayer->Inventory[Target].ItemId;
    if (there != 0 && Target != Source && OneCell(grid, id) && OneCell(grid, there)) {
      MoveFrom = Source;
      MoveTo = Target;
      if (FConnect) FConnect->Send(23, 8, 0);
      SkipNextMouseUp = true;
      return;
    }
    if (!Neighbours) return;
    for (int32_t direction = 1; direction <= 9 && cell == 0; ++direction) {
      const uint8_t c = direction == 5 ? 0 : NeighbourCell(Target, direction);
      if (c != 0 && grid.PlaceableCount(c, id, Source, Count) == Count) cell = c;
    }
    if (cell == 0) return;
  }
  MoveFrom = Source;
  MoveCount = Count;
  MoveTo = cell;
  if (FConnect) FConnect->Send(23, 10, 0);
}
