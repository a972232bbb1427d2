// The hot-key bar's reply 40/1 and its keys. The input is a run of chunks,
// each a mode byte, a length byte and that many bytes: mode 0 hands the bytes
// as a body of major 40 (from the minor on) to the dispatcher; mode 1 uses
// the slots its bytes name (byte % 10: 0..8 as F-key slots, 9 the next page)
// so a bad table meets the keys. Two items are carried. Nothing may read or
// write outside a buffer; failures are logged and survived. The table starts
// over after every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/hotkey_bar.h"

namespace {

struct World : NetFuzzWorld {
  TFq_HotKeyForm bar;
  TFq_TalkMsgFormPlus timedBox;

  World() {
    HotKeyForm = &bar;
    TimedMsgBox = &timedBox;
    Player().Inventory[1].ItemId = 30001;
    Player().Inventory[1].Count = 5;
    Player().Inventory[50].ItemId = 65535;
    Player().Inventory[50].Count = 1;
  }
  ~World() {
    HotKeyForm = nullptr;
    TimedMsgBox = nullptr;
  }
  void Clear() {
    bar.ClearAll();
    bar.Page = 1;
    Reset();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  ForEachChunk(data, size, 2, [](uint8_t mode, std::string_view bytes) {
    if (mode == 1) {
      for (const char c : bytes) {
        const uint8_t key = uint8_t(c) % 10;
        if (key == 9)
          world.bar.NextPage();
        else
          world.bar.UseSlot(key);
      }
      return;
    }
    std::string body(1, char(40));
    body.append(bytes);
    world.connect.DispatchBody(body);
  });
  world.Clear();
  return 0;
}
