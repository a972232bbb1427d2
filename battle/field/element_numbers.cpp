// The numbers that jump or rise off a building when it is hit, and the
// floating texts ("Miss") it carries.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/presentation/battle_ground.h"
#include "graphics/digit_pictures.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"

namespace {

// Turns a building hit into a jumping or rising damage number or a floating "Miss", and moves and
// draws these until they end. ShowBuildingDamage works out the position and fills the element
// through StartHitNumber or AddNumber; DrawBuildingNumbers then walks the buildings and lets each
// one advance and draw what it carries. HitState links the two ends: 0 is idle, 1 running, 2
// finished and about to be cleared. Hit numbers advance by a fixed step per draw call, not by a
// clock, so an extra call in a frame speeds them up.
constexpr int32_t kJumpStep = 4;
constexpr int32_t kJumpEnd = 100;
constexpr int32_t kRiseStep = 3;
constexpr int32_t kRiseEnd = 300;
constexpr int32_t kRiseSpread = 30;
constexpr uint16_t kStackDelayMs = 200;

// The jump's height at a distance 0..100 from its end: 0 at both ends, about
// 83 at the top.
int32_t ElementJumpHeight(int32_t distance) {
  // The angle-like value a peaks half way: distance 50 gives a = 180 and 180 - 97.2 = 82.8,
  // rounded to 83, while distance 25 gives a = 90 and a height of 66.
  const double a = std::nearbyint((0.5 - std::abs(distance / 100.001 - 0.5)) * 360.0);
  return int32_t(std::nearbyint(a - 0.003 * a * a));
}

// +1 or -1 by the building's side; 0 draws nothing.
int32_t ElementDrift(uint8_t side) {
  if (side == 0 || side == 1 || side == 4) return 1;
  if (side == 2) return -1;
  return 0;
}

int32_t GroundViewX() {
  return BattleGround ? BattleGround->FCameraX : 0;
}
int32_t GroundViewY() {
  return BattleGround ? BattleGround->FCameraY : 0;
}

}  // namespace

// Both entries are reset first, so a new hit replaces a number still in flight instead of queuing
// behind it. Entries are counted from 1, and n outside 1..2 throws before anything changes.
void TFieldElement::StartHitNumber(int32_t n, uint16_t value, uint8_t mode, int32_t x, int32_t y,
                                   int32_t groundX) {
  if (n < 1 || n > 2) throw ERangeError();
  // The unused number moves along, so that it cannot end the shown one
  // early.
  HitNumbers = {};
  // With unequal modes a jumping partner would set HitState to 2 on its 27th step, while a rising
  // number needs 102.
  HitNumbers[1].Mode = HitNumbers[2].Mode = mode;
  THitNumber& h = HitNumbers[size_t(n)];
  h.Value = value;
  h.X = x;
  h.Y = y;
  HitGroundX = groundX;
  HitState = 1;
  HitStarted = 1;
}

// Ending only raises HitState to 2. The entry keeps its last position, which DrawHitNumbers still
// draws once before clearing it.
void TFieldElement::StepHitNumber(int32_t n) {
  if (n < 1 || n > 2) throw ERangeError();
  THitNumber& h = HitNumbers[size_t(n)];
  if (h.Mode == 1) {
    if (h.Counter > kRiseEnd) {
      HitState = 2;
      return;
    }
    h.Counter += kRiseStep;
    h.Y -= kRiseStep;
    return;
  }
  if (h.Counter > kJumpEnd) {
    HitState = 2;
    return;
  }
  // Screen y grows downward, so the jump height is subtracted. The counter moves afterwards: the
  // first step uses distance 100, height 0, and gives Y + 35.
  h.Height = h.Y - ElementJumpHeight(std::abs(kJumpEnd - h.Counter)) + 35;
  h.Counter += kJumpStep;
}

// The scale of a jumping number in percent. Counter 52 gives 100 - 1 = 99, and from 88 on the
// floor of 70 holds.
int32_t TFieldElement::HitNumberPercent(int32_t counter) {
  if (counter < 20) return 0;
  if (counter < 50) return 100;
  return std::max(70, 100 - (counter - 50) * 80 / 100);
}

