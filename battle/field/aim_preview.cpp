// What the grid shows while the player commands a fighter: the cells it may
// move to, and for the skill being aimed its reach and the cells it would
// hit at the cell under the mouse.
#include <algorithm>
#include <array>
#include <cstdint>

#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/field/range_shapes.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/fight_marks.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/mouse_info.h"
#include "platform/hook_calls.h"

namespace {

namespace sf = tables::skill_field;

constexpr uint8_t kMoveMarker = 2;
constexpr uint8_t kHitMarker = 3;
constexpr uint8_t kReachMarker = 5;
// A status that roots its fighter, in the third or fourth lasting slot.
constexpr uint8_t kRootStatus = 183;

bool IsRooted(const TFightHum& f) {
  return f.FStatus[3].Class == kRootStatus || f.FStatus[4].Class == kRootStatus;
}

bool IsDiagonal(uint8_t d) {
  return d == GridRT || d == GridRB || d == GridLB || d == GridLT;
}

// Without a loaded table this gives 0, a shape for which MarkAreaAtTarget draws nothing.
uint8_t SkillByte(uint16_t skillIndex, uint16_t offset) {
  return SkillTable ? SkillTable->Record(skillIndex).U8(offset) : 0;
}

// The skill's table index when the table knows it; 0 otherwise.
uint16_t KnownSkillIndex(uint16_t skillId) {
  if (!SkillTable) return 0;
  const uint16_t index = SkillTable->IndexOf(skillId);
  // An index past the last record becomes 0 as well, so callers need a single test for an unknown
  // skill. The count itself is accepted, since valid indices run from 1 up to and including it.
  return index <= SkillTable->RecordCount() ? index : 0;
}

}  // namespace

namespace {

// The preview conditions shared by the chosen skill and the chosen item:
// no other pick under way, a commanded fighter that has not acted, is not
// played automatically and neither shows its move range nor walks.
TFightHum* PreviewFighter(const TFightField& field) {
  if (links::Ask(FightFieldLinks().PickingTarget, false)) return nullptr;
  if (field.CommandedSlot <= 0) return nullptr;
  TFightHum* f = field.CommandedFighter();
  if (!f || f->FCommandIssued) return nullptr;
  const uint8_t member = field.FighterCategory(field.CommandedSlot);
  // Automatic mode is asked for categories 1 to 4 alone; a fighter of another category goes on to
  // the next test unasked.
  if (member >= 1 && member <= 4 &&
      links::Ask(CommandPhaseLinks().AutoModeOfFighter, uint8_t(0), field.CommandedSlot) != 0)
    return nullptr;
  if (f->FMoveForAction || f->FWalking) return nullptr;
  return f;
}

}  // namespace

void TFightField::ShowSkillPreview() {
  TFightHum* f = PreviewFighter(*this);
  if (!f) return;
  const uint16_t skill = f->FSkillId;
  // Besides 0, which means that no skill is chosen, these three ids show no preview at all.
  if (skill == 0 || skill == 60021 || skill == 60041 || skill == 21087) return;
  const uint16_t index = KnownSkillIndex(skill);
  if (index != 0) ShowAreaPreview(CommandedSlot, index);
}

void TFightField::ShowItemPreview() {
  TFightHum* f = PreviewFighter(*this);
  if (!f || f->FItemId == 0) return;
  const uint16_t skill = f->UsableItemSkill(0);
  const uint16_t index = KnownSkillIndex(skill);
  if (index == 0) return;
  // The item's skill stands in for the chosen skill only while it is shown.
  struct TRestoreSkill {
    TFightHum& f;
    uint16_t saved;
    ~TRestoreSkill() { f.FSkillId = saved; }
  } restore{*f, f->FSkillId};
  // ShowAreaPreview passes 0 in place of a skill id to EffectiveSkillLevel and SkillTargetMode, so
  // the item's skill has to be in FSkillId before the call. The destructor puts the old id back
  // however that call ends.
  f->FSkillId = skill;
  ShowAreaPreview(CommandedSlot, index);
}

