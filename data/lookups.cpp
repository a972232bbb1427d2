/*
 * Answers small questions about items, NPCs and buildings, either by reading one field of a record
 * in the global tables or by plain arithmetic and fixed id lists. The item field readers go
 * through ItemRecord, whose empty view reads as 0, so they need no checks of their own. The look
 * functions build on one another: usability first picks an item, and picking reads its look word.
 * The only state kept here is the element callback, which has to be set before BarricadeElement
 * can find anything.
 */
#include "data/lookups.h"

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"

namespace {

namespace f = tables::item_field;

tables::RecordView ItemRecord(uint16_t item) {
  if (!ItemTable || item == 0) return {};
  // Index 0 means not found, and record 0 is the table's header, so it must not be read as an
  // item.
  const uint16_t n = ItemTable->IndexOf(item);
  return n ? ItemTable->Record(n) : tables::RecordView{};
}

ElementIndexOfNumberFn elementIndexOfNumber = nullptr;

}  // namespace

uint16_t ItemLookWord(uint16_t item, int32_t lookType) {
  if (lookType < 1 || lookType > 4) return 0;
  // The four look words lie two bytes apart: look type 3 reads LookWord1 + 4.
  return ItemRecord(item).U16(uint16_t(f::LookWord1 + 2 * (lookType - 1)));
}

uint16_t PickItemByLook(uint8_t lookType, uint16_t defaultItem, uint16_t item) {
  if (item == 0 || lookType < 1 || lookType > 4) return defaultItem;
  // An unknown item reads as look word 0, which differs from 1000, so it is returned rather than
  // the default.
  return ItemLookWord(item, lookType) != 1000 ? item : defaultItem;
}

bool IsItemUsableInMode(uint8_t lookType, uint16_t defaultItem, uint16_t item, int32_t mode) {
  const tables::RecordView r = ItemRecord(PickItemByLook(lookType, defaultItem, item));
  if (!r.Data) return true;
  const uint8_t flags = r.U8(f::UseFlags);
  if ((flags & 0x80) && (mode == 0 || mode == 2)) return false;
  // A negative mode or one above 5 passes both flag tests.
  if ((flags & 0x20) && mode >= 0 && mode <= 5) return false;
  return true;
}

uint8_t ItemClassByte(uint16_t item) {
  return ItemRecord(item).U8(f::UseFlags);
}

uint8_t ItemKind(uint16_t item) {
  return ItemRecord(item).U8(f::Kind);
}

uint8_t PartSlotOfPos(uint8_t position) {
  if (position >= 11 && position <= 16) return uint8_t(position - 10);
  if (position == 17) return 7;
  if (position == 18) return 12;
  return 0;
}

int32_t EffectiveLevel(int32_t level, int32_t tier) {
  // Levels and tiers are small; the sum is taken wide so a stray value never
  // wraps.
  const int64_t sum = int64_t(level) + 120 * int64_t(tier);
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
}

int32_t MaxLevelOf(int32_t expCurve) {
  return expCurve <= 0 ? 195 : 200;
}

bool IsValue7To10(int32_t job) {
  return job >= 7 && job <= 10;
}

bool IsElementOfType(int32_t value, int32_t job) {
  return job >= 1 && job <= 6 && value == job + 6;
}

uint16_t NpcClassWord(uint32_t npcId) {
  if (!NpcTable || npcId == 0) return 0;
  return NpcTable->RecordOf(npcId).U16(tables::npc_field::ClassWord);
}

bool IsNpcClass4000(uint32_t npcId) {
  // Integer division makes this the range 4000 to 5999.
  const int32_t group = NpcClassWord(npcId) / 1000;
  return group == 4 || group == 5;
}

uint8_t CityCardKind(uint16_t item) {
  return item >= 34465 && item <= 34467 ? uint8_t(item - 34464) : 0;
}

uint16_t CityCardItem(int32_t kind) {
  return kind >= 1 && kind <= 3 ? uint16_t(34464 + kind) : 0;
}

bool IsMallTaggedItem(uint16_t item) {
  // The fixed ids are tested first, so they answer true even while no item table is loaded.
  if (item == 35033 || item == 35058 || item == 35067) return true;
  return item != 0 && ItemTable && ItemTable->GetSubKind(item) == 159;
}

