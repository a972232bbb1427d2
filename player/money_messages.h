#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace net {
class Dispatcher;
}

// The server's money words (majors 26 and 29): gold carried and spent, the
// bank's money, the house ATM's balance and transfers, the money windows'
// pending requests done, and the full-purse notices. The second money
// counter's rows (26/5-26/7) belong to the item and service messages.
void RegisterMoneyMessages(net::Dispatcher& handlers);

// What the money words reach above the player; an unset slot answers
// neutrally.
struct TMoneyLinks {
  // The name of a player in the world list; neutral: false (no such player).
  std::function<bool(uint32_t id, std::string& name)> WorldPlayerName;
  // A line of the chat log from sender 10, kind 0, colour kind 255, flag 0;
  // neutral: the line is lost.
  std::function<void(const std::string& text)> AddMoneyLine;
};
TMoneyLinks& MoneyLinks();
