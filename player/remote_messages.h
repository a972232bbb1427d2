#pragma once

namespace net {
class Dispatcher;
}

// The remote-control replies of the local player: 23/41 (the remote flag)
// and 23/87 (the request answered, or the remote ready).
void RegisterRemoteMessages(net::Dispatcher& handlers);
