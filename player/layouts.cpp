// The house layout's furniture entries: where each piece stands and the
// searches the crafting windows and the furniture clicks make over them.
#include "player/layouts.h"

#include <cstdlib>

#include "data/item_layout.h"
#include "data/item_table.h"

namespace {

constexpr uint8_t kLayoutWallHung = 4;
constexpr int32_t kLayoutGridCells = 57;

}  // namespace

bool TGY_FurnitureMng::AddFurniture(uint32_t number, uint16_t item, const TPlace& place) {
  if (number < 1 || number > uint32_t(kEntries) || item == 0) return false;
  Items[number] = item;
  Places[number] = place;
  return true;
}

void TGY_FurnitureMng::ClearFurniture() {
  Items.fill(0);
  Places.fill(TPlace{});
}

int32_t TGY_FurnitureMng::FindFurniture(uint16_t ItemId, uint8_t Floor, bool SkipRetained) const {
  if (ItemId == 0) return 0;
  for (int32_t n = 1; n <= kEntries; ++n) {
    const TPlace& p = Places[size_t(n)];
    if (Items[size_t(n)] != ItemId) continue;
    if (Floor != kAnyFloor && p.Floor != Floor) continue;
    if (SkipRetained && p.Retained != 0) continue;
    return n;
  }
  return 0;
}

int32_t TGY_FurnitureMng::FindNearby(uint32_t Record, uint16_t ItemId, int32_t Range) const {
  if (Record < 1 || Record > uint32_t(kEntries) || ItemId == 0) return 0;
  const TPlace& centre = Places[Record];
  for (int32_t n = 1; n <= kEntries; ++n) {
    const TPlace& p = Places[size_t(n)];
    if (Items[size_t(n)] != ItemId || p.Floor != centre.Floor) continue;
    if (std::abs(p.X - centre.X) + std::abs(p.Y - centre.Y) <= Range) return n;
  }
  return 0;
}

bool TGY_FurnitureMng::HasStackedItems(uint32_t Record) const {
  if (Record < 1 || Record > uint32_t(kEntries)) return true;
  const TFItem* table = TLayoutModel::Items;
  for (int32_t n = 1; n <= kEntries; ++n) {
    const uint16_t item = Items[size_t(n)];
    if (item == 0 || Places[size_t(n)].BaseRecord != Record) continue;
    if (table) {
      const uint16_t index = table->IndexOf(item);
      if (index != 0 &&
          (table->Record(index).U8(tables::item_field::FurnitureFlags) & kLayoutWallHung))
        continue;
    }
    return true;
  }
  return false;
}

TPoint TGY_FurnitureMng::CellToScreen(int32_t x, int32_t y, int32_t level) const {
  if (x < 0 || x > 1000 || y < 0 || y > 1000 || level < 0 || level > 1000) return {-1, -1};
  // Columns and Rows hold the cell's width and height.
  const int32_t halfW = Columns / 2;
  const int32_t halfH = Rows / 2;
  return {kLayoutGridCells * halfW + (x - y) * halfW + ViewX,
          (x + y - 2) * halfH + ViewY - (level - 1) * 30};
}
