#pragma once

namespace net {
class Dispatcher;
}

// The local player's own message handlers: 25/44 (online time).
void RegisterPlayerMessages(net::Dispatcher& handlers);
