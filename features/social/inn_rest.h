#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The inn's rest question and answer and the requests of the inn windows.
// The fields the replies and the composer share with those windows live
// here, below them.

// The rest question's price and the answer window's memo, shown flag and
// the two flags the rest effect sets.
struct InnRestFields {
  int32_t RestPrice = 0;
  std::vector<std::string> AnswerMemo;
  uint8_t AnswerShown = 0;
  std::array<uint8_t, 2> EffectFlags{};
};
extern InnRestFields InnRest;

// The inn window's chosen entries: list A (inn entries, for 31/2 and 31/4)
// and list B (partner slots, for 31/3 and 31/4); a list ends at its first 0.
struct InnRequestFields {
  std::array<uint8_t, 10> ListA{};
  std::array<uint8_t, 10> ListB{};
};
extern InnRequestFields InnRequest;

// What the inn replies reach in subsystems above this one; each slot's
// neutral answer is noted.
struct TInnLinks {
  // The event manager's event-done flag; neutral: nothing.
  std::function<void()> SetEventDone;
  // Reply 31/7: the inn window is shown; neutral: nothing.
  std::function<void()> ShowInnWindow;
  // Reply 31/10: the screen fade starts over and the game control enters
  // the rest phase; neutral: nothing.
  std::function<void()> StartRestEffect;
  // Reply 31/1 with answer 1: the answer window is shown; neutral: nothing.
  std::function<void()> ShowAnswerWindow;
};
TInnLinks& InnLinks();

// OK of the rest question: too little gold shows "Not enough gold" and
// declines, otherwise 31/1 goes out.
void AcceptRest();
// Cancel of the rest question: "Thank you." in the answer memo and the
// event ends.
void DeclineRest();

// The rest replies 31/1, 31/2, 31/7 and 31/10 and the requests 31/1 to 31/4.
void RegisterInnRestMessages(net::Dispatcher& handlers, net::Composer& builders);
