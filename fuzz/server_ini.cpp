// The server list file "SERVER.INI".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/server_ini.h"

// The parsed names are formatted and dropped, so only a crash, a sanitizer report or an escaping
// exception fails an input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and shared by all later ones.
  static auto tags = std::make_unique<ServerTagTables>();
  const ServerIniList list =
      ParseServerIni(std::string_view(reinterpret_cast<const char*>(data), size), *tags);
  for (const auto& group : list.Groups) {
    for (const auto& server : group.Servers)
      DisplayNameOf(server.Name);
  }
  return 0;
}
