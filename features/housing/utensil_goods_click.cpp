// What a player does with a good shown in the house's furniture: a visitor
// buys it, the owner opens the stall case's window or stops selling it.
#include <cstdint>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/stall_case_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/vending_forms.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "hud/popups/pop_info_form.h"
#include "items/drag_item.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/map.h"

namespace {
namespace goods_click {

// Kind 0 also stands for a missing manager, item table or piece. Here 1 leads to the sale actions
// and 3 to the stall case.
uint8_t SaleKindOf(uint16_t number) {
  if (!UtensilManage || !ItemTable) return 0;
  const TGdUtensil* piece = UtensilManage->At(UtensilManage->IndexOfUtensil(number));
  return piece ? ItemTable->IsSaleFurniture(piece->ItemId) : uint8_t(0);
}

// False as well while the manager or the local player is missing, in which case a click is handled
// as a visitor's.
bool OwnHouse() {
  return UtensilManage && LocalPlayer && UtensilManage->OwnerId == LocalPlayer->Id;
}

void OpenBuyDialog(const TStallInFurItem& good, uint8_t mode) {
  std::string name = ItemTable ? ItemTable->GetName(good.ItemId) : std::string();
  const uint8_t plus = good.ItemData[36];
  const uint8_t pos = ItemTable ? ItemTable->GetEquipPos(good.ItemId) : uint8_t(0);
  // The level is added for equip positions 1 to 5 and only when it is not zero, so a level of 7
  // turns "Sword" into "Sword+7".
  if (pos >= 1 && pos <= 5 && plus != 0) name += "+" + std::to_string(plus);
  TUtensilGoods& goods = UtensilGoods();
  // Recorded before the dialog is tested, so the chosen piece and position are kept even when
  // there is no dialog.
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
  // Set after Show, so this mode stands whatever Show leaves in the field.
  dialog.Mode = mode;
}

constexpr uint32_t kLabelColour = 0x00FF00;

}  // namespace goods_click
}  // namespace

void TStallInFurItem::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_itemObject::LeftButtonDown(Shift, X, Y);
  // The good's own grab point is taken from its centre; the drag item keeps
  // its offset from the picture's corner.
  GrabX = X - ScreenX;
  // The centre is the one from the last DrawAt. A press at (210, 145) on a good centred at (200,
  // 150) gives a grab of (10, -5).
  GrabY = Y - ScreenY;
  if (!DragItem) return;
  // The good leaves its place on the piece while its picture follows the
  // mouse; the drop on the house changes nothing for a good, which shows on
  // its piece again.
  TFq_DragItem& drag = *DragItem;
  drag.TakePiece(*this, ItemId, FurnitureNo, X, Y);
  Hide();
  // The handler captures nothing and finds the good through the drag's source. A good reset during
  // the drag has item 0 and stays hidden. The drop then goes on to the house, whose manager is
  // tested at that moment.
  drag.OnDrop = [](TFq_DragItem& Sender, TFq_GrBasic* Target) {
    if (auto* good = dynamic_cast<TStallInFurItem*>(Sender.Source); good && good->ItemId != 0)
      good->Show();
    if (UtensilManage) UtensilManage->ObjectClick(Sender, Target);
  };
  drag.DragKind = 0;
  if (InputDevice) InputDevice->DragObject = &drag;
}

void TStallInFurItem::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (ItemId != 0) TFq_itemObject::MouseMove(Shift, X, Y);
}

