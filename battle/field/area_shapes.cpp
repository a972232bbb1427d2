/*
 * Marks the cells a skill would hit, with one method for each area form. A method starts at the
 * aimed cell or at the acting fighter, steps outwards in grid directions and hands each cell to a
 * TAreaMarker, which marks it only if the skill may target it. Where a form starts at the fighter,
 * the aimed cell merely picks the direction or side. The vee alone marks its cells directly,
 * without the target test. A marker reads the skill's record as soon as it is built, so the skill
 * index has to be valid before a method that builds one is called.
 */
#include "battle/field/fight_field.h"
#include "battle/field/range_shapes.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/arith_errors.h"

using namespace range_shapes;

namespace {

// Marks the cells the acting fighter may aim its skill at.
class TAreaMarker {
 public:
  TAreaMarker(TFightField& field, int32_t slot, uint16_t skillIndex, uint8_t kind)
      : field_(field), kind_(kind) {
    // A slot without a fighter leaves actor_ null, and the marker then passes over each cell it is
    // given.
    actor_ = field.Fighter(CheckedIndex(slot, 0, TFightField::kSlots - 1));
    skillId_ = SkillTable ? SkillTable->Record(skillIndex).U16(tables::skill_field::Id) : 0;
    if (actor_) level_ = actor_->EffectiveSkillLevel(skillId_, false);
  }

  // The result is false whether or not the cell was marked, so it says nothing about the target
  // test.
  bool operator()(TBattleCell c) const {
    if (actor_ && IsSkillTargetValid(actor_->FReach, actor_->FCellX, actor_->FCellY, c.X, c.Y,
                                     skillId_, level_))
      field_.MarkCell(c.X, c.Y, kind_);
    return false;
  }

  TBattleCell ActorCell() const {
    return actor_ ? TBattleCell{actor_->FCellX, actor_->FCellY} : TBattleCell{};
  }
  const TFightHum* Actor() const { return actor_; }

 private:
  TFightField& field_;
  uint8_t kind_;
  const TFightHum* actor_ = nullptr;
  uint16_t skillId_ = 0;
  int32_t level_ = 0;
};

// A diagonal beam from f: k steps along d, with j cells across on each side
// for j = 1..width.
void Beam(TBattleCell f, uint8_t d, int32_t n, int32_t width, const TAreaMarker& mark) {
  const bool rising = d == GridRT || d == GridLB;
  const uint8_t across1 = rising ? GridLT : GridRT;
  const uint8_t across2 = rising ? GridRB : GridLB;
  // Counting from 1 keeps the fighter's own cell out. With n 3 and width 1 there are 3 rows of 3
  // cells, 9 in all before the target test.
  for (int32_t k = 1; k <= n; ++k) {
    const TBattleCell p = Steps(f, k, d);
    mark(p);
    for (int32_t j = 1; j <= width; ++j) {
      mark(Steps(p, j, across1));
      mark(Steps(p, j, across2));
    }
  }
}

}  // namespace

void TFightField::DrawAreaCross(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax,
                                int32_t ay) {
  const TAreaMarker mark(*this, slot, skillIndex, k);
  // The arm length comes from the fighter, not from an argument. A length of 2 gives four arms of
  // 2 cells, 8 at most; the centre is left to the caller, which has already marked it.
  const int32_t e = mark.Actor() ? mark.Actor()->SkillTargetMode(0) : 1;
  for (int32_t n = 1; n <= e; ++n)
    for (uint8_t d : {GridRT, GridRB, GridLT, GridLB})
      mark(Steps({ax, ay}, n, d));
}

void TFightField::DrawAreaStar(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay,
                               int32_t n) {
  const TAreaMarker mark(*this, slot, skillIndex, k);
  // Eight arms of n cells each, so n 2 offers 16 cells to the marker. The centre is again the
  // caller's.
  for (int32_t i = 1; i <= n; ++i)
    for (uint8_t d : {GridT, GridRT, GridR, GridRB, GridB, GridLB, GridL, GridLT})
      mark(Steps({ax, ay}, i, d));
}

void TFightField::DrawAreaBox2(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax,
                               int32_t ay) {
  // The extent is fixed at 2 whatever the skill's level, so no size is passed in.
  WalkBox({ax, ay}, 2, TAreaMarker(*this, slot, skillIndex, k));
}

