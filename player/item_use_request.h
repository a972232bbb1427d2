#pragma once
#include <cstdint>

namespace net {
class Body;
class Composer;
}  // namespace net

// The fields of the item-use requests 23/15 and 23/82 that the inventory's
// callers fill before they send one: the slot, the amount and two target
// fields (the inventory manager names them UseSlot and UseArg1..3).
struct TItemUseRequest {
  uint8_t Slot = 0;
  uint8_t Amount = 0;
  uint8_t TargetA = 0;
  uint8_t TargetB = 0;
};

extern TItemUseRequest ItemUseRequest;

// The four bytes of ItemUseRequest, as both use requests begin.
net::Body& AppendItemUseFields(net::Body& body);

// 23/15: the four bytes of ItemUseRequest.
void RegisterItemUseRequest(net::Composer& builders);
