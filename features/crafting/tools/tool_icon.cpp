#include "features/crafting/tools/tool_icon.h"

#include <string_view>

#include "data/item_records.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/window_common.h"
#include "items/equip_form.h"
#include "player/player.h"

void TServiceIcon::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TComImage::RightButtonDown(Shift, X, Y);
  if (OnRightDown) OnRightDown();
}

void TServiceIcon::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TComImage::RightButtonUp(Shift, X, Y);
  if (OnRightUp) OnRightUp();
}

void TServiceIcon::Clear() {
  ItemId = 0;
  Count = 0;
  PictureIndex = -1;
  Hint.clear();
  Wear = Attribute1 = ForgeLevel = PlusLevel = Attribute3 = Attribute6 = 0;
  InsertedItemId = LookItemId = 0;
  AmmoItemId = 0;
  TimeValue = 0;
  Value1 = 0;
  Content = 0;
  SlotNo = 0;
}

namespace item_service {

TThing* BagThing(int32_t Slot) {
  if (!LocalPlayer || Slot < 1 || Slot > 50) return nullptr;
  return &LocalPlayer->Inventory[size_t(Slot)];
}

uint16_t BagItemId(int32_t Slot) {
  const TThing* t = BagThing(Slot);
  return t ? t->ItemId : 0;
}

void MarkSlot(int32_t Slot, uint8_t Kind) {
  if (TWk_EquipImage* icon = BagMarkIcon(Slot)) icon->BusyKind = Kind;
}

void ReleaseSlotMark(int32_t Slot, uint8_t Kind) {
  TWk_EquipImage* icon = BagMarkIcon(Slot);
  if (icon && icon->BusyKind == Kind) icon->BusyKind = 0;
}

uint8_t SlotMark(int32_t Slot) {
  const TWk_EquipImage* icon = BagMarkIcon(Slot);
  return icon ? icon->BusyKind : 0;
}

void PlaceBesideStatusWindow(TFq_Component& Window) {
  if (EquipForm) PlaceBesideWindow(Window, *EquipForm);
}

void Say(const char* Text, int32_t Ms) {
  ShowTimedMessage(std::string_view(Text), Ms);
}

}  // namespace item_service
