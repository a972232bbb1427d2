// The stall case: the owner's sale entry of a stall-case piece, its stacks
// added, taken back and priced, and the server's answers to them.
#include "features/housing/stall_case_form.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/vending_forms.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"

TKz_StallCaseForm* StallCaseForm = nullptr;

namespace {
namespace stall_case {

constexpr uint16_t kNoTradeFlag = 2;
constexpr uint8_t kCaseSale = 3;
constexpr uint32_t kBlack = 0x000000;

using TSaleEntry = TPlayerValues::TSaleEntry;

bool KeepsKind(uint8_t kind) {
  return kind == 23 || kind == 32;
}

bool OwnStall(uint32_t owner) {
  return LocalPlayer && owner == LocalPlayer->Id;
}

bool OnHouseMap() {
  return LocalPlayer && IsHouseMap(LocalPlayer->MapNo);
}

TSaleEntry& EntryAt(uint8_t entry) {
  if (!LocalPlayer || entry >= LocalPlayer->SaleEntries.size())
    throw net::RangeError("sale entry outside 0..4");
  return LocalPlayer->SaleEntries[entry];
}

TGdUtensil* PieceOf(uint16_t n) {
  return UtensilManage ? UtensilManage->At(UtensilManage->IndexOfUtensil(n)) : nullptr;
}

bool IsCasePiece(const TGdUtensil* piece) {
  return piece && ItemTable && ItemTable->IsSaleFurniture(piece->ItemId) == kCaseSale;
}

// The case good that shows a sale entry; the spare one for entry 0.
TStallInFurItem& CaseGood(uint8_t entry) {
  if (entry > TUtensilGoods::kCaseItems) throw net::RangeError("case goods index out of range");
  return UtensilGoods().CaseItems[entry];
}

void ClearGood(TStallInFurItem& good) {
  good.PictureIndex = -1;
  good.Visible = false;
  good.ItemId = 0;
  good.Price = 0;
  good.Count = 0;
  good.FurnitureNo = 0;
  good.Position = 0;
  good.Index = 0;
}

void EmptyContent(uint16_t n, uint8_t slot) {
  TGdUtensil* piece = PieceOf(n);
  if (piece && slot < piece->Contents.size()) piece->Contents[slot] = 0;
}

std::string EntryBytes(const TSaleEntry& e) {
  net::Body body(0, 0);
  body.u8(e.FurnitureNo).u8(e.ContentSlot).u16(e.ItemId).u8(e.Count).u32(e.Price);
  return body.take().substr(2);
}

TSaleEntry ReadEntry(net::Reader& r) {
  TSaleEntry e;
  e.FurnitureNo = r.u8();
  e.ContentSlot = r.u8();
  e.ItemId = r.u16();
  e.Count = r.u8();
  e.Price = r.u32();
  return e;
}

}  // namespace stall_case
}  // namespace

TKz_StallCaseForm::TKz_StallCaseForm() {
  ClassTag = "TKz_StallCaseForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_StallCase_1", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight,
             false, 0, 0, 0, 0);
  SmallClose = NewActionButton(this, "Btn_Close_s_1", 182, 26, 18, 18, [this] { Hide(); });
  SmallClose->SetHint("[ESC]");
  CloseButton = NewActionButton(this, "btn_close_1", 87, 147, 56, 20, [this] { Hide(); });
  CloseButton->SetHint("[ESC]");
  SetupButton = NewActionButton(this, "Btn_setup_1", 162, 78, 39, 20, [this] { SetupClick(); });
  SetupButton->SetHint("[ESC]");
  for (int32_t n = 1; n <= kIcons; ++n) {
    auto* icon = new TWk_EquipImage(this);
    icon->ClassTag = "StallCase";
    icon->SetPicture("", 34 * n - 2, 105, 30, 30, false, 0, 0, 0, 0);
    icon->SetSourceKind(kSlotKind, 0);
    icon->Tag = n;
    icon->Draggable = 0;
    icon->OnRightDownTag = [this](int32_t tag) { Recycle(tag); };
    Icons[size_t(n)] = icon;
  }
  Visible = false;
}

TKz_StallCaseForm::~TKz_StallCaseForm() {
  if (StallCaseForm == this) StallCaseForm = nullptr;
}

void TKz_StallCaseForm::Show() {
  Refresh();
  TFq_FixedForm::Show();
}

void TKz_StallCaseForm::Hide() {
  if (StallItemInFurForm && StallItemInFurForm->Visible && StallItemInFurForm->Mode == 2)
    StallItemInFurForm->Hide();
  TFq_FixedForm::Hide();
  Reset();
}

void TKz_StallCaseForm::Reset() {
  FurnitureNo = 0;
  Entry = 0;
  ItemId = 0;
  Price = 0;
  RequestText.clear();
  for (int32_t n = 1; n <= kIcons; ++n) {
    TWk_EquipImage& icon = *Icons[size_t(n)];
    icon.ItemId = 0;
    icon.Count = 0;
    icon.SetHint("");
    icon.PictureIndex = -1;
  }
}

