#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The timed effects of the local player (5/14-5/17, 5/22, 5/36, 5/37, 74/3,
// 66/1, 66/2), the anti-addiction notices and teleport refusals (5/25,
// 5/27), the stat bonus levels (23/175, 23/176), the equipment protection
// (5/43) and the security lock state (5/42).
void RegisterTimedEffectMessages(net::Dispatcher& handlers);
// Requests 23/170 and 23/180 (the replace question's answers; the argument
// is the inventory slot of the potion).
void RegisterTimedEffectRequests(net::Composer& builders);

// The potion item of an EXP potion rate code; 0 for codes without one.
uint16_t PotionItemOfRate(uint8_t rate);

// A minute count as the notices write it: H "hr " M "min", or M "min" alone
// below an hour.
std::string MinutesText(uint32_t minutes);

struct TTimedEffectLinks {
  // An anti-addiction notice as a line of the chat log from the local
  // player; neutral: nothing.
  std::function<void(const std::string& text)> AddNoticeLine;
  // A system line of the chat log; neutral: nothing.
  std::function<void(const std::string& text)> AddSystemLine;
  // The timed-effect bar shows the potion of a rate code on its EXP potion
  // icon; neutral: nothing.
  std::function<void(uint8_t rate)> ShowPotion;
  // The hint of every timed-effect bar icon of a kind; neutral: nothing.
  std::function<void(uint8_t kind, const std::string& hint)> SetIconHint;
  // The inventory slot of the item being used; neutral: 0.
  std::function<uint8_t()> UseSlot;
};
TTimedEffectLinks& TimedEffectLinks();
