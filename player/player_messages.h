#pragma once

namespace net {
class Dispatcher;
}

// The local player's own message handlers: 25/44 (online time), 38/1 (duty
// value), 19/2 (the current pet withdrawn).
void RegisterPlayerMessages(net::Dispatcher& handlers);
