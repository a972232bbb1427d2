#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The server's service replies that only open a window of another owner or
// touch the item table: 104/1 shows the pick-up garage, 104/24 releases the
// held-back items it lists.
void RegisterServiceRows(net::Dispatcher& Handlers, net::Composer& Builders);
