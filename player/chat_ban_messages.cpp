/*
 * Turns the server's chat notices into log lines or timed messages and keeps the ban state on the
 * local player. A ban sets one flag per channel and, for the two known kinds, the overall
 * ChatBlocked flag. The two lifting notices differ in how much of that state they clear, while the
 * warnings only print a line.
 */
#include "player/chat_ban_messages.h"

#include <array>
#include <cstdint>
#include <string>

#include "gui/boxes/talk_msg_form.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr const char* kChatBanOwner = "chat bans";
constexpr int32_t kChannelOffMs = 2000;
constexpr uint8_t kMuted = 1;
constexpr uint8_t kChatBanned = 2;

// The names of ban channels 1..7, bit i - 1 of the channel bits.
constexpr std::array<const char*, 7> kBanChannelNames = {"World", "Local",    "Whisper", "Team",
                                                         "Guild", "Alliance", "GM"};

void SystemLine(const std::string& text) {
  links::Call(ChatBanLinks().AddSystemLine, text);
}

void ClearBans() {
  if (LocalPlayer) LocalPlayer->ChannelBlocked.fill(0);
}

}  // namespace

// The one shared set of links is created on first use, so it can be filled in before or after the
// handlers are registered.
TChatBanLinks& ChatBanLinks() {
  static TChatBanLinks links;
  return links;
}

void TPlayerChatState::RecvChatBan(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  const uint8_t bits = r.u8();
  r.need(4);
  const int32_t minutes = r.i32();

  // Each notice replaces the whole channel list: a channel whose bit is missing now is open again.
  ChannelBlocked.fill(0);
  std::string list;
  for (size_t i = 1; i <= kBanChannelNames.size(); ++i) {
    // Bits 5 (binary 101) block channels 1 and 3 and give the list "World,Whisper". The eighth bit
    // has no channel and is ignored.
    if ((bits & (1u << (i - 1))) == 0) continue;
    ChannelBlocked[i] = 1;
    if (!list.empty()) list += ",";
    list += kBanChannelNames[i - 1];
  }
  // Any other kind still changes the channel flags above, but prints nothing and leaves
  // ChatBlocked alone.
  if (kind != kMuted && kind != kChatBanned) return;
  const char* head = kind == kMuted ? "System muted" : "Chat banned";
  // Kind 2 with 30 minutes and bits 5 reads "Chat banned30min (Forbidden:World,Whisper)".
  SystemLine(head + std::to_string(minutes) + "min" + " (" + "Forbidden:" + list + ")");
  ChatBlocked = 1;
}

// This message numbers the team channel 5 and the guild channel 6.
void TPlayerChatState::RecvChannelOff(std::string_view payload) {
  net::Reader r(payload);
  const char* text = nullptr;
  switch (r.u8()) {
    case 1:
      text = "Can't speak, World is off";
      break;
    case 2:
      text = "Can't speak, Local is off";
      break;
    case 3:
      text = "Can't speak, Whisper is off";
      break;
    case 5:
      text = "Can't speak, Team is off";
      break;
    case 6:
      text = "Guild channel is off!";
      break;
    // Unlisted channel numbers, 4 among them, show nothing.
    default:
      return;
  }
  ShowTimedMessage(text, kChannelOffMs);
}

void RecvBanLifted(std::string_view) {
  ClearBans();
  if (LocalPlayer) LocalPlayer->ChatBlocked = 0;
  SystemLine("Lift ban");
}

// Lifts the channel bans only: a mute stays until the GM side clears it.
void RecvBanRecordLifted(std::string_view) {
  SystemLine("Lift ban");
  ClearBans();
}

void RecvSpeakingTooOften(std::string_view) {
  SystemLine("You're speaking too often! Please stop for a while!");
}

void RecvRepeating(std::string_view) {
  SystemLine("You're repeating! System muted you now");
}

void RegisterChatBanMessages(net::Dispatcher& handlers) {
  // A part's method is called on that part of the local player.
  const auto to = [](auto reply) {
    // The player is looked up when a message arrives, not at registration, so the handlers outlast
    // a change of LocalPlayer.
    return [reply](std::string_view payload) {
      if (LocalPlayer) (LocalPlayer->*reply)(payload);
    };
  };
  handlers.on(2, 13, to(&TPlayer::RecvChannelOff), kChatBanOwner);
  handlers.on(16, 7, to(&TPlayer::RecvChatBan), kChatBanOwner);
  handlers.on(16, 8, RecvBanLifted, kChatBanOwner);
  handlers.on(16, 13, RecvBanRecordLifted, kChatBanOwner);
  handlers.on(16, 20, RecvSpeakingTooOften, kChatBanOwner);
  handlers.on(16, 30, RecvRepeating, kChatBanOwner);
}
