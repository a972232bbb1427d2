/*
 * Writes the seeds of the world map's village and war messages, one named seed for each body. The
 * fixture classes build most bodies from typed values, and BodyWriter spells out the rest field by
 * field. Each body passes through one local function that drops the major and hands the remainder
 * to WriteSeed. The seeds do not depend on each other, though several reuse the same city numbers.
 */
#include "fuzz/seeds/world_village_seeds.h"

#include <string>

#include "fixtures/frame_writer.h"
#include "fixtures/world_village_bodies.h"
#include "fixtures/world_war_bodies.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteWorldVillageSeeds(const std::string& root) {
  // Each seed is the body without its major byte.
  const auto seed = [&](const std::string& name, const std::string& body) {
    // The minor stays as the first byte of the seed. The body must not be empty, since begin() + 1
    // is not checked.
    WriteSeed(root, "world_village_messages", name, fixtures::Bytes(body.begin() + 1, body.end()));
  };
  using fixtures::BodyWriter;
  using fixtures::WorldVillageBodies;
  seed("founded", WorldVillageBodies::CityFounded(7, 5000, 12, 13, 4, "Ash"));
  seed("founded_far", WorldVillageBodies::CityFounded(2001, 5000, 51, 13, 4, "Far"));
  seed("moved", WorldVillageBodies::CityMoved(5000, 7, 20, 21));
  seed("moved_keep", WorldVillageBodies::CityMovedKeep(5000, 7, 22, 23, true));
  seed("removed", WorldVillageBodies::CityRemoved(7, true));
  seed("status", WorldVillageBodies::CityStatus(7, 100, 20, 3));
  seed("guild", WorldVillageBodies::CityGuild(7, 9, "Blue"));
  seed("occupy_cell", WorldVillageBodies::OccupyCell(5000, 4, 5, 1, "Ann"));
  // The list announces two entries but ends inside the second: 5000 has its three bytes and a
  // name, while 6000 stops after a single byte.
  seed("occupy_list",
       BodyWriter(90, 41).u16(2).u32(5000).u8(4).u8(5).u8(1).pstr("Ann").u32(6000).u8(9).take());
  seed("occupy_cleared", BodyWriter(90, 43).u8(4).u8(5).take());
  seed("protection", WorldVillageBodies::Protection(7, 1));
  seed("protection_list", BodyWriter(90, 47).bytes(std::string(40, '\1')).take());
  seed("points_paid", BodyWriter(90, 51).u32(1500).take());
  seed("bases_rebuilt", BodyWriter(90, 111).u8(1).u8(11).u8(10).take());
  seed("upgrade_notice", BodyWriter(90, 112).u8(1).take());
  // The city lists, the NPC bases and the war.
  using fixtures::WorldWarBodies;
  // This entry repeats city 7 of the "founded" and "guild" seeds: 5000, cell 12, 13, "Ash", and
  // guild 9, "Blue". The next one covers a city with an empty guild name.
  const fixtures::TWarCityEntry home{7, 5000, 12, 13, 0, 10, "Ash", "Blue", 9, 3, 1};
  const fixtures::TWarCityEntry other{8, 6000, 14, 13, 0, 10, "Elm", "", 0, 3, 0};
  seed("city_list", WorldWarBodies::CityList({home, other}));
  seed("city_list_more", WorldWarBodies::CityList({other}, true, 3));
  // City 8 is the second entry of the list above, and 2001 is the number used by "founded_far".
  seed("cities_removed", WorldWarBodies::CitiesRemoved({8, 2001}));
  seed("npc_bases", WorldWarBodies::NpcBases({{1, WorldWarBodies::NpcBaseBlock(1, 5, 6)},
                                              {11, WorldWarBodies::NpcBaseBlock(2, 7, 8)}}));
  seed("npc_base_state", WorldWarBodies::NpcBaseState(1, 1));
  seed("npc_base_alarm", WorldWarBodies::NpcBaseAlarm(1, 256));
  seed("attack_dispatched", WorldWarBodies::AttackDispatched(7, 8, 9, 1, 5));
  seed("march_begun", WorldWarBodies::MarchBegun(8, 7, 9, 2));
  seed("marches_under_way", WorldWarBodies::MarchesUnderWay({{8, 7, 900, 800, 3, 4}}, false));
  seed("base_marches",
       BodyWriter(90, 110).u16(1).u16(1).u16(7).u32(400).u32(300).u8(1).u8(0).take());
  seed("attack_slot", BodyWriter(90, 20).u8(1).u8(2).u8(9).u8(5).u16(8).u8(0).u8(1).take());
  seed("attack_ready", WorldWarBodies::AttackReady({{2, 5}, {4, 1}}));
  seed("tribute", WorldWarBodies::TributeDemand(1, 100, 20, 3));
}

}  // namespace fuzzseeds
