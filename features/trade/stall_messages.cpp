/*
 * Applies the server's stall messages to the players on the map and asks for a stall's goods. The
 * opening handlers for the local player share ReadOwnStall, which marks each offered slot while
 * reading; the stall opens only after the last record. Those for other players share OtherStalls,
 * which is given the opening method to call. The closing handlers try the local player first, then
 * the players in view, and TellClosed shuts the buyer's window if it was browsing that stall.
 */
#include "features/trade/stall_messages.h"

#include <cstdint>
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "features/trade/buy_item_stall_form.h"
#include "features/trade/buy_pet_stall_form.h"
#include "features/trade/buy_utensil_form.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/stall_windows.h"
#include "features/trade/vender_menu.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr const char* kOwner = "stalls";
constexpr uint8_t kMaxBagSlot = 50;
constexpr int32_t kStallClosedMs = 2000;
constexpr int32_t kNameChangedMs = 1500;
constexpr size_t kOwnRecordBytes = 5;

using OpenStall = void (TBasePlayer::*)(const std::string&, uint8_t);

TPlayers* PlayerInView(uint32_t id) {
  return PlayerInSlot(PlayerSlotById(id));
}

// True also means LocalPlayer is set, so callers use it without another test.
bool IsLocal(uint32_t id) {
  return LocalPlayer && LocalPlayer->CharId == id;
}

uint32_t ReadId(net::Reader& r) {
  r.need(4);
  return r.u32();
}

// The name, the style and the records of an own stall. Whole records only:
// their count comes from the body's length after the minor.
template <class Mark>
void ReadOwnStall(std::string_view payload, uint8_t maxSlot, Mark mark, std::string& name,
                  uint8_t& style) {
  net::Reader r(payload);
  name = r.pstr();
  style = r.u8();
  // Takes off the minor, the name with its length byte, and the style. A payload of 20 bytes with
  // a 5-byte name leaves 20 - 1 - 5 - 2 = 12, which is two records; the last 2 bytes are ignored.
  const int64_t recordBytes = int64_t(payload.size()) - 1 - int64_t(name.size()) - 2;
  const int64_t records = recordBytes > 0 ? recordBytes / int64_t(kOwnRecordBytes) : 0;
  for (int64_t i = 0; i < records; ++i) {
    const uint8_t slot = r.u8();
    const uint32_t price = r.u32();
    // Must come before mark, because the callers use the slot as an array index.
    if (slot > maxSlot) throw net::RangeError("stall slot out of range");
    mark(slot, price);
  }
}

void OtherStalls(std::string_view payload, OpenStall open) {
  net::Reader r(payload);
  while (!r.atEnd()) {
    const uint32_t id = ReadId(r);
    const std::string name = r.pstr();
    const uint8_t style = r.u8();
    // The whole record is read before the player is looked up, so skipping someone out of view
    // leaves the reader at the next record.
    if (TPlayers* p = PlayerInView(id)) (p->*open)(name, style);
  }
}

// The buyer's view of that seller closes and says so.
template <class Window, class Close>
void TellClosed(Window* window, uint32_t seller, uint32_t id, Close close) {
  // Does nothing unless the window is showing this very stall. Callers pass seller 0 when there is
  // no window, and the first test then ends the call.
  if (!window || !window->Visible || seller != id) return;
  close(*window);
  ShowTimedMessage("Stall closed", kStallClosedMs);
}

// One builder serves all three stall kinds: the minor it is called with goes into the body, and
// the owner id is read at that moment.
void BuildViewRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  net::Body body(23, minor);
  out.add(body.u32(VenderManage.OwnerId));
}

}  // namespace

void RevOwnItemStall(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  std::string name;
  uint8_t style = 0;
  ReadOwnStall(
      payload, kMaxBagSlot,
      [&](uint8_t slot, uint32_t price) { p.Inventory[slot].SetStallMark(int32_t(price)); }, name,
      style);
  // Reached only when each record was read without an error, so a bad slot leaves the stall
  // unopened and the set-up window showing.
  p.OpenItemStall(name, style);
  if (ItemStallForm) ItemStallForm->Hide();
}

void RevOwnPetStall(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  std::string name;
  uint8_t style = 0;
  ReadOwnStall(
      payload, uint8_t(kMaxPetSlot),
      [&](uint8_t slot, uint32_t price) {
        // A pet slot that holds no partner is passed over; its price is dropped and reading goes
        // on.
        if (p.Pets[slot]) p.Pets[slot]->MarkForStall(price);
      },
      name, style);
  p.OpenPetStall(name, style);
  if (PetStallForm) PetStallForm->Hide();
}

