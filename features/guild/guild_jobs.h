#pragma once
// The local player's timed guild jobs as the server starts and ends them:
// the guild works (39/50, 39/51, 39/53), the guild tasks (39/54-39/56) and
// feather making (39/57-39/59); and the mercenary and crafting notices
// (39/71, 39/75).

namespace net {
class Dispatcher;
}

void RegisterGuildJobMessages(net::Dispatcher& Handlers);
