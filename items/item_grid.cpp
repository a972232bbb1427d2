/*
 * Keeps the map of which item covers which cell of a bag window and answers where an item fits.
 * CellRect turns a cell number and a footprint into columns and rows, PlaceableCount tests that
 * rectangle, and AddItem and RemoveItem write it back through FillCells. A covered cell holds the
 * same anchor, id and count as the others of its item, so one of them is enough to learn what lies
 * there. Cell 0 stands for no place; real cells start at 1.
 */
#include "items/item_grid.h"

#include <algorithm>

#include "data/item_layout.h"
#include "data/item_table.h"

namespace f = tables::item_field;

TGY_ItemGrid::TGY_ItemGrid(const TFItem* itemTable, uint8_t maxStack, uint8_t cellCount)
    : cellCount_(std::min(cellCount, kMaxCells)), maxStack_(maxStack) {
  SetItemTable(itemTable);
  // With five columns, 25 cells fill rows 0..4 and 10 cells rows 0..1. Other counts get the ten
  // rows of a full bag, whatever cellCount_ is.
  lastRow_ = cellCount == 25 ? 4 : cellCount == 10 ? 1 : 9;
}

bool TGY_ItemGrid::SetItemTable(const TFItem* table) {
  table_ = table;
  return true;
}

const TFItem* TGY_ItemGrid::Table() const {
  return table_ ? table_ : ItemTable;
}

void TGY_ItemGrid::Clear() {
  cells_.fill(TGridCell{});
}

TGY_ItemGrid::TSize TGY_ItemGrid::ItemSize(uint16_t id, const TFItem* table) const {
  const TFItem* t = table ? table : Table();
  const uint16_t n = t ? t->IndexOf(id) : 0;
  if (n == 0) return {};
  const tables::RecordView r = t->Record(n);
  const uint8_t w = r.U8(f::Width), h = r.U8(f::Height);
  if (w == 0 || h == 0) return {};
  return {w, h};
}

// Columns count from 1 and rows from 0, so 5 * row + column gives the cell number back. Cell 7
// with a 2 x 3 item lies in row 1, column 2 and covers columns 2..3 and rows 1..3.
TGY_ItemGrid::TCellRect TGY_ItemGrid::CellRect(uint8_t cell, TSize size) {
  const int32_t row = (int32_t(cell) - 1) / kColumns;
  const int32_t column = int32_t(cell) - kColumns * row;
  return {column, row, column + size.W - 1, row + size.H - 1};
}

bool TGY_ItemGrid::FillCells(const TCellRect& rect, uint8_t anchor, uint8_t count, uint16_t id) {
  for (int32_t column = rect.Left; column <= rect.Right; ++column) {
    for (int32_t row = rect.Top; row <= rect.Bottom; ++row) {
      const int32_t n = kColumns * row + column;
      if (n < 0 || n > kMaxCells) return false;
      cells_[size_t(n)] = {anchor, id, count};
    }
  }
  return true;
}

bool TGY_ItemGrid::IsStackable(uint16_t id) const {
  const TFItem* t = Table();
  return t && t->IndexOf(id) != 0 && t->IsStackable(id);
}

// A wide item must not run over the right edge, since the next number belongs to the row below: a
// 2-wide item at cell 5 would reach column 6, which is cell 6.
bool TGY_ItemGrid::InsideGrid(uint8_t cell, TSize size) const {
  const TCellRect r = CellRect(cell, size);
  return r.Left >= firstColumn_ && r.Right < firstColumn_ + columns_ && r.Top >= firstRow_ &&
         r.Bottom <= lastRow_;
}

