// The washing machine window: the checks of a dropped piece of equipment,
// the repair request of either mode, and the server's answer.
#include "features/housing/washer_form.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/item_table.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/player.h"

TwasherForm* WasherForm = nullptr;

namespace {
namespace washer {

constexpr const char* kOwner = "features/housing washer";
constexpr uint8_t kBagSlots = 50;
constexpr uint8_t kFirearm = 11;
constexpr uint8_t kMaxWear = 250;
constexpr int32_t kLowestState = 80;
constexpr const char* kUsedToday = "Washing machine being used today";
// "損壞度已回復" and "已修復" in the game's code page.
constexpr const char* kRestored = "\xB7\x6C\xC3\x61\xAB\xD7\xA4\x77\xA6\x5E\xB4\x5F";
constexpr const char* kRepaired = "\xA4\x77\xAD\xD7\xB4\x5F";

// Null when there is no ThingManage or its IconState callback is not set, so callers test the
// result before touching the mark.
TSlotState* BagState(uint8_t slot) {
  return ThingManage && ThingManage->IconState ? ThingManage->IconState(slot) : nullptr;
}

}  // namespace washer
}  // namespace

TwasherForm::TwasherForm() {
  ClassTag = "TwasherForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("washerForm", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight, false,
             0, 0, 0, 0);
  NewActionButton(this, "Btn_Close_S_1", 154, 22, 17, 17, [this] { Hide(); });
  NewActionButton(this, "Btn_OK_2", 21, 142, 67, 25, [this] { WashClick(); });
  NewActionButton(this, "Btn_Close_2", 90, 142, 67, 25, [this] { Hide(); });
  // Icons[0] stays null because slots count from 1; loops over the icons must start there too. The
  // three stand at x 35, 75 and 115.
  for (int32_t n = 1; n <= kSlots; ++n) {
    auto* icon = new TWk_EquipImage(this);
    icon->ClassTag = "washerItem";
    icon->SetPicture("", 35 + (n - 1) * 40, 51, 32, 32, false, 0, 0, 0, 0);
    icon->SetSourceKind(43, 0);
    icon->Tag = n;
    icon->Draggable = 0;
    icon->OnRightDownTag = [this](int32_t tag) { RemoveItem(tag); };
    Icons[size_t(n)] = icon;
  }
  Visible = false;
}

TwasherForm::~TwasherForm() {
  if (WasherForm == this) WasherForm = nullptr;
}

// The opener sets Mode, and for mode 1 also FurnitureNo, before calling this; with any other mode
// the window stays closed. The icons are emptied first, which also frees bag slots still held from
// an earlier opening.
void TwasherForm::Show() {
  ClearIcons();
  if (Mode == 1) {
    if (FurnitureNo == 0) return;
    if (LocalPlayer && LocalPlayer->WasherUsedToday == 1)
      return ShowTimedMessage(washer::kUsedToday, 1000);
    const TGdUtensil* piece =
        UtensilManage ? UtensilManage->At(UtensilManage->IndexOfUtensil(FurnitureNo)) : nullptr;
    if (!piece || piece->ItemId != kWasher) return;
    ChangePicture(*this, "washerForm");
  } else if (Mode == 2) {
    ChangePicture(*this, "washerForm2");
  } else {
    return;
  }
  TFq_FixedForm::Show();
}

// Mode and FurnitureNo are lost here, so each opening has to set them anew. RequestText is kept,
// as WashClick hides the window after asking for the send.
void TwasherForm::Hide() {
  TFq_FixedForm::Hide();
  ClearIcons();
  FurnitureNo = 0;
  Mode = 0;
}

void TwasherForm::ClearIcons() {
  for (int32_t n = 1; n <= kSlots; ++n) {
    TWk_EquipImage& icon = *Icons[size_t(n)];
    icon.ItemId = 0;
    icon.Count = 0;
    icon.Wear = 0;
    icon.SetHint("");
    icon.LookItemId = 0;
    icon.PictureName.clear();
    icon.PictureIndex = -1;
    // Emptied icons let their bag slots go, or the slots would stay locked.
    const uint8_t slot = SourceSlots[size_t(n)];
    // Only the washer's own mark is removed; a slot that meanwhile carries another BusyKind keeps
    // it.
    if (TSlotState* s = washer::BagState(slot); s && s->BusyKind == kBusy) s->BusyKind = 0;
    SourceSlots[size_t(n)] = 0;
  }
}