uint8_t MaidGrade(uint16_t item, bool fine) {
  uint8_t n = ItemTable ? ItemTable->GetListNumber39096(item) : 0;
  if (n == 0) return 0;
  // List number 9 folds to 3 and 7 folds to 1; without fine these give 2 and 1.
  if (n >= 7) n = uint8_t(n - 6);
  if (fine) return n;
  return n == 1 ? 1 : 2;
}

void FurnitureDrawOffset(uint16_t item, TLookupPoint& out) {
  int32_t y = 0;
  // The same ids and heights stand in TFItem::ItemSupportLift; change both together.
  switch (item) {
    case 38049:
    case 39018:
    case 39023:
    case 39089:
    case 39219:
      y = 15;
      break;
    case 39020:
    case 39085:
      y = 20;
      break;
    case 39057:
    case 39084:
      y = 10;
      break;
    case 39078:
      y = 25;
      break;
    case 39081:
    case 39112:
    case 39198:
      y = 5;
      break;
    default:
      break;
  }
  out = TLookupPoint{0, y};
}

void ZeroOffset(uint16_t, TLookupPoint& out) {
  out = TLookupPoint{};
}

uint16_t IndexOfPlacedFurniture(uint16_t item, std::span<const uint16_t> placed) {
  if (item == 0) return 0;
  // The cap keeps the slot number within 16 bits: index 65534 gives slot 65535, and one more would
  // wrap to 0, which means absent.
  for (size_t i = 0; i < placed.size() && i < 65535; ++i)
    if (placed[i] == item) return uint16_t(i + 1);
  return 0;
}

int32_t BuildingResourceValue(int32_t building, int32_t type, int32_t mode) {
  if (!BuildingTable) return 0;
  const uint16_t n = BuildingTable->IndexOf(building);
  if (n == 0) return 0;
  namespace b = tables::building_field;
  const uint16_t offset = type <= 1 ? b::Resource1 : type == 2 ? b::Resource2 : b::Resource3;
  int32_t value = int32_t(BuildingTable->Record(n).U16(offset)) * 10;
  if (mode == 1) ++value;
  // Too large a value gives 0 instead of being clamped: word 6553 gives 65530, word 6554 gives 0.
  return value > 65535 ? 0 : value;
}

int32_t GridNeighbourSlot(int32_t slot, int32_t rows, int32_t cols, int32_t dir) {
  if (dir == 5) return slot;
  if (dir < 1 || dir > 9) return 0;
  // Directions 1 to 3 lead to the row above, 4 to 6 stay in the row, 7 to 9 lead to the row below;
  // entry 0 is never used.
  static constexpr int32_t kDx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
  static constexpr int32_t kDy[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
  // Slots and sizes come from window state; wide arithmetic keeps a stray
  // value from wrapping.
  const int64_t s = slot;
  // Slot 7 is row 2, column 2; direction 9 leads to row 3, column 3, which is slot 13. The stride
  // stays five even when cols is smaller, so with four columns slot 5 lies outside.
  const int64_t row = (s - 1) / 5 + 1;
  const int64_t col = s - (row - 1) * 5;
  const auto inside = [&](int64_t r, int64_t c) {
    return r >= 1 && r <= rows && c >= 1 && c <= cols;
  };
  if (s < 1 || !inside(row, col)) return 0;
  const int64_t r2 = row + kDy[dir];
  const int64_t c2 = col + kDx[dir];
  if (!inside(r2, c2)) return 0;
  return int32_t((r2 - 1) * 5 + c2);
}

bool IsSlotCompatible(int32_t a, int32_t b) {
  const auto group = [](int32_t t) {
    if (t < 1 || t > 10) return 0;
    if (t == 4) return 1;
    if (t == 5 || t == 10) return 2;
    return 3;
  };
  const int32_t ga = group(a);
  // Group 0 marks a type outside 1 to 10; without the first test two such types would match each
  // other.
  return ga != 0 && ga == group(b);
}

std::string BarricadeName(int32_t kind) {
  return kind == 1 ? std::string("\xA9\xDA\xB0\xA8") : std::string();
}

void SetElementIndexOfNumber(ElementIndexOfNumberFn fn) {
  // A later call replaces the earlier function, and null makes BarricadeElement answer 0 again.
  elementIndexOfNumber = fn;
}

int32_t BarricadeElement(int32_t kind) {
  if (kind != 1 || !elementIndexOfNumber) return 0;
  return elementIndexOfNumber(21441);
}
