#pragma once
#include <cstdint>
#include <functional>

namespace net {
class Dispatcher;
}

// The local player's state rows of major 5: 5/0 (read, nothing done) and
// 5/3 (the own attribute record, TPlayer::RecvOwnAttributes, then the status
// bar's element, the chat bar's extra button and the battle byte), and 26/4
// (the carried gold).
void RegisterPlayerStateMessages(net::Dispatcher& handlers);

// What the own attribute record reaches above the player; an unset slot
// answers neutrally.
struct TOwnAttributeLinks {
  // The guild manager's emblem index of a guild; neutral: -1 (none).
  std::function<int32_t(uint32_t guildId)> IndexOfEnsign;
  // The status bar shows the element's icon; neutral: nothing.
  std::function<void(uint8_t element)> SetElementIcon;
};
TOwnAttributeLinks& OwnAttributeLinks();
