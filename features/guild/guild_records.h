#pragma once
// The guild's own records as the server sends them: the guild data (39/2,
// whose row the guild log merge registers), the member table (39/9), the
// vice leaders appointed and removed (39/12, 39/13) and the members' online
// states (39/61).

#include <string_view>

namespace net {
class Dispatcher;
}

// Reads 39/2 into the guild model and the pages that show it.
void RecvGuildInfoRecord(std::string_view Payload);
// 39/9, 39/12, 39/13 and 39/61.
void RegisterGuildRecordMessages(net::Dispatcher& Handlers);
