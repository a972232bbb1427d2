/*
 * Runs the window that asks the server to take the forge level off a bag item. OpenWithTool marks
 * the tool's slot busy and shows the window, DropItem checks an item and fills the icons, and
 * OkClick sends the request and closes. The three icons show the item as it is, the same item at
 * forge level 0, and one stone per forge level. TargetSlot and ToolSlot remember which bag slots
 * carry this window's busy mark, so a mark has to be released before its slot number is
 * overwritten.
 */
#include "features/crafting/forging/enhance_recover_form.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/tools/item_tool_frame.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/window_common.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/bag_use.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"

TEquipEnhanceRecoverForm* EquipEnhanceRecoverForm = nullptr;

namespace {

// Bag slots run from 1 to 50; 0 stands for no slot in TargetSlot and ToolSlot.
bool InInventory(int32_t slot) {
  return slot >= 1 && slot <= 50;
}

TComImage* Icon(TFq_GrBasic* parent, const char* tag, int32_t x, int32_t y) {
  auto* icon = new TComImage(parent);
  icon->ClassTag = tag;
  icon->SetPicture("", x, y, 32, 32, true, 0, 0, 32, 32);
  icon->Draggable = 0;
  icon->HoverHighlight = 0;
  icon->PictureIndex = -1;
  return icon;
}

// keepSize is for an icon whose refill does not set a size. CopyTarget restores width and height,
// but ShowStones does not, so a stone icon emptied to 0 by 0 would stay that size.
void EmptyIcon(TComImage& icon, bool keepSize) {
  icon.PictureIndex = -1;
  icon.Count = 0;
  if (!icon.Hint.empty()) icon.SetHint("");
  icon.ItemId = 0;
  icon.Wear = icon.Attribute1 = icon.ForgeLevel = icon.PlusLevel = icon.Attribute3 = 0;
  icon.InsertedItemId = icon.LookItemId = 0;
  icon.Value1 = 0;
  icon.Content = 0;
  if (!keepSize) icon.Width = icon.Height = 0;
}

// The target's copy from the status window's icon and the bag's record.
void CopyTarget(TComImage& to, uint8_t slot, uint8_t forgeLevel) {
  const TWk_EquipImage* from = BagMarkIcon(slot);
  // Without a status window icon the target is left as it was, so callers empty it beforehand.
  if (!from) return;
  to.PictureIndex = from->PictureIndex;
  to.Count = from->Count;
  if (to.Hint != from->Hint) to.SetHint(from->Hint);
  to.ItemId = from->ItemId;
  to.Width = from->Width;
  to.Height = from->Height;
  to.Wear = from->Wear;
  to.Attribute1 = from->Attribute1;
  // Passed in rather than copied, so that one routine serves both views: ShowTarget gives the
  // current level and ShowAfter gives 0.
  to.ForgeLevel = forgeLevel;
  to.InsertedItemId = from->InsertedItemId;
  to.PlusLevel = from->PlusLevel;
  to.Attribute3 = from->Attribute3;
  to.LookItemId = from->LookItemId;
  if (LocalPlayer) {
    to.Value1 = LocalPlayer->Inventory[slot].Value1;
    to.Content = LocalPlayer->Inventory[slot].Content;
  }
}

// A slot without an icon reads as level 0, which DropItem refuses and OkClick ignores.
uint8_t ForgeLevelOf(uint8_t slot) {
  const TWk_EquipImage* icon = BagMarkIcon(slot);
  return icon ? icon->ForgeLevel : 0;
}

}  // namespace

TEquipEnhanceRecoverForm::TEquipEnhanceRecoverForm() {
  ClassTag = "TEquipEnhanceRecoverForm";
  SetPicture("", 200, 30, kFirstWidth, kFirstHeight, true, 0, 0, kFirstWidth, kFirstHeight);
  OkButton = NewPictureButton(this, "Btn_OK_2", 40, 212, 67, 25);
  OkButton->OnLeftUp = [this] { OkClick(); };
  CloseButton = NewPictureButton(this, "Btn_Close_2", 109, 212, 67, 25);
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { CloseClick(); };
  TFq_FixedButton* small = NewPictureButton(this, "Btn_Close_s_1", 190, 22, 17, 17);
  small->CloseSound = true;
  small->Focusable = false;
  small->OnLeftUp = [this] { Hide(); };
  TargetIcon = Icon(this, "SelectUitem", 27, 64);
  // A right click gives back just the target; the tool stays marked and the window stays open.
  TargetIcon->OnRightUp = [this] { ClearTarget(); };
  AfterIcon = Icon(this, "", 67, 116);
  StoneIcon = Icon(this, "", 70, 160);
  Visible = false;
}

TEquipEnhanceRecoverForm::~TEquipEnhanceRecoverForm() {
  // The global is reset only if it still points to this window, so destroying one instance does
  // not drop another.
  if (EquipEnhanceRecoverForm == this) EquipEnhanceRecoverForm = nullptr;
}

void TEquipEnhanceRecoverForm::ClearIcons() {
  EmptyIcon(*TargetIcon, false);
  EmptyIcon(*AfterIcon, false);
  EmptyIcon(*StoneIcon, true);
}

void TEquipEnhanceRecoverForm::ShowTarget(uint8_t Slot) {
  CopyTarget(*TargetIcon, Slot, ForgeLevelOf(Slot));
}

