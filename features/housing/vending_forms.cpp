// The house's trade in goods at the buyer's end: the vending machine's rows
// and the buy dialog shared by sale pieces, vending machines and stall
// cases.
#include "features/housing/vending_forms.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/goods_description.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/lists/line_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"

// Both pointers may be null, and each form's destructor clears its own, so code that reaches a
// window through them tests for null first.
TZi_BuyitemFOrm* BuyItemForm = nullptr;
TZi_VendingmachineForm* VendingMachineForm = nullptr;

namespace {
namespace vending {

constexpr uint32_t kWhite = 0xFFFFFF;

// Both windows ask this in Paint and hide themselves once it turns false, for example when the
// player leaves the furniture floor.
bool InHouse() {
  return LocalPlayer && IsHouseMap(LocalPlayer->MapNo) && IsKind0156(LocalPlayer->FloorKind);
}

bool OwnHouse() {
  return UtensilManage && UtensilManage->OwnHouse();
}

// The number is turned into a list index on each call, so a piece is looked up afresh and no
// pointer is kept between frames. The result may be null, which ContentAt accepts.
TGdUtensil* Piece(uint16_t number) {
  return UtensilManage ? UtensilManage->At(UtensilManage->IndexOfUtensil(number)) : nullptr;
}

// Slots count from 1 to 10. No piece and a slot outside that range both read as 0, the same value
// as an empty slot.
uint8_t ContentAt(const TGdUtensil* piece, int32_t slot) {
  return piece && slot >= 1 && slot <= 10 ? piece->Contents[size_t(slot)] : uint8_t(0);
}

// The good of table index c, or nullptr outside the table.
template <size_t N>
const TStallInFurItem* GoodAt(const std::array<TStallInFurItem, N>& table, int32_t c) {
  // Index 0 is refused along with indexes past the end, so an empty slot's content byte of 0 gives
  // nullptr rather than entry 0.
  return c >= 1 && size_t(c) < N ? &table[size_t(c)] : nullptr;
}

// Without a ThingManage the answer is "no room", so a purchase that needs the check is stopped
// instead of sent.
bool NoRoomFor(uint16_t item) {
  return !ThingManage || ThingManage->FindFreeGridSlot(item) == 0;
}

TGoodsRecord DataOf(const TStallInFurItem& good) {
  TGoodsRecord data{};
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = good.ItemData[i];
  return data;
}

// Least significant byte first: 10 27 00 00 in hex gives 10000. Each byte is widened before its
// shift, so a top byte of 80 hex or more cannot run into a sign bit. The caller must leave at + 3
// inside the record.
uint32_t U32At(const TStallInFurItem& good, size_t at) {
  return uint32_t(good.ItemData[at]) | uint32_t(good.ItemData[at + 1]) << 8 |
         uint32_t(good.ItemData[at + 2]) << 16 | uint32_t(good.ItemData[at + 3]) << 24;
}

void TextCell(TLineItemText& cell, const std::string& text, int32_t x, int32_t y, int32_t w,
              int32_t h) {
  cell.SetText(text);
  cell.X = x, cell.Y = y, cell.BoxWidth = w, cell.BoxHeight = h;
  cell.HAlign = 3, cell.VAlign = 3;
  cell.InUse = 1;
}

}  // namespace vending
}  // namespace

// --- The buy dialog -------------------------------------------------------

TZi_BuyitemFOrm::TZi_BuyitemFOrm() {
  ClassTag = "TZi_BuyitemFOrm";
  // A screen size not yet known falls back to 800 by 600, which centres this dialog at 288, 188.
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_BuyItemInHome_1", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = NewPictureButton(this, "Btn_Close_2", 115, 193, 67, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = NewPictureButton(this, "Btn_OK_2", 40, 193, 67, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  QuantityEdit = NewTextField(this, 65, 140, 104, 14);
  QuantityEdit->SetInputFilter(1);
  QuantityEdit->SetMaxLength(3);
  QuantityEdit->Alignment = 2;
  QuantityEdit->CaptionColor = vending::kWhite;
  QuantityEdit->SetText("0");
  Visible = false;
}

