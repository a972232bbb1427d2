// The storage windows of the own house: the cupboard (its slots name shelf
// records of the furniture manager), the bookcase and the book desk (the
// local player's own ten design items each).
#include "features/housing/cupboard_forms.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/item_table.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/goods_icon.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/usability_checks.h"

TZi_UseCupboardForm* UseCupboardForm = nullptr;
TZi_UseBookCaseForm* UseBookCaseForm = nullptr;
TZi_UseBookDeskForm* UseBookDeskForm = nullptr;

namespace {
namespace cupboard {

constexpr int32_t kStoreLockAction = 7;
// The step from one icon to the next, across and down: icons are 32 wide, which leaves a gap of 2.
constexpr int32_t kPitch = 34;
// The left of the first icon of a one-row cupboard of 1..5 slots.
constexpr int32_t kRowLeft[6] = {0, 93, 76, 59, 41, 25};

// Makes an empty 32 by 32 icon that can't be dragged. The tag is the slot number, which the
// right-press handlers pass on to TakeOut; place, visibility and handler are left to the caller.
TWk_EquipImage* NewSlotIcon(TFq_GrBasic* parent, int32_t tag, uint8_t kind, const char* cls) {
  auto* icon = new TWk_EquipImage(parent);
  icon->ClassTag = cls;
  icon->SetPicture("", 0, 0, 32, 32, false, 0, 0, 0, 0);
  icon->SetSourceKind(kind, 0);
  icon->Tag = tag;
  icon->Draggable = 0;
  return icon;
}

// A result of 0 from the bag search means no free place. Without a ThingManage there is no room
// either, so nothing is requested.
bool RoomFor(uint16_t item) {
  return ThingManage && ThingManage->FindFreeGridSlot(item) != 0;
}

// Kept inside the display when the picture changes.
void KeepOnScreen(TFq_FixedForm& form, int32_t w, int32_t h) {
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  // Only the right and bottom edges are held. On a display 800 wide a form of 214 may start at 586
  // at most.
  if (form.Left > screenW - w) form.Left = screenW - w;
  if (form.Top > screenH - h) form.Top = screenH - h;
}

// Appends byte by byte, so a zero byte stays in the body instead of ending it as it would in a C
// string.
std::string Bytes(std::initializer_list<uint8_t> bytes) {
  std::string out;
  for (const uint8_t b : bytes)
    out.push_back(char(b));
  return out;
}

}  // namespace cupboard
}  // namespace

// --- The cupboard ---------------------------------------------------------

TZi_UseCupboardForm::TZi_UseCupboardForm() {
  ClassTag = "TZi_UseCupboardForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_Cupboard_1", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight,
             false, 0, 0, 0, 0);
  SmallClose = NewActionButton(this, "Btn_Close_S_1", 191, 22, 17, 17, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 64, 103, 88, 25, [this] { Hide(); });
  // Index 0 gets an icon too, so that the index, the tag and the slot number are the same. All
  // icons stay hidden until Show lays them out for a capacity.
  for (int32_t i = 0; i <= kSlots; ++i) {
    TWk_EquipImage* icon = cupboard::NewSlotIcon(this, i, kSlotKind, "CupBoardItem");
    icon->OnRightDownTag = [this](int32_t tag) { TakeOut(tag); };
    icon->Visible = false;
    Icons[size_t(i)] = icon;
  }
  Visible = false;
}

TZi_UseCupboardForm::~TZi_UseCupboardForm() {
  // The global is cleared only if it names this window, so destroying another instance leaves it
  // alone.
  if (UseCupboardForm == this) UseCupboardForm = nullptr;
}

// Gives the shelf record index held by a slot of the piece FurnitureNo. 0 means empty, but is also
// the answer for a slot out of range, an unknown piece or no manager.
uint8_t TZi_UseCupboardForm::ContentAt(int32_t Slot) const {
  if (!UtensilManage || Slot < 1 || Slot > kSlots) return 0;
  const TGdUtensil* piece = UtensilManage->At(UtensilManage->IndexOfUtensil(FurnitureNo));
  return piece ? piece->Contents[size_t(Slot)] : uint8_t(0);
}

