/*
 * Walks the cells a skill covers and treats the targets on them by mode: 1 starts their hit
 * reactions, 2 marks them, 3 only searches for one. CollectSkillTargets builds a walker for a
 * single call; Walk picks the cell pattern from the skill record, Reach and Grid filter cells, and
 * Visit applies the mode. The answer is 1 when something counted, otherwise 0. Only mode 3 sets
 * found_, which cuts the walk short; modes 1 and 2 go through the whole pattern.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/motion_skill.h"
#include "data/attribute_codes.h"
#include "data/building_table.h"
#include "data/form_rules.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/arith_errors.h"
#include "sound/sound_player.h"

namespace {

namespace sf = tables::skill_field;

// Once the list is full, further hidden fighters are left out and get no mark.
constexpr size_t kDeferredCapacity = 50;
constexpr uint8_t kHiddenStatus = 53;

bool OwnSide(uint8_t side) {
  return side == 1 || side == 3 || side == 5;
}

// The cross directions of a band along a diagonal.
std::pair<uint8_t, uint8_t> AcrossOf(uint8_t d) {
  return d == GridRT || d == GridLB ? std::pair{GridLT, GridRB} : std::pair{GridRT, GridLB};
}

TBattleCell Steps(TBattleCell c, int32_t n, uint8_t dir) {
  return BattleXYStepByCode(c.X, c.Y, n, dir);
}

class TCollect {
 public:
  TCollect(TFightField& field, uint8_t mode, TFightHum& actor, int32_t actorSlot,
           uint16_t skillIndex)
      : f_(field), mode_(mode), actor_(actor), actorSlot_(actorSlot), index_(skillIndex) {
    const tables::RecordView r = SkillTable ? SkillTable->Record(skillIndex) : tables::RecordView{};
    skillId_ = r.U16(sf::Id);
    targetKind_ = r.U8(sf::ActionKind);
    targetSide_ = r.U8(sf::TargetSide);
    shape_ = r.U8(sf::AreaShape);
    kind_ = r.U8(sf::TargetMode);
    hitMotion_ = r.U16(sf::Motion2);
    radius_ = actor.SkillTargetMode(0);
    width_ = actor.EffectiveSkillLevel(0, true);
    // Mode 1 uses the level stored on the fighter, while marking and searching ask for the
    // effective one. The level is both the length of several patterns and the range that Reach
    // passes on.
    level_ = mode == 1 ? actor.FStoredHitLevel : actor.EffectiveSkillLevel(0, false);
    a_ = {actor.FCellX, actor.FCellY};
  }

  uint8_t Run(TBattleCell source, TBattleCell target) {
    t_ = target;
    Walk(source);
    // Deferred fighters are hidden ones that do not count by themselves. They are marked only if
    // the walk met something that does; otherwise the answer stays 0. For own-side skills they get
    // mark 1 where an ordinary target gets 4.
    if (mode_ == 2 && result_ == 1) {
      for (uint8_t slot : deferred_)
        Mark(*f_.Fighter(slot), OwnSide(targetSide_) ? 1 : 2);
    }
    return result_;
  }

 private:
  void Walk(TBattleCell source) {
    switch (kind_) {
      case 0:
        Visit(t_);
        break;
      case 1:
      case 9:
        Visit(t_);
        for (int32_t n = 1; n <= radius_ && !found_; ++n)
          for (uint8_t d : {GridRT, GridRB, GridLT, GridLB})
            Reach(Steps(t_, n, d));
        break;
      case 2:
        Line();
        break;
      case 3:
        Everyone();
        break;
      case 4: {
        Reach(t_);
        // Each step starts from the cell before it, so the order of directions matters: the top
        // cell and seven steps make a ring of eight around the aimed cell.
        TBattleCell c = Steps(t_, 1, GridT);
        Reach(c);
        for (uint8_t d : {GridRB, GridRB, GridLB, GridLB, GridLT, GridLT, GridRT}) {
          c = Steps(c, 1, d);
          Reach(c);
        }
        break;
      }
      case 5: {
        Visit(t_);
        // Distance 1 gives the four diagonal neighbours and, by a further step from two of them,
        // the other four; distance 2 adds four more. With the aimed cell that makes 1 + 8 + 4 =
        // 13.
        for (int32_t n = 1; n <= 2; ++n) {
          for (uint8_t d : {GridRT, GridLB, GridRB, GridLT})
            Reach(Steps(t_, n, d));
          if (n == 1) {
            for (uint8_t from : {GridRT, GridLB}) {
              const TBattleCell p = Steps(t_, 1, from);
              Reach(Steps(p, 1, GridLT));
              Reach(Steps(p, 1, GridRB));
            }
          }
        }
        break;
      }
      case 6: {
        // The aimed cell only chooses the diagonal; the line runs both ways from the actor. Level
        // 2 tries four cells, two on each side.
        const uint8_t d = DiagonalToward(a_.X, a_.Y, t_.X, t_.Y);
        const bool rising = d == GridRT || d == GridLB;
        for (int32_t n = 1; n <= level_ && !found_; ++n) {
          Reach(Steps(a_, n, rising ? GridRT : GridLT));
          Reach(Steps(a_, n, rising ? GridLB : GridRB));
        }
        break;
      }
      case 7:
        BesideTheActor();
        break;
      case 8:
      case 10:
        Band(kind_ == 10);
        break;
      case 99: {
        // Two arms run from the actor along the diagonals that border the quadrant. Any other
        // quadrant code leaves d1 at 0, and the loop does not run.
        const uint8_t q = QuadrantToward(a_.X, a_.Y, t_.X, t_.Y, false);
        uint8_t d1 = 0, d2 = 0;
        if (q == GridT) d1 = GridLT, d2 = GridRT;
        if (q == GridR) d1 = GridRT, d2 = GridRB;
        if (q == GridB) d1 = GridRB, d2 = GridLB;
        if (q == GridL) d1 = GridLT, d2 = GridLB;
        for (int32_t n = 1; n <= level_ && d1 != 0 && !found_; ++n) {
          Visit(Steps(a_, n, d1));
          Visit(Steps(a_, n, d2));
        }
        break;
      }
      default:
        break;
    }
    (void)source;
  }

  void Line() {
    uint8_t d = 0;
    if (actor_.FReach > 1 && shape_ == 1) {
      d = DiagonalToward(a_.X, a_.Y, t_.X, t_.Y);
      const auto [side1, side2] = AcrossOf(d);
      // The three-wide strip starts outside the body: size 3 starts at step 3 / 2 + 1 = 2, and
      // level 2 covers steps 2 and 3, matching the rings IsOnDiagonalCross accepts.
      const int32_t start = actor_.FReach / 2 + 1;
      for (int32_t n = 0; n < level_ && !found_; ++n) {
        const TBattleCell c = Steps(a_, start + n, d);
        Grid(c);
        Reach(Steps(c, 1, side1));
        Reach(Steps(c, 1, side2));
      }
    } else {
      d = BattleLineDirection(a_.X, a_.Y, t_.X, t_.Y, level_);
      const bool diagonal = d == GridRT || d == GridRB || d == GridLB || d == GridLT;
      // A direction that the shape lacks ends the line before a cell is visited, so nothing
      // counts.
      if (shape_ == 1 && !diagonal) return;
      if (shape_ == 5 && !(diagonal || d == GridT || d == GridB)) return;
    }
    for (int32_t n = 1; n <= level_ && !found_; ++n)
      Grid(Steps(a_, n, d));
  }

  void Everyone() {
    const uint8_t side = actor_.FSide;
    for (int32_t slot = 0; slot < TFightField::kSlots && !found_; ++slot) {
      const TFightHum* f = f_.ShownCandidate(slot);
      if (!f || !f->FShown) continue;
      // Target side 0 keeps fighters of other sides; any other value keeps the actor's own side,
      // the actor included.
      if (targetSide_ != 0 ? f->FSide != side : f->FSide == side) continue;
      const TBattleCell c{f->FCellX, f->FCellY};
      const int32_t size = f->FReach;
      // An odd body above size 1 is tried cell by cell, as any part of it may be in range: size 3
      // gives h = 1 and three rows of three. An even body is tried only by its own cell.
      if (size > 1 && size % 2 == 1) {
        const int32_t h = (size - 1) / 2;
        TBattleCell row = Steps(c, h, GridRB);
        for (int32_t i = 0; i < size && !found_; ++i) {
          Reach(row);
          for (int32_t m = 1; m <= h; ++m) {
            Reach(Steps(row, m, GridRT));
            Reach(Steps(row, m, GridLB));
          }
          row = Steps(row, 1, GridLT);
        }
      } else {
        Reach(c);
      }
    }
    const int32_t count = std::min<int32_t>(f_.ElementCount, TFightField::kElements - 1);
    for (int32_t i = 1; i <= count && !found_; ++i) {
      const TFieldElement* e = f_.Elements[size_t(i)].get();
      if (!e || e->Destroyed || !e->Shown || e->Sunk) continue;
      const int32_t cells = std::min<int32_t>(e->CellCount, TFieldElement::kMaxCells);
      for (int32_t k = 0; k < cells; ++k)
        Reach({e->Cells[size_t(k)][0], e->Cells[size_t(k)][1]});
    }
  }

  uint8_t KindAt(TBattleCell c) const {
    const TFightCell* cell = f_.CellAt(c.X, c.Y);
    return cell ? cell->Kind : 0;
  }

  void BesideTheActor() {
    const bool right = SideToward(a_.X, a_.Y, t_.X, t_.Y) == GridR;
    const uint8_t between = right ? GridRT : GridLT;
    const uint8_t along = right ? GridRB : GridLB;
    if (shape_ == 9) {
      // The rows have no fixed count. Each runs until a cell of kind 0, which KindAt also returns
      // for a missing cell, and a row that cannot start ends the area.
      for (int32_t row = 0; !found_; ++row) {
        const TBattleCell p = Steps(a_, row, between);
        if (!IsValidBattleCell(p) || KindAt(p) == 0) break;
        for (TBattleCell c = p; KindAt(c) != 0 && !found_; c = Steps(c, 1, along))
          if (!(c == a_)) Reach(c);
      }
    } else if (shape_ == 10) {
      // Level 2 gives three rows of three; the first cell is the actor's own and is skipped,
      // leaving eight.
      const int32_t g = level_ + 1;
      for (int32_t row = 0; row < g && !found_; ++row) {
        TBattleCell c = Steps(a_, row, between);
        for (int32_t i = 0; i < g && !found_; ++i, c = Steps(c, 1, along))
          if (!(c == a_)) Reach(c);
      }
    }
  }

  void Band(bool wide) {
    const uint8_t d = DiagonalToward(a_.X, a_.Y, t_.X, t_.Y);
    const auto [across1, across2] = AcrossOf(d);
    for (int32_t n = 1; n <= level_ && !found_; ++n) {
      const TBattleCell c = Steps(a_, n, d);
      if (!wide) {
        Reach(c);
        Reach(Steps(c, 1, across1));
        Reach(Steps(c, 1, across2));
        continue;
      }
      // Round j adds the cells j steps out on both sides, so width 2 covers c and two cells each
      // way. Width 0 tries nothing, not even c.
      for (int32_t j = 1; j <= width_ && !found_; ++j) {
        Reach(j == 1 ? c : Steps(c, j - 1, across2));
        Reach(Steps(c, j, across1));
        Reach(Steps(c, j, across2));
      }
    }
  }

  // Each cell is tested as if it were aimed at itself, so traps and the siege rule can cut single
  // cells out of a pattern.
  void Reach(TBattleCell c) {
    if (found_) return;
    if (IsSkillTargetValid(actor_.FReach, a_.X, a_.Y, c.X, c.Y, skillId_, level_)) Visit(c);
  }

  void Grid(TBattleCell c) {
    if (!found_ && IsValidBattleCell(c)) Visit(c);
  }

  bool Shielded(const TFightHum& f) const {
    if (!TFSkill::IsSkill14076Set(skillId_)) return false;
    return f.FStatus[2].Class != 0 || f.FStatus[3].Class != 0 || f.FStatus[4].Class != 0;
  }

  // The answer depends only on the skill, so within one walk either all hidden fighters count or
  // none do.
  bool HiddenCounts() const {
    return !(targetKind_ == 1 || targetKind_ == 2 || targetKind_ == 24) || skillId_ == 14012;
  }

  void Mark(TFightHum& f, uint8_t mark) {
    f.FTargetMarkFrame = 0;
    f.FTargetMark = mark;
    if (f_.FixedView) f.FShowHeadTexts = 1;
  }

  void Visit(TBattleCell c) {
    if (found_) return;
    const uint8_t b = f_.BuildingAt(c.X, c.Y, true);
    const TFieldElement* building = b ? f_.Elements[b].get() : nullptr;
    // A building keeps the fighter on its cell from being a target unless the table lets it
    // through; without the table, any building does.
    const bool passable =
        !building || (BuildingTable && BuildingTable->IsBuilding122(building->BuildingId));
    const auto buildingTarget = [&] {
      return b != 0 && f_.IsValidBuildingTarget(targetSide_, actorSlot_, index_, c.X, c.Y);
    };
    const auto fighterTarget = [&] {
      return f_.IsValidFighterTarget(targetSide_, targetKind_, index_, c.X, c.Y, actorSlot_);
    };
    switch (mode_) {
      case 1:
        // Building and fighter are tested separately, so both can react on one cell.
        if (buildingTarget()) {
          f_.Elements[b]->StartHitReaction(actorSlot_);
          result_ = 1;
        }
        if (passable && fighterTarget()) {
          HitFighterOnCell(c);
          result_ = 1;
        }
        break;
      case 2: {
        if (buildingTarget()) result_ = 1;
        if (!IsValidBattleCell(c) || !fighterTarget() || !passable) return;
        const uint8_t slot = f_.FighterAt(c.X, c.Y);
        TFightHum* f = slot ? f_.Fighter(slot) : nullptr;
        if (!f) return;
        if (f->FStatus2.Class[7] == kHiddenStatus) {
          // A hidden fighter that counts raises the result but gets no mark, here or in Run.
          if (HiddenCounts())
            result_ = 1;
          else if (deferred_.size() < kDeferredCapacity)
            deferred_.push_back(slot);
          return;
        }
        if (Shielded(*f)) return;
        Mark(*f, OwnSide(targetSide_) ? 4 : 2);
        result_ = 1;
        break;
      }
      case 3: {
        if (fighterTarget() && passable) {
          const uint8_t slot = f_.FighterAt(c.X, c.Y);
          const TFightHum* f = slot ? f_.Fighter(slot) : nullptr;
          if (f && f->FStatus2.Class[7] == kHiddenStatus) {
            // This makes the answer 1 without setting found_, so the search goes on.
            if (HiddenCounts()) result_ = 1;
          } else if (f && !Shielded(*f)) {
            found_ = true;
            result_ = 1;
          }
        }
        if (!found_ && buildingTarget()) {
          found_ = true;
          result_ = 1;
        }
        break;
      }
      default:
        break;
    }
  }

  void HitFighterOnCell(TBattleCell c) {
    if (!IsValidBattleCell(c)) return;
    TFightHum* f = f_.Fighter(f_.FighterAt(c.X, c.Y));
    if (!f) return;
    // A fighter with no HP left does not react, except to action kind 8 and these three skills.
    if (targetKind_ != 8 && f->GetAttribute(attr::kHp) <= 0 && skillId_ != 10024 &&
        skillId_ != 14052 && skillId_ != 14060)
      return;
    if (f->FJoinPending) return;
    if (targetKind_ == 8) {
      const uint8_t voice = GetNpcByte110(uint32_t(f->CharId));
      // Voice 7 names "2007_bt61.ogg"; 0 means no clip.
      if (voice != 0) {
        char name[32];
        std::snprintf(name, sizeof name, "20%.2d_bt61.ogg", int(voice));
        if (VoiceExists(name)) PlaySoundByName(name);
      }
    }
    f->FReacting = 1;
    f->FHitMotion = MotionSkill ? MotionSkill->MotionOfSkill(hitMotion_) : 0;
  }

  TFightField& f_;
  uint8_t mode_;
  TFightHum& actor_;
  int32_t actorSlot_;
  uint16_t index_;
  uint16_t skillId_ = 0;
  uint8_t targetKind_ = 0;
  uint8_t targetSide_ = 0;
  uint8_t shape_ = 0;
  uint8_t kind_ = 0;
  uint16_t hitMotion_ = 0;
  int32_t radius_ = 1;
  int32_t width_ = 0;
  int32_t level_ = 0;
  TBattleCell a_;
  TBattleCell t_;
  bool found_ = false;
  uint8_t result_ = 0;
  std::vector<uint8_t> deferred_;
};

}  // namespace

uint8_t TFightField::CollectSkillTargets(uint8_t mode, int32_t sourceX, int32_t sourceY,
                                         int32_t targetX, int32_t targetY, uint8_t /*reserved*/,
                                         uint32_t actorSlot, uint16_t skillIndex) {
  TFightHum* actor = Fighter(CheckedIndex(actorSlot, 1, kSlots - 1));
  // FSkillId only lets the call through; the record the walker reads is chosen by skillIndex.
  if (!actor || actor->FSkillId == 0) return 0;
  TCollect walk(*this, mode, *actor, int32_t(actorSlot), skillIndex);
  return walk.Run({sourceX, sourceY}, {targetX, targetY});
}
