#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The trade rows of major 25: the item trade (requests and replies 25/1-25/3),
// the partner trade (25/10-25/12), the furniture trade request 25/40 and the
// server's trade refusals (25/43). The bodies of the requests come from the
// managers' TargetId and the two trade windows' fields.
void RegisterTradeMessages(net::Dispatcher& handlers, net::Composer& builders);
