/*
 * Turns a right click on an item picture into a request to the mall, choosing the minor code by
 * the item's table entry.
 */
#include "features/crafting/equip_image.h"

#include "data/item_table.h"
#include "features/mall/shopping_form.h"
#include "gui/components/component.h"
#include "net/connect.h"

TOq_EquipImage::TOq_EquipImage(TFq_GrBasic* Parent) : TWk_EquipImage(Parent) {
  ClassTag = "TOq_EquipImage";
}

void TOq_EquipImage::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::RightButtonUp(Shift, X, Y);
  if (!ItemTable || ItemId == 0) return;
  uint8_t minor = 0;
  const auto item = uint16_t(ItemId);
  // Tested first, so an item that meets both conditions sends 10. Neither leaves 0, which means no
  // request.
  if (ItemTable->GetWord425(item) != 0)
    minor = 10;
  else if (ItemTable->IsKind26(item))
    minor = 11;
  if (minor == 0) return;
  // The composer reads the item from the mall window, as for the bag.
  if (ShoppingForm) ShoppingForm->BoxQueryItem = item;
  if (FConnect) FConnect->Send(75, minor, item);
}
