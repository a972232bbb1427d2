#pragma once
// TEMPORARY stand-in until h29-m2 lands (not committed).
#include <cstdint>
class TThingManage {
 public:
  uint8_t SlotBusyState(int32_t slot, bool show, uint8_t allowed);
  bool CanUseSlot(int32_t slot);
  int32_t FindItemSlot(uint16_t id, int32_t where, int32_t stack);
};
extern TThingManage* ThingManage;
