// The status and equipment window's frame: the bag rebuilt from the
// inventory, the window with its footprints and the equipment icons filled
// from the member's records.
#include "actors/human.h"
#include "data/npc_table.h"
#include "gui/boxes/tip_box.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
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
  if (!ShownMember()) return;
  if (DisplayMode != 3) {
    DrawHpTip();
    DrawBarLabelTip();
    DrawPartnerRelations();
  }
  UpdateEmotionButton();
  if (Device.FStopObject != this) return;
  LayoutHoverRegions();
  const int32_t r = HoverRegion(Device.MouseX, Device.MouseY);
  if (r > 0) {
    const TRect& box = TipRegions[size_t(r)];
    DrawTipBox(box.Right, box.Top, TipText(r), 0xFF0000, 0xF98B3D, 0xFFFFFF);
  }
  DrawFigureInfo();
}

void TFq_EquipForm2::Paint() {
  JobPanel->Visible = false;
  TGy_ItemGridForm::Paint();
  if (!ShownMember()) return;
  ExpressButton->Visible = false;
  if (DisplayMode != 3 && Figure->RiddenPetFigure() == nullptr && Figure->BodyType == 0 &&
      NpcTable && NpcTable->IsNpcSet14108(uint16_t(Figure->CharId)))
    ExpressButton->Visible = true;
  TWk_EquipImage& mech = *EquipIcons[19];
  if (Member->CostumeLooks[12].ItemId != 0) mech.Visible = false;
  if (mech.Visible) mech.SetPosition(87, 126);
  FillEquipIcons();
  CopyMemberLooks();
  UpdateButtons();
  if (DisplayMode != 3) PaintStatusPage();
}

void TFq_EquipForm2::CopyMemberLooks() {
  // The figure is a display copy: it follows the member's looks and the
  // values its drawing reads, and keeps its own place and action.
  const int32_t x = Figure->ScreenX, y = Figure->ScreenY, target = Figure->TargetId;
  const uint8_t action = Figure->Action;
  Figure->Assign(*Member);
  Figure->ScreenX = x;
  Figure->ScreenY = y;
  Figure->TargetId = target;
  Figure->Action = action;
}

void TFq_EquipForm2::FillEquipIcons() {
  if (!ShownMember()) return;
  for (int32_t i = 1; i <= 6; ++i)
    EquipIcons[size_t(i)]->SetFromEquip(Member->EquipLooks[size_t(i)]);
  for (int32_t j = 7; j <= 12; ++j)
    EquipIcons[size_t(j + 7)]->SetFromEquip(Member->CostumeLooks[size_t(j)]);
}
