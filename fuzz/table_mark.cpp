// The mark table's loader, its album and every lookup over the ids it
// indexed.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto* marks = new TFMark();
  tables::ListNoticeSink notices;
  const std::span<const uint8_t> bytes(data, size);
  // Both passes load into the same table, so the second load runs over the state the first one
  // left, and its lookups must hold after a reload too.
  for (const tables::TableKeys& keys :
       {tables::TableKeys{}, tables::TableKeys{0x5A, 0xA55A, 0x12345678, 3}}) {
    marks->LoadFromBytes(bytes, keys, notices);
    // Starts at 0 and ends one past the count: with 3 records n runs 0 to 4, so Record is also
    // asked for numbers outside 1 to 3.
    for (uint32_t n = 0; n <= marks->RecordCount() + 1u; ++n) {
      const uint16_t id = marks->Record(n).U16(tables::mark_field::Id);
      (void)marks->RecordOf(id);
      (void)marks->GetName(id);
      (void)marks->IndexOfWord258(uint16_t(n));
    }
    for (const uint16_t id : marks->Album())
      (void)marks->GetName(id);
  }
  return 0;
}
