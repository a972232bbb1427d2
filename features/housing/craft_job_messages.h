#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StartupRegistry;
}  // namespace registration

// The house's crafting jobs: every reply of major 64 goes to the furniture
// manager; the abort request 64/3 carries its selected job, the instant
// completion 23/148 its running job, the hourglass request 62/53 its flag
// and piece. The 64/1 and 64/2 requests are the
// crafter choice's.
void RegisterCraftJobMessages(net::Dispatcher& Handlers, net::Composer& Builders);
// Every reply of major 62 goes to the furniture manager's RecvHome
// (house_messages.cpp), which hands each minor on.
void RegisterHouseContentMessages(net::Dispatcher& Handlers);
// The furniture manager is made at start-up and freed at the end.
void RegisterStartup_utensilManage(registration::StartupRegistry& Tables);
