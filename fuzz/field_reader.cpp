// Message bodies: the input is handed to every registered reply kind (its
// codes, then the input as the rest of the body), and once as a whole body.
// A kind must never read outside its payload; failures are logged and
// survived.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/net_fuzz_world.h"
#include "hud/gm_target.h"
#include "tools/gm_manage.h"
#include "tools/monitor_manager.h"

namespace {

// The globals the handlers reach, once for the whole run, in an empty
// installation folder.
struct World : NetFuzzWorld {
  TVu_GMForm gmTarget;
  TGmManage gm;
  TGmForm gmForm;
  TMonitorManager monitor;

  World() {
    Vu_GMForm = &gmTarget;
    GmManage = &gm;
    GmForm = &gmForm;
    MonitorManager = &monitor;
    // A queued GM message, so that a player-online reply has work to do.
    gm.GmMessageTable[1] = {1, 0, "queued", 46'000.0};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const auto& kind : world.connect.Handlers.registeredKinds()) {
    std::string body(1, char(kind.Major));
    if (kind.Minor >= 0) body.push_back(char(kind.Minor));
    if (kind.Sub >= 0) body.push_back(char(kind.Sub));
    body.append(input);
    world.connect.DispatchBody(body);
  }
  world.connect.DispatchBody(input);
  world.Reset();
  return 0;
}
