/*
 * Lets a repair tool mend the wear of bag items, one after another. OpenWithTool reads the tool's
 * variant, which decides both the window picture and the items Refusal lets through. DropItem
 * marks the accepted item's slot, and OkClick sends the request and clears the target while the
 * tool stays marked. Hide releases both marks.
 */
#include "features/crafting/tools/repair_form.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/tools/item_tool_frame.h"
#include "features/crafting/tools/tool_icon.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "player/player.h"

TYb_RepairForm* Yb_RepairForm = nullptr;

namespace {

constexpr const char* kCantPlace = "Can't place";
constexpr uint8_t kFirearm = 11;

// Needs a loaded ItemTable; Refusal has tested for it before calling.
bool NoUseWord(uint16_t item) {
  return ItemTable->Record(ItemTable->IndexOf(item)).U16(tables::item_field::UseCount) == 0;
}

}  // namespace

TYb_RepairForm::TYb_RepairForm() {
  ClassTag = "TYb_RepairForm";
  // No picture is named yet because Show picks it by the tool's variant.
  SetPicture("", 200, 30, kWidth, kHeight, false, 0, 0, kWidth, kHeight);
  PixelHitTest = false;
  DockingAllowed = false;
  OkButton = NewActionButton(this, "Btn_OK_2", 21, 142, 67, 25, [this] { OkClick(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_s", 90, 142, 67, 25, [this] { CloseClick(); });
  CloseButton = NewActionButton(this, "Btn_Close_s_1", 154, 22, 17, 17, [this] { Hide(); });
  for (TFq_FixedButton* b : {CancelButton, CloseButton})
    b->CloseSound = true;
  TargetIcon = new TServiceIcon(this);
  TargetIcon->SetPicture("", 75, 72, 32, 32, true, 0, 0, 32, 32);
  TargetIcon->ClassTag = "SelectUitem";
  TargetIcon->Draggable = 0;
  TargetIcon->HoverHighlight = 0;
  TargetIcon->OnRightUp = [this] { ClearTarget(); };
  TargetIcon->Clear();
  Visible = false;
}

void TYb_RepairForm::OpenWithTool(uint8_t Slot) {
  // Only this window's marks go: another feature may hold either slot now.
  item_tool::ReleaseSlotMark(ToolSlot, kBusyKind);
  item_tool::ReleaseSlotMark(TargetSlot, kBusyKind);
  TargetSlot = 0;
  ToolSlot = Slot;
  const TWk_EquipImage* icon = BagMarkIcon(Slot);
  // Must be known before Show, which chooses the picture from it. Without a bag icon or item table
  // the variant is 0, which sets no rule on firearms.
  RepairVariant = icon && ItemTable ? ItemTable->GetKind34104(uint16_t(icon->ItemId)) : 0;
  item_tool::SetBusyKind(Slot, kBusyKind);
  RaisedOnce = false;
  item_tool::PlaceBesideStatusWindow(*this);
  Show();
}

// Forgets the target without releasing its mark, so a caller that had one must release it first,
// as OpenWithTool does.
void TYb_RepairForm::Show() {
  TargetSlot = 0;
  TargetItemId = 0;
  ClearIcon();
  SetPicture(RepairVariant == 2 ? "Form_Repair_Gun" : "Form_Repair", Left, Top, kWidth, kHeight,
             false, 0, 0, kWidth, kHeight);
  TFq_Form::Show();
}

// The order of the checks decides which text the player sees: the special firearm texts come
// before the general one. The result of NoUseWord is therefore kept in passes and reported at the
// end.
const char* TYb_RepairForm::Refusal(uint8_t Slot, uint16_t ItemId) const {
  if (Slot < 1 || Slot > item_tool::kSlots || !ItemTable || ItemTable->IndexOf(ItemId) == 0)
    return kCantPlace;
  const uint8_t kind = ItemTable->GetKind(ItemId);
  bool passes = true;
  if (RepairVariant == 1 || RepairVariant == 3) {
    if (kind == kFirearm) return "Unable to repair gun";
    passes = NoUseWord(ItemId);
  } else if (RepairVariant == 2 && kind >= 1 && kind <= 16 && kind != kFirearm) {
    return "Repair only firearms";
  }
  const uint8_t pos = ItemTable->GetEquipPos(ItemId);
  // The null test of ThingManage stands before the two calls that use it, and a null one refuses
  // the item.
  passes = passes && ThingManage && ThingManage->SlotBusyState(Slot, false, 0) == 0 &&
           ThingManage->CanUseSlot(Slot) && kind >= 1 && kind <= 16 && pos >= 1 && pos <= 6;
  if (!passes || (ItemId >= 26500 && ItemId <= 26513)) return kCantPlace;
  return nullptr;
}

void TYb_RepairForm::DropItem(uint8_t Slot, uint16_t ItemId) {
  const TThing* t = item_tool::BagThing(Slot);
  if (!t || ItemId == 0 || t->ItemId != ItemId) return;
  if (const char* refusal = Refusal(Slot, ItemId)) return item_tool::Say(refusal, 1'000);
  if (t->Wear == 0) return item_tool::Say("Do not need repair", 2'000);
  // Reached after the new item has passed, so a refused drop leaves the earlier target and its
  // mark untouched.
  if (TargetSlot != 0) {
    item_tool::ReleaseSlotMark(TargetSlot, kBusyKind);
    ClearIcon();
  }
  TargetSlot = Slot;
  ShowTarget(Slot);
  item_tool::SetBusyKind(Slot, kBusyKind);
  SetTargetItemId(ItemId);
}

void TYb_RepairForm::ShowTarget(uint8_t Slot) {
  item_tool::FillTargetIcon(*TargetIcon, Slot, true);
  TargetIcon->SetSize(32, 32);
}

// Empties the picture alone; the slot, the item id and the mark are left to the caller.
void TYb_RepairForm::ClearIcon() {
  TargetIcon->Clear();
  TargetIcon->SetSize(0, 0);
}

void TYb_RepairForm::ClearTarget() {
  TargetItemId = 0;
  ClearIcon();
  // The mark is released while TargetSlot still names the slot.
  item_tool::ReleaseSlotMark(TargetSlot, kBusyKind);
  TargetSlot = 0;
}

void TYb_RepairForm::OkClick() {
  const TThing* t = item_tool::BagThing(TargetSlot);
  if (!t || t->Wear == 0 || (t->ItemId >= 26501 && t->ItemId <= 26513)) return;
  // The wear is copied before the request goes out, so the text below depends on the value the
  // item had at the click.
  const uint8_t wear = t->Wear;
  if (FConnect) FConnect->Send(23, 84, 0);
  const std::string name = ItemTable ? ItemTable->GetName(TargetItemId) : std::string();
  std::string text = name + " fixed";
  if (RepairVariant == 2) text = name + "equipped";
  if (RepairVariant == 3 && wear >= 8) text += "3";
  item_tool::Say(text, 1'000);
  item_tool::PlayToolSound();
  // Comes last because the request and the name above are made while the target is still set.
  // ToolSlot is kept, so the next item can be dropped at once.
  ClearTarget();
}

// Releases the target's mark, then the tool's, and zeroes both slots so that a later open does not
// release them again.
void TYb_RepairForm::Hide() {
  ClearTarget();
  item_tool::ReleaseSlotMark(ToolSlot, kBusyKind);
  ToolSlot = 0;
  TFq_Form::Hide();
}

void TYb_RepairForm::CloseAll() {
  Hide();
}
