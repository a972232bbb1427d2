/*
 * Registers the world entry step that gives the local player a new grid and resets the city stage;
 * pointers obtained from CityGrid() must not be kept across it.
 */
#include "features/city/model/city_grid_entry.h"

#include "data/item_table.h"
#include "features/city/model/architecture_mng.h"
#include "features/events/event_manage.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

void RegisterCityGridEntry(registration::StepRegistry& Entry) {
  Entry.Register("BuildingManager", [] {
    if (LocalPlayer) LocalPlayer->CityLayout = MakeWorldCityGrid(ItemTable);
    // The smallest city until the server names the city's kind.
    if (EventManage) EventManage->CityStage = 1;
  });
}
