#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The equipment tool windows, the ride-pet transfer, the share cards, the
// pet tickets, the gift window, the status icons and the spar window: their
// window classes and message rows.
void RegisterServicePanel2Windows(registration::WindowRegistry& Factories);
void RegisterServicePanel2Messages(net::Dispatcher& Handlers, net::Composer& Builders);