uint8_t TGY_ItemGrid::PlaceableCount(uint8_t cell, uint16_t id, uint8_t ownAnchor,
                                     uint8_t count) const {
  const TFItem* t = Table();
  if (!t || t->IndexOf(id) == 0) return 0;
  const TCellRect rect = CellRect(cell, ItemSize(id));
  const bool stackable = IsStackable(id);
  auto accepted = [&](uint8_t anchor) { return anchor == 0 || anchor == ownAnchor; };
  for (int32_t column = rect.Left; column <= rect.Right; ++column) {
    for (int32_t row = rect.Top; row <= rect.Bottom; ++row) {
      // The bounds are tested before the cell is read, which keeps the index inside the array.
      if (column < firstColumn_ || column >= firstColumn_ + columns_ || row < firstRow_ ||
          row > lastRow_)
        return 0;
      const TGridCell& c = cells_[size_t(kColumns * row + column)];
      if (stackable) {
        // A stackable item may also join a pile of its own kind under another anchor, as long as
        // that pile is not full.
        if (!accepted(c.Anchor) && c.ItemId != id) return 0;
        if (c.Count >= maxStack_) return 0;
      } else if (!accepted(c.Anchor)) {
        return 0;
      }
    }
  }
  if (!stackable) return 1;
  const uint8_t held = cells_[cell].Count;
  // With 48 held, a stack limit of 50 and 5 asked for, 2 are accepted.
  return held + count <= maxStack_ ? count : uint8_t(maxStack_ - held);
}

// Only a place for the whole count is taken, never part of it. An unstackable item is accepted one
// at a time, so for a count above 1 the answer is 0.
uint8_t TGY_ItemGrid::FindStackPlace(uint16_t id, uint8_t count, uint8_t start) const {
  const TSize size = ItemSize(id);
  for (int32_t n = std::clamp<int32_t>(start, 1, cellCount_); n <= cellCount_; ++n) {
    if (!InsideGrid(uint8_t(n), size)) continue;
    if (PlaceableCount(uint8_t(n), id, 0, count) == count) return uint8_t(n);
  }
  return 0;
}

// Looks for free cells only and passes over piles the item could join.
uint8_t TGY_ItemGrid::FindPlace(uint16_t id) const {
  const TFItem* t = Table();
  if (!t || t->IndexOf(id) == 0) return 0;
  const TSize size = ItemSize(id);
  for (int32_t n = 1; n <= cellCount_; ++n) {
    if (!InsideGrid(uint8_t(n), size)) continue;
    const TCellRect r = CellRect(uint8_t(n), size);
    bool free = true;
    for (int32_t row = r.Top; row <= r.Bottom && free; ++row)
      for (int32_t column = r.Left; column <= r.Right && free; ++column)
        free = cells_[size_t(kColumns * row + column)].Anchor == 0;
    if (free) return uint8_t(n);
  }
  return 0;
}

uint8_t TGY_ItemGrid::AddItem(uint16_t id, uint8_t count, uint8_t& cell) {
  // A searched place takes the whole count or none, while a given cell may take part of it: 5
  // added to a pile of 48 with a limit of 50 returns 2, and the caller must deal with the other 3.
  if (cell == 0) cell = FindStackPlace(id, count, 1);
  if (cell == 0 || cell > kMaxCells || id == 0 || count == 0) return 0;
  const uint8_t placed = PlaceableCount(cell, id, 0, count);
  if (placed == 0) return 0;
  FillCells(CellRect(cell, ItemSize(id)), cell, uint8_t(cells_[cell].Count + placed), id);
  return placed;
}

bool TGY_ItemGrid::RemoveItem(uint8_t cell, uint8_t count) {
  if (cell > kMaxCells) return false;
  const TGridCell c = cells_[cell];
  if (c.ItemId == 0 || c.Anchor != cell) return false;
  const TCellRect rect = CellRect(cell, ItemSize(c.ItemId));
  // Taking 3 from 8 writes 5 into the covered cells. Taking the held count or more frees the
  // rectangle.
  if (c.Count > count) return FillCells(rect, c.Anchor, uint8_t(c.Count - count), c.ItemId);
  return FillCells(rect, 0, 0, 0);
}

bool TGY_ItemGrid::CopyCellsTo(TGY_ItemGrid* other) const {
  if (!other) return false;
  // Copies as many cells as this grid has; cells of the other grid beyond that count keep their
  // content.
  std::copy(cells_.begin() + 1, cells_.begin() + 1 + cellCount_, other->cells_.begin() + 1);
  return true;
}

uint8_t TGY_ItemGrid::FreeCells() const {
  uint8_t n = 0;
  for (int32_t i = 1; i <= cellCount_; ++i)
    if (cells_[size_t(i)].ItemId == 0) ++n;
  return n;
}
