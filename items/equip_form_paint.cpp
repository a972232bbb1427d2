// The status and equipment window's frame: the bag rebuilt from the
// inventory, the window with its footprints and the equipment icons filled
// from the member's records.
#include "actors/human.h"
#include "actors/pattern.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "gui/boxes/tip_box.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_partners.h"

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
  links::Call(ItemWindowLinks().KeepSummonActive);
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
  if (DisplayMode != 3 && Figure->MouseOver != 0) ShowMemberHead();
  if (DisplayMode != 3) PaintStatusPage();
}

void TFq_EquipForm2::ShowMemberHead() {
  const THuman& m = *Member;
  uint8_t body = Figure->BodyType;
  if (&m == LocalPlayer)
    if (const THuman* ride = m.RiddenPetFigure()) body = ride->BodyType;
  int32_t figureId = 0;
  bool roleSet = false;
  TPattDigits look{};
  if (body == 3 || body == 4) {
    figureId = int32_t(m.LookVariant) + (body == 3 ? 4601 : 5601);
    roleSet = true;
    look = m.PattDigits;
  } else {
    look.fill(4);
    const tables::RecordView r = NpcTable ? NpcTable->RecordOf(m.CharId) : tables::RecordView{};
    if (r.Data) {
      const uint16_t looks[] = {tables::npc_field::Look1, tables::npc_field::Look2,
                                tables::npc_field::Look3};
      for (int32_t part = 1; part <= 3; ++part)
        SeparatePatt(look, r.I32(looks[part - 1]), part, 255);
      figureId = r.U16(tables::npc_field::Portrait);
    }
    const uint8_t companion = CompanionIndexOfId(m.CharId);
    if (companion != 0 && LocalPlayerPartners())
      SeparatePetPatt(look, int32_t(LocalPlayerPartners()->CompanionColours.at(companion)), 1, 255);
  }
  const TPoint o = AbsolutePos();
  links::Call(ItemWindowLinks().ShowMemberHead, figureId, roleSet, look, m.Name, o.X, o.X + Width,
              o.Y + 100, &m != LocalPlayer && m.GetAttribute(attr::kLoyalty) == 0);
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
