// The variable partner records: the first input byte picks the login list
// (15/8), the followers of players (15/4) or a player's partners (15/7), the
// rest is the body after the minor. The local player (id 1000) and another
// player in view (id 2000) own the slots the records name; NPCs 3001..3003
// and 12052 are in the NPC table. Nothing may read or write outside a
// buffer; failures end the message. The slots are emptied after every input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/follow_npc.h"
#include "actors/horse.h"
#include "actors/players_array.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/social/partner_manage.h"
#include "fixtures/table_writers.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"

namespace {

struct World {
  net::Dispatcher handlers;
  net::Composer builders;
  TFNpc npcs;
  TPlayer player{0};

  World() {
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter w(tables::kNpcLayout);
    for (const uint16_t id : {3001, 3002, 3003, 12052})
      w.Add().Str(nf::Name, nf::NameCapacity, "Npc").U16(nf::Id, id).I32(nf::Look1, 123456789);
    tables::ListNoticeSink notices;
    npcs.LoadFromBytes(w.Write(), {}, notices);
    NpcTable = &npcs;
    RegisterPartnerMessages(handlers, builders);
    player.CharId = 1000;
    LocalPlayer = &player;
    CreatePlayersArray();
    PlayersArray[1] = std::make_unique<TPlayers>(1);
    PlayersArray[1]->CharId = 2000;
  }

  void Empty(TBasePlayer& owner) {
    for (uint8_t slot = 0; slot <= kMaxPetSlot; ++slot)
      owner.RenewPetSlot(slot);
    owner.PetCount = 0;
    owner.CurrentPetId = 0;
    owner.CurrentPetSlot = 0;
    owner.OnHorse = 0;
    owner.Horse.reset();
  }
};

constexpr uint8_t kMinors[3] = {8, 4, 7};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  std::string payload(1, char(kMinors[data[0] % 3]));
  payload.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    world.handlers.DispatchMessage(15, payload);
  } catch (const std::exception&) {
    // A record cut short or a slot above 10 ends the message.
  }
  world.Empty(world.player);
  world.Empty(*PlayersArray[1]);
  return 0;
}
