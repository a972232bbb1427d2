// The server-status socket's records: the input arrives in pieces (the first
// byte sets their size, 1 to 8) so records split across reads are put back
// together, and each piece updates the rows of the group on show.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fixtures/server_ini_writer.h"
#include "fuzz/net_fuzz_world.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "shell/net/socket_events.h"

namespace {

struct World : NetFuzzWorld {
  TFq_SelectServer selectServer;

  World() {
    fixtures::WriteServerIni(dir.Path(), {"01[Test]", "One*127.0.0.1", "Two*127.0.0.2"});
    SelectServerForm = &selectServer;
    selectServer.Rows.Load();
    selectServer.Rows.SelectGroup(0);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  const size_t piece = size_t(data[0] % 8) + 1;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (size_t at = 0; at < input.size(); at += piece)
    shell::ReceiveStatusBytes(input.substr(at, std::min(piece, input.size() - at)));
  StatusPendingBytes.clear();
  return 0;
}
