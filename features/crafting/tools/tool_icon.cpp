/*
 * Hands right-button events to the base image first, then to the window's optional callback, and
 * resets an item place to empty.
 */
#include "features/crafting/tools/tool_icon.h"

void TServiceIcon::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TComImage::RightButtonDown(Shift, X, Y);
  // An empty std::function would throw if called.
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