// Draws in two layers: first the reach around the fighter, in the form given by AreaShape, then,
// through MarkAreaAtTarget, the cells that would be hit, in the form given by TargetMode. Nothing
// is drawn for an empty slot or for an index outside 1 to the record count.
void TFightField::ShowAreaPreview(int32_t slot, uint16_t skillIndex) {
  TFightHum* f = Fighter(slot);
  if (!f || !SkillTable || skillIndex == 0 || skillIndex > SkillTable->RecordCount()) return;
  const tables::RecordView record = SkillTable->Record(skillIndex);
  const uint8_t shape = record.U8(sf::AreaShape);
  const uint8_t areaKind = record.U8(sf::TargetMode);
  const uint8_t targetSide = record.U8(sf::TargetSide);
  const uint16_t skillId = record.U16(sf::Id);
  const int32_t size = f->EffectiveSkillLevel(0, false);
  const int32_t radius = f->SkillTargetMode(0);
  const TBattleCell actor{f->FCellX, f->FCellY};

  TBattleCell aimed{};
  // In a fixed view the aim is the hovered fighter rather than a cell. If no shown fighter is
  // hovered, the method ends before it has drawn even the reach.
  if (FixedView) {
    const TFightMarks* marks = FightMarks();
    const int32_t hovered = marks ? marks->FHoverSlot : 0;
    const TFightHum* h = hovered >= 1 && hovered < kSlots ? Fighter(hovered) : nullptr;
    if (!h || !h->FShown) return;
    aimed = {h->FCellX, h->FCellY};
  } else {
    aimed = MouseCell(true);
  }
  const bool inReach =
      IsSkillTargetValid(f->FReach, actor.X, actor.Y, aimed.X, aimed.Y, skillId, size);

  // The fighter's own cell belongs to the reach for target sides 1 and 3 and for area kind 3. It
  // is left out once a fighter with an item chosen has moved.
  if (!(f->FItemId != 0 && f->FHasMoved) && (targetSide == 1 || targetSide == 3 || areaKind == 3))
    MarkCell(actor.X, actor.Y, kReachMarker);
  uint8_t m = kReachMarker;
  // For area kind 3 the reach form is itself the hit area, so an aim in reach turns the whole form
  // to the hit marker. The second switch returns for this kind because nothing is left to add.
  if (areaKind == 3 && inReach) {
    m = kHitMarker;
    MarkCell(actor.X, actor.Y, kHitMarker);
  }

  const int32_t cx = actor.X, cy = actor.Y;
  // A shape not listed here draws no reach, yet the hit area below is still worked out.
  switch (shape) {
    case 0:
      DrawRangeBox(cx, cy, size, m);
      break;
    case 1:
      DrawRangeDiagonals(cx, cy, size, m, slot);
      break;
    case 2:
      RangeRings(cx, cy, size, m, 0, 0, 0);
      break;
    case 3:
      RangeSquareRings(cx, cy, size, m, 0, 0, 0);
      break;
    case 4:
      RangeRingsFrom2(cx, cy, size, m, 0, 0, 0);
      break;
    case 5:
      RangeSixRays(cx, cy, size, m, 0, 0, 0);
      break;
    case 6:
      RangeLattice(cx, cy, size, m, 0, 0, 0);
      break;
    case 7:
      RangeTriplesFrom2(cx, cy, size, m, 0, 0, 0);
      break;
    case 8:
      RangeTriples(cx, cy, size, m, 0, 0, 0);
      break;
    case 9:
      DrawRangeHalves(cx, cy, m);
      break;
    case 10:
      RangeRhombi(cx, cy, size, m, 0, 0, 0);
      break;
    case 11:
      DrawRangeBand(cx, cy, size, m, record.U8(sf::ShortReach));
      break;
    default:
      break;
  }

  int32_t areaSize = 0;
  // Kinds that spread from the aimed cell take radius, and kinds that start at the fighter take
  // size. With size 4 and radius 1, the star of kind 4 extends 1 cell around the aim, while the
  // beam of kind 8 runs 4 cells out from the fighter.
  switch (areaKind) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 9:
      areaSize = radius;
      break;
    case 2:
    case 6:
    case 7:
    case 8:
    case 10:
    case 99:
      areaSize = size;
      break;
    default:
      return;
  }
  MarkAreaAtTarget(slot, skillIndex, aimed, inReach, actor, areaSize, areaKind);
}

