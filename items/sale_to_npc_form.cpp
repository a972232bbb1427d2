// Selling bag items to an NPC: marks on the status window's icons, the sale
// value and 27/2.
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/npc_shop.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "text/chinese.h"

TGy_SaleToNpcForm* SaleToNpcForm = nullptr;

namespace {

constexpr int32_t kSaleMessageMs = 2000;
constexpr uint16_t kNotToNpc = 16;  // restriction bit: not sold to NPCs

// The parent is given at construction and the pointer comes back only so that the caller can
// attach its handlers; the form keeps no pointer of its own to these buttons.
TFq_FixedButton* SaleButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

// "%10s": the number right-aligned in ten characters of 8 px.
void DrawTenWide(int32_t x, int32_t y, int64_t value, uint32_t colour) {
  std::string text = std::to_string(value);
  // A value of 1234 gets six spaces in front. More than ten characters are not cut: the text then
  // grows to the right, as its width follows its length.
  if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
  Tju_Chinese::DrawText(x, y, 0, colour, 0, 8 * int32_t(text.size()), 16, text);
}

}  // namespace

TGy_SaleToNpcForm::TGy_SaleToNpcForm() {
  ClassTag = "TGy_SaleToNpcForm";
  SetPicture("Form_SaleThing_1", (ScreenWidth - 241) / 2, (ScreenHeight - 505) / 2, 241, 505, true,
             0, 0, 241, 505);
  LayoutIcons(22, 50);
  for (int32_t i = 1; i <= kSlots; ++i) {
    // Releasing the left button switches the mark on or off, while pressing the right one can only
    // take it off. Both handlers get the slot number as the icon's tag.
    Icons[size_t(i)]->OnLeftUpTag = [this](int32_t slot) { ToggleMark(slot); };
    Icons[size_t(i)]->OnRightDownTag = [this](int32_t slot) { UnmarkSlot(slot); };
  }
  SaleButton(this, "Btn_Ok_s", 37, 452, 67, 25)->OnLeftUp = [this] { Sell(); };
  for (TFq_FixedButton* close : {SaleButton(this, "Btn_Close_2", 107, 452, 67, 25),
                                 SaleButton(this, "Btn_Close_s_1", 184, 23, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  Visible = false;
}

// Kind 0 buys equipment only and kind 1 the other goods, as ToggleMark decides. Any higher kind is
// ignored and leaves the form, its marks and its last buyer as they were.
void TGy_SaleToNpcForm::SetBuyerKind(uint8_t Kind) {
  if (Kind > 1) return;
  // Marks left from an earlier opening would keep their items locked until
  // logout: they are released before the count starts again.
  ReleaseMarks();
  PictureName = "Form_SaleThing_1";
  PictureIndex = -1;
  BuyerKind = Kind;
  SaleBody.clear();
  MarkedCount = 0;
}

void TGy_SaleToNpcForm::ToggleMark(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots || !ItemTable) return;
  const uint16_t id = uint16_t(Icons[size_t(Slot)]->ItemId);
  if (id == 0 || ItemTable->IndexOf(id) == 0) return;
  // The restriction holds for both buyer kinds, so it is tested before the buyer's own rules and
  // has its own message.
  const bool notToNpc = (ItemTable->GetRestrictFlags(id) & kNotToNpc) != 0;
  if (notToNpc) {
    ShowTimedMessage("Can't be sold to NPC", kSaleMessageMs);
    return;
  }
  const bool equipment = ItemTable->IsEquipment(id);
  // Buyer 0 refuses whatever is not equipment. Buyer 1 refuses equipment and vehicles, and
  // furniture or kind 28 only if it takes several cells: a one-cell piece of furniture passes, a
  // larger one does not.
  const bool refused = BuyerKind == 0
                           ? !equipment
                           : equipment || ItemTable->IsVehicle(id) ||
                                 ((ItemTable->IsFurniture(id) || ItemTable->IsKind28(id)) &&
                                  ItemTable->IsMultiCell(id));
  if (refused) {
    ShowTimedMessage("NPC cant accept this", kSaleMessageMs);
    return;
  }
  // CanUseSlot looks at the lock flags and BusyAux but not at BusyKind, so an item already marked
  // for sale still gets through to be unmarked below.
  if (!ThingManage || !ThingManage->CanUseSlot(Slot)) {
    ShowTimedMessage("Can't trade, item is selected", kSaleMessageMs);
    return;
  }
  TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (!mark) return;
  // The mark is kept twice, on the bag's icon and on this form's icon, and both must be free
  // before it is set. If another feature holds the bag's icon, neither branch applies and the
  // click does nothing.
  if (Icons[size_t(Slot)]->BusyKind == 0 && mark->BusyKind == 0) {
    mark->BusyKind = kSaleBusy;
    mark->Draggable = 0;
    Icons[size_t(Slot)]->BusyKind = kSaleBusy;
    ++MarkedCount;
  } else if (mark->BusyKind == kSaleBusy) {
    UnmarkSlot(Slot);
  }
}

void TGy_SaleToNpcForm::UnmarkSlot(int32_t Slot) {
  TWk_EquipImage* mark = BagMarkIcon(Slot);
  // Only a sale mark is taken off. This keeps another feature's hold on the item and stops the
  // count from dropping when an unmarked slot is clicked.
  if (!mark || mark->BusyKind != kSaleBusy) return;
  mark->BusyKind = 0;
  mark->Draggable = 1;
  Icons[size_t(Slot)]->BusyKind = 0;
  if (MarkedCount > 0) --MarkedCount;
}

void TGy_SaleToNpcForm::Sell() {
  if (MarkedCount == 0) return;
  // The body is the two message numbers, the marked slots in ascending order and the buyer kind:
  // slots 3 and 7 sold to buyer 1 give 27, 2, 3, 7, 1.
  SaleBody.assign({char(27), char(2)});
  int32_t listed = 0;
  for (int32_t s = 1; s <= kSlots && listed < MarkedCount; ++s) {
    const TWk_EquipImage* mark = BagMarkIcon(s);
    if (!mark || mark->ItemId == 0 || mark->BusyKind != kSaleBusy) continue;
    SaleBody += char(s);
    ++listed;
  }
  SaleBody += char(BuyerKind);
  if (FConnect) FConnect->Send(27, 2, 0);
  // The marks may go only now, because the loop above reads them. SaleBody itself stays filled
  // until the next sale or SetBuyerKind.
  ReleaseMarks();
}

void TGy_SaleToNpcForm::ReleaseMarks() {
  // Every sale mark goes, also those the count lost track of.
  for (int32_t s = 1; s <= kSlots; ++s) {
    TWk_EquipImage* mark = BagMarkIcon(s);
    if (mark && mark->BusyKind == kSaleBusy) {
      mark->BusyKind = 0;
      mark->Draggable = 1;
    }
    // This icon is tested apart from the bag's mark, so it is freed even where there is no bag
    // icon or the two disagree. Holds of other kinds stay.
    if (Icons[size_t(s)]->BusyKind == kSaleBusy) Icons[size_t(s)]->BusyKind = 0;
  }
  MarkedCount = 0;
}

// Worked out anew from the marks at each call, so no running total has to be kept in step with
// ToggleMark and UnmarkSlot.
int64_t TGy_SaleToNpcForm::SaleValue() const {
  int64_t value = 0;
  int32_t counted = 0;
  for (int32_t s = 1; s <= kSlots && counted < MarkedCount; ++s) {
    const TWk_EquipImage* mark = BagMarkIcon(s);
    if (!mark || mark->BusyKind != kSaleBusy) continue;
    const uint16_t id = uint16_t(mark->ItemId);
    if (!ItemTable || id == 0 || ItemTable->IndexOf(id) == 0) continue;
    ++counted;
    // The count is widened before the multiplication: 50 pieces at 100,000,000 make 5,000,000,000,
    // which 32 bits cannot hold.
    value += int64_t(mark->Count) *
             ItemTable->Record(ItemTable->IndexOf(id)).I32(tables::item_field::Dword118);
  }
  return value;
}

void TGy_SaleToNpcForm::Hide() {
  TGy_ItemGridForm::Hide();
  links::Call(ItemWindowLinks().SetEventDone);
  // Closing without a sale has to give the items back, or their bag icons would stay busy. After
  // Sell there is nothing left to release and this does no harm.
  ReleaseMarks();
}

void TGy_SaleToNpcForm::Paint() {
  TGy_ItemGridForm::Paint();
  const TPoint at = AbsolutePos();
  DrawTenWide(at.X + 94, at.Y + 401, SaleValue(), 0xFFFFFF);
  DrawTenWide(at.X + 94, at.Y + 425, ShopCoinsHeld(), 0x00FFFF);
}
