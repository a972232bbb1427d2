// A stand-in of the inventory model until its owner lands; replaced whole then.
#include "items/thing_manage.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
TThingManage* ThingManage = nullptr;
uint8_t TThingManage::SlotBusyState(int32_t slot, bool, uint8_t) {
  return EquipForm ? EquipForm->Icons[size_t(slot)]->BusyKind : 0;
}
bool TThingManage::CanUseSlot(int32_t slot) {
  return !EquipForm || !EquipForm->Icons[size_t(slot)]->SlotHeld();
}
int32_t TThingManage::FindItemSlot(uint16_t, int32_t, int32_t) {
  return 0;
}
