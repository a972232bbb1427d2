// The variable partner records: the first input byte picks the login list
// (15/8), the followers of players (15/4), a player's partners (15/7) or
// one of the inn replies that move partners (31/6, 31/3, 31/4, 31/5, 31/11,
// 31/15); the rest is the body after the minor. The local player (id 1000) and another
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
#include "features/social/inn_manage.h"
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
  TINNManage inn;

  World() {
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter w(tables::kNpcLayout);
    for (const uint16_t id : {3001, 3002, 3003, 12052})
      w.Add().Str(nf::Name, nf::NameCapacity, "Npc").U16(nf::Id, id).I32(nf::Look1, 123456789);
    tables::ListNoticeSink notices;
    npcs.LoadFromBytes(w.Write(), {}, notices);
    NpcTable = &npcs;
    RegisterPartnerMessages(handlers, builders);
    RegisterInnMessages(handlers, builders);
    INNManage = &inn;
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

struct Kind {
  uint8_t Major, Minor;
};
constexpr Kind kKinds[] = {{15, 8}, {15, 4}, {15, 7},  {31, 6}, {31, 3},
                           {31, 4}, {31, 5}, {31, 11}, {31, 15}};
constexpr size_t kKindCount = sizeof kKinds / sizeof kKinds[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  const Kind kind = kKinds[data[0] % kKindCount];
  std::string payload(1, char(kind.Minor));
  payload.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    world.handlers.DispatchMessage(kind.Major, payload);
  } catch (const std::exception&) {
    // A record cut short or a slot above 10 ends the message.
  }
  world.Empty(world.player);
  world.player.InnPartners = {};
  world.Empty(*PlayersArray[1]);
  return 0;
}
