/*
 * Shows the local player's ice-box table as a grid of icons and turns drops and right presses into
 * 62/52 requests. The slots of a request wait in the form's pending fields just while Send runs,
 * because the builder registered below reads them from there. Sending moves nothing on the client:
 * RevIceBox later writes the table entry and then its icon. Refresh brings the icons back in line
 * with the table when the window is shown.
 */
#include "features/housing/ice_box_form.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"

TKz_IceBoxForm* IceBoxForm = nullptr;

namespace {
namespace ice_box {

// Any one-cell item: the take-out asks for room for one piece.
constexpr uint16_t kRoomProbe = 10001;

bool KeepsKind(uint8_t kind) {
  return kind == 23 || kind == 32;
}

}  // namespace ice_box
}  // namespace

TKz_IceBoxForm::TKz_IceBoxForm() {
  ClassTag = "TKz_IceBoxForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_IceBox", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight, false,
             0, 0, 0, 0);
  SmallClose = NewActionButton(this, "Btn_Close_s_1", kWidth - 34, 23, 18, 18, [this] { Hide(); });
  SmallClose->SetHint("[ESC]");
  CloseButton = NewActionButton(this, "btn_close_1", 64, 130, 87, 24, [this] { Hide(); });
  CloseButton->SetHint("[ESC]");
  for (int32_t n = 0; n <= kSlots; ++n) {
    auto* icon = new TWk_EquipImage(this);
    icon->ClassTag = "IceBoxSpace";
    // Two rows of five, 34 pixels apart: slot 1 lands at (25, 54), slot 5 at (161, 54) and slot 6
    // at (25, 88). Icon 0 is created too, so that slot numbers index Icons directly, and it stays
    // hidden.
    icon->SetPicture("", 25 + (n + kSlots - 1) % 5 * 34, 54 + (n > 0 ? (n - 1) / 5 : 0) * 34, 30,
                     30, false, 0, 0, 0, 0);
    icon->SetSourceKind(kSlotKind, 0);
    icon->Tag = n;
    icon->Draggable = 0;
    icon->Visible = n != 0;
    icon->OnRightDownTag = [this](int32_t tag) { TakeOut(tag); };
    Icons[size_t(n)] = icon;
  }
  Visible = false;
}

TKz_IceBoxForm::~TKz_IceBoxForm() {
  if (IceBoxForm == this) IceBoxForm = nullptr;
}

void TKz_IceBoxForm::Show() {
  PendingSlot = PendingBagSlot = 0;
  Refresh();
  TFq_FixedForm::Show();
}

// Slots count from 1, so 0 is free to mean that the box is full or there is no player.
uint8_t TKz_IceBoxForm::FirstFreeSlot() const {
  if (!LocalPlayer) return 0;
  for (int32_t n = 1; n <= kSlots; ++n)
    if (LocalPlayer->IceBox[size_t(n)].ItemId == 0) return uint8_t(n);
  return 0;
}

void TKz_IceBoxForm::DropItem(uint8_t BagSlot, int32_t Slot) {
  if (!LocalPlayer || !ItemTable || BagSlot < 1 || BagSlot > 50) return;
  const uint16_t item = LocalPlayer->Inventory[BagSlot].ItemId;
  if (item == 0) return;
  if (!ice_box::KeepsKind(ItemTable->GetKind(item)))
    return ShowTimedMessage("Can't store this", 1000);
  // A busy bag slot ends the drop silently; the lock test after it is the one that tells the
  // player.
  if (ThingManage && ThingManage->SlotBusyState(BagSlot, true, 0) != 0) return;
  if (!ThingManage || !ThingManage->CanUseSlot(BagSlot))
    return ShowTimedMessage("Locked, can't use item", 1000);
  if (Slot < 1 || Slot > kSlots) return;
  uint8_t target = uint8_t(Slot);
  // A drop on an occupied slot is redirected to the first empty one, so nothing stored is swapped
  // or merged here; with a full box no request goes out.
  if (LocalPlayer->IceBox[target].ItemId != 0) target = FirstFreeSlot();
  if (target == 0) return;
  PendingSlot = target;
  PendingBagSlot = BagSlot;
  if (FConnect) FConnect->Send(62, 52, 1);
  // The builder must have read both fields by now; clearing them keeps these slots out of a later
  // request.
  PendingSlot = PendingBagSlot = 0;
}

