// A watcher of a battle in a castle scene switches to fighting through the
// guild's hired mercenaries or through the monsters' attack on the castle.
#include <cstdint>
#include <string_view>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/ui/fight_form1.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/constant_tables.h"

namespace {

constexpr int32_t kMonsterAttackBattle = 99991;
constexpr uint8_t kStopWatching = 3;

// 1 or 2 for a unit of the guild's first or second mercenary kind, else 0.
uint8_t MercenaryKindOf(const TFightHum& F) {
  if (F.Kind != 7) return 0;
  if (F.CharId == MercenaryNpcIds.At(2)) return 2;
  if (F.CharId == MercenaryNpcIds.At(1)) return 1;
  return 0;
}

// The castle war runs, the player stands in a castle scene and watches.
bool MayJoinCastleBattle() {
  return links::Ask(FightManageLinks().CastleWarOn, false) && LocalPlayer &&
         LocalPlayer->BattleRole == 4;
}

// Stop watching (11/1), then the battle request (11/2).
void SendCastleJoin(TFightManage& M, uint8_t Kind, uint32_t Target, uint16_t Index) {
  if (FightForm1) FightForm1->EndChoice = kStopWatching;
  if (FConnect) FConnect->Send(11, 1, 0);
  M.FRequestKind = Kind;
  M.FTargetId = Target;
  M.FTargetIndex = Index;
  if (FConnect) FConnect->Send(11, 2, 0);
}

}  // namespace

bool TFightManage::JoinCastleMercenaryBattle() {
  if (!MayJoinCastleBattle()) return false;
  const TFightField* field = FightField();
  if (!field) return false;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    const TFightHum* f = field->Fighter(slot);
    if (!f || MercenaryKindOf(*f) == 0) continue;
    uint32_t id = 0;
    uint8_t index = 0;
    if (!links::Ask(FightManageLinks().FindMercenary, false, int32_t(field->CastleJoinRef), id,
                    index))
      continue;
    SendCastleJoin(*this, 41, id, index);
    return true;
  }
  return false;
}

bool TFightManage::JoinCastleMonsterBattle() {
  if (!MayJoinCastleBattle()) return false;
  const TFightField* field = FightField();
  if (!field || field->BattleCode != kMonsterAttackBattle ||
      !links::Ask(FightManageLinks().CastleNpcAttackOn, false))
    return false;
  SendCastleJoin(*this, 43, 1, 0);
  return true;
}

void TFightManage::RevInvited(std::string_view) {
  ShowTimedMessage("You're invited", 3000);
}
