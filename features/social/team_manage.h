#pragma once
#include <string_view>

namespace net {
class Dispatcher;
}

// The team side of the world: what the team replies change in the map.
class TWk_TeamManage {
 public:
  // 22/1 (payload from the minor on: u16 map NPC index, state byte): the
  // NPC's state byte; an NPC that comes forth (0 to 1) says its greeting
  // when its record names a voice. An index without an NPC changes nothing.
  static void SetMapNpcState(std::string_view payload);
};

void RegisterTeamMessages(net::Dispatcher& handlers);
