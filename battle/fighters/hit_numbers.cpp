// The HP and SP numbers that fly off a struck fighter, one slot per hit, in
// the layout of the motion it plays.
#include <algorithm>
#include <cmath>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/motion_skill.h"
#include "graphics/digit_pictures.h"
#include "platform/arith_errors.h"

namespace {

constexpr const char* kHpDigits = "Num_YellowRed10_2";
constexpr const char* kSpDigits = "Num_Blue10_1";

// A missing table or a row outside 16 bits yields one shared empty record, so the caller reads
// fields without a check. Unchecked, the cast would wrap a negative row onto some other row.
const Pv_TMotionInfo_RunTime& HitMotionOf(int32_t row) {
  static const Pv_TMotionInfo_RunTime kNoMotion;
  if (!MotionSkill || row < 0 || row > 0xFFFF) return kNoMotion;
  return MotionSkill->Motion(uint16_t(row));
}

// Full size below progress 50, then shrinking: 80 gives 100 - 30 * 80 / 100 = 76, and 100 gives
// 60, which a floor of 70 lifts to 70.
uint16_t HitNumberPercent(int32_t progress, int32_t floor) {
  const int32_t size = progress < 50 ? 100 : 100 - (progress - 50) * 80 / 100;
  return uint16_t(std::clamp(size, floor, 100));
}

void AdvanceHitFigure(TFightHum::THitFigure& n, uint8_t& state) {
  TFightHum::StepNumberCurve(n.Style, n.Progress, n.Height, n.OffsetY, n.Y, state);
}

// A draw past the frame's capacity is dropped.
void AddHitDraw(TFightHum::THitFrame& frame, const TFightHum::THitDraw& d) {
  if (frame.Count < int32_t(frame.Draws.size())) frame.Draws[size_t(frame.Count++)] = d;
}

}  // namespace

void TFightHum::AdvanceHitNumber(int32_t slot) {
  THitSlot& s = FHitSlots.at(size_t(slot));
  AdvanceHitFigure(s.HpFigure, s.State);
}

void TFightHum::AdvanceSpNumber(int32_t slot) {
  THitSlot& s = FHitSlots.at(size_t(slot));
  AdvanceHitFigure(s.SpFigure, s.State);
}

// Advances the numbers by one step and returns what to draw, so a second call in the same frame
// would make them run faster. Kind 0 gathers the HP of the hits in slot 1; kinds 1 and 2 fly each
// hit from its own slot. Slots in State 1 are advanced, those in State 2 are cleared at the end.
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
  // Without a mark the class stays 0; with one, 40 gives 1, 250 gives 2 and 1500 gives 3.
  // DrawHitNumbers only asks whether it is nonzero.
  const auto hpClass = [marked](int32_t hp) -> uint8_t {
    if (!marked) return 0;
    return hp > 999 ? 3 : hp > 99 ? 2 : hp > 0 ? 1 : 0;
  };
  const auto x0 = [&](const THitFigure& n) { return stepX + (n.AnchorX - cam.X); };
  // A fighter in neither group still has its slots advanced and cleared; only the drawing is left
  // out.
  const auto draw = [&](THitDraw d) {
    if (group != 0) AddHitDraw(frame, d);
  };

  // A hit count beyond the ten slots is kept to them.
  const int32_t hits = std::min<int32_t>(motion.HitCount, kHitSlots);
  std::array<bool, kHitSlots + 1> drawn{};
  if (kind == 0) {
    THitSlot& one = FHitSlots[1];
    if (one.State == 1) {
      for (int32_t i = 2; i <= kHitSlots; ++i) {
        THitSlot& s = FHitSlots[size_t(i)];
        // A hit waiting while slot 1 runs joins its total: 40 with 25 in slot 2 becomes 65.
        // Setting State to 1 keeps it from being added again on the next call.
        if (s.State == 0 && s.Hp != 0) {
          one.Hp += s.Hp;
          s.State = 1;
        }
      }
      AdvanceHitNumber(1);
      AdvanceSpNumber(1);
      const THitFigure& hp = one.HpFigure;
      const THitFigure& sp = one.SpFigure;
      // This early return also skips the clearing pass at the end.
      if (hp.Style == 0 && hp.Progress < 20) return frame;
      const uint16_t size = HitNumberPercent(hp.Style == 0 ? hp.Progress : sp.Progress, 70);
      if (one.Hp != 0) {
        if (hp.Style == 0)
          draw({x0(hp) + hp.OffsetX + group * hp.Progress, y0 + hp.Y, one.Hp, false, true, size,
                hpClass(one.Hp)});
        else
          draw({x0(hp) + hp.OffsetX - 30, y0 + hp.OffsetY + (group > 0 ? -70 : -40), one.Hp, false,
                false, 100, 0});
      }
      if (one.Sp != 0) {
        if (sp.Style == 0)
          draw({x0(sp) + sp.OffsetX + group * sp.Progress, y0 + sp.Y, one.Sp, true, true, size, 0});
        else
          draw({x0(sp) + sp.OffsetX - 30, y0 + sp.OffsetY + (group > 0 ? -30 : 0), one.Sp, true,
                false, 100, 0});
      }
    }
    drawn.fill(true);
  } else {
    const int32_t floor = kind == 2 ? 60 : 70;
    for (int32_t i = 1; i <= hits; ++i) {
      THitSlot& s = FHitSlots[size_t(i)];
      if (!s.Present || s.State != 1) continue;
      AdvanceHitNumber(i);
      AdvanceSpNumber(i);
      const THitFigure& hp = s.HpFigure;
      const THitFigure& sp = s.SpFigure;
      if (hp.Progress < 20) continue;
      drawn[size_t(i)] = true;
      const uint16_t size = HitNumberPercent(hp.Progress, floor);
      // Even hits go against the group's way, odd ones with it.
      const int32_t sign = (i % 2 == 0) ? -group : group;
      // Kind 1 fans the hits out: at progress 40 the third hit is 40 + 3 * 40 / 2 = 100 px out,
      // where kind 2 keeps it at 40.
      const auto spread = [&](const THitFigure& n) {
        return kind == 1 ? n.Progress + i * n.Progress / 2 : n.Progress;
      };
      const bool lifted = kind == 1 && group > 0 && i % 2 == 0;
      if (s.Hp != 0)
        draw({x0(hp) + hp.OffsetX + sign * spread(hp), lifted ? hp.Y - cam.Y : y0 + hp.Y, s.Hp,
              false, true, size, hpClass(s.Hp)});
      if (s.Sp != 0)
        draw({x0(sp) + sp.OffsetX + sign * spread(sp), y0 + sp.Y, s.Sp, true, true, size, 0});
    }
  }

  for (int32_t i = 1; i <= kHitSlots; ++i) {
    THitSlot& s = FHitSlots[size_t(i)];
    // The frame already holds copies of the values, so clearing the slot does not disturb its last
    // draw. The two styles are carried over the reset.
    if (!drawn[size_t(i)] || s.State != 2) continue;
    const uint8_t hpStyle = s.HpFigure.Style;
    const uint8_t spStyle = s.SpFigure.Style;
    s = THitSlot{};
    s.HpFigure.Style = hpStyle;
    s.SpFigure.Style = spStyle;
  }
  return frame;
}

void TFightHum::DrawHitNumbers() {
  // Returning before the step means the numbers of a hidden fighter pause instead of running on
  // unseen.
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
