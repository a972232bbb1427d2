/*
 * Decides whether a skill may be aimed at a cell: a chain of refusals, then a test of the skill's
 * range shape. IsSkillTargetValid takes the skill's shape from the table and finds the acting
 * fighter through the field cell it stands on, so traps, the siege rule and a barring status can
 * refuse before the shape is tried. A shape is tested by distance, or by a walker whose cells are
 * compared with the target. Without a field, only the skill's own data and the two cells decide.
 */
#include "battle/field/skill_target_rules.h"

#include <algorithm>
#include <string_view>

#include "actors/actor_context.h"
#include "battle/field/fight_field.h"
#include "battle/field/range_shapes.h"
#include "battle/fighters/fight_hum.h"
#include "data/building_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"

using namespace range_shapes;

namespace {

constexpr uint16_t kTownHall = 130;
constexpr uint8_t kBarringStatus = 181;

// The zero defaults stand when there is no skill table: area 0 then accepts distances from 1 to
// the range, and the own cell is refused.
struct TSkillShape {
  uint8_t Area = 0;
  uint8_t Mode = 0;
  uint8_t Side = 0;
  uint8_t Minimum = 0;
  bool Barred = false;  // an SP word or SP percentage: refused under status 181
};

TSkillShape ShapeOf(uint16_t skillId) {
  TSkillShape s;
  if (!SkillTable) return s;
  namespace sf = tables::skill_field;
  const tables::RecordView r = SkillTable->Record(SkillTable->IndexOf(skillId));
  s.Area = r.U8(sf::AreaShape);
  s.Mode = r.U8(sf::TargetMode);
  s.Side = r.U8(sf::TargetSide);
  s.Minimum = r.U8(sf::ShortReach);
  s.Barred = r.U16(sf::SpCost) != 0 || r.U8(sf::SpPercent) != 0;
  return s;
}

bool Standing(const TFieldElement& e) {
  return e.Shown && !e.Destroyed && !e.Sunk;
}

// The move map holds 0 or 255 for a cell the fighter cannot get to. The cell becomes an array
// index, so it must be on the grid; SiegeRestriction checks that first.
bool Reachable(const TFightHum& a, int32_t tx, int32_t ty) {
  const uint8_t v = a.FMoveMap[BattleCellIndex(tx, ty)];
  return v != 0 && v != 255;
}

enum class TRestriction { None, Refused, Skipped };

// Castle and town-hall battles keep the attackers to the cells they can
// reach. An off-grid target ends the look without a verdict.
TRestriction SiegeRestriction(TFightField& field, const TFightHum& a, int32_t tx, int32_t ty) {
  if (a.FSide == 2) return TRestriction::None;
  if (!IsValidBattleCell(tx, ty)) return TRestriction::Skipped;
  const uint8_t kind = field.BattleKind;
  // The highest standing hall decides. With level 3 needed, halls of levels 2 and 4 restrict the
  // attackers; once the level 4 hall falls, the highest is 2 and the rule lifts.
  if (kind == 5 || kind == 12 || kind == 17 || kind == 18) {
    int32_t highest = 0;
    for (int i = 1; i < TFightField::kElements; ++i) {
      const TFieldElement* e = field.Elements[size_t(i)].get();
      if (e && e->BuildingId == kTownHall && Standing(*e))
        highest = std::max<int32_t>(highest, e->Level);
    }
    const int32_t needed = BuildingTable ? BuildingTable->GetLevelValue(kTownHall, 4) : 1;
    if (highest >= needed && !Reachable(a, tx, ty)) return TRestriction::Refused;
  }
  const uint16_t map = LocalMapNumber();
  // One standing gate is enough to restrict. Map 10066 has two gate names, so no gate of either
  // name may be left standing before unreachable cells open.
  if (map == 10065 || map == 10066 || map == 10068) {
    bool gate = false;
    for (int i = 1; i < TFightField::kElements && !gate; ++i) {
      const TFieldElement* e = field.Elements[size_t(i)].get();
      gate = e && Standing(*e) && IsSceneGate(map, e->Name);
    }
    if (gate && !Reachable(a, tx, ty)) return TRestriction::Refused;
  }
  return TRestriction::None;
}

template <class W>
bool Holds(TBattleCell target, W&& walk) {
  return walk([target](TBattleCell c) { return c == target; });
}

}  // namespace