void TFightField::DrawAreaDiagonal(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax,
                                   int32_t ay, int32_t n) {
  const TAreaMarker mark(*this, slot, skillIndex, k);
  const TBattleCell f = mark.ActorCell();
  const uint8_t d = DiagonalToward(f.X, f.Y, ax, ay);
  // The line runs through the fighter in both directions, so aiming towards RT or towards LB gives
  // the same cells: with n 2, two on each side.
  const bool rising = d == GridRT || d == GridLB;
  for (int32_t i = 1; i <= n; ++i) {
    mark(Steps(f, i, rising ? GridRT : GridLT));
    mark(Steps(f, i, rising ? GridLB : GridRB));
  }
}

void TFightField::DrawAreaHalfRhombus(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax,
                                      int32_t ay, int32_t n) {
  const TAreaMarker mark(*this, slot, skillIndex, k);
  const TBattleCell f = mark.ActorCell();
  const bool right = SideToward(f.X, f.Y, ax, ay) == GridR;
  // Each row starts j steps along the upper diagonal and runs along the lower one, both on the
  // aimed side. That spans (n + 1) * (n + 1) cells less the fighter's own, so n 2 gives 9 - 1 = 8.
  for (int32_t j = 0; j <= n; ++j) {
    const TBattleCell row = Steps(f, j, right ? GridRT : GridLT);
    for (int32_t i = 0; i <= n; ++i) {
      const TBattleCell c = Steps(row, i, right ? GridRB : GridLB);
      if (!(c == f)) mark(c);
    }
  }
}

void TFightField::DrawAreaHalfField(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax,
                                    int32_t ay) {
  const TAreaMarker mark(*this, slot, skillIndex, k);
  const TBattleCell f = mark.ActorCell();
  const auto kindAt = [this](TBattleCell c) { return CellAt(c.X, c.Y)->Kind; };
  if (SideToward(f.X, f.Y, ax, ay) == GridR)
    WalkHalf(f, GridRT, GridRB, kindAt, mark);
  else
    WalkHalf(f, GridLT, GridLB, kindAt, mark);
}

void TFightField::DrawAreaBeam(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay,
                               int32_t n) {
  const TAreaMarker mark(*this, slot, skillIndex, k);
  const TBattleCell f = mark.ActorCell();
  Beam(f, DiagonalToward(f.X, f.Y, ax, ay), n, 1, mark);
}

void TFightField::DrawAreaWideBeam(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax,
                                   int32_t ay) {
  const TAreaMarker mark(*this, slot, skillIndex, k);
  const TFightHum* a = mark.Actor();
  if (!a) return;
  const TBattleCell f = mark.ActorCell();
  const int32_t n = a->EffectiveSkillLevel(0, false);
  // The same query gives both measures: with false the length of the beam, with true its width to
  // each side.
  const int32_t w = a->EffectiveSkillLevel(0, true);
  Beam(f, DiagonalToward(f.X, f.Y, ax, ay), n, w, mark);
}

void TFightField::DrawAreaVee(int32_t slot, uint16_t /*skillIndex*/, uint8_t k, int32_t ax,
                              int32_t ay, int32_t n) {
  const TFightHum* a = Fighter(CheckedIndex(slot, 0, kSlots - 1));
  if (!a) return;
  const TBattleCell f{a->FCellX, a->FCellY};
  uint8_t d1 = 0, d2 = 0;
  // The arms are the two diagonals that enclose the quadrant of the aim, so an aim above the
  // fighter gives RT and LT. With n 3 that marks 3 cells on each arm, 6 in all. An aim in no
  // quadrant draws nothing.
  switch (QuadrantToward(f.X, f.Y, ax, ay, false)) {
    case GridT:
      d1 = GridRT, d2 = GridLT;
      break;
    case GridR:
      d1 = GridRT, d2 = GridRB;
      break;
    case GridB:
      d1 = GridRB, d2 = GridLB;
      break;
    case GridL:
      d1 = GridLB, d2 = GridLT;
      break;
    default:
      return;
  }
  for (int32_t i = 1; i <= n; ++i) {
    const TBattleCell p = Steps(f, i, d1);
    const TBattleCell q = Steps(f, i, d2);
    MarkCell(p.X, p.Y, k);
    MarkCell(q.X, q.Y, k);
  }
}
