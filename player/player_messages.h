#pragma once

namespace net {
class Dispatcher;
}

// The local player's own message handlers: 25/44 (online time), 38/1 (duty
// value).
void RegisterPlayerMessages(net::Dispatcher& handlers);