// Capacity and FurnitureNo must be set before this call, since the layout follows the first and
// the contents are looked up by the second. The lock is asked first, so a refusal leaves the
// window as it was.
void TZi_UseCupboardForm::Show() {
  if (CheckSecurityLock(cupboard::kStoreLockAction, 0)) return;
  TFq_FixedForm::Show();
  if (Capacity >= 1 && Capacity <= 5) {
    SetPicture("Form_Cupboard_1_" + std::to_string(Capacity), Left, Top, kWidth, kHeight, false, 0,
               0, 0, 0);
    for (int32_t i = 1; i <= kSlots; ++i) {
      TWk_EquipImage& icon = *Icons[size_t(i)];
      icon.Visible = i <= Capacity;
      // With a capacity of 3 the row starts at 59 and the icons stand at 59, 93 and 127.
      icon.Left = cupboard::kRowLeft[Capacity] + (i - 1) * cupboard::kPitch;
      icon.Top = 57;
    }
  } else if (Capacity == kSlots) {
    SetPicture("Form_Materials_1", Left, Top, kWidth, kHeight, false, 0, 0, 0, 0);
    for (int32_t i = 1; i <= kSlots; ++i) {
      TWk_EquipImage& icon = *Icons[size_t(i)];
      icon.Visible = true;
      // Two rows of five: slot 7 gives column 1 and row 1, so it stands at 59, 91.
      icon.Left = 25 + (i - 1) % 5 * cupboard::kPitch;
      icon.Top = 57 + (i - 1) / 5 * cupboard::kPitch;
    }
  } else {
    // Other capacities have no layout: the icons stay as they were.
    return;
  }
  cupboard::KeepOnScreen(*this, kWidth, kHeight);
  // All ten icons are emptied before the filling, or goods of the piece shown before would remain
  // in slots that are now empty.
  for (int32_t i = 1; i <= kSlots; ++i)
    EmptyGoodsIcon(*Icons[size_t(i)]);
  if (!UtensilManage) return;
  for (int32_t p = 1; p <= Capacity; ++p) {
    const uint8_t b = ContentAt(p);
    // The content byte indexes ShelfGoods, so 0 (empty) and values above the last record are
    // skipped before the array is read.
    if (b == 0 || b > TUtensilManage::kShelfGoods) continue;
    const auto& data = UtensilManage->ShelfGoods[b].Goods;
    SetSlotItem(p, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  }
}

void TZi_UseCupboardForm::SetSlotItem(int32_t Slot, std::string_view Record) {
  if (!ItemTable || !UtensilManage || Slot < 1 || Slot > Capacity || Slot > kSlots) return;
  const TGdUtensil* piece = UtensilManage->At(UtensilManage->IndexOfUtensil(FurnitureNo));
  // The piece's item must have a nonzero parameter here; otherwise the icon keeps what it shows.
  if (!piece || ItemTable->GetSubKind109Param(piece->ItemId) == 0) return;
  // A short record reads its missing bytes as 0.
  std::string record(Record.substr(0, 50));
  record.resize(50, '\0');
  ShowGoodsRecord(*Icons[size_t(Slot)], record, GoodsFields::All);
}

void TZi_UseCupboardForm::ClearSlot(int32_t Slot) {
  if (Slot >= 1 && Slot <= kSlots && Icons[size_t(Slot)]) EmptyGoodsIcon(*Icons[size_t(Slot)]);
}

// Both limits are needed: Capacity is a plain public byte, while contents exist for kSlots at
// most. Slots start at 1, which leaves 0 free to mean none.
uint8_t TZi_UseCupboardForm::FreeSlot() const {
  for (int32_t p = 1; p <= Capacity && p <= kSlots; ++p)
    if (ContentAt(p) == 0) return uint8_t(p);
  return 0;
}

void TZi_UseCupboardForm::DropItem(uint8_t BagSlot, int32_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  int32_t p = Slot;
  // A used slot is replaced by the first free one: with 1, 2 and 4 used, a drop on 4 goes to 3.
  if (ContentAt(p) != 0) p = FreeSlot();
  if (p == 0 || FreeSlot() == 0) return ShowTimedMessage("It's full, can't add", 2000);
  // The body is written with two placeholder code bytes, which substr(2) cuts off again; the
  // request builder puts the real codes in front. RequestText must be filled before Send, because
  // the builder takes the body from there.
  net::Body body(0, 0);
  body.u16(FurnitureNo).u8(BagSlot).u8(uint8_t(p));
  RequestText = body.take().substr(2);
  if (FConnect) FConnect->Send(62, 41, 0);
}

void TZi_UseCupboardForm::TakeOut(int32_t Slot) {
  // ContentAt also covers a slot out of range, which reads as 0 and ends here.
  const uint8_t b = ContentAt(Slot);
  if (b == 0 || b > TUtensilManage::kShelfGoods || !UtensilManage) return;
  const auto& data = UtensilManage->ShelfGoods[b].Goods;
  // Bytes 1 and 2 of the record are the item number, low byte first: 0x34, 0x12 gives 0x1234.
  const uint16_t item = uint16_t(data[1] | data[2] << 8);
  if (item == 0) return;
  if (!cupboard::RoomFor(item)) return ShowTimedMessage("Inv. is full", 2000);
  net::Body body(0, 0);
  // The request names the cupboard slot, not the shelf record index found in it.
  body.u16(FurnitureNo).u8(uint8_t(Slot));
  RequestText = body.take().substr(2);
  if (FConnect) FConnect->Send(62, 42, 0);
}

// --- The bookcase and the book desk -----------------------------------------

TZi_UseBookForm::TZi_UseBookForm(uint8_t ADesk) : Desk(ADesk) {
  // One class serves both windows: Desk selects the tag, icon kind, title picture, request minors
  // and the player's array.
  ClassTag = Desk ? "TZi_UseBookDeskForm" : "TZi_UseBookCaseForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_Cupboard_2", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight,
             false, 0, 0, 0, 0);
  SmallClose = NewActionButton(this, "Btn_Close_S_1", 159, 26, 18, 18, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 74, 145, 56, 20, [this] { Hide(); });
  const uint8_t kind = Desk ? 25 : 14;
  for (int32_t i = 0; i <= kSlots; ++i) {
    TWk_EquipImage* icon =
        cupboard::NewSlotIcon(this, i, kind, Desk ? "BookDeskItem" : "BookCaseItem");
    // Adding kSlots keeps the remainder from going negative for index 0. Slot 6 gives column 0 and
    // row 1, so it stands at 18, 98.
    icon->Left = 18 + (i - 1 + kSlots) % 5 * cupboard::kPitch;
    icon->Top = 64 + (i - 1) / 5 * cupboard::kPitch;
    icon->OnRightDownTag = [this](int32_t tag) { TakeOut(tag); };
    icon->Visible = i != 0;
    Icons[size_t(i)] = icon;
  }
  Visible = false;
}

