/*
 * Takes the inserted gem out of a bag item with a pliers tool. OpenWithTool marks the tool's slot
 * and DropItem the target's, both under kBusyKind, and Hide gives both marks back. RemoveGem sends
 * the request and closes the window without waiting, so RevGemRemoved is static and works from the
 * payload and the bag alone.
 */
#include "features/crafting/tools/plier_form.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/tools/item_tool_frame.h"
#include "features/crafting/tools/tool_icon.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/equip_messages.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "player/player.h"

TBq_plierForm* Bq_plierForm = nullptr;

namespace {

// Gives 0 without an item table, which GemAllowed reads as a gem below the limit.
uint8_t GemParameter(uint16_t gem) {
  if (!ItemTable) return 0;
  return ItemTable->Record(ItemTable->IndexOf(gem)).U8(tables::item_field::Rank);
}

}  // namespace

TBq_plierForm::TBq_plierForm() {
  ClassTag = "TBq_plierForm";
  SetPicture("Form_diamand", 200, 30, kWidth, kHeight, false, 0, 0, kWidth, kHeight);
  PixelHitTest = false;
  OkButton = NewActionButton(this, "Btn_OK_2", 21, 142, 67, 25, [this] { RemoveGem(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_2", 90, 142, 67, 25, [this] { CancelClick(); });
  CloseButton = NewActionButton(this, "Btn_Close_s_1", 154, 22, 17, 17, [this] { Hide(); });
  // OK gets no close sound because RemoveGem plays the tool sound itself.
  for (TFq_FixedButton* b : {CancelButton, CloseButton})
    b->CloseSound = true;
  TargetIcon = new TServiceIcon(this);
  TargetIcon->SetPicture("", 75, 72, 32, 32, true, 0, 0, 32, 32);
  TargetIcon->ClassTag = "SelectUitem";
  TargetIcon->Draggable = 0;
  TargetIcon->OnRightUp = [this] { ClearTarget(); };
  TargetIcon->Clear();
  // An empty target icon has zero size; FillIcon brings it back to 32 by 32.
  TargetIcon->SetSize(0, 0);
  Visible = false;
}

void TBq_plierForm::OpenWithTool(uint8_t Slot) {
  RaisedOnce = false;
  item_tool::ReleaseSlotMark(ToolSlot, kBusyKind);
  ToolSlot = Slot;
  item_tool::SetBusyKind(Slot, kBusyKind);
  Show();
}

// Runs at the drop and again at OK, since the bag may change in between. OnDrop selects the
// wording and has no effect on the result.
bool TBq_plierForm::GemAllowed(uint8_t Slot, bool OnDrop) {
  const TThing* t = item_tool::BagThing(Slot);
  if (!t || t->InsertedItemId == 0) {
    item_tool::Say(OnDrop ? "Can't recycle" : "No equip with gem ", 2'000);
    return false;
  }
  // With mode 2 a gem of parameter 25 passes and one of 26 is refused; the other modes have no
  // limit.
  if (Mode == 2 && GemParameter(t->InsertedItemId) > kWeakPliersLimit) {
    item_tool::Say("Can't recycle gem", 2'000);
    return false;
  }
  return true;
}

void TBq_plierForm::DropItem(uint8_t Slot, uint16_t ItemId) {
  const TThing* t = item_tool::BagThing(Slot);
  // The dragged id must still be the one in the slot, so a drag that has gone stale is ignored.
  if (!t || ItemId == 0 || t->ItemId != ItemId || !ThingManage) return;
  if (!ItemTable || ItemTable->IndexOf(ItemId) == 0) return item_tool::Say("Can't place", 1'000);
  if (ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  if (!ThingManage->CanUseSlot(Slot)) return item_tool::Say("Can't place", 1'000);
  if (!GemAllowed(Slot, true)) return;
  // The old target is let go after the checks have passed, so a refused drop leaves it in place.
  // Its mark must go before TargetSlot is overwritten, or the old slot number would be lost.
  if (TargetSlot != 0) item_tool::ReleaseSlotMark(TargetSlot, kBusyKind);
  TargetIcon->Clear();
  TargetSlot = Slot;
  FillIcon(Slot);
  item_tool::SetBusyKind(Slot, kBusyKind);
  TargetItemId = ItemId;
}

void TBq_plierForm::FillIcon(uint8_t Slot) {
  item_tool::FillTargetIcon(*TargetIcon, Slot, true);
  TargetIcon->SetSize(32, 32);
}

void TBq_plierForm::RemoveGem() {
  if (TargetSlot == 0) return;
  if (!GemAllowed(TargetSlot, false)) return;
  const TThing* t = item_tool::BagThing(TargetSlot);
  // The gem needs a bag place of its own. Without one nothing is sent, yet the sound still plays
  // and the window still closes.
  if (ThingManage && t && ThingManage->FindFreeGridSlot(t->InsertedItemId) != 0) {
    if (FConnect) FConnect->Send(23, 86, 0);
  } else {
    item_tool::Say("Free at least 1 inventory slot", 2'000);
  }
  item_tool::PlayToolSound();
  ClearTarget();
  Hide();
}

void TBq_plierForm::ClearTarget() {
  TargetItemId = 0;
  TargetIcon->Clear();
  TargetIcon->SetSize(0, 0);
  // TargetSlot is zeroed after this call because it names the slot whose mark is released.
  item_tool::ReleaseSlotMark(TargetSlot, kBusyKind);
  TargetSlot = 0;
}

void TBq_plierForm::Cancel() {
  Hide();
}

void TBq_plierForm::Hide() {
  ClearTarget();
  item_tool::ReleaseSlotMark(ToolSlot, kBusyKind);
  ToolSlot = 0;
  Mode = 0;
  TFq_Form::Hide();
}

void TBq_plierForm::RevGemRemoved(std::string_view Payload) {
  // The slot is the third byte after the minor (an unread byte and the
  // place kind come first).
  if (Payload.size() < 4) throw net::RangeError("23/143 without its slot");
  const uint8_t place = uint8_t(Payload[2]);
  const uint8_t slot = uint8_t(Payload[3]);
  if (slot < 1 || slot > item_tool::kSlots) throw net::RangeError("23/143 slot outside 1..50");
  const TWk_EquipImage* icon = BagMarkIcon(slot);
  if (icon && ItemTable)
    item_tool::Say(ItemTable->GetName(uint16_t(icon->ItemId)) + "Recycled", 1'000);
  TThing* t = item_tool::BagThing(slot);
  // The id is noted before RecvItemWear runs, so the stack test below judges the item that was
  // there when the message came.
  const uint16_t before = t ? t->ItemId : 0;
  equip_replies::RecvItemWear(Payload);
  // The wear was applied: an inventory item that is not a stack.
  if (t && place == 1 && before != 0 && ItemTable && !ItemTable->IsStackable(before))
    t->InsertedItemId = 0;
}
