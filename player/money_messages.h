#pragma once

namespace net {
class Dispatcher;
}

// The server's money words (majors 26 and 29): gold carried and spent, the
// bank's money, the house ATM's balance and transfers, the money windows'
// pending requests done, the second money counter, a failed trade and the
// full-purse notices. The ATM transfers name the other player through the
// service replies' links (player_service_messages.h).
void RegisterMoneyMessages(net::Dispatcher& handlers);
