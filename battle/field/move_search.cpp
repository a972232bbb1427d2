/*
 * Works out where a fighter can walk, on a byte map with one value per battle cell: 0 is not
 * reached, 255 is blocked, anything between is the walking cost plus 1. BuildPassMap closes cells,
 * BuildMoveCosts then floods costs out from the start cell through RelaxMoveCost, and
 * FindMoveTowardCell follows them back from a goal with TracePathStep to choose the stopping cell.
 * FindSkillApproachCell runs the same flood and looks among the reached cells for one the skill
 * can be used from. The order matters, since each stage reads the map the one before it left in
 * the fighter's FMoveMap.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "actors/actor_context.h"
#include "battle/field/fight_field.h"
#include "battle/field/fighter_members.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/battle_member_table.h"
#include "data/attribute_codes.h"
#include "data/building_table.h"
#include "data/calculator.h"
#include "data/fight_scene_tables.h"
#include "data/form_rules.h"
#include "data/skill_table.h"
#include "platform/random.h"

namespace {

constexpr uint8_t kBlocked = 255;
constexpr int32_t kHeldStatus = 183;
constexpr uint16_t kGatePiece = 117;
constexpr uint16_t kFence = 120;
constexpr uint16_t kGateTemplate = 23036;
constexpr int32_t kSearchRings = 20;
// The last index of the 51-entry path arrays; the trace fills them from index 1.
constexpr int32_t kPathCapacity = 50;

int32_t At(TBattleCell c) {
  return BattleCellIndex(c.X, c.Y);
}

// The class counts in either of the two status slots. BuildPassMap and BuildMoveCosts both ask
// this, and both confine a held fighter to the cells around it.
bool IsHeld(const TFightHum& f) {
  return f.FStatus[3].Class == kHeldStatus || f.FStatus[4].Class == kHeldStatus;
}

// Elements that fail this test neither close cells nor count as gates in the map builders.
bool IsStanding(const TFieldElement& e) {
  return e.Shown && !e.Destroyed && !e.Sunk;
}

// BuildPassMap leaves walls open, and for side 2 the cost code charges a standing one as a step of
// 1. Without the building table nothing is a wall, so such elements close their cells like the
// others.
bool IsWall(const TFieldElement& e) {
  return BuildingTable && BuildingTable->IsBuilding122(e.BuildingId);
}

bool IsJob10(const TFightHum& f) {
  return f.GetAttribute(TFightHum::kJobAttribute) == 10;
}

bool IsCastleGate(const TFieldElement& e) {
  return e.Name == "21010" || e.Name == "21150" || e.Name == "21120" || IsGateNumber(e.Name);
}

// How far a footprint reaches from its centre: 3 gives 1, 5 gives 2. Sizes below 3 and even sizes
// give 0, which the callers treat as a single cell.
int32_t HalfSize(uint8_t bodySize) {
  return bodySize >= 3 && bodySize % 2 == 1 ? (bodySize - 1) / 2 : 0;
}

// The cells go by reference: passed by value, GCC 12 at -O2 (its modref
// pass) answered false from FootprintTouches's clone for cells that touch.
bool IsBesideOrSame(const TBattleCell& a, const TBattleCell& b) {
  if (a == b) return true;
  // These are the four directions RelaxMoveCost walks in, so touching means being one walking step
  // apart; a neighbour towards GridT, GridL, GridB or GridR does not count.
  for (uint8_t d : {GridLT, GridLB, GridRT, GridRB})
    if (BattleOneStep(a.X, a.Y, d) == b) return true;
  return false;
}

// Some cell of the footprint of a fighter of this size placed at origin is
// beside the cell or on it.
bool FootprintTouches(TBattleCell c, uint8_t bodySize, TBattleCell origin) {
  return AnyFootprintCell(bodySize, origin.X, origin.Y,
                          [&](TBattleCell p, bool) { return IsBesideOrSame(p, c); });
}

}  // namespace

bool IsGateNumber(std::string_view text) {
  constexpr std::string_view kGateNumber = "21441";
  return text.size() == kGateNumber.size() &&
         std::equal(text.begin(), text.end(), kGateNumber.begin(),
                    [](char a, char b) { return std::tolower(uint8_t(a)) == b; });
}

namespace {

// The gate can be passed by the fighter; a passable castle gate of the
// other side keeps its entrance cell closed. A passed gate is listed.
bool PassGate(TFightField& field, int32_t slot, const TFieldElement& e, const TFightHum& f,
              TFightField::TCellMap& map) {
  // Two gate rules: an ordinary gate opens to fighters of its own side, a castle gate to side 2
  // whoever owns it. On false the caller closes the element's cells.
  const bool ordinary = e.BuildingId == kGatePiece || e.BaseTemplate == kGateTemplate;
  if (!ordinary && !IsCastleGate(e)) return false;
  if (ordinary && e.Side != f.FSide) return false;
  if (!ordinary && f.FSide != 2) return false;
  if (!IsValidBattleCell(e.AnchorX, e.AnchorY)) return false;
  // An ordinary gate of another side has already been refused above, so only a castle gate can
  // have its anchor closed here.
  if ((e.BuildingId != 0 || e.BaseTemplate == kGateTemplate) && e.Shown && !e.Sunk &&
      e.Side != f.FSide)
    map[size_t(BattleCellIndex(e.AnchorX, e.AnchorY))] = kBlocked;
  // GateList is filled from index 1, so GateCount is also the index of the last entry, and a gate
  // just listed is not added again. Past 200 entries a gate can still be passed but is no longer
  // listed.
  if (field.GateCount == 0 || field.GateList[field.GateCount] != uint8_t(slot)) {
    if (field.GateCount < 200) field.GateList[++field.GateCount] = uint8_t(slot);
  }
  return true;
}

void ClearGates(TFightField& field) {
  field.GateCount = 0;
  field.GateList.fill(0);
}

// The value need not be kBlocked: the Mark methods pass on whatever their caller gave. The count
// is capped at the array's size, and cells off the grid are skipped.
void BlockElementCells(const TFieldElement& e, TFightField::TCellMap& map, uint8_t value) {
  const int32_t cells = std::min<int32_t>(e.CellCount, TFieldElement::kMaxCells);
  for (int32_t k = 0; k < cells; ++k) {
    const int32_t x = e.Cells[size_t(k)][0], y = e.Cells[size_t(k)][1];
    if (IsValidBattleCell(x, y)) map[size_t(BattleCellIndex(x, y))] = value;
  }
}

}  // namespace

// Starts from the field's PassMap and closes what stands in this fighter's way: elements it can't
// pass, living fighters of other sides and, in trap battles, the entry points. Fighters of its own
// side stay passable here; CanStandAt refuses their cells only as a place to stop.
bool TFightField::BuildPassMap(int32_t slot, TCellMap& map) {
  const TFightHum* f = Fighter(slot);
  if (!f) return false;
  const TBattleCell own{f->FCellX, f->FCellY};
  if (IsHeld(*f)) {
    // A held fighter starts with the whole grid closed, then its own cell and its eight neighbours
    // get their PassMap values back.
    map.fill(kBlocked);
    constexpr uint8_t kOrder[9] = {GridNone, GridLT, GridRT, GridLB, GridRB,
                                   GridT,    GridL,  GridB,  GridR};
    for (uint8_t d : kOrder) {
      const TBattleCell n = BattleOneStep(own.X, own.Y, d);
      // At the first neighbour off the grid the copying ends with the later ones still closed. The
      // searches below ignore the answer and flood whatever map they have.
      if (!IsValidBattleCell(n)) return false;
      map[size_t(At(n))] = PassMap[size_t(At(n))];
    }
  } else {
    map = PassMap;
  }
  ClearGates(*this);
  // Element numbers start at 1, and the cap keeps the last index inside Elements.
  const int32_t elements = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t i = 1; i <= elements; ++i) {
    const TFieldElement* e = Elements[size_t(i)].get();
    if (!e || !IsStanding(*e) || IsWall(*e)) continue;
    if (PassGate(*this, i, *e, *f, map)) continue;
    BlockElementCells(*e, map, kBlocked);
  }
  for (int32_t j = 1; j <= 100; ++j) {
    const TFightHum* o = ShownCandidate(j);
    // Empty slots, the fighter's own side and the dead close nothing.
    if (!o || o->CharId == 0 || o->FSide == f->FSide || o->GetAttribute(attr::kHp) < 1) continue;
    AnyFootprintCell(o->FReach, o->FCellX, o->FCellY, [&](TBattleCell c, bool) {
      if (IsValidBattleCell(c)) map[size_t(At(c))] = kBlocked;
      // Answering false keeps AnyFootprintCell going, so the whole footprint is closed and not
      // just its first cell.
      return false;
    });
  }
  // A fighter already on a trap cell skips this, so the entry points don't shut it in.
  if (IsTrapBattle() && !IsTrapCell(own.X, own.Y) && EnterIndex != 0 && FightEnterTable) {
    const TEnterRecord& record = FightEnterTable->Record(uint32_t(EnterIndex));
    const int32_t count = std::min<int32_t>(record.PointCount, TEnterRecord::kMaxPoints);
    for (int32_t i = 1; i <= count; ++i) {
      const TEnterPoint& p = record.Points[size_t(i)];
      if (!IsValidBattleCell(p.X, p.Y)) continue;
      map[size_t(BattleCellIndex(p.X, p.Y))] = kBlocked;
      // Kinds 2 and 3 also close the next cell in their direction, and the one after it only when
      // it lies near a trap cell for the fighter's side.
      if (p.Kind != 2 && p.Kind != 3) continue;
      const uint8_t d = p.Kind == 3 ? GridRB : GridLT;
      const TBattleCell one = BattleXYStepByCode(p.X, p.Y, 1, d);
      if (IsValidBattleCell(one)) map[size_t(At(one))] = kBlocked;
      const TBattleCell two = BattleXYStepByCode(p.X, p.Y, 2, d);
      if (IsValidBattleCell(two) && IsNearTrapCell(two.X, two.Y, f->FSide))
        map[size_t(At(two))] = kBlocked;
    }
  }
  return true;
}

void TFightField::MarkBuildingCells(int32_t slot, TCellMap& map, uint8_t value) {
  // With kBlocked the map is made afresh from PassMap; any other value is written over the map as
  // it came, so marks from earlier calls are kept.
  if (value == kBlocked) map = PassMap;
  ClearGates(*this);
  if (!Fighter(slot)) return;
  const int32_t elements = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t i = 1; i <= elements; ++i) {
    const TFieldElement* e = Elements[size_t(i)].get();
    if (e && IsStanding(*e) && (e->BuildingId == kFence || e->BuildingId == kGatePiece))
      BlockElementCells(*e, map, value);
  }
}

void TFightField::MarkGateCells(int32_t slot, TCellMap& map, uint8_t value) {
  if (value == kBlocked) map = PassMap;
  ClearGates(*this);
  if (!Fighter(slot)) return;
  // In the three listed scenes only the elements with the given names are marked; in any other
  // scene each standing element is.
  const uint16_t scene = LocalMapNumber();
  const auto isSceneGate = [scene](const TFieldElement& e) {
    switch (scene) {
      case 10065:
        return e.Name == "21150";
      case 10066:
        return e.Name == "21090" || e.Name == "21010";
      case 10068:
        return e.Name == "21120";
      default:
        return true;
    }
  };
  const int32_t elements = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t i = 1; i <= elements; ++i) {
    const TFieldElement* e = Elements[size_t(i)].get();
    if (e && IsStanding(*e) && isSceneGate(*e)) BlockElementCells(*e, map, value);
  }
}

// Offers the four walking neighbours of a reached cell the cost of stepping on from it. The height
// passed in must be that of cell x, y, because the climb is measured against it.
void TFightField::RelaxMoveCost(TCellMap& map, int32_t x, int32_t y, int32_t height, int32_t slot) {
  const TFightHum* f = Fighter(slot);
  if (!f || !IsValidBattleCell(x, y)) return;
  const bool flat = IsJob10(*f) && TCalculator().IsJobSpecialised(*f);
  const int32_t here = map[size_t(BattleCellIndex(x, y))];
  for (uint8_t d : {GridRT, GridRB, GridLT, GridLB}) {
    const TBattleCell n = BattleOneStep(x, y, d);
    // With free false a cell held by another fighter can still be walked through; what counts is
    // that the footprint fits between blocked cells.
    if (!IsValidBattleCell(n) || !CanStandAt(slot, n.X, n.Y, false, map)) continue;
    const TFightCell& cell = Cells[size_t(At(n))];
    int32_t step = cell.ChipValue;
    if (f->FSide == 2) {
      // ElementMap is read just below, so BuildElementMap has to come first.
      BuildElementMap();
      const TFieldElement* e = Elements[ElementMap[size_t(At(n))]].get();
      if (e && IsWall(*e) && e->Shown && !e->Destroyed) step = 1;
    }
    const int32_t climb = std::abs(cell.Height - height);
    // A cell valued 3 next to one with ChipValue 2 and one level of height between them offers 3 +
    // 2 + 1 = 6, or 5 to a fighter for whom climbs are free.
    const int32_t offer = here + step + (flat ? 0 : climb);
    uint8_t& there = map[size_t(At(n))];
    // The height limit of 2 holds even when climbs cost nothing. A value of 0 takes any offer, a
    // reached cell only a cheaper one.
    if (climb >= 2 || there == kBlocked || (there != 0 && there <= offer)) continue;
    // 255 reads as blocked: an offer that high is dropped with the rest.
    if (offer >= kBlocked) return;
    there = uint8_t(offer);
  }
}

void TFightField::BuildMoveCosts(int32_t slot, TBattleCell start, bool wide, TCellMap& map) {
  const TFightHum* f = Fighter(slot);
  if (!f || !IsValidBattleCell(start)) return;
  // The start is worth 1 and not 0, because 0 means not reached; later code subtracts this 1 to
  // get the real cost.
  map[size_t(At(start))] = 1;
  RelaxMoveCost(map, start.X, start.Y, Cells[size_t(At(start))].Height, slot);
  // Only a search that is not wide, for these three kinds, is cut to the fighter's own MoveRadius;
  // the others run all 20 rings.
  const bool ownRings = !wide && (f->Kind == 2 || f->Kind == 4 || f->Kind == 24);
  const int32_t rings = ownRings ? f->MoveRadius() : kSearchRings;
  const bool held = IsHeld(*f);
  // Ring k rescans the whole rectangle up to k steps out, not just its edge. Cells relaxed before
  // are relaxed again, so a cheaper route found late still spreads to its neighbours.
  for (int32_t k = 1; k <= rings; ++k) {
    const TBattleCell lt = BattleXYStepByCode(start.X, start.Y, k, GridLT);
    const TBattleCell rb = BattleXYStepByCode(start.X, start.Y, k, GridRB);
    const int32_t x0 = std::max(lt.X, 0), x1 = std::min(rb.X, kBattleGridWidth - 1);
    const int32_t y0 = std::max(lt.Y, 0), y1 = std::min(rb.Y, kBattleGridHeight - 1);
    for (int32_t x = x0; x <= x1; ++x) {
      for (int32_t y = y0; y <= y1; ++y) {
        uint8_t& v = map[size_t(BattleCellIndex(x, y))];
        // Cells that are not next to the start are closed as the scan meets them, which keeps a
        // held fighter's flood from spreading further out.
        if (held) {
          bool beside = false;
          for (uint8_t d = GridT; d <= GridLT && !beside; ++d)
            beside = BattleOneStep(start.X, start.Y, d) == TBattleCell{x, y};
          if (!beside) v = kBlocked;
        }
        if (v != 0 && v != kBlocked)
          RelaxMoveCost(map, x, y, Cells[size_t(BattleCellIndex(x, y))].Height, slot);
      }
    }
  }
}

void TFightField::TracePathStep(int32_t slot, TBattleCell& current, int32_t level,
                                const TCellMap& map, int32_t& count) {
  TFightHum* f = Fighter(slot);
  if (f) TracePathStep(slot, current, level, map, count, f->FPath);
}

void TFightField::TracePathStep(int32_t slot, TBattleCell& current, int32_t level,
                                const TCellMap& map, int32_t& count,
                                std::array<TBattlePoint, 51>& path) {
  TFightHum* f = Fighter(slot);
  if (!f || !IsValidBattleCell(current)) return;
  const int32_t c = map[size_t(At(current))];
  // A value of 1 is the start, so the trace is complete. While the level is above the cell's own
  // value the call does nothing, which lets the caller simply count down.
  if (c == 1 || c < level) return;
  // The entry is reserved before a neighbour is known and given back at the end if none fits.
  if (count < kPathCapacity) ++count;
  int32_t step = Cells[size_t(At(current))].ChipValue;
  if (IsJob10(*f)) step = 2;
  if (f->FSide == 2) {
    BuildElementMap();
    const TFieldElement* e = Elements[ElementMap[size_t(At(current))]].get();
    if (e && IsWall(*e) && e->Shown && !e->Destroyed) step = 1;
  }
  for (uint8_t d : {GridRT, GridLT, GridRB, GridLB}) {
    const TBattleCell n = BattleOneStep(current.X, current.Y, d);
    // The climb is not in the step, so the falling level makes up for it. A cell valued 6, reached
    // from 3 with step 2 and climb 1, looks for 4 at level 6 and for 3 at level 5, where it finds
    // its predecessor. Among equal neighbours the first direction in the list wins.
    if (!IsValidBattleCell(n) || map[size_t(At(n))] != level - step) continue;
    path[size_t(count)] = {n.X, n.Y};
    current = n;
    return;
  }
  if (count > 0) --count;
}

// Returns the cell to walk to on the way to the goal, or the fighter's own cell when no cell fits.
// With rebuild false the caller must already have flooded FMoveMap for this fighter.
TBattleCell TFightField::FindMoveTowardCell(int32_t slot, TBattleCell goal, bool rebuild) {
  TFightHum* f = Fighter(slot);
  if (!f) return {};
  const TBattleCell own{f->FCellX, f->FCellY};
  if (!IsValidBattleCell(own) || !IsValidBattleCell(goal)) return own;
  TCellMap& map = f->FMoveMap;
  if (rebuild) {
    BuildPassMap(slot, map);  // a held fighter's map stays as far as it got
    BuildMoveCosts(slot, own, true, map);
  }
  const int32_t points = f->MovePoints();
  f->FPath[1] = {goal.X, goal.Y};
  int32_t count = 1;
  TBattleCell current = goal;
  // Index 1 holds the goal and later entries lie nearer the fighter. A blocked goal counts down
  // from 255 until a neighbour's value fits, so the path can lead up to an occupied cell; a goal
  // valued 0 gets no steps at all.
  for (int32_t a = map[size_t(At(goal))]; a >= 1; --a)
    TracePathStep(slot, current, a, map, count);
  const auto withinPoints = [&](TBattleCell c) {
    // With 5 move points the values 1 to 6 pass. An unreached 0 becomes -1 and fails, while a
    // blocked 255 becomes 254, which is why the last test below checks for it separately.
    const int32_t cost = map[size_t(At(c))] - 1;
    return cost >= 0 && cost <= points;
  };
  TBattleCell dest = goal;
  // The path runs from the goal inwards, so the first cell that fits is the farthest along it the
  // fighter can reach and stop on.
  for (int32_t k = 1; k <= count; ++k) {
    const TBattleCell p{f->FPath[size_t(k)].X, f->FPath[size_t(k)].Y};
    if (IsValidBattleCell(p) && withinPoints(p) && CanStandAt(slot, p.X, p.Y, true, map)) {
      dest = p;
      break;
    }
  }
  // When no path cell fitted, dest is still the goal, and it has to pass these tests itself or the
  // fighter stays where it is.
  if (IsValidBattleCell(dest) && map[size_t(At(dest))] != kBlocked && withinPoints(dest)) {
    const uint8_t there = FighterAt(dest.X, dest.Y);
    if (there == 0 || there == slot) return dest;
  }
  return own;
}

// With free false this asks whether the fighter can pass through, with free true whether it can
// stop: then the cells must also be empty or its own.
bool TFightField::CanStandAt(int32_t slot, int32_t x, int32_t y, bool free,
                             const TCellMap& map) const {
  const TFightHum* f = Fighter(slot);
  if (!f || !IsValidBattleCell(x, y)) return false;
  const auto passes = [&](TBattleCell c) {
    if (map[size_t(At(c))] == kBlocked) return false;
    if (!free) return true;
    const uint8_t there = FighterAt(c.X, c.Y);
    return there == 0 || there == slot;
  };
  if (HalfSize(f->FReach) == 0) return passes({x, y});
  return !AnyFootprintCell(f->FReach, x, y, [&](TBattleCell c, bool centre) {
    // The callback answers true for a cell that rules the place out. Parts of a big footprint may
    // hang over the edge of the grid, but its centre may not.
    if (!IsValidBattleCell(c)) return !centre;
    return !passes(c);
  });
}

bool TFightField::AreInContact(TBattleCell a, TBattleCell b, int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  if (!f) return false;
  const TFightHum* other = Fighter(FighterAt(b.X, b.Y));
  // Slot 0 means nobody stands there, so the cell counts as size 1.
  const uint8_t size2 = other && FighterAt(b.X, b.Y) != 0 ? other->FReach : 1;
  const bool big1 = HalfSize(f->FReach) > 0, big2 = HalfSize(size2) > 0;
  // A big fighter's footprint is laid around its own cell, which need not be b.
  const TBattleCell otherCell = other && big2 ? TBattleCell{other->FCellX, other->FCellY} : b;
  if (!big1 && !big2) return IsBesideOrSame(a, b);
  if (!big1) return FootprintTouches(a, size2, otherCell);
  if (!big2) return FootprintTouches(b, f->FReach, a);
  // With two big fighters each cell of the first footprint is tried against the whole second one
  // until a pair touches.
  return AnyFootprintCell(f->FReach, a.X, a.Y, [&](TBattleCell p, bool) {
    return FootprintTouches(p, size2, otherCell);
  });
}

TBattleCell TFightField::FindSkillApproachCell(int32_t slot, TBattleCell goal, uint16_t skillId,
                                               uint8_t& targetKind, bool memberOption,
                                               bool goalAsTarget) {
  TFightHum* f = Fighter(slot);
  if (!f) return {};
  f->FPath.fill({});
  const TBattleCell own{f->FCellX, f->FCellY};
  if (!IsValidBattleCell(own)) return own;
  TCellMap& map = f->FMoveMap;
  BuildPassMap(slot, map);  // a held fighter's map stays as far as it got
  BuildMoveCosts(slot, own, true, map);
  const int32_t points = f->MovePoints();

  // The target comes from one of three places: whatever stands on the goal cell, the fighter's
  // stored auto target, or the command bar's entry for this slot. If none is found both stay 0 and
  // the method returns the own cell.
  int32_t targetFighter = 0, targetElement = 0;
  if (goalAsTarget) {
    f->FAutoTargetSlot = 0;
    f->FAutoTargetElement = 0;
    if (IsValidBattleCell(goal)) {
      // A fighter on the goal cell goes before an element, and targetKind is changed for the
      // caller too. An empty cell ends the search.
      if (const uint8_t there = FighterAt(goal.X, goal.Y)) {
        f->FAutoTargetSlot = there;
        targetKind = 1;
      } else if (const uint8_t e = ElementIndexAt(goal.X, goal.Y)) {
        f->FAutoTargetElement = e;
        targetKind = 0;
      } else {
        return own;
      }
    }
    targetFighter = f->FAutoTargetSlot;
    targetElement = f->FAutoTargetElement;
  } else if (!memberOption) {
    targetFighter = f->FAutoTargetSlot;
    targetElement = f->FAutoTargetElement;
  } else if (CommandBarMembers()) {
    const int32_t kind = CommandBarMemberValue(slot, 4);
    const int32_t fixed = CommandBarMemberValue(slot, 3);
    // Only the number is taken from the command bar; targetKind stays the caller's. If the two
    // disagree, the number looked up below is 0 and the fighter stays.
    if (kind == 1) targetFighter = fixed;
    if (kind == 2) targetElement = fixed;
  }
  TBattleCell targetCell{};
  uint8_t targetSide = 0;
  if (targetKind == 1) {
    const TFightHum* t =
        targetFighter >= 1 && targetFighter <= 100 ? Fighter(targetFighter) : nullptr;
    if (!t) return own;
    targetCell = {t->FCellX, t->FCellY};
    targetSide = t->FSide;
  } else {
    const TFieldElement* e = targetElement >= 1 && targetElement < kElements
                                 ? Elements[size_t(targetElement)].get()
                                 : nullptr;
    if (!e) return own;
    targetCell = {e->Cells[0][0], e->Cells[0][1]};
  }

  // The target's neighbours an area skill may catch too.
  std::array<int32_t, 5> near{};
  int32_t nearCount = 0;
  if (!goalAsTarget && targetKind == 1) {
    // Takes the first five by slot number, not the nearest; the target itself can be one of them,
    // being at distance 0.
    for (int32_t j = 1; j <= 100 && nearCount < 5; ++j) {
      const TFightHum* o = ShownCandidate(j);
      if (!o || o->CharId == 0 || o->Kind == 0) continue;
      if (o->FSide != targetSide && o->FSide != 4) continue;
      if (o->GetAttribute(attr::kHp) < 1) continue;
      if (BattleCellDistance(o->FCellX, o->FCellY, targetCell.X, targetCell.Y) > 10) continue;
      near[size_t(nearCount++)] = j;
    }
  }
  const bool area = !goalAsTarget && skillId != 10001 && IsSkillFlag116(skillId);
  const bool lineTies = AutoSupportFlag != 0 && SkillTable && SkillTable->IsByte114Kind(skillId);

  TBattleCell best = own;
  bool haveBest = false;
  int32_t bestCost = 999999, bestCount = 0;
  const TBattleCell lt = BattleXYStepByCode(own.X, own.Y, kSearchRings, GridLT);
  const TBattleCell rb = BattleXYStepByCode(own.X, own.Y, kSearchRings, GridRB);
  for (int32_t x = std::max(lt.X, 0); x <= std::min(rb.X, kBattleGridWidth - 1); ++x) {
    for (int32_t y = std::max(lt.Y, 0); y <= std::min(rb.Y, kBattleGridHeight - 1); ++y) {
      const TBattleCell p{x, y};
      // The own cell is no candidate; it is only the answer when nothing else is accepted.
      if (p == own) continue;
      const uint8_t v = map[size_t(At(p))];
      if (v == 0 || v == kBlocked) continue;
      const int32_t cost = v - 1;
      // A cell must be strictly cheaper than the best so far, so of two equal ones the first
      // accepted stays. These tests come before the skill checks, which then run on fewer cells.
      if (cost > points || cost >= bestCost || !CanStandAt(slot, x, y, true, map)) continue;
      TBattleCell aimed = goal;
      if (!CanUseSkillFrom(slot, x, y, 0, targetKind != 0, skillId, aimed)) continue;
      if (!IsValidBattleCell(aimed)) continue;
      if (area) {
        int32_t caught = 0;
        for (int32_t i = 0; i < nearCount; ++i) {
          TBattleCell unused{};
          if (CanUseSkillFrom(slot, x, y, near[size_t(i)], true, skillId, unused)) ++caught;
        }
        // With a best cell that catches 2 at cost 6, a cell at cost 4 catching 1 is passed over
        // and one catching 3 replaces it. An equal catch of 2 is left to chance, after the line
        // test where that applies.
        if (caught < bestCount) continue;
        if (caught == bestCount) {
          if (lineTies && haveBest) {
            // On such a tie the cell must also lie in a straight line with the aimed cell along
            // one of the four walking directions.
            const uint8_t d = BattleLineDirection(aimed.X, aimed.Y, x, y, 10);
            if (d != GridRT && d != GridRB && d != GridLB && d != GridLT) continue;
          }
          if (Random(100) < 50) continue;
        }
        bestCount = caught;
      }
      bestCost = cost;
      best = p;
      haveBest = true;
    }
  }
  // Passing false keeps the map flooded above, which still fits since the fighter has not moved;
  // the call also leaves the traced path in FPath.
  return FindMoveTowardCell(slot, best, false);
}
