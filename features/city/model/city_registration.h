#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StartupRegistry;
class StepRegistry;
}  // namespace registration

// Every reply of majors 92 and 89 goes to the city state; the city's
// requests of major 92 carry its request payload (or their own fields).
void RegisterCityMessages(net::Dispatcher& Handlers, net::Composer& Builders);
// The city state, the roads, the students, the flying units and the
// farmers are made at start-up and freed
// at the end.
void RegisterStartup_structManage(registration::StartupRegistry& Tables);
// A world entry starts with an empty city, no roads and the flying units
// waiting.
void RegisterCityWorldEntry(registration::StepRegistry& Entry);
