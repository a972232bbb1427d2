#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The furniture stall's rows: the requests 23/65 (open: name, placed count,
// 5-byte records of slot and price) and 23/68 (buy: the buyer window's whole
// body), the replies 23/133 (a stall's pieces, to the buyer's view) and
// 23/134 (a piece sold, to the seller's window).
void RegisterUtensilStallMessages(net::Dispatcher& handlers, net::Composer& builders);
