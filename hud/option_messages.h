#pragma once
#include <cstdint>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 33: the player's server-side switches and chat channels. The
// requests carry the settings window's PK (33/1), join (33/2) and third
// (33/4) switch states and the channel window's channel bits (33/3); the
// replies are a refused action (33/1) and the stored states (33/2).
void RegisterOptionMessages(net::Dispatcher& handlers, net::Composer& builders);

// The text shown for a refused action (33/1); null for reasons without one.
const char* RefusalText(uint8_t Reason);
