#pragma once
#include <cstdint>
#include <string_view>

class TWk_EquipImage;

// Which fields of a 50-byte goods record a storage icon takes.
enum class GoodsFields : uint8_t {
  // The item and its looks: id (1), count (3), wear (4), stone (26), start
  // time (28), plus level (36), bonus adjustments (37), look item (38).
  Looks,
  // Those and the values: forge level (11), value (13), content (21) and
  // the unusual mark (42).
  All,
};

// The icon shows the item of a goods record: its fields, its picture and its
// name as the hint. The whole record is needed (RangeError when shorter).
void ShowGoodsRecord(TWk_EquipImage& Icon, std::string_view Record, GoodsFields Fields);
// The icon shows nothing: no item, count, picture or hint.
void EmptyGoodsIcon(TWk_EquipImage& Icon);
