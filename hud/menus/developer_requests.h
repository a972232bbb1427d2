#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The requests of the developer debug menu whose families have no other
// sender here yet: 22/1 (map NPC control, the switchable-NPC report), 24/4
// (quests, the developer request), 45/4 (marriage, open the lover card) and
// 10/1 (name and profile, the nickname). Major 28 beyond its skill raise has
// no body: minors 3 to 13 are asked for and nothing is sent.
void RegisterDeveloperRequests(net::Dispatcher& handlers, net::Composer& builders);
