// The right release on a placed piece: the recycling refusals, the display
// stand's take-down, and the rotate/gather box.
#include "features/housing/gd_utensil_menu.h"

#include <cstdint>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/fur_adjust.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/maid_manager.h"
#include "features/housing/use_apron_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/select_text.h"
#include "items/drag_item.h"
#include "player/player.h"

namespace {
namespace gd_utensil_menu {

constexpr uint16_t kDisplayStand = 39001;
constexpr int32_t kRefusalMs = 1500;
// The layout tool window's button pictures, shown on the box's buttons.
constexpr const char* kRotatePicture = "btn_Rotate_1";
constexpr const char* kGatherPicture = "btn_Gather_1";

// Passes the button's own bounds back in, so the picture changes while place and size stay.
void ButtonPicture(TFq_Button* button, const char* name) {
  if (!button) return;
  button->SetPicture(name, button->Left, button->Top, button->Width, button->Height, true, 0, 0,
                     button->Width, button->Height);
}

// Content slots count from 1, so element 0 is not looked at; last must be a valid index of
// Contents.
bool AnyContent(const TGdUtensil& o, int32_t last) {
  for (int32_t s = 1; s <= last; ++s)
    if (o.Contents[size_t(s)] != 0) return true;
  return false;
}

// A second piece of the kind stands in the house (linked pairs count as
// one kind).
bool SecondOfKind(uint16_t item) {
  return UtensilManage && UtensilManage->NthOfKind(item, 2) != 0;
}

}  // namespace gd_utensil_menu
}  // namespace

// The limit of 32 includes the 13 bytes of "Selected #R#B", which leaves at most 19 for the name.
// The ending is added after the cut, so a long name cannot push it out.
std::string FurnitureMenuText(const std::string& ItemName) {
  std::string head = "Selected #R#B" + ItemName;
  head.resize(size_t(TFq_SelectText::CutLength(head, 32)));
  return head + "/#R/#B" + ", " + " to..";
}

// Contents are checked first, so a filled piece is refused with its message before ownership or
// distance matter. The box opens once the later checks have passed too; of those, distance alone
// tells the player why.
void TGdUtensil::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  namespace m = gd_utensil_menu;
  TFq_itemObject::RightButtonUp(Shift, X, Y);
  if (ItemId == 0 || !ItemTable) return;
  const uint8_t sale = ItemTable->IsSaleFurniture(ItemId);
  if ((sale != 0 && m::AnyContent(*this, 2)) ||
      (ItemTable->IsSubKind111(ItemId) != 0 && m::AnyContent(*this, 5)) ||
      (TFItem::IsItem39057(ItemId) && m::AnyContent(*this, 10))) {
    ShowTimedMessage("Take items from sale then recycle", m::kRefusalMs);
    return;
  }
  // A filled piece with a subkind 109 parameter is let through while a second of its kind stands
  // in the house; a filled container never is.
  if ((ItemTable->IsContainerFurniture(ItemId) != 0 && m::AnyContent(*this, 2)) ||
      (ItemTable->GetSubKind109Param(ItemId) != 0 && m::AnyContent(*this, 10) &&
       !m::SecondOfKind(ItemId))) {
    ShowTimedMessage("Clear inv before recycling", m::kRefusalMs);
    return;
  }
  // While an exhibit is up, the click takes it down and the menu stays closed. The number passed
  // is the stand recorded with the exhibit.
  if (ItemId == m::kDisplayStand && UtensilGoods().ExhibitItem.OwnerStandNo != 0) {
    if (DisplayCaseWindow)
      DisplayCaseWindow->TakeDown(uint16_t(UtensilGoods().ExhibitItem.OwnerStandNo));
    return;
  }
  if (!LocalPlayer || (MaidManager && MaidManager->Busy()) || LocalPlayer->WalkBlocked != 0) return;
  // In another player's house item 39057 alone gets further; in the own house a piece in use is
  // left alone.
  if (!OwnHouse()) {
    if (!TFItem::IsItem39057(ItemId)) return;
  } else if (OwnerHolds() || OtherUser()) {
    return;
  }
  const uint8_t account = AccountKind(int32_t(LocalPlayer->Id));
  if ((account >= 105 && account <= 107) || DraggedHere()) return;
  const int32_t dx = LocalPlayer->PosX - MapX, dy = LocalPlayer->PosY - MapY;
  if (dx > kReach || dx < -kReach || dy > kReach || dy < -kReach) {
    ShowTimedMessage("Too far away", m::kRefusalMs);
    return;
  }
  // The box's callbacks capture nothing, so the chosen object is noted before the box opens. A
  // negative Slot becomes 0, since the cast would turn -1 into 65535.
  if (UtensilManage) UtensilManage->CurrentObject = uint16_t(Slot < 0 ? 0 : Slot);
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(ItemId));
  const bool turns =
      r.U16(tables::item_field::PlaceWord2) != 0 && r.U8(tables::item_field::FurnitureFlags) != 4;
  const std::string text = FurnitureMenuText(ItemTable->GetName(ItemId));
  if (!MsgBox) return;
  if (turns) {
    // The first callback rotates and the third gathers; the pictures set on OkButton and
    // CloseButton must stay in step with that order.
    MsgBox->AskThree(
        text, true, [] { FurAdjust().Rotate(); }, [] {}, [] { FurAdjust().Gather(); }, false);
    m::ButtonPicture(MsgBox->OkButton, m::kRotatePicture);
    m::ButtonPicture(MsgBox->CloseButton, m::kGatherPicture);
  } else {
    // With one action left, gathering moves to OkButton.
    MsgBox->ShowMessageBox(
        text, true, [] { FurAdjust().Gather(); }, [] {}, false);
    m::ButtonPicture(MsgBox->OkButton, m::kGatherPicture);
  }
}
