#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The points shop: requests 80/1 (the purchase), 80/2 and 80/3 (the
// player's and the partner's level-up accepted) and replies 80/1 .. 80/8.
void RegisterPointsShopMessages(net::Dispatcher& handlers, net::Composer& builders);
