#pragma once
// A stand-in of the inventory model until its owner lands; replaced whole then.
#include <cstdint>
class TThingManage {
 public:
  uint8_t SlotBusyState(int32_t slot, bool show, uint8_t allowed);
  bool CanUseSlot(int32_t slot);
  int32_t FindItemSlot(uint16_t id, int32_t where, int32_t stack);
};
extern TThingManage* ThingManage;
