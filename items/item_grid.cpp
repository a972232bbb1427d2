// A stand-in of the inventory model until its owner lands; replaced whole then.
#include "items/item_grid.h"

#include "data/item_layout.h"
#include "data/item_table.h"

TGY_ItemGrid::TGY_ItemGrid(const TFItem* itemTable, uint8_t maxStack, uint8_t cellCount)
    : cellCount_(cellCount), table_(itemTable), maxStack_(maxStack) {}
bool TGY_ItemGrid::SetItemTable(const TFItem* table) {
  table_ = table;
  return true;
}
void TGY_ItemGrid::Clear() {
  cells_.fill({});
}
const TFItem* TGY_ItemGrid::Table() const {
  return table_ ? table_ : ItemTable;
}
TGY_ItemGrid::TSize TGY_ItemGrid::ItemSize(uint16_t id, const TFItem* table) const {
  const TFItem* t = table ? table : Table();
  TSize s;
  if (!t || t->IndexOf(id) == 0) return s;
  auto r = t->Record(t->IndexOf(id));
  s.W = r.U8(tables::item_field::Width);
  s.H = r.U8(tables::item_field::Height);
  if (s.W == 0 || s.H == 0) s = {};
  return s;
}
uint8_t TGY_ItemGrid::AddItem(uint16_t id, uint8_t count, uint8_t& cell) {
  if (cell == 0 || id == 0 || count == 0) return 0;
  const TSize s = ItemSize(id);
  const int32_t r = (cell - 1) / 5, c = cell - 5 * r;
  if (c + s.W - 1 > 5 || r + s.H - 1 > 9) return 0;
  for (int32_t x = c; x < c + s.W; ++x)
    for (int32_t y = r; y < r + s.H; ++y)
      if (cells_[size_t(5 * y + x)].Anchor != 0) return 0;
  for (int32_t x = c; x < c + s.W; ++x)
    for (int32_t y = r; y < r + s.H; ++y)
      cells_[size_t(5 * y + x)] = {cell, id, count};
  return count;
}
bool TGY_ItemGrid::CopyCellsTo(TGY_ItemGrid* other) const {
  if (!other) return false;
  for (int32_t i = 1; i <= cellCount_; ++i)
    other->cells_[size_t(i)] = cells_[size_t(i)];
  return true;
}
