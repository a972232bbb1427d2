#pragma once
#include <array>
#include <cstdint>

// What holds an inventory item right now. These bytes live on the item
// icons, not in the inventory records: feature windows set them when they
// take an item in and clear them when they give it back, and the slot gate
// reads them.
struct TSlotState {
  // Any non-zero byte makes the slot unusable: 0 and 1 mirror the record's
  // stall marks, 2 the furniture manager, 3 the furniture stall, 4 forage.
  std::array<uint8_t, 5> LockFlags{};
  uint8_t VehicleState = 0;  // 1 or 2 while the slot's vehicle is in use
  uint8_t BusyAux = 0;       // a second busy value of six windows; non-zero is unusable
  uint8_t BusyKind = 0;      // the feature holding the item; 0 free

  void ClearSlotState() { *this = TSlotState{}; }
};
