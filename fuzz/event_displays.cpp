// The event displays' replies: the first input byte picks the outcome notice
// (20/42) or the treasure opening (20/46), the rest is the body after the
// minor. The local player has a partner in slot 3 and map NPC 1 stands on
// the map; after each input a dozen frame updates run the hop to its end.
// Nothing may read or write outside a buffer; failures end the message.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "features/events/event_manage.h"
#include "features/events/event_messages.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"

namespace {

struct World {
  net::Dispatcher handlers;
  net::Composer builders;
  TPlayer player{0};
  TEventManage events;

  World() {
    RegisterEventMessages(handlers, builders);
    LocalPlayer = &player;
    EventManage = &events;
    player.Pets[3] = std::make_unique<TFollowNpc>(3453, 0);
    player.CurrentPetSlot = 3;
    MapNpcs[1] = std::make_unique<TMapNpc>(1501);
  }
};

constexpr uint8_t kMinors[2] = {42, 46};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  std::string payload(1, char(kMinors[data[0] % 2]));
  payload.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    world.handlers.DispatchMessage(20, payload);
  } catch (const std::exception&) {
    // A body cut short or a partner slot above 10 ends the message.
  }
  for (int i = 0; i < 12; ++i)
    world.events.TreasureOpenStep();
  world.events.TreasureOpening = 0;
  return 0;
}
