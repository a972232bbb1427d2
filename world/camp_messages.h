#pragma once

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 65 for the camps: the camp list, new, removed and redesigned camps,
// the refusals shown as timed boxes, and the enter (65/1) and take-back
// (65/2) requests.
void RegisterCampMessages(net::Dispatcher& handlers, net::Composer& builders);
