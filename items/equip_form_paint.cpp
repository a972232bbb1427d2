// The status and equipment window's frame: the bag rebuilt from the
// inventory, the window with its footprints and the equipment icons filled
// from the member's records.
#include "actors/human.h"
#include "gui/components/panel.h"
#include "items/equip_form.h"
#include "items/item_icon.h"

void TFq_EquipForm2::PaintTree(TFq_HInputDevice& Device) {
  // The bag is rebuilt every frame, also while the window is hidden: the
  // other bag windows and the slot gate read it.
  SyncFromInventory();
  if (!Visible) return;
  // The window is painted once here and once more by the tree pass, which
  // ends with a second rebuild; the copy made now is the one drawn next.
  Paint();
  TGy_ItemGridForm::PaintTree(Device);
}

void TFq_EquipForm2::Paint() {
  JobPanel->Visible = false;
  TGy_ItemGridForm::Paint();
  if (!ShownMember()) return;
  TWk_EquipImage& mech = *EquipIcons[19];
  if (Member->CostumeLooks[12].ItemId != 0) mech.Visible = false;
  if (mech.Visible) mech.SetPosition(87, 126);
  FillEquipIcons();
}

void TFq_EquipForm2::FillEquipIcons() {
  if (!ShownMember()) return;
  for (int32_t i = 1; i <= 6; ++i)
    EquipIcons[size_t(i)]->SetFromEquip(Member->EquipLooks[size_t(i)]);
  for (int32_t j = 7; j <= 12; ++j)
    EquipIcons[size_t(j + 7)]->SetFromEquip(Member->CostumeLooks[size_t(j)]);
}
