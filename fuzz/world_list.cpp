// The world player list's messages. The input is a run of chunks, each a
// mode byte, a length byte and that many bytes: mode 0, 1 and 2 hand the
// bytes as a body of major 5, 37 or 103 (from the minor on) to the
// dispatcher; mode 3 adds them to the list as a player record and brings
// that player into view, so later messages find an entry and an actor.
// Nothing may read or write outside a buffer; failures are logged and
// survived. The list and the actors are emptied after every input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/players_array.h"
#include "fuzz/net_fuzz_world.h"
#include "platform/arith_errors.h"
#include "world/actor_set.h"
#include "world/world_players.h"

namespace {

struct World : NetFuzzWorld {
  TWHumManage list;
  THumManage actors;

  World() { Player().CharId = 1; }

  void AddRecord(std::string_view record) {
    try {
      list.AddWorldPlayer(record);
    } catch (const std::exception&) {
      // A record cut short keeps what was read.
    }
    if (record.size() < 4) return;
    const auto* b = reinterpret_cast<const uint8_t*>(record.data());
    actors.AddPlayerFromWorld(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                              uint32_t(b[3]) << 24);
  }

  void Clear() {
    list.Clear();
    actors.ClearPlayers();
    Reset();
  }
};

constexpr uint8_t kMajors[3] = {5, 37, 103};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  ForEachChunk(data, size, 4, [](uint8_t mode, std::string_view bytes) {
    if (mode == 3) {
      world.AddRecord(bytes);
      return;
    }
    std::string body(1, char(kMajors[mode]));
    body.append(bytes);
    world.connect.DispatchBody(body);
  });
  world.Clear();
  return 0;
}
