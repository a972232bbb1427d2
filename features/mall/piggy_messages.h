#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The piggy bank's request 23/133 and its balance reply 23/240. The purse's
// 23/140 goes through the bag's own request, which carries its text.
void RegisterPiggyMessages(net::Dispatcher& handlers, net::Composer& builders);
