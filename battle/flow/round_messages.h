#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The messages of a running battle's rounds, majors 50 to 53 (each minor the
// game uses, once; 53/9 and 53/10 are the local player's). The round start
// 52/1, the round's results 50/1 to 50/13, the fighter changes 51/1, 53/1,
// 53/3 to 53/8, 53/14 to 53/16, 53/18 to 53/20 go to the battle manager, 51/2
// and 53/13 to the field, 53/11 is told here; the others go to the handlers named
// below. The requests are the commands of the commanded fighter: 50/1 skill,
// 50/2 item, 50/3 move, 50/5 done, 50/6 a team member leaves (argument:
// its id); 50/4, the leave, is the timed-effect bar's.
void RegisterRoundMessages(net::Dispatcher& handlers, net::Composer& builders);

// The bound of the first filler byte of 50/1 and 50/2, drawn once per
// request from the setting "battle.filler" (low, high), or from
// "battle.filler_same_address" while the game connection's remote and local
// address texts are equal.
uint8_t BattleFillerBound();

// The handlers of the round replies that later battle work owns, each named
// after the routine that takes it and given the payload from the minor on.
// Until then each slot is empty and the reply does nothing.
struct TRoundMessageLinks {
  using Handler = std::function<void(std::string_view payload)>;
  // --- The battle field's own -------------------------------------------------------
  std::function<void(std::string_view)> RevInvited;         // 50/14
  std::function<void(std::string_view)> RevForcedFallback;  // 53/21
  std::function<void(std::string_view)> RevElementState;    // 53/22
  std::function<void(std::string_view)> RevElementStates;   // 53/23
  std::function<void(std::string_view)> RevFighterLooks;    // 53/25
};

TRoundMessageLinks& RoundMessageLinks();