void TKz_StallCaseForm::Paint() {
  TFq_FixedForm::Paint();
  if (ItemId == 0) return;
  const TPoint o = AbsolutePos();
  const std::string name = ItemTable ? ItemTable->GetName(ItemId) : std::string();
  Tju_Chinese::DrawText(o.X + 62, o.Y + 61, 0, stall_case::kBlack, 0, Tju_Chinese::kOneLine, 16,
                        name);
  Tju_Chinese::DrawText(o.X + 62, o.Y + 81, 0, stall_case::kBlack, 0, Tju_Chinese::kOneLine, 16,
                        std::to_string(Price));
}

void TKz_StallCaseForm::Refresh() {
  for (int32_t n = 1; n <= kIcons; ++n) {
    TWk_EquipImage& icon = *Icons[size_t(n)];
    icon.ItemId = 0;
    icon.Count = 0;
    icon.SetHint("");
    icon.PictureIndex = -1;
  }
  if (!LocalPlayer || Entry >= LocalPlayer->SaleEntries.size()) return;
  const TPlayerValues::TSaleEntry& e = LocalPlayer->SaleEntries[Entry];
  if (e.ItemId == 0) return;
  const int32_t picture = ItemTable ? ItemTable->GetPictureIndex(e.ItemId) : -1;
  const std::string name = ItemTable ? ItemTable->GetName(e.ItemId) : std::string();
  int32_t remaining = e.Count;
  for (int32_t n = 1; n <= kIcons && remaining > 0; ++n) {
    TWk_EquipImage& icon = *Icons[size_t(n)];
    icon.ItemId = e.ItemId;
    icon.Count = std::min(remaining, kStack);
    icon.SetHint(name);
    icon.PictureName.clear();
    icon.PictureIndex = picture;
    remaining -= icon.Count;
  }
}

void TKz_StallCaseForm::Send(uint8_t Action) {
  if (FConnect) FConnect->Send(62, 58, Action);
  RequestText.clear();
}

void TKz_StallCaseForm::DropItem(uint8_t BagSlot) {
  PutItem(BagSlot, 0, 0);
}

void TKz_StallCaseForm::PutItem(uint8_t BagSlot, uint8_t New, int64_t NewPrice) {
  namespace s = stall_case;
  if (!LocalPlayer || !ItemTable || BagSlot < 1 || BagSlot > 50 || FurnitureNo == 0) return;
  const TThing& thing = LocalPlayer->Inventory[BagSlot];
  if (thing.ItemId == 0 || ItemTable->IndexOf(thing.ItemId) == 0) return;
  if (!s::KeepsKind(ItemTable->GetKind(thing.ItemId)))
    return ShowTimedMessage("Can't store this", 1000);
  if ((ItemTable->GetRestrictFlags(thing.ItemId) & s::kNoTradeFlag) != 0)
    return ShowTimedMessage("Can't send this", 2000);
  if (ThingManage && ThingManage->SlotBusyState(BagSlot, false, 0) != 0) return;
  if (!ThingManage || !ThingManage->CanUseSlot(BagSlot))
    return ShowTimedMessage("Locked, can't use item", 1000);
  net::Body body(0, 0);
  if (New != 0) {
    if (NewPrice < 1 || NewPrice > kMaxPrice) return;
    body.u8(uint8_t(FurnitureNo)).u8(BagSlot).u32(uint32_t(NewPrice));
    RequestText = body.take().substr(2);
    return Send(1);
  }
  if (Price == 0 || Entry == 0) return;
  if (thing.ItemId != ItemId) return ShowTimedMessage("Not supported item type", 1000);
  const int32_t held = s::EntryAt(Entry).Count;
  const int32_t cap = held + int32_t(thing.Count) > kEntryCap ? kEntryCap - held : 0;
  body.u8(uint8_t(FurnitureNo)).u8(BagSlot).u8(Entry);
  // A full entry takes nothing more: no count byte asks for the rest.
  if (cap > 0) body.u8(uint8_t(cap));
  RequestText = body.take().substr(2);
  Send(2);
}

void TKz_StallCaseForm::ChangePrice(int64_t NewPrice) {
  if (!LocalPlayer || Entry >= LocalPlayer->SaleEntries.size()) return;
  if (NewPrice == int64_t(LocalPlayer->SaleEntries[Entry].Price)) return;
  net::Body body(0, 0);
  body.u8(uint8_t(FurnitureNo)).u8(Entry).u32(uint32_t(NewPrice));
  RequestText = body.take().substr(2);
  Send(4);
}

void TKz_StallCaseForm::SetupClick() {
  if (FurnitureNo == 0 || Entry == 0 || ItemId == 0 || !StallItemInFurForm) return;
  TZi_StallItemInFurForm& dialog = *StallItemInFurForm;
  dialog.FurnitureNo = FurnitureNo;
  dialog.Slot = 0;
  dialog.Show();
  dialog.PriceEdit->SetText(std::to_string(Price));
  dialog.Mode = 2;
  dialog.CasePriceChange = 1;
}

