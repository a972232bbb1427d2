// The quest list's layout files: the first input byte picks the reader (the
// three text tables or the line records), the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "features/events/mission_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  switch (data[0] % 4) {
    case 0:
    case 1:
    case 2: {
      static constexpr uint16_t kCapacity[] = {100, 200, 500};
      const uint16_t capacity = kCapacity[data[0] % 4];
      const TMissionTable t = ParseMissionList(text, capacity, data[0] % 4 == 0);
      if (t.Count > capacity || t.Rows.size() != size_t(t.Count) + 1) __builtin_trap();
      for (uint16_t i = 1; i <= t.Count; ++i)
        if (t.Row(i).QuestId != 0 && (t.Row(i).Column > 9)) __builtin_trap();
      break;
    }
    default: {
      const auto lines = ParseMissionLines(bytes);
      if (lines.size() > THv_MissionList::kLineCapacity) __builtin_trap();
      break;
    }
  }
  return 0;
}
