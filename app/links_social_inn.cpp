// The inn replies (features/social): the rest question ends the NPC event.
#include "app/links.h"
#include "features/events/event_manage.h"
#include "features/social/inn_rest.h"

void WireSocialInnLinks() {
  InnLinks().SetEventDone = [] {
    if (EventManage) EventManage->SetEventDone();
  };
}
