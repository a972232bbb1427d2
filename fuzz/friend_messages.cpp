// The friend and letter replies of major 14 and the ranking badges of 84/3:
// any body (from the minor on; the first input byte picks the major) fills
// the friend table, the friend states, the mail box and the badges within
// their bounds or ends with a range error. Player 2000 is in the world list;
// the local player is 1000.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/social/friend_list.h"
#include "features/social/mail_box.h"
#include "features/social/minigame_page.h"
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
    RegisterFriendMessages(handlers, builders);
    RegisterMailMessages(handlers);
    RegisterMiniGameMessages(handlers, builders);
    player.CharId = 1000;
    player.Id = 1000;
    WHumManage = &worldList;
    const int32_t entry = worldList.FindWorldSlot(2000);
    WorldPlayers[size_t(entry)] = std::make_unique<TWorldPlayer>();
    WorldPlayers[size_t(entry)]->Id = 2000;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  LocalPlayer = &world.player;
  WHumManage = &world.worldList;
  const uint8_t major = data[0] % 2 == 0 ? 14 : 84;
  try {
    world.handlers.DispatchMessage(
        major, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  } catch (const std::out_of_range&) {
    // A short body or a full friend table ends the handler, as the receive
    // loop logs it.
  }
  if (FriendCount < 0 || FriendCount > kFriendLimit) __builtin_trap();
  for (const TFriendEntry& f : FriendTable)
    if (f.Name.size() > 14 || f.Text1.size() > 14 || f.Text2.size() > 14) __builtin_trap();
  if (MailBox().MessageCount() > kMailLimit) __builtin_trap();
  return 0;
}
