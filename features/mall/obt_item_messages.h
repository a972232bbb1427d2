#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The obtained-items store: request 80/21 (withdraw one slot) and replies
// 80/21 .. 80/25.
void RegisterObtItemMessages(net::Dispatcher& handlers, net::Composer& builders);