TZi_BuyitemFOrm::~TZi_BuyitemFOrm() {
  // The pointer is cleared only if it still names this window, so destroying an older dialog does
  // not lose a newer one.
  if (BuyItemForm == this) BuyItemForm = nullptr;
}

void TZi_BuyitemFOrm::Show() {
  TFq_FixedForm::Show();
  QuantityEdit->SetText("0");
  Mode = 0;
}

// The whole text must be a number: "12a" gives 0, and so does a value too large for 32 bits. A
// minus sign does parse, so "-5" gives -5 until Paint sets the field to "0".
int32_t TZi_BuyitemFOrm::Quantity() const {
  const std::string& t = QuantityEdit->Text;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec != std::errc() || end != t.data() + t.size()) return 0;
  return value;
}

void TZi_BuyitemFOrm::Paint() {
  if (!vending::InHouse()) return Hide();
  TFq_FixedForm::Paint();
  const TPoint o = AbsolutePos();
  const auto text = [&o](int32_t x, int32_t y, const std::string& s) {
    Tju_Chinese::DrawText(o.X + x, o.Y + y, 0, vending::kWhite, 0, 200, 16, s);
  };
  text(125, 67, std::to_string(Price));
  text(28, 50, DisplayName);
  text(110, 92, std::to_string(Count));
  // An empty field is left alone so that the buyer can erase it and type a new number. Otherwise
  // the limits apply in turn, and the text is read again after each because SetText may have
  // changed it. With 80 on sale, a typed 99 becomes 80 and then 50.
  if (!QuantityEdit->Text.empty()) {
    int32_t q = Quantity();
    // The limit is strict: at 9,999,998 several pieces may still be chosen, at 9,999,999 only one.
    if (Price > kNoQuantityPrice && q > 1) QuantityEdit->SetText("1");
    q = Quantity();
    if (q > Count) QuantityEdit->SetText(std::to_string(Count));
    q = Quantity();
    if (q > 50) QuantityEdit->SetText("50");
    if (Quantity() <= 0) QuantityEdit->SetText("0");
  }
  // The total needs 64 bits: 50 pieces at 50,000,000 make 2,500,000,000, more than a signed 32-bit
  // number holds.
  text(125, 165, std::to_string(int64_t(Quantity()) * Price));
}

// The good is looked up again from the piece's present contents, as it may have gone since the
// dialog opened; in that case the dialog just closes. The two refusals with a message leave it
// open, so the buyer can make room or lower the quantity.
void TZi_BuyitemFOrm::Confirm() {
  namespace v = vending;
  const TGdUtensil* piece = v::Piece(FurnitureNo);
  const int32_t c = v::ContentAt(piece, Position);
  const int32_t q = Quantity();
  TUtensilGoods& goods = UtensilGoods();
  const uint8_t saleKind = piece && ItemTable ? ItemTable->IsSaleFurniture(piece->ItemId) : 0;
  const bool vendingPiece = piece && ItemTable && ItemTable->IsSubKind111(piece->ItemId) != 0;
  // The same content byte indexes a different table in each mode, so a wrong Mode would find
  // another good or none.
  const TStallInFurItem* good = Mode == 0   ? v::GoodAt(goods.SaleItems, c)
                                : Mode == 1 ? v::GoodAt(goods.VendItems, c)
                                : Mode == 2 ? v::GoodAt(goods.CaseItems, c)
                                            : nullptr;
  if (!good || !UtensilManage) return Hide();
  // The bag is checked only when the piece's own type agrees with the mode. Without a piece or an
  // ItemTable the types read as 0 or false and the check is skipped.
  const bool roomChecked = Mode == 0 ? saleKind == 1 : Mode == 1 ? vendingPiece : saleKind == 3;
  if (roomChecked && good->ItemId != 0 && v::NoRoomFor(good->ItemId))
    return ShowTimedMessage("Inv. is full", 2000);
  // The price is the server's 32-bit field: the total is taken in 64 bits.
  if (LocalPlayer && int64_t(LocalPlayer->Gold) < int64_t(q) * Price)
    return ShowTimedMessage("Low on gold", 2000);
  // The two zeros only fill the code bytes, which substr(2) cuts off again; the builder in
  // RegisterVendingRequests writes the real codes. RequestText must be complete before Send,
  // because that builder reads it.
  net::Body body(0, 0);
  body.u32(UtensilManage->OwnerId).u16(SaleIndex).u8(uint8_t(q));
  // A stall case is identified by its price, the other two by record fields: bytes 1 and 2 as a
  // 16-bit number, low byte first, and bytes 6 to 9 as a 32-bit one.
  if (Mode == 2)
    body.u32(uint32_t(good->Price));
  else
    body.u16(uint16_t(good->ItemData[1] | good->ItemData[2] << 8)).u32(v::U32At(*good, 6));
  UtensilManage->RequestText = body.take().substr(2);
  if (FConnect) FConnect->Send(62, Mode == 0 ? 23 : Mode == 1 ? 26 : 59, 0);
  Hide();
}

