// The chat messages. The input is a run of chunks, each a mode byte, a length
// byte and that many bytes: modes 0, 1 and 2 hand the bytes as a body of
// major 2, 14 or 16 (from the minor on) to the dispatcher, so a blacklist or
// a ban of one chunk meets the chat lines of the next; mode 3 sets the
// channel and display switches from the bits of its first two bytes and the
// world log's separation from the third. Both chat logs, their detached
// twins, the blacklist window and a few named players are present. Nothing
// may read or write outside a buffer; failures are logged and survived. The
// logs, the list and the switches start over after every input.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/chat_messages.h"
#include "panels/black_name_list_form.h"
#include "world/world_players.h"

namespace {

using Switch = bool TChatChannelSwitches::*;
constexpr std::array<Switch, 12> kSwitches = {
    &TChatChannelSwitches::World,       &TChatChannelSwitches::Local,
    &TChatChannelSwitches::Whisper,     &TChatChannelSwitches::Team,
    &TChatChannelSwitches::Guild,       &TChatChannelSwitches::Alliance,
    &TChatChannelSwitches::ShowWorld,   &TChatChannelSwitches::ShowLocal,
    &TChatChannelSwitches::ShowWhisper, &TChatChannelSwitches::ShowTeam,
    &TChatChannelSwitches::ShowGuild,   &TChatChannelSwitches::ShowAllyNotice,
};

// An ordinary player, a game master and the local player, all named.
constexpr std::array<uint32_t, 3> kNamed = {5, 300, 4711};

struct World : NetFuzzWorld {
  TWHumManage worldList;
  TTalkMsgForm talkLog;
  TWorldMsgForm worldLog;
  ThvTalkMsgForm detachedTalkLog;
  THv_WorldMsgForm detachedWorldLog;
  TKz_BlackNameListForm blacklist;
  TFq_InputBar inputBar;
  THv_InputBar detachedBar;

  TFq_TalkMsgFormPlus timedBox;
  TFq_TalkMsgFormPlus msgBox;

  World() {
    Player().Id = kNamed[2];
    Player().Name = "Me";
    CreateWorldPlayers();
    WHumManage = &worldList;
    for (const uint32_t id : kNamed) {
      auto& entry = WorldPlayers[size_t(worldList.FindWorldSlot(id))];
      entry = std::make_unique<TWorldPlayer>();
      entry->Id = id;
      entry->Name = "P" + std::to_string(id);
    }
    TalkMsgForm = &talkLog;
    WorldMsgForm = &worldLog;
    DetachedTalkMsgForm = &detachedTalkLog;
    DetachedWorldMsgForm = &detachedWorldLog;
    BlackNameListForm = &blacklist;
    InputBar = &inputBar;
    DetachedInputBar = &detachedBar;
    TimedMsgBox = &timedBox;
    MsgBox = &msgBox;
  }

  ~World() {
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    DetachedTalkMsgForm = nullptr;
    DetachedWorldMsgForm = nullptr;
    BlackNameListForm = nullptr;
    InputBar = nullptr;
    DetachedInputBar = nullptr;
    TimedMsgBox = nullptr;
    MsgBox = nullptr;
    WHumManage = nullptr;
  }

  void SetSwitches(std::string_view bytes) {
    uint32_t bits = 0;
    for (size_t i = 0; i < std::min<size_t>(bytes.size(), 2); ++i)
      bits |= uint32_t(uint8_t(bytes[i])) << (8 * i);
    TChatChannelSwitches& switches = ChatChannelSwitches();
    for (size_t i = 0; i < kSwitches.size(); ++i)
      switches.*kSwitches[i] = (bits >> i & 1) == 0;
    talkLog.WorldSeparated = bytes.size() > 2 && (uint8_t(bytes[2]) & 1) != 0;
  }

  void Clear() {
    for (TTalkMsgForm* log : {&talkLog, static_cast<TTalkMsgForm*>(&worldLog),
                              static_cast<TTalkMsgForm*>(&detachedTalkLog),
                              static_cast<TTalkMsgForm*>(&detachedWorldLog)})
      log->ClearAll();
    talkLog.WorldSeparated = false;
    blacklist.Reset();
    ChatChannelSwitches() = {};
    Player().ChannelBlocked = {};
    Player().ChatBlocked = 0;
    inputBar.Reset();
    detachedBar.ResetBar();
    Reset();
  }
};

constexpr std::array<uint8_t, 3> kMajors = {2, 14, 16};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  ForEachChunk(data, size, 4, [](uint8_t mode, std::string_view bytes) {
    if (mode == 3) {
      world.SetSwitches(bytes);
      return;
    }
    std::string body(1, char(kMajors[mode]));
    body.append(bytes);
    world.connect.DispatchBody(body);
  });
  world.Clear();
  return 0;
}
