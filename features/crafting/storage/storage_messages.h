#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The extra packs' family (major 68: the requests 68/1..68/4 from the pack
// window's staged bytes, the replies 68/1..68/10), the pack rows of the
// rented storage reply (23/136 sub-kinds 1, 2 and 11) and the tactics bags'
// rows of major 99 (requests 99/3, 99/4, 99/6; replies 99/0..99/10). The
// request 99/5 belongs to the status window's use of a container.
void RegisterStorageMessages(net::Dispatcher& Handlers, net::Composer& Builders);
