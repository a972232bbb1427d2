#pragma once
// The guild's conversations with the player: invitations and offers asked
// in the message box, and the result replies of creation, leaving,
// kicking, disbanding and the guild commands.

#include <cstdint>
#include <string>

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The text of a command result (39/15); empty for 0 and unlisted codes.
std::string GuildCommandResultText(uint8_t Code);
// 39/1, 39/3, 39/4, 39/7, 39/10, 39/15, 39/17-39/20, 39/22, 39/25, 39/29,
// 39/76, 39/77 and the requests 39/3, 39/10, 39/13, 39/60.
void RegisterGuildPromptMessages(net::Dispatcher& Handlers, net::Composer& Builders);
