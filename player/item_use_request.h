#pragma once
#include <cstdint>

namespace net {
class Composer;
}

// The fields of the item-use request 23/15 that the inventory's callers fill
// before they send it: the bag slot, the amount and two target fields.
struct TItemUseRequest {
  uint8_t Slot = 0;
  uint8_t Amount = 0;
  uint8_t TargetA = 0;
  uint8_t TargetB = 0;
};

extern TItemUseRequest ItemUseRequest;

// 23/15: the four bytes of ItemUseRequest.
void RegisterItemUseRequest(net::Composer& builders);
