#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The forging window's rows: the forge requests of a worn piece (23/135)
// and of a bag item (23/153), and the answers 25/51 (forged) and 25/53
// (failed), whose bodies say nothing more.
void RegisterForgingMessages(net::Dispatcher& Handlers, net::Composer& Builders);
