#pragma once

namespace registration {
class StartupRegistry;
class StepRegistry;
class WindowRegistry;
}  // namespace registration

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

// The GM data manager and console (created with the managers) and the GM
// target tools' object (created by the window pass).
void RegisterStartup_gmTools(registration::StartupRegistry& Tables,
                             registration::WindowRegistry& Windows);

// The return to the server list stops every automatic shout of a game
// master's account (row "GmStopAll").
void RegisterGmReturnSteps(registration::StepRegistry& Return);
