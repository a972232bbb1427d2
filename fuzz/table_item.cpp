// The item table's loader through the shared table reader, then a sweep of
// lookups and the server's id list over whatever it indexed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "data/item_table.h"
#include "data/table_file.h"

namespace {

// The seeds are scrambled with these (tests/support's table writers).
constexpr tables::TableKeys kSeedKeys{0x5A, 0xA55A, 0x12345678, 3};

void Sweep(const TFItem& items) {
  for (uint32_t n = 1; n <= items.RecordCount(); ++n) {
    const uint16_t id = items.Record(n).U16(16);
    (void)items.GetName(id);
    (void)items.IsStackable(id);
    (void)items.GetFurniturePlaceKind(id);
    (void)items.GetCompoundState(id);
    (void)items.GetDisplayValue(id);
    (void)items.TestFurnitureBytes(id);
    std::array<uint8_t, 7> slot{};
    items.GetBonusSlot(n, 1, slot);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto* items = new TFItem();
  tables::ListNoticeSink notices;
  const std::span<const uint8_t> bytes(data, size);
  for (const tables::TableKeys& keys : {kSeedKeys, tables::TableKeys{}}) {
    items->LoadFromBytes(bytes, keys, notices);
    Sweep(*items);
    items->ApplyIdList(
        std::string_view(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
  }
  return 0;
}
