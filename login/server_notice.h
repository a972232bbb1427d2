#pragma once
#include <cstdint>
#include <string>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The hello (the single byte 0) and the server's notices of major 0: each
// notice code has a reason, kept as the disconnect reason and shown in the
// disconnect notice window with the buttons that fit the code.
void RegisterHelloMessages(net::Dispatcher& handlers, net::Composer& builders);

// The reason text of a notice code (Big5); nullptr for a code without one.
const char* NoticeReasonText(uint8_t Code);
// The kept reason for a code, as the player with PlayerId sees it.
std::string ComposeNoticeReason(uint8_t Code, uint32_t PlayerId);
// Shows a notice of the server and answers with the hello.
void RevServerNotice(uint8_t Code);

// The talk data file below this size marks an installation that the update
// notice must refresh.
constexpr uintmax_t kFreshTalkFileSize = 830'500;
