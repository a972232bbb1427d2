// What a player does with a good shown in the house's furniture: a visitor
// buys it, the owner opens the stall case's window or stops selling it.
#include <cstdint>
#include <string>

#include "data/item_table.h"
#include "features/housing/stall_case_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/vending_forms.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "player/player.h"

namespace {
namespace goods_click {

uint8_t SaleKindOf(uint16_t number) {
  if (!UtensilManage || !ItemTable) return 0;
  const TGdUtensil* piece = UtensilManage->At(UtensilManage->IndexOfUtensil(number));
  return piece ? ItemTable->IsSaleFurniture(piece->ItemId) : uint8_t(0);
}

bool OwnHouse() {
  return UtensilManage && LocalPlayer && UtensilManage->OwnerId == LocalPlayer->Id;
}

void OpenBuyDialog(const TStallInFurItem& good, uint8_t mode) {
  std::string name = ItemTable ? ItemTable->GetName(good.ItemId) : std::string();
  const uint8_t plus = good.ItemData[36];
  const uint8_t pos = ItemTable ? ItemTable->GetEquipPos(good.ItemId) : uint8_t(0);
  if (pos >= 1 && pos <= 5 && plus != 0) name += "+" + std::to_string(plus);
  TUtensilGoods& goods = UtensilGoods();
  goods.BuyFurnitureNo = good.FurnitureNo;
  goods.BuyPosition = good.Position;
  if (!BuyItemForm) return;
  TZi_BuyitemFOrm& dialog = *BuyItemForm;
  dialog.DisplayName = name;
  dialog.FurnitureNo = good.FurnitureNo;
  dialog.ItemId = good.ItemId;
  dialog.Count = good.Count;
  dialog.Price = good.Price;
  dialog.Position = good.Position;
  dialog.SaleIndex = uint8_t(good.Index);
  dialog.Show();
  dialog.Mode = mode;
}

}  // namespace goods_click
}  // namespace

void TStallInFurItem::Click() {
  namespace c = goods_click;
  if (ItemId == 0) return;
  TFq_itemObject::Click();
  const uint8_t kind = c::SaleKindOf(FurnitureNo);
  if (c::OwnHouse()) {
    if (kind != 3) return;
    if (!StallCaseForm) return;
    StallCaseForm->FurnitureNo = FurnitureNo;
    StallCaseForm->Entry = uint8_t(Index);
    StallCaseForm->ItemId = ItemId;
    StallCaseForm->Price = uint32_t(Price);
    return StallCaseForm->Show();
  }
  if (kind == 1) c::OpenBuyDialog(*this, 0);
  if (kind == 3) c::OpenBuyDialog(*this, 2);
}

void TStallInFurItem::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  namespace c = goods_click;
  if (ItemId == 0) return;
  TFq_itemObject::RightButtonUp(Shift, X, Y);
  if (!c::OwnHouse() || c::SaleKindOf(FurnitureNo) == 3 || !MsgBox) return;
  MsgBox->AskTimed(
      "Stop selling this item?", 5000, [this] { StopSelling(); }, [] {}, [] {}, false, false);
}

void TStallInFurItem::StopSelling() {
  namespace c = goods_click;
  if (c::SaleKindOf(FurnitureNo) != 1 || !UtensilManage) return;
  net::Body body(0, 0);
  body.u16(uint16_t(Index));
  UtensilManage->RequestText = body.take().substr(2);
  if (FConnect) FConnect->Send(62, 22, 0);
}

void RegisterGoodsRequests(net::Composer& Builders) {
  Builders.on(
      62, 22,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (UtensilManage) out.add(net::Body(62, 22).bytes(UtensilManage->RequestText).take());
      },
      "goods in furniture");
}