// Places one bag piece into the first free icon and marks its bag slot. The checks run before
// anything is changed, so a refused drop leaves icons and marks as they were.
void TwasherForm::DropItem(uint8_t BagSlot, uint16_t ItemId) {
  namespace w = washer;
  if (!LocalPlayer || !ItemTable || !ThingManage || BagSlot < 1 || BagSlot > w::kBagSlots) return;
  if (ThingManage->SlotBusyState(BagSlot, true, 0) != 0) return;
  if (Mode == 1 && LocalPlayer->WasherUsedToday == 1) return ShowTimedMessage(w::kUsedToday, 1000);
  if (!ThingManage->CanUseSlot(BagSlot)) return ShowTimedMessage("Can't place", 1000);
  const TThing& thing = LocalPlayer->Inventory[BagSlot];
  // The bag's own entry decides what the piece is; the passed ItemId counts only when that entry
  // has none.
  const uint16_t item = thing.ItemId != 0 ? thing.ItemId : ItemId;
  if (item == 0) return;
  if (ItemTable->GetKind(item) == w::kFirearm)
    return ShowTimedMessage("Guns are not allowed", 2000);
  const uint8_t position = ItemTable->GetEquipPos(item);
  if (position < 1 || position > 6) return ShowTimedMessage("Can't place", 1000);
  if (thing.Wear == 0) return ShowTimedMessage("Only for damaged eq ", 1000);
  // State is the unworn share in percent, multiplied before dividing so that the integer division
  // keeps it. Wear 50 gives 200 * 100 / 250 = 80 and passes; wear 51 gives 79 and is refused.
  if ((int32_t(w::kMaxWear) - thing.Wear) * 100 / w::kMaxWear < w::kLowestState)
    return ShowTimedMessage("Can't repair, state below 80", 1000);
  if (item >= 26500 && item <= 26513) return ShowTimedMessage("Cant place this item", 1000);
  // With all three icons taken the loop ends without a message, and the bag slot is not marked.
  for (int32_t n = 1; n <= kSlots; ++n) {
    TWk_EquipImage& icon = *Icons[size_t(n)];
    if (icon.ItemId != 0) continue;
    ShowSlotOnIcon(icon, thing, n);
    // These follow ShowSlotOnIcon so that they hold whatever it wrote to the icon. An empty
    // PictureName goes with choosing the picture by index.
    icon.LockFlags = {};
    icon.PictureName.clear();
    icon.PictureIndex = ItemTable->GetPictureIndex(item);
    SourceSlots[size_t(n)] = BagSlot;
    // The mark stays until RemoveItem or ClearIcons takes it off, and both find the bag slot
    // through SourceSlots, so the two must be set together.
    if (TSlotState* s = w::BagState(BagSlot)) s->BusyKind = kBusy;
    return;
  }
}

// The other icons do not move up. After icon 1 is emptied the next drop lands there, and WashClick
// skips any gap.
void TwasherForm::RemoveItem(int32_t N) {
  if (N < 1 || N > kSlots) return;
  TWk_EquipImage& icon = *Icons[size_t(N)];
  icon.ItemId = 0;
  icon.Count = 0;
  icon.Wear = 0;
  icon.SetHint("");
  icon.PictureName.clear();
  icon.PictureIndex = -1;
  if (TSlotState* s = washer::BagState(SourceSlots[size_t(N)]); s && s->BusyKind == kBusy)
    s->BusyKind = 0;
  SourceSlots[size_t(N)] = 0;
}

// The body is the furniture number followed by four bytes for each piece: item id (two), count and
// bag slot. Two pieces make 1 + 2 * 4 = 9 bytes, with no count of pieces in front.
void TwasherForm::WashClick() {
  net::Body body(0, 0);
  body.u8(FurnitureNo);
  bool any = false;
  for (int32_t n = 1; n <= kSlots; ++n) {
    const TWk_EquipImage& icon = *Icons[size_t(n)];
    if (icon.ItemId == 0) continue;
    any = true;
    body.u16(uint16_t(icon.ItemId)).u8(uint8_t(icon.Count)).u8(SourceSlots[size_t(n)]);
  }
  RequestText = body.take().substr(2);
  if (!any) return ShowTimedMessage("No items placed", 1000);
  if (Mode == 1 && FConnect) FConnect->Send(23, 165, 0);
  if (Mode == 2 && FConnect) FConnect->Send(94, 11, 0);
  // This comes last because Hide sets Mode to 0, which the two sends above still test. It also
  // frees the bag slots; with no items placed the window stays open instead.
  Hide();
}

void TwasherForm::RevWasher(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  if (kind == 2) {
    // Kind 2 ends here without reading further fields, and mode 1 can be opened again.
    if (LocalPlayer) LocalPlayer->WasherUsedToday = 0;
    return;
  }
  if (kind != 1 && kind != 3) return;
  const uint16_t item = r.u16();
  const uint8_t usedToday = r.u8();
  const std::string name = ItemTable ? ItemTable->GetName(item) : std::string();
  ShowTimedMessage(name + (kind == 1 ? std::string(washer::kRestored) + "3" : washer::kRepaired),
                   1000);
  // A usedToday other than 1 leaves the flag alone; within this function only kind 2 clears it.
  if (usedToday == 1 && LocalPlayer) LocalPlayer->WasherUsedToday = 1;
}

void RegisterWasherMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace w = washer;
  Handlers.on(88, 35, TwasherForm::RevWasher, w::kOwner);
  Handlers.on(
      104, 4,
      [](std::string_view) {
        if (!WasherForm) return;
        // Mode comes before Show, which would otherwise return without opening the window.
        WasherForm->Mode = 2;
        WasherForm->Show();
      },
      w::kOwner);
  for (const std::pair<uint8_t, uint8_t>& kind : {std::pair<uint8_t, uint8_t>{23, 165}, {94, 11}}) {
    // Copied into locals and captured by value, because the builder runs long after this loop has
    // ended.
    const uint8_t major = kind.first, minor = kind.second;
    Builders.on(
        major, minor,
        [major, minor](uint8_t, uint32_t, net::BodyList& out) {
          if (WasherForm) out.add(net::Body(major, minor).bytes(WasherForm->RequestText).take());
        },
        w::kOwner);
  }
}

void RegisterWindowClasses_washer(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TwasherForm",
                      registration::WindowClass<TwasherForm>("features/housing", {&WasherForm}));
}