void TKz_StallCaseForm::Recycle(int32_t Icon) {
  if (FurnitureNo == 0 || Entry == 0 || Icon < 1 || Icon > kIcons) return;
  const TWk_EquipImage& icon = *Icons[size_t(Icon)];
  if (icon.ItemId == 0 || icon.Count == 0) return;
  if (!ThingManage || ThingManage->FindFreeGridSlot(uint16_t(icon.ItemId)) == 0)
    return ShowTimedMessage("Not enough inv space to recycle", 1000);
  net::Body body(0, 0);
  body.u8(uint8_t(FurnitureNo)).u8(Entry).u8(uint8_t(icon.Count));
  RequestText = body.take().substr(2);
  Send(3);
}

void TKz_StallCaseForm::RevStallCase(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t action = r.u8();
  if (action == 1) return RevEntryChanged(r);
  if (action == 2) return RevPiecesSold(r);
}

void TKz_StallCaseForm::RevEntryChanged(net::Reader& r) {
  namespace s = stall_case;
  uint32_t owner = 0;
  uint8_t entry = 0;
  s::TSaleEntry now;
  // Off a house map the message is not read: an empty change of entry 0.
  if (s::OnHouseMap()) {
    owner = r.u32();
    entry = r.u8();
    now = s::ReadEntry(r);
  }
  const bool own = s::OwnStall(owner);
  TStallInFurItem& good = s::CaseGood(entry);
  s::TSaleEntry was;
  if (own) {
    was = s::EntryAt(entry);
  } else {
    was.FurnitureNo = uint8_t(good.FurnitureNo);
    was.ContentSlot = good.Position;
    was.ItemId = good.ItemId;
    was.Count = good.Count;
    was.Price = uint32_t(good.Price);
  }
  if (now.ItemId != 0) {
    if (entry != 0 && s::IsCasePiece(s::PieceOf(now.FurnitureNo)))
      PutCaseItem(entry, s::EntryBytes(now));
  } else {
    s::EmptyContent(was.FurnitureNo, was.ContentSlot);
    s::ClearGood(good);
  }
  if (own) {
    Entry = entry;
    ItemId = now.ItemId;
    Price = now.Price;
    if (was.Price != 0 && was.Price != now.Price)
      ShowTimedMessage("Price change" + std::to_string(now.Price), 1000);
    s::EntryAt(entry) = now;
    Refresh();
    if (now.Count == 0) Hide();
    return;
  }
  if (!BuyItemForm || !BuyItemForm->Visible || BuyItemForm->Mode != 2) return;
  TZi_BuyitemFOrm& buy = *BuyItemForm;
  if (buy.FurnitureNo == now.FurnitureNo && buy.Position == now.ContentSlot) {
    if (now.Price != was.Price) {
      ShowTimedMessage("Price change" + std::to_string(now.Price), 1000);
      buy.Hide();
    }
    if (now.Count != was.Count) {
      ShowTimedMessage("Sale qty changed" + std::to_string(now.Count), 1000);
      buy.Count = now.Count;
    }
  }
  if (now.Count == 0) {
    ShowTimedMessage("Owner disposed item", 1000);
    buy.Hide();
  }
}

void TKz_StallCaseForm::RevPiecesSold(net::Reader& r) {
  namespace s = stall_case;
  const uint32_t owner = r.u32();
  const uint16_t entry16 = r.u16();
  const uint8_t sold = r.u8();
  const uint16_t n = r.u16();
  if (entry16 > TUtensilGoods::kCaseItems) throw net::RangeError("sale entry outside 0..4");
  const uint8_t entry = uint8_t(entry16);
  const bool own = s::OwnStall(owner);
  if (s::OnHouseMap()) {
    if (s::IsCasePiece(s::PieceOf(n))) {
      TStallInFurItem& good = s::CaseGood(entry);
      if (good.Count > sold) {
        if (own) s::EntryAt(entry).Count = uint8_t(s::EntryAt(entry).Count - sold);
        good.Count = uint8_t(good.Count - sold);
      } else {
        if (own) s::EntryAt(entry) = {};
        s::EmptyContent(good.FurnitureNo, good.Position);
        s::ClearGood(good);
      }
    }
  } else if (own) {
    s::TSaleEntry& e = s::EntryAt(entry);
    e.Count = uint8_t(std::max(0, int32_t(e.Count) - int32_t(sold)));
    if (e.Count == 0) e = {};
  }
  if (own && FurnitureNo == n) Refresh();
}

void RegisterStallCaseRequests(net::Composer& Builders) {
  Builders.on(
      62, 58,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        if (!StallCaseForm || arg < 1 || arg > 4) return;
        out.add(net::Body(62, 58).u8(uint8_t(arg)).bytes(StallCaseForm->RequestText));
      },
      "features/housing stall case");
}

void RegisterWindowClasses_stallCase(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TKz_StallCaseForm", registration::WindowClass<TKz_StallCaseForm>(
                                               "features/housing", {&StallCaseForm}));
}
