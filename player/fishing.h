#pragma once
#include <cstdint>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Fishing and the fishing areas of a map: the requests 23/51 (entered an
// area), 23/53 (fishing starts: rod slot, rod grade) and the replies 23/121
// (the area is reset: the player reports leaving it), 23/122 (a player
// stopped fishing) and 23/123 (a player started fishing: the rod's grade,
// the fishing pose). The rules live on TPlayer (fishing.cpp).
void RegisterFishingMessages(net::Dispatcher& handlers, net::Composer& builders);

// The maps whose fishing areas are reported to the server.
bool IsFishingMap(uint16_t map);

// The replies, payload from the minor on.
void RevFishingEnded(std::string_view payload);    // 23/122
void RevFishingStarted(std::string_view payload);  // 23/123
