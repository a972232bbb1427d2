#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The item service windows: vehicle repair, sewing kit, packing and the
// material query.
void RegisterWindowClasses_itemServices(registration::WindowRegistry& Factories);
// World entry: the vehicle repair ends its request and lets its vehicle
// go; the sewing kit gives back every mark.
void RegisterItemServiceResets(registration::StepRegistry& WindowReset);
// The requests 23/95, 23/103, 23/105 and 23/157 and the replies 23/81,
// 23/105, 23/166 and 94/1.
void RegisterItemServiceMessages(net::Dispatcher& Handlers, net::Composer& Builders);
