// The requests that start an event: an NPC click, approach or area (20/1..
// 20/3) and a door (20/4, sent under the door's trigger kind).
#include "features/events/event_messages.h"

void RegisterEventRequests(net::Composer&) {}
