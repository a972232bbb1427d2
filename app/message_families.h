#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Every message family registers its requests and replies here, once, when
// the connection object is made, in the order of this list. A family that
// lands adds its line to message_families.cpp.
void RegisterMessageFamilies(net::Dispatcher& handlers, net::Composer& builders);
