// The event manager's and the cut-scene player's start-up and tear-down rows.
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "features/events/door_lights.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "platform/registration.h"

void RegisterStartup_eventManage(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TEventManage", [] {
    if (!EventManage) EventManage = new TEventManage();
    EventManage->Create();
  });
  tables.RegisterFree("TEventManage", [] {
    if (EventManage) EventManage->ClearSceneEvents();
    delete EventManage;
    EventManage = nullptr;
    ClearMapNpcs();
  });
  // The names of the pictures cut-scenes load on demand.
  tables.RegisterCreate("MoviePicNames", [] {
    if (!MoviePicNames) MoviePicNames = new std::vector<std::string>();
  });
  registration::RegisterDeleteOnFree(tables, "MoviePicNames", MoviePicNames);
  // The scene's door lights.
  tables.RegisterCreate("TWk_Door", [] {
    if (!DoorLights) DoorLights = new TWk_Door();
  });
  registration::RegisterDeleteOnFree(tables, "TWk_Door", DoorLights);
}
