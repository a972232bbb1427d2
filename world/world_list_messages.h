#pragma once
#include <cstdint>
#include <string>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The world player list's replies: other players' equipment changes (5/1,
// 5/2, 5/29, 5/30, 5/32), presence (5/8), arena values (37/1, 37/2, 37/6)
// and home servers or interserver refusals (103/2); the event notices (23/57, 25/31, 25/32, 37/3,
// 37/4, 37/5, 61/10, 69/1-3) and the transport request 69/n. Majors 3 and
// 4, 1/1 and 12 belong to the world-entry, login and map-presence families,
// which reach the list through their links.
void RegisterWorldListMessages(net::Dispatcher& handlers, net::Composer& builders);

// The timed text of an interserver refusal (103/2 with its code alone).
std::string InterserverRefusalText(uint8_t Code);
