#pragma once

namespace net {
class Dispatcher;
}  // namespace net

// Replies 83/1 to 83/5, the refusals of partner and pet services, and 83/6,
// the item a service handed over.
void RegisterPartnerNoticeMessages(net::Dispatcher& Handlers);
