#pragma once
// The guild information replies of major 39: the full information (39/2,
// whose row the mail windows register), the member and officer changes,
// the guild tags, the rights, the figures and the guild status.

#include <cstdint>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
}

// Reads 39/2 into the guild model and refreshes the pages that show it.
void RecvGuildInfoRecord(std::string_view Payload);
// The player id a body begins with; a RangeError when it is cut short.
uint32_t GuildRecordId(std::string_view Payload);
// "yyyy/m/d" of a date counted in days from 30 December 1899.
std::string GuildDateText(double Date);
// The dissolve notice of 39/2 and 39/16, or the "not auto-disbanded" line
// for date 0.
std::string GuildDisbandLine(double Date);
// 39/14's two fields in the order the guild's own layout gives them: the
// mode, then the new leader's id.
struct TLeaderChange {
  uint8_t Mode = 0;
  uint32_t NewLeaderId = 0;
};
TLeaderChange ReadLeaderChange(std::string_view Payload);
// 39/6, 39/8, 39/9, 39/12-39/14, 39/16, 39/21, 39/23, 39/24, 39/26, 39/27,
// 39/33, 39/60, 39/61, 39/63, 39/64.
void RegisterGuildRecordMessages(net::Dispatcher& Handlers);
