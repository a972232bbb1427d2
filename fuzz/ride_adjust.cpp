// The ride-pet adjust file's reader, and the offset lookups over what it
// read. The table never holds more entries than the capped count allows.
#include <cstddef>
#include <cstdint>
#include <span>

#include "actors/ride_offsets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Pv_TRidePet ride;
  ride.LoadAdjustText(std::span<const uint8_t>(data, size));
  const auto& table = ride.AdjustTable();
  if (table.size() > size_t(Pv_TRidePet::kMaxAdjustEntries) + 1) __builtin_trap();
  for (const Pv_TRidePet::TAdjustEntry& e : table) {
    if (!ride.InFile(e.Picture) && e.Picture != 0) __builtin_trap();
    for (int32_t body = 0; body <= 5; ++body)
      for (const int32_t set : {0, 8, 17, 21, 25, 46, 53, 255}) {
        (void)ride.StandOffset(body, set, e.Picture);
        (void)ride.MoveOffset(body, set, e.Picture);
      }
    (void)ride.FixedOnFirstFrame(e.Picture);
  }
  return 0;
}
