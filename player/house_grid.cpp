/*
 * Answers what occupies a cell of a house floor, from two separate sources: a fixed array of
 * tiles, and the list of furniture records. Tile lookups check their indices and report a cell
 * outside the array as absent. For records, the cells covered are worked out on each query from
 * the item's size and rotation, and the placement test asks this for every cell a piece would
 * take.
 */
#include "player/house_grid.h"

#include <algorithm>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "player/layouts.h"

THouseTiles HouseTiles;

THouseTiles::TTile* THouseTiles::At(int32_t Floor, int32_t Column, int32_t Row) {
  if (Floor < 0 || Floor >= kFloors || Column < 0 || Column >= kColumns || Row < 0 || Row >= kRows)
    return nullptr;
  return &tiles_[size_t(Floor)][size_t(Column)][size_t(Row)];
}

const THouseTiles::TTile* THouseTiles::At(int32_t Floor, int32_t Column, int32_t Row) const {
  // Casting const away is sound here because the other overload only computes an address.
  return const_cast<THouseTiles*>(this)->At(Floor, Column, Row);
}

std::optional<uint16_t> THouseTiles::PieceAt(int32_t Floor, int32_t Column, int32_t Row) const {
  const TTile* tile = At(Floor, Column, Row);
  if (!tile) return std::nullopt;
  return tile->Piece;
}

void THouseTiles::ClearHovered(int32_t Floor) {
  if (Floor < 0 || Floor >= kFloors) return;
  for (auto& column : tiles_[size_t(Floor)])
    for (TTile& tile : column)
      tile.Hovered = false;
}

namespace {

// The footprint of a record's item in cells: width by height, the sides
// swapped for rotation 1; 1 x 1 for an item the table lacks.
TPoint Footprint(const TFItem* items, const TFurnitureRec& rec) {
  int32_t w = 1, h = 1;
  if (items) {
    if (const uint32_t record = items->IndexOf(rec.ItemId); record != 0) {
      const tables::RecordView r = items->Record(record);
      // A size of 0 in the table still takes one cell. An item 3 wide and 2 high covers 2 by 3
      // cells under rotation 1.
      w = std::max<int32_t>(1, r.U8(tables::item_field::Width));
      h = std::max<int32_t>(1, r.U8(tables::item_field::Height));
    }
  }
  return rec.Rotation == 1 ? TPoint{h, w} : TPoint{w, h};
}

bool Covers(const TFItem* items, const TFurnitureRec& rec, int32_t x, int32_t y) {
  const TPoint size = Footprint(items, rec);
  // The far edges are excluded: X 5 with width 3 covers columns 5 to 7.
  return x >= rec.X && x < rec.X + size.X && y >= rec.Y && y < rec.Y + size.Y;
}

}  // namespace

// Entries count from 1, so 0 can mean that the list is full.
int32_t TGY_FurnitureMng::FreeSlot() const {
  for (int32_t i = 1; i <= kEntries; ++i)
    if (Records[size_t(i)].ItemId == 0) return i;
  return 0;
}

int32_t TGY_FurnitureMng::RecordAtCell(int32_t X, int32_t Y, uint8_t Floor, int32_t Layer) const {
  // 255 marks a floor out of range, apart from 0 for a free cell.
  if (Floor >= 8) return 255;
  for (int32_t i = 1; i <= kEntries; ++i) {
    const TFurnitureRec& rec = Records[size_t(i)];
    if (rec.ItemId != 0 && rec.Floor == Floor && rec.Z == Layer && Covers(TLayoutModel::Items, rec, X, Y))
      return i;
  }
  return 0;
}

bool TGY_FurnitureMng::IsPlacementBlocked(int32_t X, int32_t Y, int32_t Layer,
                                          const TFurnitureRec& Rec, int32_t Own) const {
  // Must precede the FloorRects lookup, which this floor number indexes.
  if (Rec.Floor >= 8) return true;
  const TRect& area = FloorRects[Rec.Floor];
  const TPoint size = Footprint(TLayoutModel::Items, Rec);
  for (int32_t y = Y; y < Y + size.Y; ++y) {
    for (int32_t x = X; x < X + size.X; ++x) {
      // The area's right and bottom edges still belong to it.
      if (x < area.Left || x > area.Right || y < area.Top || y > area.Bottom) return true;
      const int32_t held = RecordAtCell(x, y, Rec.Floor, Layer);
      // Own is the piece's own entry, so a piece being moved may overlap its old place.
      if (held != 0 && held != Own) return true;
    }
  }
  return false;
}
