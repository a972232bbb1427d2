// The HP and SP numbers that fly off a struck fighter, one slot per hit, in
// the layout of the motion it plays.
#include <algorithm>
#include <cmath>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/motion_skill.h"
#include "graphics/digit_pictures.h"
#include "platform/arith_errors.h"

namespace {

constexpr const char* kHpDigits = "Num_YellowRed10_2";
constexpr const char* kSpDigits = "Num_Blue10_1";

// The range check comes before the cast to uint16_t, so row 65536 gives the empty motion instead
// of wrapping to row 0. The fallback is static because the function hands out a reference.
const Pv_TMotionInfo_RunTime& HitMotionOf(int32_t row) {
  static const Pv_TMotionInfo_RunTime kNoMotion;
  if (!MotionSkill || row < 0 || row > 0xFFFF) return kNoMotion;
  return MotionSkill->Motion(uint16_t(row));
}

// Full size until progress 50, then 0.8 percent less per count, held at the floor. At 75 it is 100
// - 25 * 80 / 100 = 80; a floor of 70 is reached at 88, a floor of 60 at 100.
uint16_t HitNumberPercent(int32_t progress, int32_t floor) {
  const int32_t size = progress < 50 ? 100 : 100 - (progress - 50) * 80 / 100;
  return uint16_t(std::clamp(size, floor, 100));
}

// A draw that finds the frame full is dropped, so Count stays within the array.
void AddHitDraw(TFightHum::THitFrame& frame, const TFightHum::THitDraw& d) {
  if (frame.Count < int32_t(frame.Draws.size())) frame.Draws[size_t(frame.Count++)] = d;
}

}  // namespace

// State 2 takes the slot out of play: StepHitNumbers merges only slots in state 0 and steps only
// those in state 1. A slot number outside the arrays throws through at().
void TFightHum::FreeHitNumber(int32_t slot) {
  const size_t k = size_t(slot);
  FHitHpNumbers.at(k) = 0;
  FHitSpNumbers.at(k) = 0;
  FHpNumberProgress.at(k) = {};
  FSpNumberProgress.at(k) = {};
  FHpNumberY.at(k) = 0;
  FSpNumberY.at(k) = 0;
  FNumberDone.at(k) = 2;
}

