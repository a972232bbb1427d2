#pragma once
#include <cstdint>
#include <functional>

// What the bag's use and drop routes ask of the item service windows, which
// lie above the items. Filled in app/; an empty slot does nothing.
struct TItemServiceLinks {
  // A packing tool or a gift box used from the bag slot.
  std::function<void(uint8_t slot)> OpenPacking;
  // One of the sewing tools used from the bag slot.
  std::function<void(uint8_t slot)> OpenSewingKit;
  // A bag item dropped on the vehicle repair's target, on the packing
  // icon, on sewing icon 1..3, or on the material query window.
  std::function<void(uint8_t slot)> DropOnVehicleRepair;
  std::function<void(uint8_t slot)> DropOnPacking;
  std::function<void(uint8_t slot, int32_t icon)> DropOnSewingKit;
  std::function<void(uint8_t slot, int32_t itemId)> DropOnMaterialQuery;
};

TItemServiceLinks& ItemServiceLinks();
