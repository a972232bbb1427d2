#pragma once
#include <cstdint>

#include "net/composer.h"
#include "net/dispatcher.h"

// 57/1 (start, and the result request), 57/2, 57/3, the rules page's opening
// requests (57/11, 106/10, 106/11) and 57/4-57/7. The shoot bird's 57/13,
// which the page opens with too, is its own.
void RegisterMiniGameFrameMessages(net::Dispatcher& Handlers, net::Composer& Builders);

// The prize machines' family 71: one minor per game type, 6..37. Registering
// it empties the table; the machines then fill their minors (each once; a
// minor outside the table throws std::logic_error).
void RegisterPrizeMachineMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterPrizeReply(uint8_t Minor, net::Handler Handler);
void RegisterPrizeRequest(uint8_t Minor, net::Builder Builder);

// Every mini-game family with the rows of the games that have landed; the
// program's list calls this once.
void RegisterSportMessages(net::Dispatcher& Handlers, net::Composer& Builders);
