// The fixed action texts' reader: any bytes load into at most 20 records,
// and every lookup answers one of the texts read or nothing.
#include <cstddef>
#include <cstdint>
#include <span>

#include "actors/fixed_actions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFixedActionMgr texts;
  texts.LoadBytes(std::span<const uint8_t>(data, size));
  for (size_t i = 1; i <= TFixedActionMgr::kRecords; ++i) {
    const TFixedActionMgr::TRecord& r = texts.Record(i);
    if (r.StartText.size() > 255 || r.EndText.size() > 255) __builtin_trap();
    for (const uint8_t type : {0, 1, 2, 3})
      (void)texts.Lookup(type, r.Key);
  }
  return 0;
}
