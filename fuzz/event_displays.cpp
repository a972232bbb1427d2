// The event displays' replies and the small readers beside them: the first
// input byte picks the outcome notice (20/42), the treasure opening (20/46),
// a cross-server ranking page (36/9), whose body is the rest after the minor,
// or the agreement viewer's scrambled text, which is the rest. The local player has a partner in
// slot 3 and map NPC 1 stands on the map; after each input a dozen frame updates run the hop to its
// end. Nothing may read or write outside a buffer; failures end the message.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "features/events/agree_officer.h"
#include "features/events/event_manage.h"
#include "features/events/event_messages.h"
#include "features/events/galaxy_rank.h"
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
    RegisterGalaxyRankMessages(handlers);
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
  if (data[0] % 4 == 3) {
    const std::vector<uint8_t> bytes(data + 1, data + size);
    const auto lines = DecodeAgreementText(bytes, 0x6B);
    size_t read = 0;
    for (const std::string& line : lines)
      read += line.size() + 1;
    if (read > bytes.size()) __builtin_trap();
    return 0;
  }
  if (data[0] % 4 == 2) {
    std::string page(1, char(9));
    page.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
      world.handlers.DispatchMessage(36, page);
    } catch (const std::exception&) {
      // A header cut short or a 256th page ends the message.
    }
    const TGalaxyRankForm& ranks = GalaxyRankWindow();
    for (const auto& entries : ranks.Entries)
      if (entries.size() > TGalaxyRankForm::kMaxEntries) __builtin_trap();
    if (ranks.Pages.size() > TGalaxyRankForm::kMaxPages) __builtin_trap();
    return 0;
  }
  std::string payload(1, char(kMinors[data[0] % 4]));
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
