#include "features/social/team_manage.h"

#include <cstdio>
#include <string>

#include "actors/map_npc.h"
#include "data/npc_table.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"

namespace {
// The NPC record's greeting voice number.
constexpr uint16_t kVoiceField = 98;
}  // namespace

void TWk_TeamManage::SetMapNpcState(std::string_view payload) {
  net::Reader reader(payload);
  reader.minor();
  const uint16_t index = reader.u16();
  const uint8_t state = reader.u8();
  if (index > kMaxMapNpcs) throw ERangeError();
  TMapNpc* npc = MapNpcs[index].get();
  if (!npc) return;
  const uint8_t old = npc->State;
  npc->State = state;
  npc->ShowState = state;
  if (!NpcTable || NpcTable->IndexOf(npc->Id) == 0 || !HumManage || !HumManage->SceneReady) return;
  const uint16_t voice = NpcTable->RecordOf(npc->Id).U16(kVoiceField);
  if (voice == 0 || old != 0 || state != 1) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04u", unsigned(voice));
  PlaySoundByName(ExeDir + "sound\\wav" + digits + ".wav");
}

void RegisterTeamMessages(net::Dispatcher& handlers) {
  handlers.on(22, 1, TWk_TeamManage::SetMapNpcState, "social");
}
