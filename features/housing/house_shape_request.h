#pragma once
#include <cstdint>

namespace net {
class Composer;
}  // namespace net

// The house-shape window's two choice bytes: the bag slot of the shape item
// and the shape kind (1 or 2). The window that browses the shapes writes
// them when it lands; until then they stay 0 and the request carries zeros.
struct THouseShapeChoice {
  uint8_t ItemSlot = 0;
  uint8_t ShapeKind = 0;
};
THouseShapeChoice& HouseShapeChoice();

// 23/94: the change of the house's shape, asked with the two bytes.
void RegisterHouseShapeRequest(net::Composer& builders);
