#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/fighters/floating_number.h"
#include "battle/rules/battle_point.h"

// The numbers that rise over a fighter: the floating ones and the hit
// numbers of the reaction step (floating_number.cpp, hit_numbers.cpp,
// fighter_marks.cpp, skill_reactions.cpp).
struct TFighterNumbers {
  std::vector<std::unique_ptr<TNumber>> FNumbers;
  // The amounts shown over the fighter when its reaction closes (1..10), the
  // attribute and mode they change, and whether the last number was drawn.
  struct TAmountEntry {
    int32_t Amount = 0;
    uint8_t Shown = 0;
    uint8_t Active = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t GroundX = 0;  // the ground camera's x when it was shown
  };
  std::array<TAmountEntry, 11> FAmounts{};
  uint8_t FAmountAttr = 0;
  uint8_t FAmountMode = 0;
  uint8_t FNumberDrawn = 0;
  // --- Hit numbers (hit_numbers.cpp) ---------------------------------------
  // The hit numbers are the damage numbers of the reaction step (per hit
  // 1..10: FHitHpNumbers/FHitSpNumbers the amounts, FHpNumberCameraX and
  // FHpNumberPos where they start, FHpNumberMode 0 arc or 1 rise,
  // FNumberDone 1 showing and 2 done, FHitApplied present). The drawing pass
  // advances them with StepHpNumber/StepSpNumber and frees the done ones.
  static constexpr int32_t kHitSlots = 10;
  // One digit drawing of a frame: scaled (arc) or natural size (rise).
  struct THitDraw {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Value = 0;
    bool Sp = false;  // the blue set, else the yellow-red one
    bool Scaled = false;
    uint16_t Percent = 100;
    uint8_t Class = 0;  // non-zero: the big set
  };
  struct THitFrame {
    std::array<THitDraw, 2 * kHitSlots> Draws{};
    int32_t Count = 0;
  };
  // Set: this fighter's numbers show on its owner.
  uint8_t FOwnerLink = 0;
  // Per hit 1..10: the HP and SP amounts, where and when (the ground
  // camera's x) their numbers start, 0 arc or 1 rise, 0 none / 1 due /
  // 2 finished, and whether the hit's results were applied.
  std::array<int32_t, 11> FHitHpNumbers{};
  std::array<uint16_t, 11> FHitSpNumbers{};
  std::array<TBattlePoint, 11> FHpNumberPos{};
  std::array<TBattlePoint, 11> FSpNumberPos{};
  std::array<int32_t, 11> FHpNumberCameraX{};
  std::array<int32_t, 11> FSpNumberCameraX{};
  std::array<uint8_t, 11> FHpNumberMode{};
  std::array<uint8_t, 11> FSpNumberMode{};
  std::array<uint8_t, 11> FNumberDone{};
  std::array<uint8_t, 11> FHitApplied{};
  // Each number's counter and its last arc height, and the drawn y of an
  // arcing one.
  struct TNumberProgress {
    int32_t Counter = 0;
    int32_t Height = 0;
  };
  std::array<TNumberProgress, 11> FHpNumberProgress{};
  std::array<TNumberProgress, 11> FSpNumberProgress{};
  std::array<int32_t, 11> FHpNumberY{};
  std::array<int32_t, 11> FSpNumberY{};
  int32_t FHitHpTotal = 0;
  uint16_t FHitSpTotal = 0;
  int32_t FHpBeforeHit = 0;
  uint16_t FSpBeforeHit = 0;
  // What the health display of the receiving fighter shows for the hit.
  int32_t FShownHpBefore = 0;
  int32_t FShownSpBefore = 0;
  int32_t FShownHpAfter = 0;
  int32_t FShownSpAfter = 0;
  uint8_t FNumbersReady = 0;
};