void TEquipEnhanceRecoverForm::ShowAfter(uint8_t Slot) {
  CopyTarget(*AfterIcon, Slot, 0);
}

void TEquipEnhanceRecoverForm::ShowStones(int32_t Count) {
  EmptyIcon(*StoneIcon, true);
  StoneIcon->ItemId = kStoneItem;
  StoneIcon->Count = Count;
  if (ItemTable) {
    StoneIcon->SetHint(ItemTable->GetName(kStoneItem));
    StoneIcon->PictureIndex = ItemTable->GetPictureIndex(kStoneItem);
  }
}

void TEquipEnhanceRecoverForm::OpenWithTool(uint8_t Slot) {
  // Using a tool again starts over; only this window's own marks go.
  item_tool::ReleaseSlotMark(ToolSlot, kBusy);
  item_tool::ReleaseSlotMark(TargetSlot, kBusy);
  if (InInventory(TargetSlot)) TargetSlot = 0;
  ToolSlot = Slot;
  item_tool::SetBusyKind(Slot, kBusy);
  // Placed with the size it shows at, so that it never lies under the
  // status window's edge.
  SetPicture("Form_EmhanRecover", Left, Top, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  item_tool::PlaceBesideStatusWindow(*this);
  Show();
}

void TEquipEnhanceRecoverForm::Show() {
  TargetSlot = 0;
  TargetItemId = 0;
  ClearIcons();
  SetPicture("Form_EmhanRecover", Left, Top, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  TFq_Form::Show();
}

// An id that is nowhere in the bag is ignored silently; the later checks answer with a message.
// All of them run before the old target is touched, so a refused drop leaves the current choice
// and its mark in place.
void TEquipEnhanceRecoverForm::DropItem(uint8_t Slot, uint16_t ItemId) {
  bool held = false;
  for (uint8_t s = 1; s <= 50 && !held; ++s)
    held = ItemId != 0 && item_tool::BagItemId(s) == ItemId;
  if (!held) return;
  const auto refuse = [] { ShowTimedMessage("Can't place", 1000); };
  if (!InInventory(Slot) || !ItemTable || ItemTable->IndexOf(ItemId) == 0) return refuse();
  if (!ThingManage || ThingManage->SlotBusyState(Slot, false, 0) != 0 ||
      !ThingManage->CanUseSlot(Slot))
    return refuse();
  const uint8_t kind = ItemTable->GetKind(ItemId);
  const uint8_t pos = ItemTable->GetEquipPos(ItemId);
  // Only kinds 1 to 16 worn at equipment positions 1 to 6 can be placed.
  if (kind < 1 || kind > 16 || pos < 1 || pos > 6) return refuse();
  const uint16_t heldId = item_tool::BagItemId(Slot);
  if (heldId >= 26500 && heldId <= 26513) return refuse();
  const uint8_t level = ForgeLevelOf(Slot);
  if (level == 0) return ShowTimedMessage("Cant restore, forge is 0", 2000);
  // The former target gives its mark back before TargetSlot takes the new slot; otherwise that
  // item would stay busy with nothing left to release it.
  if (InInventory(TargetSlot)) {
    item_tool::ReleaseSlotMark(TargetSlot, kBusy);
    ClearIcons();
  }
  TargetSlot = Slot;
  ShowTarget(Slot);
  ShowAfter(Slot);
  // The level is the number of stones shown: an item at level 4 shows 4.
  ShowStones(level);
  item_tool::SetBusyKind(Slot, kBusy);
  TargetItemId = ItemId;
}

void TEquipEnhanceRecoverForm::OkClick() {
  // The level is read again because the bag can change between the drop and the click. This case
  // and the id range below end without a message.
  if (TargetSlot == 0 || ForgeLevelOf(TargetSlot) == 0) return;
  const uint16_t id = item_tool::BagItemId(TargetSlot);
  if (id >= 26501 && id <= 26513) return;
  if (bag_use::FreeCells() == 0) return ShowTimedMessage("Free at least 1 inventory slot", 2000);
  if (FConnect) FConnect->Send(23, 159, 0);
  PlaySoundByName("sound\\wav0152.wav");
  ClearTarget();
  Hide();
}

// The mark is released while TargetSlot still holds the slot number; zeroing it first would lose
// track of the marked slot.
void TEquipEnhanceRecoverForm::ClearTarget() {
  TargetItemId = 0;
  ClearIcons();
  item_tool::ReleaseSlotMark(TargetSlot, kBusy);
  TargetSlot = 0;
}

// The OK button, both close buttons and CloseAll end here, so this is where the tool's mark is
// given back along with the target's.
void TEquipEnhanceRecoverForm::Hide() {
  TargetItemId = 0;
  ClearIcons();
  item_tool::ReleaseSlotMark(TargetSlot, kBusy);
  item_tool::ReleaseSlotMark(ToolSlot, kBusy);
  TargetSlot = 0;
  ToolSlot = 0;
  TFq_Form::Hide();
}

void TEquipEnhanceRecoverForm::CloseAll() {
  Hide();
}

void TEquipEnhanceRecoverForm::CloseClick() {
  CloseAll();
}

void RegisterWindowClasses_forgingRecovery(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TEquipEnhanceRecoverForm",
                      registration::WindowClass<TEquipEnhanceRecoverForm>(
                          "features/crafting", {&EquipEnhanceRecoverForm}));
}
