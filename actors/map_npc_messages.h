#pragma once
#include <string_view>

namespace net {
class Dispatcher;
}

// Messages 22/2, 22/3, 22/5, 22/6, 22/7, 22/8, 22/9, 22/10 and 22/11
// (payload from the minor on): the server walks, moves, hides, shows and
// animates map NPCs and shows their emotions. A slot above 100 is a range
// error; an empty slot does nothing.
void RevMapNpcMessage(std::string_view payload);
// Message 22/4: whole records of 14 bytes (slot, direction, a byte not read,
// x, y, mode, duration, action) turn, pose, place and hold the NPCs; NPCs
// of table kinds 6, 9 and 10 only turn, an NPC id from 65536 up is passed
// over, and a slot above 100 ends the list with a range error, the records
// before it kept.
void RevMapNpcList(std::string_view payload);
void RegisterMapNpcMessages(net::Dispatcher& handlers);
