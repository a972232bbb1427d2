#include "app/links.h"
#include "battle/presentation/battle_ground.h"
#include "shell/frame/in_game_links.h"

void WireBattleLinks() {
  shell::TInGameLinks& frame = shell::InGameLinks();
  frame.BattleGroundState = [] {
    return BattleGround ? uint8_t(BattleGround->Mode()) : uint8_t(0);
  };
  frame.BattleGroundUpdate = [] {
    if (BattleGround) BattleGround->Update();
  };
}
