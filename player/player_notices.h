#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The local player's small notices: 88/23 and 88/24, the mall bonus 35/12,
// 35/13 and 35/14, the wedding ceremony marks 45/13, 45/14 and 45/15, the
// jump 23/249, and the divorce item's request 23/176.
void RegisterPlayerNotices(net::Dispatcher& handlers, net::Composer& builders);
