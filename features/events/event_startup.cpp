// The event manager's start-up and tear-down rows.
#include "actors/map_npc.h"
#include "features/events/event_manage.h"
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
}