bool TStallInFurItem::LabelText(int32_t& X, int32_t& Y, std::string& First,
                                std::string& Second) const {
  // When this returns false the four outputs are left untouched, so DrawLabel must not use them.
  if (!Hovered || ItemId == 0 || !ItemTable) return false;
  const uint8_t pos = ItemTable->GetEquipPos(ItemId);
  const uint8_t plusLevel = ItemData[36], secondLevel = ItemData[11], wear = ItemData[4];
  std::string plus, second;
  if (pos >= 1 && pos <= 5 && plusLevel != 0) plus = "+" + std::to_string(plusLevel);
  // The second level has its own conditions: positions 1 to 6, and byte 4 of the item data below
  // 250.
  if (pos >= 1 && pos <= 6 && secondLevel != 0 && wear < 250)
    second = "+" + std::to_string(secondLevel);
  const std::string name = ItemTable->GetName(ItemId);
  const std::string count = " x " + std::to_string(Count);
  // The second level widens the centring only; it is not drawn.
  const int32_t width = int32_t((name + plus + second + count).size());
  const uint16_t index = ItemTable->IndexOf(ItemId);
  const int32_t levels =
      index != 0 ? ItemTable->Record(index).U8(tables::item_field::PlaceByte1) : 0;
  // The width is counted in bytes at 8 pixels each, and half of it is taken off. "Sword", "+3",
  // "+2" and " x 1" make 13 bytes, so the text starts 52 pixels left of the centre.
  X = MapX - width * 8 / 2 - (SceneMap ? SceneMap->ViewX : 0);
  // Raised 30 pixels for each level in the item's record: 2 levels lift it by 60, and an unknown
  // item by nothing.
  Y = MapY - 30 * levels - (SceneMap ? SceneMap->ViewY : 0);
  First = name + plus + count;
  // "Unit price" in the players' script.
  Second = "\xB3\xE6\xBB\xF9" + std::to_string(Price);
  return true;
}

void TStallInFurItem::DrawLabel() {
  int32_t x = 0, y = 0;
  std::string first, second;
  if (!LabelText(x, y, first, second)) return;
  // LabelText gives the point of the price line; the name goes 20 pixels above it.
  Tju_Chinese::DrawText(x, y - 20, 0, goods_click::kLabelColour, 0, 200, 0, first);
  Tju_Chinese::DrawText(x, y, 0, goods_click::kLabelColour, 0, 200, 0, second);
  if (PopInfoForm) {
    TStallGoodsView view;
    view.Goods = this;
    view.ItemId = ItemId;
    view.Wear = ItemData[4];
    view.ForgeLevel = ItemData[11];
    view.PlusLevel = ItemData[36];
    view.X = InputDevice ? InputDevice->MouseX : 0;
    view.Y = InputDevice ? InputDevice->MouseY : 0;
    PopInfoForm->ShowStallItemInfo(view);
  }
}

void TStallInFurItem::Click() {
  namespace c = goods_click;
  if (ItemId == 0) return;
  TFq_itemObject::Click();
  const uint8_t kind = c::SaleKindOf(FurnitureNo);
  if (c::OwnHouse()) {
    // In their own house the owner gets a window for stall case goods alone; a click on another
    // kind does nothing more.
    if (kind != 3) return;
    if (!StallCaseForm) return;
    StallCaseForm->FurnitureNo = FurnitureNo;
    StallCaseForm->Entry = uint8_t(Index);
    StallCaseForm->ItemId = ItemId;
    StallCaseForm->Price = uint32_t(Price);
    return StallCaseForm->Show();
  }
  // Mode 0 marks a purchase from a sale piece and mode 2 one from the stall case.
  if (kind == 1) c::OpenBuyDialog(*this, 0);
  if (kind == 3) c::OpenBuyDialog(*this, 2);
}

void TStallInFurItem::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  namespace c = goods_click;
  if (ItemId == 0) return;
  TFq_itemObject::RightButtonUp(Shift, X, Y);
  // Goods of kind 3 are never asked about. Other kinds get the question, and StopSelling then lets
  // only kind 1 through.
  if (!c::OwnHouse() || c::SaleKindOf(FurnitureNo) == 3 || !MsgBox) return;
  // The answer comes later and works on this same object, so StopSelling reads the good's index
  // and piece as they are then.
  MsgBox->AskTimed(
      "Stop selling this item?", 5000, [this] { StopSelling(); }, [] {}, [] {}, false, false);
}

void TStallInFurItem::StopSelling() {
  namespace c = goods_click;
  if (c::SaleKindOf(FurnitureNo) != 1 || !UtensilManage) return;
  // Begun with 0, 0 because the first two bytes are cut off below. RequestText keeps just the
  // index, and the 62/22 builder puts the real header before it.
  net::Body body(0, 0);
  body.u16(uint16_t(Index));
  UtensilManage->RequestText = body.take().substr(2);
  // RequestText has to be filled before this, since the builder takes the message body from it.
  if (FConnect) FConnect->Send(62, 22, 0);
}

void RegisterGoodsRequests(net::Composer& Builders) {
  Builders.on(
      62, 22,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without a manager no body is added.
        if (UtensilManage) out.add(net::Body(62, 22).bytes(UtensilManage->RequestText).take());
      },
      "goods in furniture");
}
