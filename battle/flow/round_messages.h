#pragma once
#include <cstdint>
#include <string_view>

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The messages of a running battle's rounds, majors 50 to 53 (each minor the
// game uses, once; 53/9 and 53/10 are the local player's). The round start
// 52/1, the round's results 50/1 to 50/13, the invitation 50/14, the fighter
// changes 51/1, 53/1, 53/3 to 53/8, 53/14 to 53/16, 53/18 to 53/20, the
// element states and looks 53/22, 53/23, 53/25 and the weather 53/26 go to the
// battle manager; 51/2, 53/12, 53/13, 53/17, 53/21 and 53/24 to the field;
// 53/11 is told here. The requests are the commands of the commanded fighter: 50/1 skill,
// 50/2 item, 50/3 move, 50/5 done, 50/6 a team member leaves (argument:
// its id); 50/4, the leave, is the timed-effect bar's.
void RegisterRoundMessages(net::Dispatcher& handlers, net::Composer& builders);

// The bound of the first filler byte of 50/1 and 50/2, drawn once per
// request from the setting "battle.filler" (low, high), or from
// "battle.filler_same_address" while the game connection's remote and local
// address texts are equal.
uint8_t BattleFillerBound();
