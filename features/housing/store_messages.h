#pragma once

namespace net {
class Dispatcher;
}  // namespace net

// The house store's replies of major 62, read by the furniture manager: the
// whole list (62/7), single additions (62/10, 62/11) and removals (62/12 by
// item, 62/13 by store slot).
void RegisterHouseStoreMessages(net::Dispatcher& handlers);
