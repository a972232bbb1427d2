#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The small service families: the event code window (41), the answer to a
// move to another server (46), the server states of the server list (54),
// the internet-cafe number (55), the empty family 56 and the claimed or
// forgotten partner skills (67).
void RegisterServiceMessages(net::Dispatcher& handlers, net::Composer& builders);

// Whether the server of this number hosts players of several servers (the
// interserver); no server does yet.
bool IsInterserverServer(uint16_t Server);

// What the service replies reach above this floor; an unset slot answers
// neutrally.
struct TServiceMessageLinks {
  // The event code window's replies 41/1 (open), 41/2 (the code) and 41/3
  // (already received), payload from the minor on; neutral: nothing.
  std::function<void(std::string_view payload)> SerialOpen;
  std::function<void(std::string_view payload)> SerialCode;
  std::function<void(std::string_view payload)> SerialAlreadyReceived;
  // The answer to a move to another server, payload from the minor on;
  // neutral: nothing.
  std::function<void(std::string_view payload)> InterserverReply;
};
TServiceMessageLinks& ServiceMessageLinks();
