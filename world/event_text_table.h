#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The fixed texts of the server's event notices, by code. Chinese texts are
// Big5 bytes, as the chat log draws them.
namespace event_texts {

// How a notice reaches the player: a system line of the chat log, or the
// timed box for Ms milliseconds (0: until it is closed).
struct TNotice {
  std::string_view Text;
  bool Box = false;
  int32_t Ms = 0;
};

// The lines of a festival code (23/57), in order; none for an unlisted
// code and for codes 59, 60 and 100, whose texts are built by the handler.
std::vector<std::string_view> FestivalLines(uint8_t code);
// The notices of 69/1, 69/3 and 37/3; Text empty for an unlisted code.
TNotice PvpNotice(uint8_t code);
TNotice ChallengeNotice(uint8_t code);
std::string_view ArenaText(uint8_t code);

// Scene-blessing lines (codes 59, 60): Head + S + Middle + S + Tail.
struct TBlessingText {
  std::string_view Head, Middle, Tail;
};
TBlessingText BlessingText(uint8_t code);

// The bouquet line: From + the sender's name + Sent.
inline constexpr std::string_view kBouquetFrom = "\xb1z\xa6\xac\xa8\xec";
inline constexpr std::string_view kBouquetSent =
    "\xb1H\xb0"
    "e\xaa\xba\xaa\xe1\xa7\xf4";

}  // namespace event_texts
