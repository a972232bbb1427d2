#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// Movement: the walking requests 6/1 and 6/2 with the replies 6/1, 6/2 and
// 6/3, and the wedding state 45/22 that locks them. Also the requests the
// walk sends whose families have not landed: 15/14, 23/73, 39/50, 39/51 and
// 45/8.
void RegisterWalkMessages(net::Dispatcher& handlers, net::Composer& builders);
