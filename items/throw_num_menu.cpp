/*
 * Asks the player for a piece count and hands it to the operation the dialog was opened for. An
 * opener stores a kind number and the slots, and some openers also show the window. The arrows and
 * Max work from Cap, while Confirm reads the typed text afresh, since typing does not pass through
 * Cap. Purchase kinds leave Confirm early for their shop windows, kind 8 goes through Recycle, and
 * the other kinds reach CallOperation once the count has passed the source and byte checks. One
 * dialog serves all kinds, so opening it again replaces the kind a pending count belongs to.
 */
#include "items/throw_num_menu.h"

#include <algorithm>
#include <charconv>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/fixed_button.h"
#include "items/bag_drop.h"
#include "items/garage_form.h"
#include "items/house_drop_links.h"
#include "items/npc_shop.h"
#include "items/storage_window_links.h"
#include "items/thing_manage.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"

TWk_ThrowThingNumMenu* ThrowNumMenu = nullptr;

// The function-local static is built on the first call, so the links can be filled during startup
// whatever the order of static initialisation. All callers share this one object.
TCountDialogLinks& CountDialogLinks() {
  static TCountDialogLinks links;
  return links;
}

namespace {
namespace count_dialog {

constexpr int32_t kWrongNumberMs = 1500;
// Serves twice: as the cap of the arrows and Max for kind 6, and as the largest count Confirm
// accepts for a stall purchase.
constexpr int32_t kStackCap = 50;
constexpr int32_t kByteCap = 255;

// The windows the purchase kinds hand their count to, and the owners of
// the pack, garage and bag moves, by class.
constexpr const char* kStallWindow = "TGy_BuyItemStallForm";
constexpr const char* kShopWindow = "TEightTwelveForm";

TFq_FixedButton* NewButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                           int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;  // the buttons take no keyboard focus
  return b;
}

// False both for a hidden window and for a class with no window at all, so callers need no null
// check.
bool WindowShown(const char* windowClass) {
  const TFq_Component* window = WindowOfClass(windowClass);
  return window && window->Visible;
}

uint8_t InventoryCount(uint8_t slot) {
  if (!LocalPlayer || slot > 50) return 0;
  return LocalPlayer->Inventory[slot].Count;
}

// Bag 1..3 of a kind 35..43: (kind - 35) div 3 + 1.
uint8_t BagOfKind(uint8_t kind) {
  // Three kinds share a bag, in the order put, take, move. Kind 39 gives (39 - 35) / 3 = 1, plus 1
  // is bag 2. The result is only a real bag for kinds 35..43, the range OpenBagMove lets through.
  return uint8_t((kind - 35) / 3 + 1);
}

uint8_t BagCellCount(uint8_t bag, uint8_t cell) {
  return links::Ask(ExtraBagLinks().Cell, TBagCell{}, bag, cell).Count;
}

}  // namespace count_dialog
}  // namespace

bool IsCtrlPress(uint8_t Shift) {
  // Compares the whole byte instead of testing bits, so a further modifier or both mouse buttons
  // together make it false.
  return Shift == (ssCtrl | ssLeft) || Shift == (ssCtrl | ssRight);
}

