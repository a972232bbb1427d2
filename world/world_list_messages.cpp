#include "world/world_list_messages.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

constexpr const char* kWorldListOwner = "world list";

// A handler that reaches the list only once it exists.
net::Handler ToList(void (TWHumManage::*handler)(std::string_view)) {
  return [handler](std::string_view payload) {
    if (WHumManage) (WHumManage->*handler)(payload);
  };
}

// 69/n, the transport to destination n: only while the local player's
// vehicle is of the kind the transport window keeps.
void BuildTransportRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  const TWorldListLinks& hooks = WorldListLinks();
  if (!hooks.TransportVehicleKind || !LocalPlayer) return;
  const uint8_t vehicle = ItemTable ? ItemTable->GetKind48013(LocalPlayer->VehicleItemId) : 0;
  if (vehicle != hooks.TransportVehicleKind()) return;
  net::Body body(69, minor);
  out.add(body);
}

void IgnoreWorldListMessage(std::string_view) {}

// 103/2 carries two things: an interserver refusal is the code byte alone;
// a home-server number follows its kind byte with the number (and an id).
void RecvInterserverRefusalOrServerNumber(std::string_view payload) {
  if (payload.size() > 2) {
    if (WHumManage) WHumManage->RevServerNumber(payload);
    return;
  }
  const uint8_t code = net::Reader(payload).u8();
  ShowTimedMessage(InterserverRefusalText(code), 2'000);
}

}  // namespace

std::string InterserverRefusalText(uint8_t Code) {
  switch (Code) {
    case 2:
      return "Doesn't work on Interserver";
    case 3:
      return "Interserver PVP time:\nFri 10:00 to 11:00 PM\nSat 3:00 to 5:00 PM\nSun 3:00 to 5:00 "
             "PM";
    case 4:
      return "Intersrv event suspended";
    default:
      return "Server is busy, try again";
  }
}

void RegisterWorldListMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(5, {1, 2}, ToList(&TWHumManage::RevEquipChange), kWorldListOwner);
  handlers.on(5, 8, ToList(&TWHumManage::RevPresence), kWorldListOwner);
  handlers.on(5, {29, 30}, ToList(&TWHumManage::RevPartChange), kWorldListOwner);
  handlers.on(5, 32, ToList(&TWHumManage::RevEquipLook), kWorldListOwner);
  handlers.on(37, 1, ToList(&TWHumManage::RevArenaNumber), kWorldListOwner);
  handlers.on(37, 2, ToList(&TWHumManage::RevArenaRank), kWorldListOwner);
  handlers.on(37, 6, ToList(&TWHumManage::RevArenaGroup), kWorldListOwner);
  handlers.on(103, 2, RecvInterserverRefusalOrServerNumber, kWorldListOwner);

  // Event notices. 23/57 is also a stall request; only the reply is the
  // list's.
  handlers.on(23, 57, ToList(&TWHumManage::RevFestivalEvent), kWorldListOwner);
  handlers.on(25, 31, ToList(&TWHumManage::RevBouquetResult), kWorldListOwner);
  handlers.on(25, 32, ToList(&TWHumManage::RevBouquet), kWorldListOwner);
  handlers.on(37, 3, ToList(&TWHumManage::RevArenaEvent), kWorldListOwner);
  handlers.on(37, 4, IgnoreWorldListMessage, kWorldListOwner);
  handlers.on(37, 5, ToList(&TWHumManage::RevTeamRanking), kWorldListOwner);
  handlers.on(61, 10, ToList(&TWHumManage::RevWinners), kWorldListOwner);
  handlers.on(69, 1, ToList(&TWHumManage::RevPvpEvent), kWorldListOwner);
  handlers.on(69, 2, ToList(&TWHumManage::RevPrizeList), kWorldListOwner);
  handlers.on(69, 3, ToList(&TWHumManage::RevFourPlayerChallenge), kWorldListOwner);

  builders.onMajor(69, BuildTransportRequest, kWorldListOwner);
}
