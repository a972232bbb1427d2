// The items lying on the battle field: dropped by the server, picked up by
// fighters and cleared once the picking fighter's action has ended.
#include <cstddef>
#include <string_view>

#include "battle/field/fight_field.h"
#include "data/item_table.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace {

// The icon stands this far right of its cell box's left edge (50 - 18).
constexpr int32_t kIconShift = 32;
constexpr size_t kEntryBytes = 6;

}  // namespace

int32_t TbattleFieldItemManager::AddItem(uint16_t itemId, uint8_t x, uint8_t y) {
  for (int32_t r = 1; r < kRecords; ++r) {
    TFieldItem& item = Items[size_t(r)];
    if (item.ItemId != 0) continue;
    if (!ItemTable || ItemTable->IndexOf(itemId) == 0) return 0;
    const TFieldPixel p = BattleCellToScreen(x, y);
    item.Picture = ItemTable->GetPictureIndex(itemId);
    item.CellX = x;
    item.CellY = y;
    item.ScreenX = int16_t(p.X);
    item.ScreenY = int16_t(p.Y);
    item.ItemId = itemId;
    return r;
  }
  return 0;
}

void TbattleFieldItemManager::RevAddItems(std::string_view payload) {
  net::Reader r(payload);
  r.u8();  // the sub-code
  const uint8_t n = r.u8();
  for (uint8_t i = 0; i < n; ++i) {
    // An entry cut short by the body's end ends the list; the items before
    // it stay.
    if (r.remaining() < kEntryBytes) return;
    const uint16_t id = r.u16();
    const uint8_t x = r.u8();
    const uint8_t y = r.u8();
    r.u8();  // flag and extra are not used
    r.u8();
    // A cell off the grid has nowhere to lie.
    if (!IsValidBattleCell(x, y)) continue;
    if (const int32_t at = AddItem(id, x, y); at != 0)
      Items[size_t(at)].ScreenX = int16_t(Items[size_t(at)].ScreenX + kIconShift);
  }
}

int32_t TbattleFieldItemManager::FindItem(int32_t keyX, int32_t keyY) const {
  TFightField* field = FightField();
  if (field) field->BuildElementMap();
  for (int32_t r = 1; r < kRecords; ++r) {
    const TFieldItem& item = Items[size_t(r)];
    if (item.ItemId == 0) continue;
    const TFieldElement* e = nullptr;
    if (field && IsValidBattleCell(item.CellX, item.CellY)) {
      const uint8_t slot = field->ElementMap[BattleCellIndex(item.CellX, item.CellY)];
      e = slot != 0 ? field->Elements[slot].get() : nullptr;
    }
    if (!e) {
      if (item.CellX == keyX && item.CellY == keyY) return r;
      continue;
    }
    for (const auto& cell : e->Cells) {
      if (cell[0] == 0 && cell[1] == 0) break;
      if (cell[0] == keyX && cell[1] == keyY) return r;
    }
  }
  return -1;
}

void TbattleFieldItemManager::RevTakeItem(std::string_view payload) {
  net::Reader r(payload);
  r.u8();  // the sub-code
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  const int32_t at = FindItem(x, y);
  if (at < 0) return;
  Items[size_t(at)].Taken = 1;
  const TFightField* field = FightField();
  if (field && field->SideMode != 0 && LocalPlayer) LocalPlayer->ShowObtainedItems();
}

void TbattleFieldItemManager::RemoveTakenItems() {
  for (int32_t r = 1; r < kRecords; ++r)
    if (Items[size_t(r)].Taken) Items[size_t(r)] = TFieldItem{};
}
