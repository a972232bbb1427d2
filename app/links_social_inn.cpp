// The inn replies (features/social): the rest question ends the NPC event;
// the inn window (features/pets) opens on the server's word and rebuilds
// its lists when the inn's partners change.
#include "app/links.h"
#include "features/events/event_manage.h"
#include "features/pets/inn_form.h"
#include "features/social/inn_rest.h"
#include "features/social/partner_links.h"

void WireSocialInnLinks() {
  InnLinks().SetEventDone = [] {
    if (EventManage) EventManage->SetEventDone();
  };
  InnLinks().ShowInnWindow = [] {
    if (InnWindow) InnWindow->Show();
  };
  PartnerLinks().RefreshInnLists = [] {
    if (InnWindow && InnWindow->Visible) InnWindow->RefreshLists();
  };
}