// --- The vending machine ----------------------------------------------------

TZi_VendingmachineForm::TZi_VendingmachineForm() {
  ClassTag = "TZi_VendingmachineForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_Vendingmachine_1", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  SmallClose = NewActionButton(this, "Btn_Close_S_1", 359, 26, 18, 18, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 177, 385, 56, 20, [this] { Hide(); });
  // Index 0 is filled too, so that an icon's index and Tag equal its slot number; RebuildRows uses
  // 1 to 5.
  for (int32_t i = 0; i <= kRows; ++i) {
    auto* icon = new TWk_EquipImage(this);
    icon->SetPicture("", 25, 40 + 60 * i, 32, 32, false, 0, 0, 0, 0);
    icon->Tag = i;
    icon->Visible = false;
    Icons[size_t(i)] = icon;
  }
  ItemList = new TGy_ImgListItem(this);
  ItemList->LineHeight = 56;
  ItemList->SetBounds(26, 82, 353, 292);
  ItemList->SetAllColors(vending::kWhite);
  ItemList->OnItemSelect = [this](int32_t r) { BuyRow(r); };
  ItemList->OnItemRightClick = [this](int32_t r) { AskStopSelling(r); };
  Visible = false;
}

TZi_VendingmachineForm::~TZi_VendingmachineForm() {
  if (VendingMachineForm == this) VendingMachineForm = nullptr;
}

void TZi_VendingmachineForm::Paint() {
  TFq_FixedForm::Paint();
  if (!vending::InHouse()) return Hide();
  RebuildRows();
}

void TZi_VendingmachineForm::RebuildRows() {
  namespace v = vending;
  ItemList->Clear();
  const TGdUtensil* piece = v::Piece(FurnitureNo);
  // The list is already cleared here, so a piece that is gone or is no vending machine leaves an
  // empty list instead of old goods.
  if (!piece || !ItemTable || ItemTable->IsSubKind111(piece->ItemId) == 0) return;
  TUtensilGoods& goods = UtensilGoods();
  for (int32_t i = 1; i <= kRows; ++i) {
    TWk_EquipImage& icon = *Icons[size_t(i)];
    const int32_t c = v::ContentAt(piece, i);
    const TStallInFurItem* good = v::GoodAt(goods.VendItems, c);
    if (c == 0 || !good) {
      icon.ItemId = 0;
      icon.PictureIndex = -1;
      // The blank line keeps the empty slot's place, since BuyRow and AskStopSelling turn row r
      // into slot r + 1. With slots 1 and 2 empty, the good of slot 3 stays on row 2.
      ItemList->AddItemLine(" ", "", "0");
      continue;
    }
    icon.ItemId = good->ItemId;
    if (good->ItemId == 0) continue;
    const int32_t before = ItemList->Count();
    ItemList->AddItemLine(" ", "", "0");
    // If the list took no new line, the good is skipped; otherwise SetLineItem below would
    // overwrite the row before it.
    if (ItemList->Count() == before) continue;
    const TGoodsRecord data = v::DataOf(*good);
    TLineItem line = DefaultLineItem();
    TLineItemPicture& pic = line.Pictures[1];
    pic.PictureIndex = ItemTable->GetPictureIndex(good->ItemId);
    pic.PictureWidth = pic.PictureHeight = 32;
    pic.BoxWidth = 32, pic.BoxHeight = 56;
    pic.X = 0, pic.Y = 0;
    pic.HAlign = 3, pic.VAlign = 3;
    pic.Number = good->Count;
    pic.ShowNumber = 1;
    pic.InUse = 1;
    // The three cells stand right of the 32-pixel picture, and the last ends at 292 + 61 = 353,
    // the width of the list.
    v::TextCell(line.Texts[1], GoodsNameText(good->ItemId, data), 35, 0, 72, 56);
    v::TextCell(line.Texts[2], GoodsDescription(good->ItemId, data, ServerTime), 110, 3, 179, 53);
    v::TextCell(line.Texts[3], std::to_string(good->Price), 292, 0, 61, 56);
    ItemList->SetLineItem(line, uint8_t(ItemList->Count() - 1));
  }
}