bool IsSceneGate(uint16_t map, std::string_view number) {
  switch (map) {
    case 10065:
      return number == "21150";
    case 10066:
      return number == "21090" || number == "21010";
    case 10068:
      return number == "21120";
    default:
      return false;
  }
}

bool IsNoTargetSkill(uint16_t skillId) {
  return skillId == 60021 || skillId == 60041;
}

bool IsCellAtStep(uint8_t code, int32_t n, TBattleCell start, TBattleCell target) {
  return target == BattleXYStepByCode(start.X, start.Y, n, code);
}

bool IsOnDiagonalCross(uint8_t bodySize, TBattleCell actor, bool ownCell, int32_t range,
                       TBattleCell target) {
  // Large bodies begin at ring 2, so the walk ends at range + 1 to keep as many rings as the
  // range: range 2 gives rings 2 and 3. ownCell has no effect for them.
  if (bodySize >= 2)
    return range >= 1 && Holds(target, [&](auto v) { return WalkTriples(actor, 2, range + 1, v); });
  if (ownCell && target == actor) return true;
  return Holds(target, [&](auto v) { return WalkDiagonals(actor, range, v); });
}

bool IsDistanceBetween(TBattleCell actor, TBattleCell target, int32_t minimum, int32_t range) {
  const int32_t d = BattleCellDistance(actor.X, actor.Y, target.X, target.Y);
  return d >= minimum && d <= range;
}

bool IsDistanceInBand(TBattleCell actor, TBattleCell target, int32_t range) {
  // The range counts the distances in the band: 2 accepts distances 3 and 4, and 0 accepts
  // nothing.
  return IsDistanceBetween(actor, target, 3, range + 2);
}

bool IsSkillTargetValid(uint8_t bodySize, int32_t ax, int32_t ay, int32_t tx, int32_t ty,
                        uint16_t skillId, int32_t range) {
  const TSkillShape s = ShapeOf(skillId);
  TFightField* field = FightField();
  if (field && field->HasTrap(tx, ty)) return false;

  bool ownCellAllowed = true;
  const TFightHum* a = nullptr;
  if (field) {
    const TFightCell* cell = field->CellAt(ax, ay);
    a = cell ? field->Fighter(cell->FighterSlot) : nullptr;
    if (a) {
      // Only Refused stops the skill; Skipped goes on to the shape test just as None does.
      if (SiegeRestriction(*field, *a, tx, ty) == TRestriction::Refused) return false;
      // This takes away the own cell that target side 1 or 3 would allow; target mode 3 still
      // allows it below.
      if (a->FItemId != 0 && a->FHasMoved) ownCellAllowed = false;
    }
  }
  if (a && s.Barred &&
      (a->FStatus[3].Class == kBarringStatus || a->FStatus[4].Class == kBarringStatus))
    return false;

  const TBattleCell actor{ax, ay};
  const TBattleCell target{tx, ty};
  // The own cell is settled before the shapes because shape 0, for one, starts at distance 1 and
  // would refuse it.
  if (target == actor && ((ownCellAllowed && (s.Side == 1 || s.Side == 3)) || s.Mode == 3))
    return true;

  const int32_t r = range;
  switch (s.Area) {
    case 0:
      return IsDistanceBetween(actor, target, 1, r);
    case 1:
      return IsOnDiagonalCross(bodySize, actor, false, r, target);
    case 2:
      return Holds(target, [&](auto v) { return WalkRings(actor, 1, r, v); });
    case 3:
      return IsDistanceInBand(actor, target, r);
    case 4:
      return r > 0 && Holds(target, [&](auto v) { return WalkRings(actor, 2, r + 1, v); });
    case 5:
      return Holds(target, [&](auto v) { return WalkSixRays(actor, r, v); });
    case 6:
      return Holds(target, [&](auto v) { return WalkLattice(actor, r, v); });
    case 7:
      return r > 0 && Holds(target, [&](auto v) { return WalkTriples(actor, 2, r + 1, v); });
    case 8:
      return Holds(target, [&](auto v) { return WalkTriples(actor, 1, r, v); });
    case 9:
      return TFightField::IsSideLineTarget(ax, ay, tx, ty);
    case 10:
      return Holds(target, [&](auto v) { return WalkRhombi(actor, r, v); });
    case 11:
      return IsDistanceBetween(actor, target, s.Minimum, r);
    default:
      return false;
  }
}