// Advances the numbers as well as laying them out, so a second call in the same frame would run
// them at double speed. The returned frame holds copies of the amounts, which lets finished slots
// be cleared before anything is painted.
TFightHum::THitFrame TFightHum::StepHitNumbers() {
  THitFrame frame;
  const Pv_TMotionInfo_RunTime& motion = HitMotionOf(FMotionRow);
  const uint8_t kind = motion.HitNumberKind;
  if (kind > 2) return frame;
  // Group A (+1) is side 1 and 4, group B (-1) side 2; others draw nothing.
  const int32_t group = (FSide == 1 || FSide == 4) ? 1 : FSide == 2 ? -1 : 0;
  const TFighterField* field = FighterField();
  const TFighterField::TPoint cam = field ? field->CameraOrigin() : TFighterField::TPoint{};
  const int32_t stepX = StepOffsetX();
  const int32_t y0 = StepOffsetY();
  bool marked = false;
  for (size_t k = 1; k <= 5; ++k)
    marked = marked || FLastResult.Extra[k] != 0;
  // With a mark set, 1000 gives class 3, 100 gives 2 and 1 gives 1. DrawHitNumbers only asks
  // whether the class is nonzero.
  const auto hpClass = [marked](int32_t hp) -> uint8_t {
    if (!marked) return 0;
    return hp > 999 ? 3 : hp > 99 ? 2 : hp > 0 ? 1 : 0;
  };
  // Where a number starts: its point when the hit landed, moved with the
  // battle ground's view since.
  const int32_t groundX = BattleGround ? BattleGround->FCameraX : 0;
  // If the ground camera stood at 300 when the hit landed and is at 340 now, the number shifts 40
  // px left and so stays with the scenery.
  const auto hpX = [&](size_t i) {
    return stepX + (FHpNumberCameraX[i] - groundX) + FHpNumberPos[i].X;
  };
  const auto spX = [&](size_t i) {
    return stepX + (FSpNumberCameraX[i] - groundX) + FSpNumberPos[i].X;
  };
  // A fighter of another side still has its numbers stepped and freed; only the drawing is left
  // out.
  const auto draw = [&](THitDraw d) {
    if (group != 0) AddHitDraw(frame, d);
  };

  // A hit count beyond the ten slots is kept to them.
  const int32_t hits = std::min<int32_t>(motion.HitCount, kHitSlots);
  // Slots count from 1, so entry 0 is unused.
  std::array<bool, kHitSlots + 1> drawn{};
  if (kind == 0) {
    if (FNumberDone[1] == 1) {
      // One total is shown for the whole motion: waiting HP amounts of 30 and 50 raise a first
      // amount of 120 to 200. State 1 marks them as taken, or they would be added again on the
      // next call.
      for (size_t i = 2; i <= size_t(kHitSlots); ++i) {
        if (FNumberDone[i] == 0 && FHitHpNumbers[i] != 0) {
          FHitHpNumbers[1] += FHitHpNumbers[i];
          FNumberDone[i] = 1;
        }
      }
      StepHpNumber(1);
      StepSpNumber(1);
      const TNumberProgress& hp = FHpNumberProgress[1];
      const TNumberProgress& sp = FSpNumberProgress[1];
      const bool hpArc = FHpNumberMode[1] == 0;
      const bool spArc = FSpNumberMode[1] == 0;
      // The counters have already moved on, so this only delays the drawing. The SP number waits
      // along with the HP one.
      if (hpArc && hp.Counter < 20) return frame;
      const uint16_t size = HitNumberPercent(hpArc ? hp.Counter : sp.Counter, 70);
      const int32_t hpAmount = FHitHpNumbers[1];
      const int32_t spAmount = FHitSpNumbers[1];
      if (hpAmount != 0) {
        if (hpArc)
          draw({hpX(1) + group * hp.Counter, y0 + FHpNumberY[1], hpAmount, false, true, size,
                hpClass(hpAmount)});
        else
          draw({hpX(1) - 30, y0 + FHpNumberPos[1].Y + (group > 0 ? -70 : -40), hpAmount, false,
                false, 100, 0});
      }
      if (spAmount != 0) {
        if (spArc)
          draw({spX(1) + group * sp.Counter, y0 + FSpNumberY[1], spAmount, true, true, size, 0});
        else
          draw({spX(1) - 30, y0 + FSpNumberPos[1].Y + (group > 0 ? -30 : 0), spAmount, true, false,
                100, 0});
      }
    }
    // Lets the loop at the end clear every finished slot, including those that had no number of
    // their own on screen.
    drawn.fill(true);
  } else {
    const int32_t floor = kind == 2 ? 60 : 70;
    for (int32_t i = 1; i <= hits; ++i) {
      const auto k = size_t(i);
      if (!FHitApplied[k] || FNumberDone[k] != 1) continue;
      StepHpNumber(i);
      StepSpNumber(i);
      const int32_t hpCounter = FHpNumberProgress[k].Counter;
      const int32_t spCounter = FSpNumberProgress[k].Counter;
      if (hpCounter < 20) continue;
      drawn[k] = true;
      const uint16_t size = HitNumberPercent(hpCounter, floor);
      // Even hits go against the group's way, odd ones with it.
      const int32_t sign = (i % 2 == 0) ? -group : group;
      // In kind 1 later hits fan out further: hit 3 at counter 40 stands 40 + 3 * 40 / 2 = 100 px
      // out, while in kind 2 it stands 40 px out.
      const auto spread = [&](int32_t counter) {
        return kind == 1 ? counter + i * counter / 2 : counter;
      };
      const bool lifted = kind == 1 && group > 0 && i % 2 == 0;
      if (FHitHpNumbers[k] != 0)
        draw({hpX(k) + sign * spread(hpCounter),
              lifted ? FHpNumberY[k] - cam.Y : y0 + FHpNumberY[k], FHitHpNumbers[k], false, true,
              size, hpClass(FHitHpNumbers[k])});
      if (FHitSpNumbers[k] != 0)
        draw({spX(k) + sign * spread(spCounter), y0 + FSpNumberY[k], FHitSpNumbers[k], true, true,
              size, 0});
    }
  }

  // Freeing waits until the draws are recorded, since it zeroes the amounts and heights they are
  // built from.
  for (int32_t i = 1; i <= kHitSlots; ++i)
    if (drawn[size_t(i)] && FNumberDone[size_t(i)] == 2) FreeHitNumber(i);
  return frame;
}

void TFightHum::DrawHitNumbers() {
  if (!FShown) return;
  const THitFrame frame = StepHitNumbers();
  for (int32_t k = 0; k < frame.Count; ++k) {
    const THitDraw& d = frame.Draws[size_t(k)];
    const char* set = d.Sp ? kSpDigits : kHpDigits;
    if (d.Scaled)
      DrawScaledNumberByName(d.X, d.Y, d.Value, set, d.Percent, d.Class != 0, true, true);
    else
      DrawNumberByName(d.X, d.Y, d.Value, set, 11, true, true);
  }
}
