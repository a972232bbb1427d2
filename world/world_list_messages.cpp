#include "world/world_list_messages.h"

#include <string_view>

#include "net/dispatcher.h"
#include "world/world_players.h"

namespace {

constexpr const char* kWorldListOwner = "world list";

// A handler that reaches the list only once it exists.
net::Handler ToList(void (TWHumManage::*handler)(std::string_view)) {
  return [handler](std::string_view payload) {
    if (WHumManage) (WHumManage->*handler)(payload);
  };
}

}  // namespace

void RegisterWorldListMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.on(5, {1, 2}, ToList(&TWHumManage::RevEquipChange), kWorldListOwner);
  handlers.on(5, 8, ToList(&TWHumManage::RevPresence), kWorldListOwner);
  handlers.on(5, {29, 30}, ToList(&TWHumManage::RevPartChange), kWorldListOwner);
  handlers.on(5, 32, ToList(&TWHumManage::RevEquipLook), kWorldListOwner);
  handlers.on(37, 1, ToList(&TWHumManage::RevArenaNumber), kWorldListOwner);
  handlers.on(37, 2, ToList(&TWHumManage::RevArenaRank), kWorldListOwner);
  handlers.on(37, 6, ToList(&TWHumManage::RevArenaGroup), kWorldListOwner);
  handlers.on(103, 2, ToList(&TWHumManage::RevServerNumber), kWorldListOwner);
}
