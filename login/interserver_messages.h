#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
}  // namespace net

// Moves between a game server and the interserver. The server only orders
// the move; the target always comes from the local server list (the
// interserver's group 95, or the server last chosen in the list), so the
// account's password never goes to an address the server names.

// The slot a reconnection enters: 1 for account numbers below 4,500,000,
// 2 for the second characters above.
uint8_t ReconnectSlotOf(uint32_t AccountNumber);
// The interserver's address in the server list file; empty when it lists
// none.
std::string ListedInterserverAddress();

// 103/1: 1 to the interserver (after 3 s), 2 back (after 5 s, to the first
// listed server); other values do nothing.
void RecvInterserverMove(std::string_view payload);
// 104/15: back to the server last chosen in the list after 3 s, or a plain
// log-out when there is none or the phone lock is marked.
void RecvMoveBack(std::string_view payload);

void RegisterInterserverMessages(net::Dispatcher& handlers);
