#pragma once
// Major 45, marriage: which reply goes to which window, the requests and
// what each carries, and the small replies that belong to no window (the
// local player's emote, the refusal texts).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// What the marriage windows ask of folders above this one.
struct TMarriageLinks {
  // The names of the guild's members (neutral: none).
  std::function<std::vector<std::string>()> GuildMemberNames;
  // Ends the running NPC event: its done flag set, its waiting-for-battle
  // flag cleared (neutral: nothing).
  std::function<void()> EndNpcEvent;
  // The event manager's text that request 45/5 carries (neutral: "").
  std::function<std::string()> EventText;
};
TMarriageLinks& MarriageLinks();

// The requests 45/7 to 45/10 go out only while the local player is married.
bool MarriedOnlyAllowed();

// Texts in the game's code page that have no English form.
namespace marriage_texts {
inline constexpr std::string_view kComma = "\xA1\x42";  // 、
inline constexpr std::string_view kAnd = "\xBB\x50";    // 與
// Is willing to marry you; refuses to marry you.
inline constexpr std::string_view kWilling = "\xC4\x40\xB7\x4E\xB8\xF2\xA7\x41\xB5\xB2\xB1\x42";
inline constexpr std::string_view kRefuses = "\xA9\xDA\xB5\xB4\xB8\xF2\xA7\x41\xB5\xB2\xB1\x42";
}  // namespace marriage_texts

// The chat-log line every marriage text uses (sender 10, kind 0, colour
// kind 255, flag 0); nothing without the chat log.
void AddMarriageChatLine(const std::string& text);

void RegisterMarriageMessages(net::Dispatcher& handlers, net::Composer& builders);
