// The item bank window: the checks of a mark, the mirrored bank cells and
// the two arrows.
#include "features/crafting/bank_item_form.h"

#include <string>

#include "data/item_records.h"
#include "data/item_table.h"
#include "features/events/event_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/bank_manage.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_items.h"
#include "player/usability_checks.h"

TZi_BankItemForm* BankItemForm = nullptr;

// The links are made on the first call and shared from then on. Hide uses them to ask whether the
// maid is serving and to send her request.
TBankItemFormLinks& BankItemFormLinks() {
  static TBankItemFormLinks links;
  return links;
}

namespace {

constexpr int32_t kRefusalMs = 2'000;
// The lock number Show hands to CheckSecurityLock.
constexpr int32_t kSecurityStore = 7;

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h) {
  return NewPictureButton(parent, picture, x, y, w, h);
}

// Slots count from 1, so 0 is refused although BankIcons has an entry there.
bool ValidSlot(int32_t slot) {
  return slot >= 1 && slot <= TGy_ItemGridForm::kSlots;
}

}  // namespace

// Builds two grids of kSlots cells, the inventory's from the base form and the bank's here. In
// both, a left press toggles a mark and a right press only removes one; the arrows then act on
// what is marked.
TZi_BankItemForm::TZi_BankItemForm() {
  ClassTag = "TZi_BankItemForm";
  SetPicture("Form_itemBank_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  LayoutIcons(227, 79);
  for (int32_t n = 1; n <= kSlots; ++n) {
    TWk_EquipImage& icon = *Icons[size_t(n)];
    icon.OnLeftDownTag = [this](int32_t slot) { SelectInventorySlot(slot); };
    icon.OnRightDownTag = [this](int32_t slot) { UnselectInventorySlot(slot); };
  }
  // Entry 0 gets a hidden icon so that slot numbers index the array directly and no entry is left
  // null.
  BankIcons[0] = new TWk_EquipImage(this);
  BankIcons[0]->Visible = false;
  for (int32_t n = 1; n <= kSlots; ++n) {
    auto* icon = new TWk_EquipImage(this);
    // Five cells to a row: slot 5 is row 0, column 4, and slot 7 is row 1, column 1, placed at 23
    // + kPitch, 78 + kPitch.
    const int32_t r = (n - 1) / 5;
    const int32_t c = (n - 1) % 5;
    icon->ClassTag = "BankImage";
    icon->SetPicture("", 23 + kPitch * c, 78 + kPitch * r, 32, 32, true, 0, 0, 32, 32);
    // The tag is the slot number the handlers below work with.
    icon->Tag = n;
    icon->Color = 0;
    icon->Draggable = 0;
    icon->PictureIndex = -1;
    icon->OnLeftDownTag = [this](int32_t slot) { SelectBankSlot(slot); };
    icon->OnRightDownTag = [this](int32_t slot) { UnselectBankSlot(slot); };
    BankIcons[size_t(n)] = icon;
  }
  LeftArrow = Button(this, "Btn_ArrowL_1", 199, 256, 17, 27);
  LeftArrow->OnLeftUp = [this] { DepositSelected(); };
  RightArrow = Button(this, "Btn_ArrowR_1", 202, 211, 17, 27);
  RightArrow->OnLeftUp = [this] { WithdrawSelected(); };
  SmallCloseButton = Button(this, "Btn_Close_s_1", 392, 23, 17, 17);
  CloseButton = Button(this, "Btn_Close_1", 166, 438, 88, 25);
  for (TFq_FixedButton* close : {SmallCloseButton, CloseButton}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  Visible = false;
}

void TZi_BankItemForm::Show() {
  TGy_ItemGridForm::Show();
  // The lock is checked after the base form has been shown, and a locked bank leaves through Hide,
  // so the closing steps for the maid or the NPC event aren't bypassed.
  if (CheckSecurityLock(kSecurityStore, 0)) {
    Hide();
    return;
  }
  // Marks from an earlier visit are dropped, so an arrow can't act on a choice made before.
  ClearInventoryMarks();
  ClearBankMarks();
}

void TZi_BankItemForm::Hide() {
  // Read before the base Hide, which changes the visibility. It keeps a second Hide on a closed
  // window from finishing an event again.
  const bool wasVisible = Visible;
  TGy_ItemGridForm::Hide();
  ClearInventoryMarks();
  // A bank the maid offered is closed through her; otherwise the NPC event
  // that offered it goes on.
  if (links::Ask(BankItemFormLinks().MaidServing, false)) {
    links::Call(BankItemFormLinks().SendMaidRequest);
    return;
  }
  if (wasVisible && EventManage) EventManage->SetEventDone();
}

// A deposit mark is held in three places: the bag's icon, this form's icon and DepositMarks. They
// have to be cleared together. Only kBankBusy is taken off the icons, so a slot that is busy for
// another reason stays busy.
void TZi_BankItemForm::ClearInventoryMarks() {
  for (int32_t n = 1; n <= kSlots; ++n) {
    TWk_EquipImage* mark = BagMarkIcon(n);
    if (mark && mark->BusyKind == kBankBusy) mark->BusyKind = 0;
    if (Icons[size_t(n)]->BusyKind == kBankBusy) Icons[size_t(n)]->BusyKind = 0;
  }
  if (BankThingManage) BankThingManage->DepositMarks.fill(false);
}

// A bank mark is held in two places, the icon and WithdrawMarks, as the bag has no icon for it.
void TZi_BankItemForm::ClearBankMarks() {
  for (int32_t n = 1; n <= kSlots; ++n)
    if (BankIcons[size_t(n)]->BusyKind == kBankBusy) BankIcons[size_t(n)]->BusyKind = 0;
  if (BankThingManage) BankThingManage->WithdrawMarks.fill(false);
}

void TZi_BankItemForm::SyncFromInventory() {
  TGy_ItemGridForm::SyncFromInventory();
  FillBankIcons();
}

void TZi_BankItemForm::FillBankIcons() {
  if (!LocalPlayer) return;
  for (int32_t n = 1; n <= kSlots; ++n) {
    const TBankThing& cell = LocalPlayer->BankItems[size_t(n)];
    TWk_EquipImage& icon = *BankIcons[size_t(n)];
    // The hint is rebuilt only when the item changes or its text is missing. This has to come
    // before ItemId is copied below; afterwards the two ids would be equal and an old name would
    // stay.
    if (icon.ItemId != cell.ItemId || (icon.Hint.empty() && cell.ItemId != 0))
      icon.Hint = cell.ItemId != 0 ? cell.ItemName() : std::string();
    icon.PictureIndex = cell.PictureIndex;
    icon.SlotNo = n;
    icon.Count = cell.Count;
    icon.ItemId = cell.ItemId;
    // The names shift by one here: Attr1 is the wear, Attr2 the first attribute and Attr3 the
    // forge level.
    icon.Wear = cell.Attr1;
    icon.Attribute1 = cell.Attr2;
    icon.ForgeLevel = cell.Attr3;
    icon.TimeValue = cell.TimeValue;
    if (cell.ItemId != 0) {
      const TGY_ItemGrid::TSize size = Grid->ItemSize(cell.ItemId);
      // An item covers its cells and the gaps between them, less 2 pixels: one that is 2 cells
      // wide and 1 high gets 2 * kPitch - 2 by kPitch - 2. An empty cell goes back to 32 by 32, or
      // it would keep the size of the item that left.
      icon.Width = kPitch * size.W - 2;
      icon.Height = kPitch * size.H - 2;
      icon.ShowHint = true;
    } else {
      icon.Width = 32;
      icon.Height = 32;
      icon.ShowHint = false;
    }
  }
}

// Runs the refusals first and toggles the mark last, so a refused item keeps its state. The tests
// also apply when the press would take a mark off.
void TZi_BankItemForm::SelectInventorySlot(int32_t Slot) {
  if (!ValidSlot(Slot) || !LocalPlayer || !BankThingManage) return;
  const TThing& t = LocalPlayer->Inventory[size_t(Slot)];
  if (t.ItemId == 0) return;
  if (ItemTable && (ItemTable->GetRestrictFlags(t.ItemId) & kNoStoreFlag) != 0)
    return ShowTimedMessage("Can't store this", kRefusalMs);
  if (t.VehicleState != 0) return ShowTimedMessage("Put things away before deposit!", kRefusalMs);
  if (t.ItemId == kUnstorableItem) return ShowTimedMessage("Can't store this", kRefusalMs);
  // A slot busy with something else is left alone without a message.
  if (ThingManage && ThingManage->SlotBusyState(Slot, true, kBankBusy) != 0) return;
  if (ThingManage && !ThingManage->CanUseSlot(Slot))
    return ShowTimedMessage("Locked, can't use item", kRefusalMs);
  // A bag with its content flag set must be emptied and closed before it can be marked.
  if (TFItem::IsBagItem(t.ItemId) && t.ContentFlag != 0) {
    if (MsgBox) MsgBox->ShowMessage("Clear and close " + t.ItemName(), 1'500, false, false);
    return;
  }
  TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (!mark) return;
  // The bag's icon decides which way the toggle goes; this form's icon copies the result at the
  // end so both show the same.
  if (mark->BusyKind == 0) {
    mark->BusyKind = kBankBusy;
    BankThingManage->DepositMarks[size_t(Slot)] = true;
  } else if (mark->BusyKind == kBankBusy) {
    mark->BusyKind = 0;
    BankThingManage->DepositMarks[size_t(Slot)] = false;
  }
  Icons[size_t(Slot)]->BusyKind = mark->BusyKind;
}

// Removes a mark without the item checks, so it still works when the item could no longer be
// selected. An unmarked slot, or one busy for another reason, isn't touched.
void TZi_BankItemForm::UnselectInventorySlot(int32_t Slot) {
  if (!ValidSlot(Slot) || !BankThingManage) return;
  TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (!mark || mark->BusyKind != kBankBusy) return;
  mark->BusyKind = 0;
  Icons[size_t(Slot)]->BusyKind = 0;
  BankThingManage->DepositMarks[size_t(Slot)] = false;
}

// Toggles like the inventory side, with the icon and WithdrawMarks changed together. Another kind
// of busy state leaves both as they are.
void TZi_BankItemForm::SelectBankSlot(int32_t Slot) {
  if (!ValidSlot(Slot) || !BankThingManage) return;
  TWk_EquipImage& icon = *BankIcons[size_t(Slot)];
  if (icon.BusyKind == 0) {
    icon.BusyKind = kBankBusy;
    BankThingManage->WithdrawMarks[size_t(Slot)] = true;
  } else if (icon.BusyKind == kBankBusy) {
    icon.BusyKind = 0;
    BankThingManage->WithdrawMarks[size_t(Slot)] = false;
  }
}

void TZi_BankItemForm::UnselectBankSlot(int32_t Slot) {
  if (!ValidSlot(Slot) || !BankThingManage) return;
  TWk_EquipImage& icon = *BankIcons[size_t(Slot)];
  if (icon.BusyKind != kBankBusy) return;
  icon.BusyKind = 0;
  BankThingManage->WithdrawMarks[size_t(Slot)] = false;
}

// Passes no slots: the choice is already in DepositMarks of the bank manager.
void TZi_BankItemForm::DepositSelected() {
  if (BankThingManage) BankThingManage->Deposit();
}

void TZi_BankItemForm::WithdrawSelected() {
  // While a deposit or withdrawal is pending, the press is ignored, so the same marks aren't
  // submitted twice.
  if (!BankThingManage || BankThingManage->WithdrawPending || BankThingManage->DepositPending)
    return;
  bool any = false;
  for (bool marked : BankThingManage->WithdrawMarks)
    any = any || marked;
  if (!any) platform::DeveloperLogLine("Item not selected");
  BankThingManage->Withdraw();
}

// Clears the bank side only, so items marked for deposit in the meantime stay marked. DepositDone
// does the reverse.
void TZi_BankItemForm::WithdrawDone() {
  ClearBankMarks();
}

void TZi_BankItemForm::DepositDone() {
  ClearInventoryMarks();
}