void RevOwnFurnitureStall(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  std::string name;
  uint8_t style = 0;
  // Works on the same bag as the item stall but sets the second mark, so the two stalls keep their
  // prices apart. The set-up window hidden below is the item stall's as well.
  ReadOwnStall(
      payload, kMaxBagSlot,
      [&](uint8_t slot, uint32_t price) { p.Inventory[slot].SetSecondStallMark(int32_t(price)); },
      name, style);
  p.OpenSecondStall(name, style);
  if (ItemStallForm) ItemStallForm->Hide();
}

void RevItemStalls(std::string_view payload) {
  OtherStalls(payload, &TBasePlayer::OpenItemStall);
}

void RevPetStalls(std::string_view payload) {
  OtherStalls(payload, &TBasePlayer::OpenPetStall);
}

void RevFurnitureStalls(std::string_view payload) {
  OtherStalls(payload, &TBasePlayer::OpenSecondStall);
}

void RevItemStallClosed(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = ReadId(r);
  if (IsLocal(id)) {
    // Returns after its own cleanup, so the "Stall closed" message is for other players' stalls.
    LocalPlayer->CloseStall();
    // The set-up window goes too; it would otherwise offer a closed stall.
    if (VenderMenu) VenderMenu->Hide();
    return;
  }
  TPlayers* p = PlayerInView(id);
  if (!p) return;
  p->CloseStall();
  TellClosed(BuyItemStallForm, BuyItemStallForm ? BuyItemStallForm->OwnerId : 0, id,
             [](TGy_BuyItemStallForm& w) { w.Hide(); });
}

void RevPetStallClosed(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = ReadId(r);
  if (IsLocal(id)) {
    LocalPlayer->ClosePetStall();
    LocalPlayer->PetStallOpen = 0;
    return;
  }
  // The browsed stall closes even when its seller has left the view.
  if (TPlayers* p = PlayerInView(id)) p->ClearPetStall();
  // This window is closed through CloseStall, whereas the item stall's is just hidden; that is why
  // TellClosed takes the closing step as a parameter.
  TellClosed(BuyPetSallForm, BuyPetSallForm ? BuyPetSallForm->SellerId : 0, id,
             [](TZi_BuyPetSallForm& w) { w.CloseStall(); });
}

void RevFurnitureStallClosed(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = ReadId(r);
  if (IsLocal(id)) {
    LocalPlayer->CloseSecondStallLocal();
    LocalPlayer->SecondStallOpen = 0;
    return;
  }
  TPlayers* p = PlayerInView(id);
  if (!p) return;
  // For another player the flag is all that is reset here; the local player above goes through
  // CloseSecondStallLocal first.
  p->SecondStallOpen = 0;
  TellClosed(BuyUtensilForm, BuyUtensilForm ? BuyUtensilForm->SellerId : 0, id,
             [](TZi_BuyUtensilForm& w) { w.CloseStall(); });
}

void RevItemStallRenamed(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = ReadId(r);
  const std::string name = r.pstr();
  const uint8_t style = r.u8();
  if (IsLocal(id)) {
    // Renaming is opening again with the new name and style; no slot marks are touched, as the
    // message carries no records.
    LocalPlayer->OpenItemStall(name, style);
    ShowTimedMessage("Name changed", kNameChangedMs);
    return;
  }
  if (TPlayers* p = PlayerInView(id)) p->OpenItemStall(name, style);
}

// Minor 32 is used in both directions: received it closes an item stall, sent it asks to view one.
void RegisterStallMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(23, 30, RevOwnItemStall, kOwner);
  handlers.on(23, 31, RevItemStalls, kOwner);
  handlers.on(23, 32, RevItemStallClosed, kOwner);
  handlers.on(23, 86, RevItemStallRenamed, kOwner);
  handlers.on(23, 110, RevOwnPetStall, kOwner);
  handlers.on(23, 111, RevPetStalls, kOwner);
  handlers.on(23, 112, RevPetStallClosed, kOwner);
  handlers.on(23, 130, RevOwnFurnitureStall, kOwner);
  handlers.on(23, 131, RevFurnitureStalls, kOwner);
  handlers.on(23, 132, RevFurnitureStallClosed, kOwner);
  builders.on(23, {32, 62, 67}, BuildViewRequest, kOwner);
}
