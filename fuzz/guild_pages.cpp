// The social window's guild pages' outside bytes. The first input byte
// chooses: even, the rest is a payload of major 39 (from the minor on): the
// battle table (39/68), whose names never outgrow their 14 bytes and whose
// entry 0 stays empty, the member table (39/9) and states (39/61), which
// never count past the table, and, for a first byte of 2 mod 4, the guild
// data (39/2) read into the guild model; odd, the rest is an emblem file of the user folder
// beside a good one, and the strip rebuilt from them never holds more than
// 25 emblems, each of palette indices, with a name each.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_records.h"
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
  TWk_OrganManage organ;
  World() {
    OrganManage = &organ;
    RegisterGuildBattleMessages(handlers, builders);
    RegisterGuildRecordMessages(handlers);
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
      if (data[0] % 4 == 2)
        RecvGuildInfoRecord(rest);
      else
        world.handlers.DispatchMessage(39, rest);
    } catch (const std::out_of_range&) {
      // A payload without its minor, or cut short, ends the handler.
    }
    if (GuildMemberCount < 0 || GuildMemberCount > kGuildMemberSlots) __builtin_trap();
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
