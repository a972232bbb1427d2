#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 199, the GM console: requests from the GM administration form and the
// GM data manager, replies to the GM data manager.
void RegisterGmConsoleMessages(net::Dispatcher& handlers, net::Composer& builders);

// Major 200, the server monitor tool: the prepared request text goes out as
// it stands, reports go to the monitor manager.
void RegisterMonitorMessages(net::Dispatcher& handlers, net::Composer& builders);
