#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// 57/8 and 57/10 both ways.
void RegisterQuizMessages(net::Dispatcher& Handlers, net::Composer& Builders);
