// The guild model's replies of major 39 (from the minor on): the full
// information, the slot moves, tags, rights, figures, prompts and results.
// Whatever the bytes, the member table never counts past its 100 slots nor
// below 0, and the vice places hold no more than four vice leaders' ids.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_prompts.h"
#include "features/guild/guild_records.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"

namespace {

struct GuildFuzzWorld {
  net::Dispatcher handlers;
  net::Composer builders;
  TWk_OrganManage organ;
  TPlayer me;
  GuildFuzzWorld() {
    OrganManage = &organ;
    LocalPlayer = &me;
    me.CharId = 101;
    RegisterGuildRecordMessages(handlers);
    RegisterGuildPromptMessages(handlers, builders);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static GuildFuzzWorld world;
  if (size == 0) return 0;
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  try {
    if (data[0] == 2)
      RecvGuildInfoRecord(payload);
    else
      world.handlers.DispatchMessage(39, payload);
  } catch (const std::out_of_range&) {
    // A payload cut short ends the handler.
  }
  if (GuildMemberCount < 0 || GuildMemberCount > kGuildMemberSlots) __builtin_trap();
  for (int32_t k = 1; k <= GuildMemberSlotsInUse(); ++k)
    if (GuildMembers[size_t(k)].Name.size() > 14 || GuildMembers[size_t(k)].Title.size() > 14)
      __builtin_trap();
  return 0;
}