void TKz_IceBoxForm::TakeOut(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  if (!ThingManage || ThingManage->FindFreeGridSlot(ice_box::kRoomProbe) == 0)
    return ShowTimedMessage("No inventory space", 1000);
  PendingSlot = uint8_t(Slot);
  if (FConnect) FConnect->Send(62, 52, 2);
  PendingSlot = 0;
}

void TKz_IceBoxForm::RevIceBox(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t action = r.u8();
  if (action != 1 && action != 2) return;
  const uint8_t slot = r.u8();
  // Checked before the player test, so a malformed slot is reported even with no player. Slot 0
  // passes and reaches the table, but SetSlot and ClearSlot ignore it.
  if (slot > kSlots) throw net::RangeError("ice-box slot out of range");
  if (!LocalPlayer) return;
  if (action == 1) {
    const uint16_t item = r.u16();
    const uint8_t count = r.u8();
    LocalPlayer->IceBox[slot] = {item, count};
    return SetSlot(slot, item, count);
  }
  LocalPlayer->IceBox[slot] = {};
  ClearSlot(slot);
}

void TKz_IceBoxForm::Refresh() {
  if (!LocalPlayer) return;
  for (int32_t n = 1; n <= kSlots; ++n) {
    // An icon that already shows the same item and count is left alone, which saves the name and
    // picture lookups.
    const auto& e = LocalPlayer->IceBox[size_t(n)];
    const TWk_EquipImage& icon = *Icons[size_t(n)];
    if (e.ItemId == 0)
      ClearSlot(n);
    else if (icon.ItemId != e.ItemId || icon.Count != e.Count)
      SetSlot(n, e.ItemId, e.Count);
  }
}

void TKz_IceBoxForm::SetSlot(int32_t Slot, uint16_t Item, uint8_t Count) {
  if (Slot < 1 || Slot > kSlots || Item == 0 || Count == 0) return;
  TWk_EquipImage& icon = *Icons[size_t(Slot)];
  icon.ItemId = Item;
  icon.Count = Count;
  icon.SetHint(ItemTable ? ItemTable->GetName(Item) : std::string());
  icon.PictureName.clear();
  // Without the item table the icon gets picture -1 and an empty hint, as a cleared one does.
  icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(Item) : -1;
}

void TKz_IceBoxForm::ClearSlot(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  TWk_EquipImage& icon = *Icons[size_t(Slot)];
  icon.ItemId = 0;
  icon.Count = 0;
  icon.SetHint("");
  icon.LookItemId = 0;
  icon.PictureName.clear();
  icon.PictureIndex = -1;
}

void RegisterIceBoxRequests(net::Composer& Builders) {
  Builders.on(
      62, 52,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        if (!IceBoxForm || (arg != 1 && arg != 2)) return;
        net::Body body(62, 52);
        // Taking out sends three bytes (action, furniture number, ice-box slot); storing adds the
        // bag slot as a fourth.
        body.u8(uint8_t(arg)).u8(uint8_t(IceBoxForm->FurnitureNo)).u8(IceBoxForm->PendingSlot);
        if (arg == 1) body.u8(IceBoxForm->PendingBagSlot);
        out.add(body);
      },
      "features/housing ice box");
}

void RegisterWindowClasses_iceBox(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TKz_IceBoxForm",
                      registration::WindowClass<TKz_IceBoxForm>("features/housing", {&IceBoxForm}));
}
