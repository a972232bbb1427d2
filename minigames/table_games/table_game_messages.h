#pragma once
#include "net/composer.h"
#include "net/dispatcher.h"

// The table games' families (58-61; 61/10 is the world list's): two replies
// show texts and the lottery's notices are told, the others do nothing; the
// requests carry what the games' windows keep.
void RegisterTableGameMessages(net::Dispatcher& Handlers, net::Composer& Builders);
