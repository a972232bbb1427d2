#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 20, the event family: the replies 20/1..20/17 the event manager
// handles, the request 20/6 (next step), which marks a request as on its
// way, and 20/9 (an answer byte).
void RegisterEventMessages(net::Dispatcher& handlers, net::Composer& builders);

// The announcements and system texts 20/18..20/81 (event_announcements.cpp).
void RegisterEventAnnouncements(net::Dispatcher& handlers);

// The trigger requests 20/1..20/4 with their guards (event_requests.cpp).
void RegisterEventRequests(net::Composer& builders);