TWk_ThrowThingNumMenu::TWk_ThrowThingNumMenu() {
  ClassTag = "TWk_ThrowThingNumMenu";
  // The frame is one picture of the window's size.
  SetPicture("Form_ThrowThing", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetBorders(0, 0, 0, 0);
  CountField = NewTextField(this, 43, 31, 100, 24);
  CountField->SetInputFilter(1);
  CountField->SetAlignment(2);
  // Ten characters hold the largest 32-bit number, 2147483647, but also larger ones such as
  // 9999999999, which FieldCount then reports as no number.
  CountField->SetMaxLength(10);
  CountField->Focusable = true;
  CountField->OnEnter = [this] { Confirm(); };
  OkButton = count_dialog::NewButton(this, "btn_ok_s", 34, 65, 67, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = count_dialog::NewButton(this, "btn_Cancel_s", 109, 65, 67, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  LeftArrow = count_dialog::NewButton(this, "Btn_ArrowL_12", 9, 33, 17, 17);
  // The buttons take no keyboard focus: typing goes on in the field.
  const auto keepFocus = [this] {
    if (InputDevice) InputDevice->FFocusedObject = CountField;
  };
  for (TFq_FixedButton* b : {OkButton, CancelButton})
    b->OnLeftDown = keepFocus;
  LeftArrow->OnLeftUp = [this] { Decrease(); };
  RightArrow = count_dialog::NewButton(this, "Btn_ArrowR_12", 147, 33, 17, 17);
  RightArrow->OnLeftUp = [this] { Increase(); };
  MaxButton = count_dialog::NewButton(this, "max", 170, 33, 34, 19);
  MaxButton->OnLeftUp = [this] { Max(); };
  // A second loop is needed because RightArrow and MaxButton are still null when the first one
  // runs.
  for (TFq_FixedButton* b : {LeftArrow, RightArrow, MaxButton})
    b->OnLeftDown = keepFocus;
  Visible = false;
}

void TWk_ThrowThingNumMenu::SetCount(int64_t Count) {
  CountField->SetText(std::to_string(Count));
}

// The whole text must parse: "12a", " 5", "+5" and numbers beyond 32 bits give nullopt, while "-3"
// gives -3. Callers therefore still have to deal with zero and negative values.
std::optional<int64_t> TWk_ThrowThingNumMenu::FieldCount() const {
  const std::string& text = CountField->Text;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Each showing resets the field, so a count typed for an earlier action never carries over. The
// kind and the stall values must be stored before this runs, because they choose the starting
// count.
void TWk_ThrowThingNumMenu::Show() {
  TFq_Form::Show();
  SetCount(DialogKind == 7 && StallWholeSale ? StallEntryCount : 1);
  if (InputDevice) InputDevice->SetFocusObject(CountField);
}

// Limits Increase and supplies the value of Max; Confirm has its own check in SourceCount. A
// missing player or an empty source gives 0, which stops Increase from raising the count.
int32_t TWk_ThrowThingNumMenu::Cap() const {
  switch (DialogKind) {
    case 6:
      return count_dialog::kStackCap;
    case 7:
      return StallEntryCount;
    case 12:
    case 14:
      return LocalPlayer && SourceSlot <= 25 ? LocalPlayer->ExtraPackItems[SourceSlot].Count : 0;
    case 36:
    case 37:
    case 39:
    case 40:
    case 42:
    case 43:
      return count_dialog::BagCellCount(count_dialog::BagOfKind(DialogKind), SourceSlot);
    default:
      // Kinds 8 and 9 (also from the garage) and 15 have no cap of their
      // own: the inventory slot of that number limits them.
      return count_dialog::InventoryCount(SourceSlot);
  }
}

// Stops at 1. An empty field becomes 1, but other unreadable text is left for the player to
// correct.
void TWk_ThrowThingNumMenu::Decrease() {
  const std::optional<int64_t> count = FieldCount();
  if (!count) {
    if (CountField->Text.empty()) SetCount(1);
    return;
  }
  if (DialogKind == 7 && StallWholeSale) return SetCount(StallEntryCount);
  if (*count > 1) SetCount(*count - 1);
}

void TWk_ThrowThingNumMenu::Increase() {
  if (DialogKind == 7 && StallWholeSale) return SetCount(StallEntryCount);
  // Unreadable text counts as 0, so the arrow turns it into 1 when the cap allows. A typed number
  // already at or above the cap stays as it is.
  const int64_t count = CountField->Text.empty() ? 0 : FieldCount().value_or(0);
  if (count < Cap()) SetCount(count + 1);
}

void TWk_ThrowThingNumMenu::Max() {
  if (CountField->Text.empty()) SetCount(0);
  SetCount(Cap());
}

void TWk_ThrowThingNumMenu::Refuse(int32_t Available) {
  SetCount(Available);
  ShowTimedMessage("Wrong number", count_dialog::kWrongNumberMs);
}

// A result of 0 and nullopt differ: 0 makes Confirm refuse any positive count, nullopt makes it
// skip the comparison and leave the limit to the operation called.
std::optional<int32_t> TWk_ThrowThingNumMenu::SourceCount() const {
  switch (DialogKind) {
    case 1:
    case 2:
    case 35:
    case 38:
    case 41:
      return count_dialog::InventoryCount(SourceSlot);
    case 36:
    case 37:
    case 39:
    case 40:
    case 42:
    case 43:
      return count_dialog::BagCellCount(count_dialog::BagOfKind(DialogKind), SourceSlot);
    default:
      return std::nullopt;
  }
}

// A plain return keeps the dialog open for another try; Hide ends it. The purchase kinds return
// inside the switch, so the source check further down applies to the other kinds only.
void TWk_ThrowThingNumMenu::Confirm() {
  const std::optional<int64_t> count = FieldCount();
  if (!count) return Refuse(count_dialog::InventoryCount(SourceSlot));
  switch (DialogKind) {
    case 6:
      if (!NpcStoreForm || !NpcStoreForm->Visible || *count > count_dialog::kByteCap) return;
      // Goods ids above 32767 sit in the signed GoodsValue as negative numbers, and the cast
      // restores them: -31304 becomes 34232 again.
      NpcStoreForm->AddToCart(uint16_t(GoodsValue), int32_t(*count));
      return Hide();
    case 7:
      // The stall window is checked at OK and not only at opening, as it may have been closed
      // while the dialog was up.
      if (!count_dialog::WindowShown(count_dialog::kStallWindow) ||
          *count > count_dialog::kStackCap)
        return;
      links::Call(CountDialogLinks().StallPurchase, int32_t(*count));
      return Hide();
    case 15:
      if (!count_dialog::WindowShown(count_dialog::kShopWindow) || *count > count_dialog::kByteCap)
        return;
      links::Call(CountDialogLinks().PointsShopPurchase, uint16_t(GoodsValue), int32_t(*count),
                  GoodsPrice);
      return Hide();
    default:
      break;
  }
  // With 12 pieces in the source and 20 typed, the field changes to 12, the message appears and
  // the dialog stays open, so a second OK goes through.
  if (const std::optional<int32_t> available = SourceCount(); available && *count > *available)
    return Refuse(*available);
  // Every operation takes a byte: a count the byte cannot hold is never
  // cut down to another count.
  if (*count > count_dialog::kByteCap) return;
  // Zero or a negative count runs no operation and just closes the dialog.
  if (*count >= 1) {
    // Recycle hides the dialog itself, and only once its question is asked, so this must not fall
    // through to Hide.
    if (DialogKind == 8) return Recycle(uint8_t(*count));
    CallOperation(uint8_t(*count));
  }
  Hide();
}

void TWk_ThrowThingNumMenu::Recycle(uint8_t Count) {
  const uint8_t source = links::Ask(HouseDropLinks().RecycleSource, uint8_t(0));
  const TThing* thing = nullptr;
  if (LocalPlayer && SourceSlot <= 50)
    thing =
        source == 1 ? &LocalPlayer->GarageItems[SourceSlot] : &LocalPlayer->Inventory[SourceSlot];
  if (!thing || thing->ItemId == 0 || thing->Count == 0) return;
  // The count is handed over before the question opens, because AskRecycle is given only the item
  // id.
  links::Call(HouseDropLinks().SetRecycleCount, uint16_t(Count));
  bag_drop::AskRecycle(thing->ItemId);
  Hide();
}

// Kinds 6, 7, 8 and 15 never get here, as Confirm deals with them first. The false passed to
// MoveItem asks for exactly the target cell, with no search of its neighbours.
void TWk_ThrowThingNumMenu::CallOperation(uint8_t Count) {
  switch (DialogKind) {
    case 1:
      if (ThingManage) ThingManage->MoveItem(SourceSlot, Count, TargetSlot, false);
      break;
    case 2:
      if (ThingManage) ThingManage->DropItem(SourceSlot, Count, 0, 0);
      break;
    case 9:
      if (GarageForm) GarageForm->TakeItem(SourceSlot, TargetSlot, false, Count);
      break;
    case 12:
      links::Call(StorageWindowLinks().PackTake, SourceSlot, TargetSlot, false, Count);
      break;
    case 13:
      links::Call(StorageWindowLinks().PackPut, SourceSlot, TargetSlot, false, Count);
      break;
    case 14:
      links::Call(StorageWindowLinks().PackMove, SourceSlot, TargetSlot, false, Count);
      break;
    case 17:
      if (ThingManage) ThingManage->DiscardItem(SourceSlot, Count);
      break;
    case 35:
    case 38:
    case 41:
      links::Call(ExtraBagLinks().PutItem, count_dialog::BagOfKind(DialogKind), SourceSlot,
                  TargetSlot, Count);
      break;
    case 36:
    case 39:
    case 42:
      links::Call(ExtraBagLinks().TakeItemTo, count_dialog::BagOfKind(DialogKind), SourceSlot,
                  TargetSlot, Count);
      break;
    case 37:
    case 40:
    case 43:
      links::Call(ExtraBagLinks().MoveItem, count_dialog::BagOfKind(DialogKind), SourceSlot,
                  TargetSlot, Count);
      break;
    default:
      break;
  }
}

// Stores the request only: the count field, the goods and the stall values keep what they had.
void TWk_ThrowThingNumMenu::Open(uint8_t Kind, uint8_t Source, uint8_t Target) {
  DialogKind = Kind;
  SourceSlot = Source;
  TargetSlot = Target;
}

void TWk_ThrowThingNumMenu::OpenMove(uint8_t Source, uint8_t Target) {
  Open(1, Source, Target);
  // The allowed kind 1 lets a slot pass that is already held by that kind, and the false keeps the
  // refusal silent. Open has run by then, so even a refused move has replaced the kind and the
  // slots.
  if (!ThingManage || ThingManage->SlotBusyState(Source, false, 1) != 0) return;
  if (!ThingManage->CanUseSlot(Source)) return ShowTimedMessage("Locked, can't use item", 2000);
  if (LocalPlayer && Source <= 50 && LocalPlayer->Inventory[Source].VehicleState != 0)
    return ShowTimedMessage("Put things away before deposit!", 2000);
  Show();
}

void TWk_ThrowThingNumMenu::OpenDrop(uint8_t Source) {
  Open(2, Source, 0);
  Show();
}

void TWk_ThrowThingNumMenu::OpenDiscard(uint8_t Source) {
  Open(17, Source, 0);
  Show();
}

void TWk_ThrowThingNumMenu::OpenRecycle(uint8_t Source, uint8_t Target) {
  Open(8, Source, Target);
  Show();
}

// Neither shows the window nor sets the count; the count becomes 1 when Show is called.
void TWk_ThrowThingNumMenu::OpenGarageTake(uint8_t Source, uint8_t Target) {
  Open(9, Source, Target);
}

void TWk_ThrowThingNumMenu::OpenPackTake(uint8_t Source, uint8_t Target) {
  Open(12, Source, Target);
  SetCount(1);
}

void TWk_ThrowThingNumMenu::OpenPackPut(uint8_t Source, uint8_t Target) {
  Open(13, Source, Target);
  SetCount(1);
}

void TWk_ThrowThingNumMenu::OpenPackMove(uint8_t Source, uint8_t Target) {
  Open(14, Source, Target);
  SetCount(1);
}

void TWk_ThrowThingNumMenu::OpenBagMove(uint8_t Source, uint8_t Target, uint8_t Kind) {
  // A kind past the range would name a bag that does not exist: 44 would give bag 4.
  if (Kind < 35 || Kind > 43) return;
  Open(Kind, Source, Target);
  SetCount(1);
}

void TWk_ThrowThingNumMenu::OpenStoreBuy(int16_t Goods) {
  Open(6, SourceSlot, TargetSlot);
  GoodsValue = Goods;
  Show();
}

void TWk_ThrowThingNumMenu::OpenShopBuy(int16_t Goods, uint32_t Price) {
  Open(15, SourceSlot, TargetSlot);
  GoodsValue = Goods;
  GoodsPrice = Price;
  Show();
}

void TWk_ThrowThingNumMenu::OpenStallBuy(uint8_t EntryCount, bool WholeSale) {
  Open(7, SourceSlot, TargetSlot);
  // Both stall values must be in place before Show, which starts a whole sale at the full entry
  // count.
  StallEntryCount = EntryCount;
  StallWholeSale = WholeSale;
  Show();
}
