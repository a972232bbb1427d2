/*
 * Inverts the EventBattleKind link: a linear scan asks it for each entry's kind, passing over
 * entries without one, and stops at the first match.
 */
#include <cstdint>
#include <optional>

#include "battle/flow/battle_scene_setup.h"
#include "battle/flow/fight_manage.h"

namespace {

constexpr uint8_t kEventBattleEntries = 100;

}  // namespace

uint8_t EventEntryOfKind(uint8_t Kind) {
  const auto& kindOf = FightManageLinks().EventBattleKind;
  if (!kindOf) return 0;
  for (uint8_t entry = 1; entry <= kEventBattleEntries; ++entry) {
    const std::optional<int32_t> kind = kindOf(entry);
    if (kind && *kind == Kind) return entry;
  }
  return 0;
}
