#pragma once
// The globals message handlers reach, for the fuzz targets of message
// bodies: one connection with every family registered and the hook tables
// wired as in the program, an open socket flag, in an empty installation
// folder. Targets derive and add their windows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/links.h"
#include "app/message_families.h"
#include "fixtures/fixture_writers.h"
#include "fuzz/fuzz_install.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

struct NetFuzzWorld {
  bool inMemory = PreferMemoryFolder();
  fixtures::TempDir dir;
  platform::SteppedClock clock;
  TForm1 form;
  StringQueue sendQueue;
  TFConnect connect;
  TFCtrl ctrl;
  TFq_SystemForm system;
  TQo_WillCloseForm1 willClose;

  NetFuzzWorld() {
    // On the heap, as the program keeps it: a return to the server list
    // deletes the local player and makes a fresh one.
    LocalPlayer = adopted_ = new TPlayer;
    platform::SetInstallRoot(dir.Path());
    platform::SetClock(&clock);
    RegisterMessageFamilies(connect.Handlers, connect.Builders);
    WireAllLinks();
    connect.Handlers.freeze();
    connect.Builders.freeze();
    Form1 = &form;
    SendQueue = &sendQueue;
    FConnect = &connect;
    FCtrl = &ctrl;
    SystemForm = &system;
    WillCloseForm1 = &willClose;
    SocketOpenedFlag = 1;
  }

  virtual ~NetFuzzWorld() {
    delete LocalPlayer;
    LocalPlayer = nullptr;
  }
  NetFuzzWorld(const NetFuzzWorld&) = delete;
  NetFuzzWorld& operator=(const NetFuzzWorld&) = delete;

  // The local player in force.
  TPlayer& Player() const { return *LocalPlayer; }
  // What a target gives the local player; set up again on the fresh one a
  // return to the server list leaves.
  virtual void SetUpPlayer(TPlayer&) {}

  // What one input left behind. The chat logs keep up to 100 lines and
  // rewrap them as they go: left full, every line of the next input would
  // pay for the lines of the inputs before it.
  void Reset() {
    sendQueue.clear();
    form.Memo1.Clear();
    if (TalkMsgForm) TalkMsgForm->ClearAll();
    if (WorldMsgForm) WorldMsgForm->ClearAll();
    if (!LocalPlayer) LocalPlayer = new TPlayer;
    if (LocalPlayer != adopted_) {
      adopted_ = LocalPlayer;
      SetUpPlayer(*LocalPlayer);
    }
  }

 private:
  TPlayer* adopted_ = nullptr;
};

// Splits an input into chunks of a mode byte, a length byte and that many
// bytes (cut at the end of the input); fn(mode % modes, bytes) each.
template <class Fn>
void ForEachChunk(const uint8_t* data, size_t size, uint8_t modes, Fn&& fn) {
  size_t at = 0;
  while (at + 2 <= size) {
    const uint8_t mode = uint8_t(data[at] % modes);
    const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
    fn(mode, std::string_view(reinterpret_cast<const char*>(data) + at + 2, length));
    at += 2 + length;
  }
}

// A target whose handlers read only a few bytes of a body may cap the input
// length by defining this: longer inputs add only more of the same bodies.
extern "C" size_t NetFuzzMaxLen() __attribute__((weak));

// The world lives from one input to the next on purpose, so nearly every
// input leaves allocations behind and libFuzzer would run a full leak scan
// after it, taking most of the time. Leak checking is off by default here
// (a later -detect_leaks=1 on the command line still wins, as does a later
// -max_len); the sanitizer builds of the replay tests report leaks at exit.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static char noLeakScan[] = "-detect_leaks=0";
  static std::string maxLen;
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, noLeakScan);
  if (NetFuzzMaxLen) {
    maxLen = "-max_len=" + std::to_string(NetFuzzMaxLen());
    args.insert(args.begin() + 2, maxLen.data());
  }
  args.push_back(nullptr);
  *argc = int(args.size()) - 1;
  *argv = args.data();
  return 0;
}
