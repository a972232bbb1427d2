// The siege mercenaries' and the battle royale's outside bytes. The first
// input byte chooses: even, the rest is a payload of major 70 (from the
// minor on) for the summon window, after which the summoned list never
// passes its last record and no more than three castles are used; odd, a
// payload of major 77 for the battle royale.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "data/map_rules.h"
#include "features/guild/battle_royale.h"
#include "features/guild/summon_mercenary_form.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

struct SiegeFuzzWorld {
  net::Dispatcher handlers;
  net::Composer builders;
  TBrManage royale;
  TPlayer me;
  TSummonMercenaryForm* summon = nullptr;
  SiegeFuzzWorld() {
    summon = new TSummonMercenaryForm();
    SummonMercenaryForm = summon;
    BrManage = &royale;
    me.CharId = 1;
    me.SceneNumber = kBattleRoyaleScene;
    LocalPlayer = &me;
    RegisterBattleRoyaleMessages(handlers);
    RegisterSummonMercenaryMessages(handlers, builders);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SiegeFuzzWorld world;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    world.handlers.DispatchMessage(data[0] % 2 == 0 ? 70 : 77, rest);
  } catch (const std::out_of_range&) {
    // A payload without its minor, or cut short, ends the handler.
  }
  const TSummonMercenaryForm& s = *world.summon;
  if (s.SummonedCount > TSummonMercenaryForm::kMaxEntries) __builtin_trap();
  if (!s.Mercenaries[0].Empty()) __builtin_trap();
  (void)world.royale.IsFoe(2);
  return 0;
}
