// The world map's replies of major 90 (payload from the minor on) into a
// live city registry. No id above 2000 or cell above 50 is ever written,
// the city count stays within 0..2000 and each occupied grid cell's flag
// keeps its pixel positions; the list, NPC base and war replies keep the
// base count within 0..10 and start only armies that can step.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/city/map/strategic_map.h"
#include "features/city/model/struct_manage.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_registration.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

struct WorldVillageFuzzWorld {
  net::Dispatcher handlers;
  net::Composer builders;
  TPlayer player;
  TStructManage city;
  TWorldVillageManage registry;
  TVillageStrategicMap map;  // the own marches
  WorldVillageFuzzWorld() {
    RegisterWorldVillageMessages(handlers, builders);
    player.CharId = 5000;
    LocalPlayer = &player;
    StructManage = &city;
    WorldVillageManage = &registry;
    VillageStrategicMap = &map;
  }
};

void CheckWorldVillages(const TWorldVillageManage& w) {
  if (w.CityCount < 0 || w.CityCount > TWorldVillageManage::kCities) __builtin_trap();
  for (int32_t x = 0; x <= TWorldVillageManage::kCells; ++x)
    for (int32_t y = 0; y <= TWorldVillageManage::kCells; ++y) {
      const TOccupyRec& c = w.OccupyCells[size_t(x)][size_t(y)];
      if (c.OwnerName.size() > 16) __builtin_trap();
      if (c.OwnerId != 0 && (c.WorldX != (x - 1) * 80 || c.ThumbY != (y - 1) * 4)) __builtin_trap();
    }
  if (w.OwnSiteOn && !TWorldVillageManage::CellInWorld(w.OwnSiteX, w.OwnSiteY)) __builtin_trap();
  if (w.NpcBaseCount < 0 || w.NpcBaseCount > TWorldVillageManage::kNpcBases) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static WorldVillageFuzzWorld world;
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  try {
    world.handlers.DispatchMessage(90, payload);
  } catch (const std::out_of_range&) {
    // A body cut short, or an id or cell outside the world, ends its
    // handler with what it stored.
  }
  CheckWorldVillages(world.registry);
  // The armies and own marches the war replies started take their steps.
  VillageArmies().Tick(false);
  world.map.MarchTick();
  for (size_t slot = 1; slot <= 3; ++slot)
    if (!std::isfinite(world.map.MarchX[slot]) || !std::isfinite(world.map.MarchY[slot]))
      __builtin_trap();
  (void)world.registry.CountGuildCities(1);
  (void)world.registry.CityNameOfOwner(5000);
  return 0;
}
