#pragma once

namespace net {
class Dispatcher;
}

// The partner table's replies to the local player: the whole table (100/1),
// one value (100/2), a partner's fatigue (100/3) and extra trainings
// (100/4), and an ability pill eaten (23/181).
void RegisterPartnerTableMessages(net::Dispatcher& handlers);
