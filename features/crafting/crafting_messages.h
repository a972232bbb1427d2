#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The crafting rows of the item services: the compound request 23/14 and
// its answers, the results 23/13 and the inserted gem 23/77. The 23/13
// request belongs to the equipment requests, the 23/14 reply to the mall.
void RegisterCraftingMessages(net::Dispatcher& Handlers, net::Composer& Builders);
