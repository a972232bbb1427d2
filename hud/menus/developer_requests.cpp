/*
 * Supplies the bodies of four requests: a builder is registered under a major and minor number and
 * adds none, one or several finished bodies to the list it is given.
 */
#include "hud/menus/developer_requests.h"

#include <cstdint>

#include "actors/human.h"
#include "actors/map_npc.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/actor_set.h"

namespace {

// Switchable NPCs are the ids 20,000 to 20,999.
constexpr uint32_t kSwitchableNpcGroup = 20;

// One report per switchable NPC of the map that is switched on.
void BuildNpcReport(uint8_t, uint32_t, net::BodyList& out) {
  // Slots count from 1, so the loop includes the count itself.
  const int32_t npcs = MapNpcLoopCount();
  for (int32_t slot = 1; slot <= npcs; ++slot) {
    const TMapNpc* npc = MapNpcs[size_t(slot)].get();
    // Whole-number division forms the group: 20999 gives 20, but 21000 gives 21.
    if (!npc || npc->Id / 1000 != kSwitchableNpcGroup || npc->State != 1) continue;
    out.add(net::Body(22, 1).u16(uint16_t(slot)).u8(0).take());
  }
}

// Takes the minor first, the reverse of net::Body; swapped arguments would still compile.
void BuildNoFields(uint8_t minor, uint8_t major, net::BodyList& out) {
  out.add(net::Body(major, minor).take());
}

}  // namespace

void RegisterDeveloperRequests(net::Dispatcher&, net::Composer& builders) {
  builders.on(22, 1, BuildNpcReport, "map NPC control");
  builders.on(
      24, 4, [](uint8_t minor, uint32_t, net::BodyList& out) { BuildNoFields(minor, 24, out); },
      "quest");
  builders.on(
      45, 4, [](uint8_t minor, uint32_t, net::BodyList& out) { BuildNoFields(minor, 45, out); },
      "marriage");
  builders.on(
      10, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // No player, no nickname: the list stays empty.
        if (!LocalPlayer) return;
        out.add(net::Body(10, 1).pstr(LocalPlayer->Nickname).take());
      },
      "name and profile");
}