void TZi_VendingmachineForm::BuyRow(int32_t RowIndex) {
  namespace v = vending;
  if (v::OwnHouse() || !BuyItemForm || !ItemTable) return;
  Row = uint8_t(RowIndex + 1);
  const int32_t c = v::ContentAt(v::Piece(FurnitureNo), Row);
  const TStallInFurItem* good = v::GoodAt(UtensilGoods().VendItems, c);
  if (c == 0 || !good) return;
  TZi_BuyitemFOrm& dialog = *BuyItemForm;
  dialog.DisplayName = ItemTable->GetName(good->ItemId);
  const uint8_t pos = ItemTable->GetEquipPos(good->ItemId);
  // Only equipment positions 1 to 5 show a level: a 7 in byte 36 adds "+7" to the name, a 0 adds
  // nothing.
  if (pos >= 1 && pos <= 5 && good->ItemData[36] != 0)
    dialog.DisplayName += "+" + std::to_string(good->ItemData[36]);
  dialog.FurnitureNo = FurnitureNo;
  dialog.ItemId = good->ItemId;
  dialog.Count = good->Count;
  dialog.Price = good->Price;
  dialog.Position = good->Position;
  dialog.SaleIndex = uint8_t(good->Index);
  dialog.Show();
  // This must follow Show, which sets Mode back to 0; set earlier, it would be lost and Confirm
  // would look in SaleItems and send 62/23.
  dialog.Mode = 1;
}

void TZi_VendingmachineForm::AskStopSelling(int32_t RowIndex) {
  namespace v = vending;
  if (!v::OwnHouse()) return;
  Row = uint8_t(RowIndex + 1);
  // Row is kept in the member because StopSelling runs later, from the answer. A row index of -1
  // becomes slot 0, which reads as empty, so no question appears.
  if (Row > 10 || v::ContentAt(v::Piece(FurnitureNo), Row) == 0 || !MsgBox) return;
  MsgBox->AskTimed(
      "Stop selling this item?", 5000, [this] { StopSelling(); }, [this] { DoNothing(); },
      [this] { DoNothing(); }, false, false);
}

// What is sent is the slot's content value, not the row: row 3 holding 17 sends 17. It is read
// when the owner agrees, not when the question opens.
void TZi_VendingmachineForm::StopSelling() {
  if (!UtensilManage) return;
  net::Body body(0, 0);
  body.u16(vending::ContentAt(vending::Piece(FurnitureNo), Row));
  UtensilManage->RequestText = body.take().substr(2);
  if (FConnect) FConnect->Send(62, 25, 0);
}

// One builder serves all four requests since they share RequestText, so each sender fills that
// text right before its own Send. Without a UtensilManage no body is added.
void RegisterVendingRequests(net::Composer& Builders) {
  Builders.on(
      62, {23, 25, 26, 59},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (UtensilManage) out.add(net::Body(62, minor).bytes(UtensilManage->RequestText));
      },
      "features/housing vending");
}

void RegisterWindowClasses_vending(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_BuyitemFOrm", registration::WindowClass<TZi_BuyitemFOrm>(
                                             "features/housing", {&BuyItemForm}));
  Factories.AddWindow("TZi_VendingmachineForm", registration::WindowClass<TZi_VendingmachineForm>(
                                                    "features/housing", {&VendingMachineForm}));
}
