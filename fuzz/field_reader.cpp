// Message bodies: the input is handed to every registered reply kind (its
// codes, then the input as the rest of the body), and once as a whole body.
// A kind must never read outside its payload; failures are logged and
// survived.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hud/gm_target.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "net/connect.h"
#include "net/messages/families.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/net/queues.h"
#include "shell/world/game_control.h"
#include "tests/support/fixture_writers.h"
#include "tools/gm_manage.h"
#include "tools/monitor_manager.h"

namespace {

// The globals the handlers reach, once for the whole run, in an empty
// installation folder.
struct World {
  fixtures::TempDir dir;
  platform::SteppedClock clock;
  TForm1 form;
  StringQueue sendQueue;
  TFConnect connect;
  TFCtrl ctrl;
  TPlayer player;
  TFq_SystemForm system;
  TQo_WillCloseForm1 willClose;
  TVu_GMForm gmTarget;
  TGmManage gm;
  TGmForm gmForm;
  TMonitorManager monitor;

  World() {
    platform::SetInstallRoot(dir.Path());
    platform::SetClock(&clock);
    RegisterMessageFamilies(connect.Handlers, connect.Builders);
    connect.Handlers.freeze();
    connect.Builders.freeze();
    Form1 = &form;
    SendQueue = &sendQueue;
    FConnect = &connect;
    FCtrl = &ctrl;
    LocalPlayer = &player;
    SystemForm = &system;
    WillCloseForm1 = &willClose;
    Vu_GMForm = &gmTarget;
    GmManage = &gm;
    GmForm = &gmForm;
    MonitorManager = &monitor;
    SocketOpenedFlag = 1;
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
  world.sendQueue.clear();
  world.form.Memo1.Clear();
  return 0;
}