void TFightField::MarkAreaAtTarget(int32_t slot, uint16_t skillIndex, TBattleCell target,
                                   bool inReach, TBattleCell actor, int32_t size,
                                   uint8_t areaKind) {
  using range_shapes::Steps;
  // Kind 99 is drawn even when the aim is out of reach, since DrawAreaVee needs only the side on
  // which the aim lies.
  if (!inReach && areaKind != 99) return;
  const uint8_t k = kHitMarker;
  const int32_t tx = target.X, ty = target.Y;
  switch (areaKind) {
    case 0:
      MarkCell(tx, ty, k);
      break;
    case 1:
    case 9:
      MarkCell(tx, ty, k);
      DrawAreaCross(slot, skillIndex, k, tx, ty);
      break;
    case 2: {
      const TFightHum* f = Fighter(slot);
      if (!f) return;
      const uint8_t shape = SkillByte(skillIndex, sf::AreaShape);
      if (shape == 1) {
        // The first row is centred s diagonal steps from the fighter, and each row widens by s / 2
        // cells to both sides. With FReach 3 and size 2, s is 3 / 2 + 1 = 2: rows centred 2 and 3
        // steps out, each 3 cells wide, 6 cells in all. With FReach 1, s is 1 and each row is a
        // single cell.
        const int32_t s = f->FReach / 2 + 1;
        const uint8_t d = s == 1 ? BattleLineDirection(actor.X, actor.Y, tx, ty, size)
                                 : DiagonalToward(actor.X, actor.Y, tx, ty);
        // BattleLineDirection can also give a straight direction, for which the sideways steps
        // below have no meaning, so only the four diagonals go on.
        if (!IsDiagonal(d)) return;
        // Rows lie across the line of attack: RT and LB share one diagonal, so their rows run
        // along LT and RB, and the other way round.
        const bool rising = d == GridRT || d == GridLB;
        const uint8_t across1 = rising ? GridLT : GridRT;
        const uint8_t across2 = rising ? GridRB : GridLB;
        for (int32_t n = 0; n < size; ++n) {
          const TBattleCell c = Steps(actor, s + n, d);
          MarkCell(c.X, c.Y, k);
          if (f->FReach == 1) continue;
          for (int32_t j = 1; j <= s / 2; ++j) {
            const TBattleCell a = Steps(c, j, across1);
            const TBattleCell b = Steps(c, j, across2);
            MarkCell(a.X, a.Y, k);
            MarkCell(b.X, b.Y, k);
          }
        }
      } else if (shape == 5) {
        const uint8_t d = BattleLineDirection(actor.X, actor.Y, tx, ty, size);
        // A code outside GridT to GridLT is none of the eight directions, so nothing is marked.
        // The line itself starts one step out and leaves the fighter's cell unmarked.
        if (d < GridT || d > GridLT || size < 1) return;
        for (int32_t n = 1; n <= size; ++n) {
          const TBattleCell c = Steps(actor, n, d);
          MarkCell(c.X, c.Y, k);
        }
      }
      break;
    }
    case 4:
      MarkCell(tx, ty, k);
      DrawAreaStar(slot, skillIndex, k, tx, ty, size);
      break;
    case 5:
      MarkCell(tx, ty, k);
      DrawAreaBox2(slot, skillIndex, k, tx, ty);
      break;
    case 6:
      DrawAreaDiagonal(slot, skillIndex, k, tx, ty, size);
      break;
    case 7: {
      // Kind 7 covers the half of the reach form that faces the aim, so the reach shape selects
      // the method: 9 for the half field, 10 for the half rhombus. Other shapes mark nothing.
      const uint8_t shape = SkillByte(skillIndex, sf::AreaShape);
      if (shape == 9) DrawAreaHalfField(slot, skillIndex, k, tx, ty);
      if (shape == 10) DrawAreaHalfRhombus(slot, skillIndex, k, tx, ty, size);
      break;
    }
    case 8:
      DrawAreaBeam(slot, skillIndex, k, tx, ty, size);
      break;
    case 10:
      DrawAreaWideBeam(slot, skillIndex, k, tx, ty);
      break;
    case 99:
      DrawAreaVee(slot, skillIndex, k, tx, ty, size);
      break;
    default:
      break;
  }
}

void TFightField::ShowMoveRange() {
  if (!IsMoveCommandOpen()) return;
  TFightHum* f = CommandedFighter();
  if (!f) return;
  const TBattleCell own{f->FCellX, f->FCellY};
  const int32_t reach = f->MovePoints();
  // The cells reached by stepping the full move points towards LT and RB are the corners of the
  // box to scan. Clamping them to the grid keeps negative coordinates out of the loops and the
  // uint8_t casts.
  const TBattleCell from = BattleXYStepByCode(own.X, own.Y, reach, GridLT);
  const TBattleCell to = BattleXYStepByCode(own.X, own.Y, reach, GridRB);
  const bool rooted = IsRooted(*f);
  std::array<TBattleCell, 8> neighbours{};
  if (rooted) {
    int i = 0;
    for (uint8_t d : {GridT, GridRT, GridR, GridRB, GridB, GridLB, GridL, GridLT})
      neighbours[size_t(i++)] = BattleOneStep(own.X, own.Y, d);
  }
  int32_t counted = 0;
  const int32_t x0 = std::max(from.X, 0), x1 = std::min(to.X, kBattleGridWidth - 1);
  const int32_t y0 = std::max(from.Y, 0), y1 = std::min(to.Y, kBattleGridHeight - 1);
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t y = y0; y <= y1; ++y) {
      // A rooted fighter can still shift by one cell: whatever its move points, only its direct
      // neighbours are put to CanMoveTo.
      if (rooted &&
          std::find(neighbours.begin(), neighbours.end(), TBattleCell{x, y}) == neighbours.end())
        continue;
      if (!f->CanMoveTo(uint8_t(x), uint8_t(y))) continue;
      MarkCell(x, y, kMoveMarker);
      ++counted;
    }
  }
  const TBattleCell mouse = MouseCell(true, true);
  // The path to the mouse cell is rebuilt before the count is looked at, so this also happens on
  // the call that ends the move option.
  BuildPlannedPath(CommandedSlot, mouse.X, mouse.Y);
  if (counted != 0) return;
  // Nowhere to go: the move option ends for this round.
  if (TFightMarks* marks = FightMarks()) marks->MoveRangeActive = 0;
  if (MouseInfo) MouseInfo->SetCursorKind(0);
  links::Call(FightFieldLinks().EnableCommandButtons);
  f->FMoveForAction = 0;
}
