#pragma once
#include <string_view>

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The battle's replies of major 11 (every minor the game uses, once; 11/6 is
// the actors', 11/7 the local player's automatic battles) and the battle
// requests 11/2, 11/3, 11/10 and 11/11, whose bodies come from the
// manager's request record. Handled here: 11/9 auto heal pills, 11/23 battle
// sound, 11/24 the castle object of the battle, 11/247 the city battle round
// limit. The start, the joins and the leave (11/0, 11/5, 11/15, 11/249,
// 11/250) and the fighter changes and notices (11/1, 11/3, 11/11, 11/16,
// 11/17, 11/18, 11/22), the field state (11/4, 11/251 to 11/253) and the
// partners' looks (11/14) go to the battle manager, 11/230 and 11/246 to
// the field, the others to the handlers named below.
void RegisterBattleMessages(net::Dispatcher& handlers, net::Composer& builders);

// Automatic battles were granted (11/7): while a battle field stands, the
// battle in progress is fought automatically and the chat bar's slide runs
// open again from its start.
void OnAutoPlayGranted();