TZi_UseBookForm::~TZi_UseBookForm() {
  // The shared destructor can be running for either window, so both globals are compared.
  if (UseBookCaseForm == this) UseBookCaseForm = nullptr;
  if (UseBookDeskForm == this) UseBookDeskForm = nullptr;
}

// Reads the local player's array, not the icons. 0 means empty, a slot out of range or no player.
uint16_t TZi_UseBookForm::ItemAt(int32_t Slot) const {
  if (!LocalPlayer || Slot < 1 || Slot > kSlots) return 0;
  return Desk ? LocalPlayer->BookDeskItems[size_t(Slot)] : LocalPlayer->BookcaseItems[size_t(Slot)];
}

uint8_t TZi_UseBookForm::FreeSlot() const {
  for (int32_t p = 1; p <= kSlots; ++p)
    if (ItemAt(p) == 0) return uint8_t(p);
  return 0;
}

// The body is stored before Send, because the builder for major 5 reads it from RequestText.
void TZi_UseBookForm::SendStore(uint8_t Minor, std::string Body) {
  RequestText = std::move(Body);
  if (FConnect) FConnect->Send(5, Minor, 0);
}

void TZi_UseBookForm::DropItem(uint8_t BagSlot, int32_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  int32_t p = Slot;
  if (ItemAt(p) != 0) p = FreeSlot();
  if (p == 0 || FreeSlot() == 0) return ShowTimedMessage("It's full, can't add", 2000);
  // The bag slot comes first, then the target slot, which may be the first free one instead of the
  // slot dropped on.
  SendStore(Desk ? 11 : 9, cupboard::Bytes({BagSlot, uint8_t(p)}));
}

