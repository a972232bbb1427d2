// The washing machine's notice 88/35: the input is split into chunks (a mode
// byte, a length byte, that many bytes), each a body from the minor on,
// dispatched by the program's own registration. The day's flag only ever
// holds 0 or 1: a new day (kind 2) clears it, a repair notice whose last
// field is 1 sets it, and nothing else, a short body neither, touches it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "features/housing/washer_form.h"
#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"

namespace {

struct World : NetFuzzWorld {
  TFq_TalkMsgFormPlus timed;
  std::string body;
  World() { TimedMsgBox = &timed; }
  ~World() override { TimedMsgBox = nullptr; }
};

}  // namespace

// The handler reads at most four bytes of a body (kind, item, flag), so a
// chunk of six bytes reaches every path; 1 KiB still holds 170 whole notices
// or 512 empty ones. Past that an input only repeats failing bodies, each an
// exception and a developer-log line, and one input of 4 KiB costs 10 ms.
extern "C" size_t NetFuzzMaxLen() {
  return 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  world.Reset();
  ForEachChunk(data, size, 1, [](uint8_t, std::string_view bytes) {
    TPlayer& p = world.Player();
    const uint8_t before = p.WasherUsedToday;
    uint8_t expected = before;
    if (!bytes.empty()) {
      const uint8_t kind = uint8_t(bytes[0]);
      if (kind == 2) expected = 0;
      if ((kind == 1 || kind == 3) && bytes.size() >= 4 && uint8_t(bytes[3]) == 1) expected = 1;
    }
    world.body.assign({char(88), char(35)});
    world.body.append(bytes);
    world.connect.DispatchBody(world.body);
    if (p.WasherUsedToday != expected || p.WasherUsedToday > 1) __builtin_trap();
  });
  return 0;
}
