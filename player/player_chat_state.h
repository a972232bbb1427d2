#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the chat input bars refuse on and record (chat_ban_messages.cpp).
struct TPlayerChatState {
  // The server's chat rules (player/chat_ban_messages.cpp), payload from
  // the minor on: a mute or a channel ban replaces ChannelBlocked whole and
  // reports it in the chat log; a refused line on a switched-off channel is
  // named in a timed message. A body too short changes nothing.
  void RecvChatBan(std::string_view payload);     // 16/7
  void RecvChannelOff(std::string_view payload);  // 2/13
  // The byte the chat input bar tests in battle; the own attribute record
  // clears it.
  uint8_t InputBarBattleByte = 0;
  // The chat input bars refuse a channel i (1..7: world, local, whisper,
  // team, guild, alliance, GM) while ChannelBlocked[i] is 1, and every typed
  // line while ChatBlocked is set.
  std::array<uint8_t, 8> ChannelBlocked{};
  uint8_t ChatBlocked = 0;
  // Local chat is refused while the scene change has not cleared the scene
  // flag, and silently while the server has the speech-off flag set.
  uint8_t SceneChatBlock = 0;
  uint8_t SpeechOff = 0;
  // Tick count of the last world line (the 5 s spacing); 0 none yet.
  uint32_t LastWorldLineTick = 0;
  // Chat lines are recorded under user\chat\ while set (the input bar's
  // archive button and the option "SaveChatMessage").
  uint8_t ChatArchive = 0;
  // The archive's batch (player/chat_archive.cpp): the lines collected since
  // the last write, the bytes collected since world entry and their count
  // at the last write, and the frame time of the last periodic write.
  std::vector<std::string> ChatArchiveLines;
  uint32_t ChatArchiveSize = 0;
  uint32_t ChatArchiveWritten = 0;
  double ChatArchiveTime = 0;
  // The kind of the server's open question (0: none); 1 and 199 are the
  // kinds that can be answered.
  uint8_t QuestionKind = 0;
};
