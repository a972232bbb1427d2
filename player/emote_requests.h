#pragma once
#include <cstdint>
#include <functional>

namespace net {
class Composer;
}  // namespace net

// What the emotion request reads from the social window above.
struct TEmoteRequestLinks {
  // The emotion code of the window's last used emotion slot (emotion number
  // + 100); empty: no window, so no emotion goes out.
  std::function<uint8_t()> EmotionCode;
};
TEmoteRequestLinks& EmoteRequestLinks();

// Requests 32/1 (an emotion: one byte, the social window's code), 32/2 (the
// local player started an emote: one byte, its new FrameSet) and 32/3 (its
// emote ended: no body).
void RegisterEmoteRequests(net::Composer& builders);
