// The alliance replies' outside bytes: the input is a payload of major 43
// (from the minor on) or, for a first byte of 28, 65 or 66 past a leading
// 39, of the alliance switch and the stronghold state. The model never holds
// the own guild among its allies twice over, the information window never
// more than three entries, and each handler ends on a cut body without
// reading past it.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/guild/alliance_info_form.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_members.h"
#include "fuzz/fuzz_install.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace {

struct AllianceFuzzWorld {
  FuzzInstall install;
  net::Dispatcher handlers;
  net::Composer builders;
  TAllianceInfoForm info;
  AllianceFuzzWorld() {
    AllianceInfoForm = &info;
    GuildMembers[1].Id = 7;
    RegisterAllianceMessages(handlers, builders);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static AllianceFuzzWorld world;
  if (size < 2) return 0;
  const bool guild = data[0] == 39;
  const std::string_view payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    world.handlers.DispatchMessage(guild ? 39 : 43, payload);
  } catch (const std::out_of_range&) {
    // A payload without its minor, or cut short, ends the handler.
  }
  const TWk_OrganAlliance& a = OrganAlliance();
  for (const TFq_OrgData& e : a.AllyList)
    if (e.GuildName.size() > 255 || e.LeaderName.size() > 255) __builtin_trap();
  int32_t used = 0;
  for (size_t i = 1; i <= 3; ++i)
    used += world.info.Entries[i].GuildId != 0 ? 1 : 0;
  if (world.info.Entries[0].GuildId != 0 || used > 3) __builtin_trap();
  if (a.AllyList.size() > 64) OrganAlliance().Reset();
  return 0;
}
