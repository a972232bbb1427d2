// 53/21: the server makes the fighter on a cell take the fallback command.
#include <string_view>

#include "actors/base_player.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

namespace {
constexpr uint16_t kFallbackSkill = 60021;
}  // namespace

void TFightField::RevForcedFallback(std::string_view payload) {
  // After the minor: cell x and y.
  if (payload.size() < 3 || !LocalPlayer || LocalPlayerBase()->BattleState == 0) return;
  const uint8_t x = uint8_t(payload[1]);
  const uint8_t y = uint8_t(payload[2]);
  if (!IsValidBattleCell(x, y)) return;
  const uint8_t slot = FighterAt(x, y);
  TFightHum* f = Fighter(slot);
  if (slot == 0 || !f) return;
  SetCommandedFighter(slot);
  SelectSkill(kFallbackSkill, 1, 0);
  f->CheckUseSkill();
  f->FHasMoved2 = 1;
}
