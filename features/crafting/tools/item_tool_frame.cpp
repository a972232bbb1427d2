#include "features/crafting/tools/item_tool_frame.h"

#include <string>

#include "data/item_records.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace item_tool {

TThing* BagThing(int32_t Slot) {
  if (!LocalPlayer || Slot < 1 || Slot > kSlots) return nullptr;
  return &LocalPlayer->Inventory[size_t(Slot)];
}

uint16_t BagItemId(int32_t Slot) {
  const TThing* t = BagThing(Slot);
  return t ? t->ItemId : 0;
}

uint8_t BusyKindOf(int32_t Slot) {
  const TWk_EquipImage* icon = BagMarkIcon(Slot);
  return icon ? icon->BusyKind : 0;
}

void SetBusyKind(int32_t Slot, uint8_t Kind) {
  if (TWk_EquipImage* icon = BagMarkIcon(Slot)) icon->BusyKind = Kind;
}

void ReleaseSlotMark(int32_t Slot, uint8_t Kind) {
  if (TWk_EquipImage* icon = BagMarkIcon(Slot); icon && icon->BusyKind == Kind) icon->BusyKind = 0;
}

void PlaceBesideStatusWindow(TFq_Component& Window) {
  if (!EquipForm) return;
  Window.Left = EquipForm->Left - Window.Width;
  if (Window.Left < 0) Window.Left = EquipForm->Left + EquipForm->Width;
  Window.Top = EquipForm->Top;
}

void FillTargetIcon(TServiceIcon& Icon, int32_t Slot, bool WithHint) {
  const TThing* t = BagThing(Slot);
  if (!t) return Icon.Clear();
  ShowSlotOnIcon(Icon, *t, Slot);
  Icon.Count = 1;
  if (!WithHint) Icon.Hint.clear();
}

void Say(const std::string& Text, int32_t Ms) {
  ShowTimedMessage(Text, Ms);
}

void PlayToolSound() {
  PlaySoundByName(kDoneSound);
}

}  // namespace item_tool

// --- The frame of the copy, restore and re-roll windows ----------------------------------

TToolFrameForm::TToolFrameForm(const TLayout& Layout) : layout_(Layout) {
  const TLayout& l = layout_;
  ClassTag = l.ClassName;
  SetPicture(l.Picture, (int32_t(ScreenWidth) - l.Width) / 2,
             (int32_t(ScreenHeight) - l.Height) / 2, l.Width, l.Height, true, 0, 0, l.Width,
             l.Height);
  PixelHitTest = false;
  const auto icon = [this, &l](int32_t x, int32_t y) {
    auto* i = new TServiceIcon(this);
    i->SetPicture("", x, y, 32, 32, true, 0, 0, 32, 32);
    i->Tag = 0;
    i->Draggable = 0;
    i->ClassTag = l.IconTag;
    i->SetSourceKind(l.DropKind, 0);
    i->PixelHitTest = false;  // an empty place takes the drop too
    i->Clear();
    return i;
  };
  TargetIcon = icon(l.TargetX, l.TargetY);
  TargetIcon->OnRightDown = [this] { ClearTarget(); };
  if (l.PreviewX >= 0) PreviewIcon = icon(l.PreviewX, l.PreviewY);
  SmallCloseButton =
      NewActionButton(this, "Btn_Close_S_1", l.SmallCloseX, 23, 17, 17, [this] { Hide(); });
  CloseButton =
      NewActionButton(this, "Btn_Close_2", l.CloseX, l.ButtonY, 67, 25, [this] { Hide(); });
  CloseButton->SetHint("[ESC]");
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton})
    b->CloseSound = true;
  OkButton = NewActionButton(this, "Btn_OK_2", l.OkX, l.ButtonY, 67, 25, [this] { OkClick(); });
  Visible = false;
}

bool TToolFrameForm::IsDropIcon(const TFq_GrBasic* Control) const {
  return Control && (Control == TargetIcon || (PreviewIcon && Control == PreviewIcon));
}

void TToolFrameForm::OpenWithTool(uint8_t Slot) {
  if (Slot < 1 || Slot > item_tool::kSlots) return;
  const TThing* tool = item_tool::BagThing(Slot);
  if (tool && IsTool(tool->ItemId)) {
    ClearAll();
    ToolSlot = Slot;
    // A tool another feature marked keeps that mark.
    if (item_tool::BusyKindOf(Slot) == 0) item_tool::SetBusyKind(Slot, BusyKind());
  }
  Raised = false;
  item_tool::PlaceBesideStatusWindow(*this);
  Show();
}

void TToolFrameForm::DropItem(uint8_t Slot, uint16_t ItemId) {
  using namespace item_tool;
  const TThing* t = BagThing(Slot);
  if (!t || t->ItemId != ItemId || ItemId == 0 || !ThingManage) return;
  if (RefusesSupportLock() && t->SupportLock == 1)
    return Say("Item locked. Please contact support", 2'000);
  if (ThingManage->SlotBusyState(Slot, true, 0) != 0 || !ThingManage->CanUseSlot(Slot))
    return Say("Locked, can't use item", 1'200);
  const TThing* tool = BagThing(ToolSlot);
  if (!tool || tool->Count < 1) return;
  if (const char* refusal = RefusalOf(*t)) return Say(refusal, 1'200);
  if (TargetIcon->ItemId != 0) return;
  TargetSlot = Slot;
  FillTargetIcon(*TargetIcon, Slot, TargetHint());
  SetBusyKind(Slot, BusyKind());
  FillPreview(Slot);
}

void TToolFrameForm::ClearTarget() {
  TargetIcon->Clear();
  if (PreviewIcon) PreviewIcon->Clear();
  item_tool::ReleaseSlotMark(TargetSlot, BusyKind());
  TargetSlot = 0;
}

void TToolFrameForm::OkClick() {
  if (TargetIcon->ItemId == 0) return item_tool::Say(NoTargetText(), 1'200);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        Question(), true, [this] { Send(); }, [this] { CancelConfirm(); }, false);
}

void TToolFrameForm::ClearAll() {
  ClearTarget();
  item_tool::ReleaseSlotMark(ToolSlot, BusyKind());
  ToolSlot = 0;
}

void TToolFrameForm::Hide() {
  TFq_FixedForm::Hide();
  ClearAll();
}

void TToolFrameForm::Paint() {
  const TThing* tool = item_tool::BagThing(ToolSlot);
  if (Visible && ToolSlot != 0 && (!tool || tool->Count < 1 || !IsTool(tool->ItemId)))
    return Hide();
  TFq_FixedForm::Paint();
}
