#include "features/housing/stall_item_in_fur_form.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/stall_case_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"

TZi_StallItemInFurForm* StallItemInFurForm = nullptr;

namespace {
namespace stall_price {

constexpr uint16_t kNoTradeFlag = 2;
constexpr uint16_t kLookExempt = 34194;
constexpr uint32_t kWhite = 0xFFFFFF;

// The stall case takes only these item kinds.
bool CaseKind(uint8_t kind) {
  return kind == 23 || kind == 32;
}

}  // namespace stall_price
}  // namespace

TZi_StallItemInFurForm::TZi_StallItemInFurForm() {
  ClassTag = "TZi_StallItemInFurForm";
  SetPicture("Form_setPrice_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = NewPictureButton(this, "Btn_Close_2", 109, 56, 67, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = NewPictureButton(this, "Btn_OK_2", 34, 56, 67, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  PriceEdit = NewTextField(this, 65, 34, 75, 15);
  PriceEdit->SetInputFilter(1);
  PriceEdit->SetMaxLength(8);
  PriceEdit->Alignment = 2;
  PriceEdit->CaptionColor = stall_price::kWhite;
  PriceEdit->SetText("0");
  RightButton = NewPictureButton(this, "Btn_ArrowR_1", 156, 28, 17, 27);
  RightButton->OnLeftUp = [this] { PriceUp(); };
  LeftButton = NewPictureButton(this, "Btn_ArrowL_1", 38, 28, 17, 27);
  LeftButton->OnLeftUp = [this] { PriceDown(); };
  Visible = false;
}

TZi_StallItemInFurForm::~TZi_StallItemInFurForm() {
  if (StallItemInFurForm == this) StallItemInFurForm = nullptr;
}

void TZi_StallItemInFurForm::Show() {
  TFq_FixedForm::Show();
  PriceEdit->SetText("0");
  Mode = 0;
  CasePriceChange = 0;
}

void TZi_StallItemInFurForm::Open(uint16_t Furniture, uint16_t Item, uint8_t BagSlot,
                                  uint8_t ItemCount, uint8_t AMode, uint8_t APosition) {
  FurnitureNo = Furniture;
  ItemId = Item;
  Slot = BagSlot;
  Count = ItemCount;
  Show();
  Mode = AMode;
  Position = APosition;
}

void TZi_StallItemInFurForm::Paint() {
  if (!LocalPlayer || !IsHouseMap(LocalPlayer->MapNo) || !IsKind0156(LocalPlayer->FloorKind))
    return Hide();
  if (!PriceEdit->Text.empty() && PriceEdit->Text[0] == '-') PriceEdit->SetText("0");
  TFq_FixedForm::Paint();
}

int64_t TZi_StallItemInFurForm::Price() const {
  const std::string& t = PriceEdit->Text;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // An empty or non-numeric text is no price.
  if (ec != std::errc() || end != t.data() + t.size()) return 0;
  return value;
}

void TZi_StallItemInFurForm::PriceUp() {
  const int64_t price = Price();
  if (price < kMaxPrice) PriceEdit->SetText(std::to_string(price + 1));
}

void TZi_StallItemInFurForm::PriceDown() {
  PriceEdit->SetText(std::to_string(Price() - 1));
}

void TZi_StallItemInFurForm::Confirm() {
  namespace s = stall_price;
  const int64_t price = Price();
  if (price <= 0) return ShowTimedMessage("Incorrect price, try again", 1000);
  const auto request = [&] {
    net::Body body(0, 0);
    body.u16(FurnitureNo).u16(ItemId).u8(Slot).u8(Count).u32(uint32_t(price));
    if (Mode == 1) body.u8(Position);
    RequestText = body.take().substr(2);
  };
  if (Mode == 0) {
    if (!ItemTable || !LocalPlayer) return;
    if (ItemTable->IsVehicle(ItemId) || ItemTable->IsFurniture(ItemId)) return;
    if (ThingManage && ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
    if (!ThingManage || !ThingManage->CanUseSlot(Slot))
      return ShowTimedMessage("Locked, can't use item", 2000);
    if (Slot < 1 || Slot >= LocalPlayer->Inventory.size()) return;
    const TThing& thing = LocalPlayer->Inventory[Slot];
    if ((ItemTable->GetRestrictFlags(ItemId) & s::kNoTradeFlag) != 0 && thing.Content == 0)
      return ShowTimedMessage("Can't trade this", 2000);
    if ((thing.ForgeLevel != 0 || thing.InsertedItemId != 0) && thing.Content == 0)
      return ShowTimedMessage("Can't trade this", 2000);
    if (thing.LookItemId != 0 && thing.LookItemId != thing.ItemId && thing.ItemId != s::kLookExempt)
      return;
    request();
    if (FConnect) FConnect->Send(62, 21, 0);
    return Hide();
  }
  if (Mode == 1) {
    request();
    if (FConnect) FConnect->Send(62, 24, 0);
    return Hide();
  }
  if (Mode != 2 || !StallCaseForm) return;
  if (CasePriceChange == 1) {
    StallCaseForm->ChangePrice(price);
    return Hide();
  }
  const uint8_t kind = ItemTable && LocalPlayer && Slot >= 1 && Slot < LocalPlayer->Inventory.size()
                           ? ItemTable->GetKind(LocalPlayer->Inventory[Slot].ItemId)
                           : uint8_t(0);
  if (!s::CaseKind(kind)) return ShowTimedMessage("Can't store this", 1000);
  // A first sale takes the first free one of the four sale entries.
  bool free = false;
  for (size_t e = 1; LocalPlayer && e < LocalPlayer->SaleEntries.size(); ++e)
    free = free || LocalPlayer->SaleEntries[e].ItemId == 0;
  if (!free) return ShowTimedMessage("Not enough space to sell!", 1000);
  StallCaseForm->FurnitureNo = FurnitureNo;
  StallCaseForm->PutItem(Slot, 1, price);
  StallCaseForm->Show();
  Hide();
}

void RegisterStallPriceRequests(net::Composer& Builders) {
  for (const uint8_t minor : {21, 24})
    Builders.on(
        62, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          if (StallItemInFurForm)
            out.add(net::Body(62, minor).bytes(StallItemInFurForm->RequestText).take());
        },
        "goods price dialog");
}

void RegisterWindowClasses_stallItemInFur(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_StallItemInFurForm", registration::WindowClass<TZi_StallItemInFurForm>(
                                                    "features/housing", {&StallItemInFurForm}));
}
