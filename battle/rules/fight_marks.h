#pragma once
#include <array>
#include <cstdint>

// The battle manager's marks that the field reads and writes: the fighter
// under the mouse, the picks under way and the numbers last shown. The
// manager (battle/flow/fight_manage.h) is made of them and of its requests.
struct TFightMarks {
  uint8_t FHoverActive = 0;
  int32_t FHoverSlot = 0;
  uint8_t FPickingMoveTarget = 0;
  uint8_t FPartyDown = 0;  // none of the own fighters is alive
  int32_t FEffectCount = 0;
  std::array<int32_t, 101> ShownHp{};
  std::array<int16_t, 101> ShownSp{};
  // The start-of-battle cursor flag: the cursor keeps its kind while set.
  uint8_t StartCursorFlag = 0;
  uint8_t MoveRangeActive = 0;
};

// The battle manager's marks; nullptr while no manager exists.
TFightMarks* FightMarks();
