#pragma once
#include <string_view>

namespace net {
class Dispatcher;
}

// Messages 22/2, 22/3, 22/5, 22/6, 22/9, 22/10 and 22/11 (payload from the
// minor on): the server walks, moves, hides, shows and animates map NPCs. A
// slot above 100 is a range error; an empty slot does nothing.
void RevMapNpcMessage(std::string_view payload);
void RegisterMapNpcMessages(net::Dispatcher& handlers);
