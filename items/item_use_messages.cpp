// The item-use requests and the short replies of the item uses: sounds,
// timed texts, a slot's wear and forge level. A slot from the wire is
// checked before it touches the inventory.
#include <algorithm>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "items/bag_use.h"
#include "items/equip_form.h"
#include "items/inventory_messages.h"
#include "items/item_icon.h"
#include "items/item_menu.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/item_use_request.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

namespace {

constexpr std::string_view kOwner = "item use";
constexpr uint8_t kWearCap = 250;
constexpr uint8_t kForgeCap = 10;

std::string UseReplyItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

// A request of one byte: the low byte of the caller's argument.
void OneByte(net::Composer& builders, uint8_t minor) {
  builders.on(
      23, minor,
      [minor](uint8_t, uint32_t arg, net::BodyList& out) {
        net::Body body(23, minor);
        out.add(body.u8(uint8_t(arg)));
      },
      kOwner);
}

void RegisterRequests(net::Composer& builders) {
  builders.on(
      23, 82,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(23, 82);
        AppendItemUseFields(body);
        out.add(body.u16(ThingManage ? ThingManage->ItemIdOfSlot(ItemUseRequest.Slot) : 0));
      },
      kOwner);
  builders.on(
      23, 75,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(23, 75);
        body.u8(EquipForm ? EquipForm->RequestSlot : 0);
        out.add(body.u8(EquipForm ? EquipForm->RequestCell1 : 0));
      },
      kOwner);
  builders.on(
      23, 96,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(23, 96);
        out.add(body.u8(EquipForm ? EquipForm->RequestSlot : 0));
      },
      kOwner);
  builders.on(
      23, 171,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(23, 171);
        out.add(body.u8(ItemUseRequest.Slot));
      },
      kOwner);
  // 23/170 and 23/180 (the potion-replace answers) belong to the timed
  // effects; the same one-byte body.
  for (const uint8_t minor : {107, 123})
    OneByte(builders, minor);
}

// --- Replies ---------------------------------------------------------------

void PlayUseSound(std::string_view) {
  PlaySoundByName(ExeDir + "sound\\wav0152.wav");
}

// 23/78: result 1 is a success; other results say nothing.
void RevAdjustment(std::string_view payload) {
  net::Reader r(payload);
  if (r.u8() == 1) ShowTimedMessage("Adjust success", 1500);
}

// 23/139: a card bought or not (in the chat log too), or an item glowing.
void RevCardPurchase(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  if (kind == 1 || kind == 2) {
    const std::string text = kind == 1 ? "Card bought" : "Failed to buy";
    links::Call(InventoryMessageLinks().AddChatLine, text, uint8_t(0));
    ShowTimedMessage(text, 2000);
  } else if (kind == 3) {
    r.need(2);
    ShowTimedMessage(UseReplyItemName(r.u16()) + "Faintly glows", 2000);
  }
}

// 23/223: pieces of an item were taken away.
void RevItemsRemoved(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  const std::string name = UseReplyItemName(id);
  ShowTimedMessage(JoinWords({name, count > 1 ? std::to_string(count) + "pcs" : "", "removed"}),
                   2000);
}

// 23/165: the ATM windows.
void RevAtmWindow(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  const char* cls = kind == 1 ? "TATMDepositForm" : kind == 2 ? "TATMTransferForm" : nullptr;
  if (!cls) return;
  if (TFq_Component* w = WindowOfClass(cls)) w->Show();
}

// 23/177: the wear of an inventory slot 0..50, shown on its icon too; an
// empty slot is left alone.
void RevSlotWear(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint8_t wear = std::min(r.u8(), kWearCap);
  if (slot > 50) throw net::RangeError("slot wear: slot outside the inventory");
  if (!LocalPlayer || LocalPlayer->Inventory[slot].ItemId == 0) return;
  LocalPlayer->Inventory[slot].Wear = wear;
  if (EquipForm) EquipForm->Icons[slot]->Wear = wear;
}

// 25/52: the forge level of an inventory slot; other slots and levels above
// the cap are ignored.
void RevForgeLevel(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint8_t level = r.u8();
  if (slot < 1 || slot > 50 || level > kForgeCap || !LocalPlayer) return;
  LocalPlayer->Inventory[slot].ForgeLevel = level;
  links::Call(ItemWindowLinks().ForgeLevelChanged, slot);
}

struct TShortText {
  uint8_t Minor;
  std::string_view Text;
  int32_t Ms;
};

constexpr TShortText kShortTexts[] = {
    {25, "Temp. unavailable", 1200},     {59, "Cancel deal", 2000},
    {71, "No rewards left", 2000},       {141, "Mini-game is temp closed", 2000},
    {142, "Not open now", 2000},         {150, "Can't break", 1000},
    {163, "Carnie ticket in use", 1000},
};

void RegisterReplies(net::Dispatcher& handlers) {
  handlers.on(23, {15, 36}, PlayUseSound, kOwner);
  for (const TShortText& t : kShortTexts)
    handlers.on(
        23, t.Minor, [t](std::string_view) { ShowTimedMessage(t.Text, t.Ms); }, kOwner);
  handlers.on(23, 78, RevAdjustment, kOwner);
  handlers.on(23, 139, RevCardPurchase, kOwner);
  handlers.on(23, 165, RevAtmWindow, kOwner);
  handlers.on(23, 177, RevSlotWear, kOwner);
  handlers.on(23, 223, RevItemsRemoved, kOwner);
  handlers.on(25, 52, RevForgeLevel, kOwner);
}

}  // namespace

void RegisterItemUseMessages(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterRequests(builders);
  RegisterBagUseRequests(builders);
  RegisterItemMenuRequests(builders);
  RegisterReplies(handlers);
}
