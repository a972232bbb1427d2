#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StartupRegistry;
class StepRegistry;
}  // namespace registration

// The major-90 replies the registry takes (the war and list replies keep
// neutral rows until their windows land) and the composer cases of the
// major-90 requests, kind by kind.
void RegisterWorldVillageMessages(net::Dispatcher& Handlers, net::Composer& Builders);
// The registry is made at start-up and freed at the end.
void RegisterStartup_worldVillageManage(registration::StartupRegistry& Tables);
// A world entry forgets where the cities stood.
void RegisterWorldVillageWorldEntry(registration::StepRegistry& Entry);
