// The CG pack: its index, each block's scene and the display records built
// from it; a scene's script then runs over whatever was read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "features/events/avg_manage.h"
#include "features/events/cg_files.h"
#include "platform/clock.h"
#include "platform/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::RecordingMessageBox boxes;  // the reader's messages go nowhere
  static platform::SteppedClock clock;         // the sounds' waits pass at once
  platform::SetMessageBoxService(&boxes);
  platform::SetClock(&clock);
  boxes.Log.clear();
  TAvgManage cg;
  if (!cg.Pack.OpenBytes(std::vector<uint8_t>(data, data + size))) return 0;
  const auto& entries = cg.Pack.Entries();
  if (entries.size() > 65535) __builtin_trap();
  for (size_t i = 0; i < entries.size() && i < 8; ++i) {
    AvgManage = &cg;
    cg.PlayCGEvent(uint32_t(entries[i].Number));
    for (int frame = 0; frame < 20 && cg.Active; ++frame) {
      cg.UpdateFrame();
      cg.Waiting = 0;  // every box answers at once
      cg.ClickScene(frame * 40, frame * 30);
    }
    AvgManage = nullptr;
    if (cg.SurfaceCount > 50) __builtin_trap();
  }
  return 0;
}
