#pragma once

namespace net {
class Composer;
}  // namespace net

// Requests 32/2 (the local player started an emote: one byte, its new
// FrameSet) and 32/3 (its emote ended: no body). Request 32/1 is the social
// window's.
void RegisterEmoteRequests(net::Composer& builders);
