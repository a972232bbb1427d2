#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
}

// What the server tells the local player about its right to chat: a mute or
// a channel ban with its minutes (16/7), the ban lifted (16/8, 16/13), the
// warnings for speaking too often (16/20) and repeating (16/30), and the
// refusal of a line on a switched-off channel (2/13). The ban state lives
// on TPlayer (ChannelBlocked, ChatBlocked) for the chat input bars.
void RegisterChatBanMessages(net::Dispatcher& handlers);

// The notices the dispatcher handles itself, payload from the minor on;
// 16/7 and 2/13 go to the local player (TPlayer::RecvChatBan and
// TPlayer::RecvChannelOff) and do nothing without one.
void RecvBanLifted(std::string_view payload);         // 16/8
void RecvBanRecordLifted(std::string_view payload);   // 16/13
void RecvSpeakingTooOften(std::string_view payload);  // 16/20
void RecvRepeating(std::string_view payload);         // 16/30

// The chat log above the player; the slot's neutral answer is noted.
struct TChatBanLinks {
  // A system line (sender 0) in the chat log; neutral: the line is lost.
  std::function<void(const std::string& text)> AddSystemLine;
};
TChatBanLinks& ChatBanLinks();
