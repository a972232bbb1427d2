#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The warehouse rows: the server's opening 23/46 and the two transfers,
// 23/34 (inventory to warehouse) and 23/35 (warehouse to inventory). The
// 23/34 reply is a stall sale's, and the warehouse contents (23/43-23/45)
// are the inventory messages'.
void RegisterBankWarehouseMessages(net::Dispatcher& Handlers, net::Composer& Builders);
