#pragma once

namespace net {
class Composer;
}  // namespace net

// The requests a click on a placed piece sends: the seat taken (23/71), the
// piano (23/99), the gauge and pet pieces (23/100), the clock's chime
// (62/63) and the firecrackers (62/64).
void RegisterHousePieceRequests(net::Composer& Builders);
