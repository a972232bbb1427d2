#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace net {
class Dispatcher;
}  // namespace net

// The timed effects of the local player (5/14-5/16, 74/3, 66/1, 66/2), the
// anti-addiction notices and teleport refusals (5/25, 5/27), the stat bonus
// levels (23/175, 23/176), the equipment protection (5/43) and the security
// lock state (5/42).
void RegisterTimedEffectMessages(net::Dispatcher& handlers);

// A minute count as the notices write it: H "hr " M "min", or M "min" alone
// below an hour.
std::string MinutesText(uint32_t minutes);

struct TTimedEffectLinks {
  // An anti-addiction notice as a line of the chat log from the local
  // player; neutral: nothing.
  std::function<void(const std::string& text)> AddNoticeLine;
};
TTimedEffectLinks& TimedEffectLinks();