void TFieldElement::DrawHitNumbers() {
  if (HitState == 1) {
    StepHitNumber(1);
    StepHitNumber(2);
    const TFightField* field = FightField();
    const int32_t drift = ElementDrift(Side);
    const THitNumber& first = HitNumbers[1];
    // Entry 1 can speak for both because they share mode and counter. Stepping comes first, so
    // four draws at counters 4 to 16 stay hidden and the fifth, at 20, shows.
    const bool hidden = first.Mode == 0 && first.Counter < 20;
    if (field && drift != 0 && !hidden) {
      const int32_t percent = HitNumberPercent(first.Counter);
      // X was stored with the ground view of the hit's moment subtracted. Adding HitGroundX back
      // and subtracting the present view keeps the number at its building while the view scrolls.
      const int64_t baseX = int64_t(HitGroundX) - GroundViewX() - field->CameraX;
      const int64_t baseY = int64_t(field->CellHeightOffset(AnchorX, AnchorY)) - field->CameraY;
      for (int32_t n = 1; n <= 2; ++n) {
        const THitNumber& h = HitNumbers[size_t(n)];
        // The entry that was not started still has value 0 from the reset, so one hit shows one
        // number.
        if (h.Value == 0) continue;
        const char* set = n == 1 ? "Num_YellowRed10_2" : "Num_Blue10_1";
        if (h.Mode == 0) {
          const int32_t x = platform::Clamp32(baseX + h.X + int64_t(drift) * h.Counter);
          const int32_t y = platform::Clamp32(baseY + h.Height);
          DrawScaledNumberByName(x, y, h.Value, set, uint16_t(percent), false, false, true);
        } else {
          // Number 1 on the near side of the building, number 2 beyond it.
          const int32_t spread = (n == 1 ? -kRiseSpread : kRiseSpread) * drift;
          const int32_t x = platform::Clamp32(baseX + h.X + spread);
          const int32_t y = platform::Clamp32(baseY + h.Y);
          DrawNumberByName(x, y, h.Value, set, 11, true, true);
        }
      }
    }
  }
  if (HitState == 2) {
    HitNumbers = {};
    HitStarted = 0;
    HitState = 0;
  }
}

void TFieldElement::AddNumber(const std::string& text, uint8_t style, int32_t startX,
                              int32_t startY, int32_t endX, int32_t endY, double speed,
                              uint8_t colour) {
  const TFightField* field = FightField();
  auto number = std::make_unique<TNumber>();
  number->Start(text, style, startX, startY, endX, endY, field ? field->CameraX : 0,
                field ? field->CameraY : 0, speed, colour);
  // Texts that share a start height are spaced in time: if the last one waits 200, the new one
  // waits 400.
  if (!Numbers.empty() && Numbers.back() && Numbers.back()->FStartY == startY) {
    // A long stack keeps the longest wait rather than wrapping.
    const uint32_t delay = uint32_t(Numbers.back()->FDelay) + kStackDelayMs;
    number->FDelay = uint16_t(std::min<uint32_t>(delay, 0xFFFF));
  }
  Numbers.push_back(std::move(number));
}

void TFieldElement::DrawNumbers() {
  for (const std::unique_ptr<TNumber>& n : Numbers)
    if (n) n->Draw();
}

void TFieldElement::UpdateNumbers() {
  const TFightField* field = FightField();
  const int32_t x = field ? field->CameraX : 0;
  const int32_t y = field ? field->CameraY : 0;
  // Walking from the back keeps the indices still to be visited valid after an erase. Null entries
  // and texts whose update throws are removed too.
  for (size_t i = Numbers.size(); i-- > 0;) {
    bool drop = !Numbers[i];
    if (!drop) {
      try {
        Numbers[i]->Update(x, y);
        drop = Numbers[i]->FArrived;
      } catch (const std::exception&) {
        drop = true;
      }
    }
    if (drop) Numbers.erase(Numbers.begin() + std::ptrdiff_t(i));
  }
}

void TFightField::ShowBuildingDamage(int32_t slot) {
  if (slot < 0 || slot >= kElements) return;
  TFieldElement* e = Elements[size_t(slot)].get();
  if (!e || !e->DamageDisplay || !e->DurabilityFlag) return;
  const int32_t qx = e->AnchorX + e->WidthCells / 2;
  const int32_t qy = e->AnchorY;
  const TFieldPixel p = ::BattleCellToScreen(qx, qy);
  const int32_t groundX = GroundViewX();
  const int32_t x = platform::Clamp32(int64_t(p.X) + Pv_TBattleGround::kStartX - groundX + 30);
  const int32_t y = platform::Clamp32(int64_t(p.Y) + Pv_TBattleGround::kStartY - GroundViewY() +
                                      CellHeightOffset(qx, qy));
  // DamageRose picks entry 1, otherwise entry 2, and with it the digit set. A hit without change
  // shows "Miss" only when no text is left on the building, so repeated misses do not pile up.
  if (e->Change != 0) {
    e->StartHitNumber(e->DamageRose ? 1 : 2, e->Change, e->HitNumberMode, x, y, groundX);
  } else if (e->Numbers.empty()) {
    e->AddNumber("Miss", 3, x, platform::Clamp32(int64_t(y) - 200), x, y, 0.24, 8);
  }
}

void TFightField::DrawBuildingNumbers() {
  const int32_t count = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t b = 1; b <= count; ++b) {
    TFieldElement* e = Elements[size_t(b)].get();
    if (!e) continue;
    // One building's failure leaves the others drawn.
    try {
      if (e->HitState != 0) e->DrawHitNumbers();
      if (!e->Numbers.empty()) {
        e->UpdateNumbers();
        e->DrawNumbers();
      }
    } catch (const std::exception&) {
    }
  }
}