void TZi_UseBookForm::TakeOut(int32_t Slot) {
  const uint16_t item = ItemAt(Slot);
  if (item == 0) return;
  if (!cupboard::RoomFor(item)) return ShowTimedMessage("Inv. is full", 2000);
  SendStore(Desk ? 12 : 10, cupboard::Bytes({uint8_t(Slot)}));
}

// Changes the icon only; the player's array, from which ItemAt answers, is not touched here.
// Without an item table the icon gets picture -1 and an empty hint.
void TZi_UseBookForm::SetSlot(int32_t Slot, uint16_t Item) {
  if (Slot < 1 || Slot > kSlots) return;
  TWk_EquipImage& icon = *Icons[size_t(Slot)];
  if (Item == 0) return EmptyGoodsIcon(icon);
  icon.ItemId = Item;
  icon.Count = 1;
  icon.PictureName.clear();
  icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(Item) : -1;
  icon.SetHint(ItemTable ? ItemTable->GetName(Item) : std::string());
}

void TZi_UseBookForm::Paint() {
  TFq_FixedForm::Paint();
  if (!PicDB) return;
  // The index is kept after the first successful load. While it is negative no title is drawn and
  // the next paint tries again.
  if (TitlePicture < 0)
    TitlePicture = PicDB->IndexOrLoad(Desk ? "Icon_BookDesk_1" : "Icon_BookCase_1");
  if (TitlePicture < 0) return;
  const TPoint o = AbsolutePos();
  PicDB->Draw(TitlePicture, o.X + (Desk ? 74 : 75), o.Y + (Desk ? 11 : 13), true, 0);
}

void RegisterCupboardRequests(net::Composer& Builders) {
  constexpr const char* kOwner = "features/housing storage windows";
  Builders.on(
      62, {41, 42},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (UseCupboardForm) out.add(net::Body(62, minor).bytes(UseCupboardForm->RequestText));
      },
      kOwner);
  Builders.on(
      5, {9, 10, 11, 12},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        // Minors 9 and 10 belong to the bookcase, 11 and 12 to the desk, matching DropItem and
        // TakeOut. The cast is needed because the two window classes are siblings and the
        // conditional needs one common pointer type.
        const TZi_UseBookForm* form =
            minor <= 10 ? static_cast<TZi_UseBookForm*>(UseBookCaseForm) : UseBookDeskForm;
        if (form) out.add(net::Body(5, minor).bytes(form->RequestText));
      },
      kOwner);
}

void RegisterWindowClasses_cupboard(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_UseCupboardForm", registration::WindowClass<TZi_UseCupboardForm>(
                                                 "features/housing", {&UseCupboardForm}));
  Factories.AddWindow("TZi_UseBookCaseForm", registration::WindowClass<TZi_UseBookCaseForm>(
                                                 "features/housing", {&UseBookCaseForm}));
  Factories.AddWindow("TZi_UseBookDeskForm", registration::WindowClass<TZi_UseBookDeskForm>(
                                                 "features/housing", {&UseBookDeskForm}));
}
