#include "world/world_list_messages.h"

#include <string_view>

#include "net/dispatcher.h"
#include "world/world_players.h"

namespace {

constexpr const char* kOwner = "world list";

// A handler that reaches the list only once it exists.
net::Handler ToList(void (TWHumManage::*handler)(std::string_view)) {
  return [handler](std::string_view payload) {
    if (WHumManage) (WHumManage->*handler)(payload);
  };
}

}  // namespace

void RegisterWorldListMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.on(5, {1, 2}, ToList(&TWHumManage::RevEquipChange), kOwner);
  handlers.on(5, 8, ToList(&TWHumManage::RevPresence), kOwner);
  handlers.on(5, {29, 30}, ToList(&TWHumManage::RevPartChange), kOwner);
  handlers.on(5, 32, ToList(&TWHumManage::RevEquipLook), kOwner);
  handlers.on(37, 1, ToList(&TWHumManage::RevArenaNumber), kOwner);
  handlers.on(37, 2, ToList(&TWHumManage::RevArenaRank), kOwner);
  handlers.on(37, 6, ToList(&TWHumManage::RevArenaGroup), kOwner);
  handlers.on(103, 2, ToList(&TWHumManage::RevServerNumber), kOwner);
}
