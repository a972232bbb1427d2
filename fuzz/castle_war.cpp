// The castle war's and the guild emblems' outside bytes. The first input
// byte chooses: 0 mod 3, the rest is a payload of major 70 (from the minor
// on), after which the name lists hold at most 17 bytes an entry and the
// owner's id is never negative; 1 mod 3, a payload of major 39, whose
// emblems are then all looked at; 2 mod 3, the rest is the
// server's emblem cache, read back for a listed guild.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/guild/castle_manage.h"
#include "features/guild/guild_ensigns.h"
#include "features/guild/guild_manage.h"
#include "fuzz/fuzz_install.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/game_sockets.h"

namespace {

struct CastleFuzzWorld {
  FuzzInstall install;
  net::Dispatcher handlers;
  net::Composer builders;
  TWk_OrganManage organ;
  TCastleManage castle;
  CastleFuzzWorld() {
    OrganManage = &organ;
    CastleManage = &castle;
    ChosenServerNumber = 7;
    RegisterCastleWarMessages(handlers);
    RegisterGuildEnsignMessages(handlers, builders);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CastleFuzzWorld world;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 3 == 2) {
    world.install.Put("user/Server7/AllOrgEnsign.dat", data + 1, size - 1);
    platform::ForgetDirectoryCache();
    world.organ.EnsignList.assign(1, TOrgEnsignRec{});
    world.organ.EnsignList[0].GuildId = 1;
    world.organ.LoadAllEnsigns();
    if (world.organ.EnsignList.size() != 1) __builtin_trap();
    return 0;
  }
  try {
    world.handlers.DispatchMessage(data[0] % 3 == 0 ? 70 : 39, rest);
  } catch (const std::out_of_range&) {
    // A payload without its minor, or cut short, ends the handler.
  }
  for (const auto& list : world.castle.CastleNameLists)
    for (const std::string& entry : list)
      if (entry.size() > TCastleManage::kListNameBytes) __builtin_trap();
  if (world.castle.OwnerGuildId < 0) __builtin_trap();
  for (size_t i = 0; i < world.organ.EnsignList.size(); ++i)
    (void)world.organ.HasEnsign(int64_t(i));
  if (world.organ.EnsignList.size() > 4'096) world.organ.FreeEnsigns();
  return 0;
}
