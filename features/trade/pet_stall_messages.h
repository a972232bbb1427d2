#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The partner stall's own rows: the requests 23/60 (open: the name, the
// placed count and the seller window's records), 23/61 (stop) and 23/63 (buy:
// the buyer's view's whole body), and the replies 23/113 (a stall's partners,
// to the buyer's view) and 23/114 (a partner sold, to the seller's window).
void RegisterPetStallMessages(net::Dispatcher& handlers, net::Composer& builders);
