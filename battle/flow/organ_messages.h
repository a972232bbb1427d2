#pragma once

namespace net {
class Dispatcher;
}  // namespace net

// The organised battle's messages of the battle field (major 86): 86/1 a
// battle event (its talks), 86/2 the mission's owner, 86/4 NPC fighters
// turn, 86/5 the talk closes, 86/6 the battle has no win conditions. Each
// is dropped while no battle field stands.
void RegisterOrganFieldMessages(net::Dispatcher& handlers);
