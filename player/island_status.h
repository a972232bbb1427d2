#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The island status reply of the local player (23/106) and the timed-item
// request 23/110 (one byte: 2 the island teleport, 1 or 2 a toggle of the
// timed-effect bar), which takes the caller's argument.
void RegisterIslandStatusMessages(net::Dispatcher& handlers, net::Composer& builders);
