// The name, nickname and profile replies of major 10: any body (from the
// minor on) either copies into the records or ends with a range error; the
// copies never outgrow their fields, and nothing is read outside the body.
// Player 2000 is on the map and in the world list; the local player is 1000.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/social/friend_list.h"
#include "features/social/profile_messages.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

struct World {
  net::Dispatcher handlers;
  net::Composer builders;
  TPlayer player{0};
  TWHumManage worldList;

  World() {
    RegisterProfileMessages(handlers, builders);
    player.CharId = 1000;
    CreatePlayersArray();
    PlayersArray[7] = std::make_unique<TPlayers>(7);
    PlayersArray[7]->CharId = 2000;
    WHumManage = &worldList;
    const int32_t entry = worldList.FindWorldSlot(2000);
    WorldPlayers[size_t(entry)] = std::make_unique<TWorldPlayer>();
    WorldPlayers[size_t(entry)]->Id = 2000;
    FriendCount = 1;
    FriendTable[1].Id = 2000;
    ProfileLinks().GuildMemberNickname = [](uint32_t, std::string_view nickname) {
      if (nickname.size() > 14) __builtin_trap();
    };
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  LocalPlayer = &world.player;
  WHumManage = &world.worldList;
  try {
    world.handlers.DispatchMessage(10, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::out_of_range&) {
    // A short body ends the handler, as the receive loop logs it.
  }
  const TWorldPlayer& entry = *world.worldList.WorldPlayerById(2000);
  if (entry.Name.size() > 17 || entry.Nickname.size() > 14) __builtin_trap();
  if (PlayersArray[7]->Name.size() > 17 || world.player.Name.size() > 17) __builtin_trap();
  if (FriendTable[1].Name.size() > 14 || FriendTable[1].Text1.size() > 14) __builtin_trap();
  return 0;
}
