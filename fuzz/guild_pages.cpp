// The social window's guild pages' outside bytes. The first input byte
// chooses: even, the rest is a 39/68 payload (from the minor on) read into
// the battle table, whose names never outgrow their 14 bytes and whose
// entry 0 stays empty; odd, the rest is an emblem file of the user folder
// beside a good one, and the strip rebuilt from them never holds more than
// 25 emblems, each of palette indices, with a name each.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "features/social/emblem_editor.h"
#include "features/social/guild_battle_page.h"
#include "fixtures/ensign_writers.h"
#include "fuzz/fuzz_install.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"

namespace {

struct World {
  FuzzInstall install;
  net::Dispatcher handlers;
  net::Composer builders;
  World() {
    RegisterGuildBattleMessages(handlers, builders);
    fixtures::WriteEnsignFile(install.dir.Path(), "good.ens", fixtures::SolidEnsignFile(3));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    try {
      world.handlers.DispatchMessage(39, rest);
    } catch (const net::RangeError&) {
      // A payload without its minor ends the handler.
    }
    const TGuildBattleTable& table = GuildBattleTable();
    if (table.Entries[0].GuildId != 0) __builtin_trap();
    for (const TGuildBattleEntry& e : table.Entries)
      if (e.GuildName.size() > 14 || e.ContactName.size() > 14) __builtin_trap();
    (void)table.RequestBody();
    return 0;
  }
  world.install.Put("user/fuzz.ens", data + 1, size - 1);
  platform::ForgetDirectoryCache();
  TEmblemEditor editor;
  editor.LoadEmblemList(nullptr, {});
  if (editor.EmblemList.size() > kEmblemListMax) __builtin_trap();
  if (editor.EmblemList.size() != editor.EmblemNames.size()) __builtin_trap();
  for (const TEmblemCanvas& canvas : editor.EmblemList)
    for (uint8_t v : canvas)
      if (v > 15) __builtin_trap();
  return 0;
}
