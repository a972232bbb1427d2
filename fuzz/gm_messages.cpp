// The GM tools' messages. The input is a run of chunks, each a mode byte, a
// length byte and that many bytes: modes 0..5 hand the bytes as a body of
// major 16, 199, 200, 78, 23 or 104 (from the minor on) to the dispatcher,
// so a name list of one chunk meets the online list of the next. The GM
// console, its data side, the server monitor and the item grant are
// present; the console's memos and grids start over after every input.
// Nothing may read or write outside a buffer; failures are logged and
// survived.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/net_fuzz_world.h"
#include "platform/message_box.h"
#include "tools/debug_get_item.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"
#include "tools/monitor_manager.h"

namespace {

struct World : NetFuzzWorld {
  platform::RecordingMessageBox box;
  TGmManage gm;
  TGmForm console;
  TForm5 monitor;  // makes the monitor manager
  TWk_DebugGetItem grant;

  World() {
    platform::SetMessageBoxService(&box);
    GmManage = &gm;
    GmForm = &console;
    Wk_DebugGetItem = &grant;
  }
  ~World() {
    Wk_DebugGetItem = nullptr;
    GmForm = nullptr;
    GmManage = nullptr;
    platform::SetMessageBoxService(nullptr);
  }
  void Clear() {
    console = TGmForm();
    gm.GmMessageTable = {};
    monitor.Memo1.clear();
    monitor.Memo2.clear();
    monitor.Memo5.clear();
    monitor.Memo8.clear();
    for (TForm5::Slot& s : monitor.Slots)
      s = {};
    box.Log.clear();
    Reset();
  }
};

constexpr std::array<uint8_t, 6> kMajors = {16, 199, 200, 78, 23, 104};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  ForEachChunk(data, size, uint8_t(kMajors.size()), [](uint8_t mode, std::string_view bytes) {
    std::string body(1, char(kMajors[mode]));
    body.append(bytes);
    world.connect.DispatchBody(body);
  });
  world.Clear();
  return 0;
}
