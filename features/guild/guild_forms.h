#pragma once
// The guild's smaller windows: creation, rules, duty, recruit picker and
// weapon information; their window rows, messages and return step.

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// A disbanded guild's duty and weapon information windows go.
void HideGuildFormsOnDisband();

void RegisterWindowClasses_guildForms(registration::WindowRegistry& Factories);
// 39/40 and 39/11 in, 39/1 and 39/9 out.
void RegisterGuildFormMessages(net::Dispatcher& Handlers, net::Composer& Builders);
