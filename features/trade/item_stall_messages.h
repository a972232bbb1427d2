#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The own item stall's messages. Requests, built from the window's
// prepared fields: 23/30 open (name, style, selling entries), 23/29 the
// supply entries, 23/28 no supply, 23/31 stop, 23/57 rename (name).
// Replies, handled by the window: 23/34 a sale, 23/83 the supply marks,
// 23/84 the supply marks cleared, 23/85 supply goods moved onto the stall.
void RegisterItemStallMessages(net::Dispatcher& handlers, net::Composer& builders);
