#include <algorithm>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/rules/battle_grid.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "player/player.h"

namespace {

namespace sf = tables::skill_field;

constexpr uint8_t kBlocked = 255;
constexpr uint16_t kSpeedStatus = 13703;

uint8_t& Entry(TFightHum::TCellMap& map, int32_t x, int32_t y) {
  return map[size_t(BattleCellIndex(x, y))];
}

bool WearsIntact(const THuman& h, uint16_t item) {
  for (size_t i = 1; i <= 12; ++i)
    if (h.CostumeLooks[i].ItemId == item && h.CostumeLooks[i].Wear < 250) return true;
  return false;
}

// The own skill counts when the player holds it at its maximum grade.
bool AtMaxGrade(uint16_t skillId) {
  if (!SkillTable || !LocalPlayer) return false;
  const uint16_t index = SkillTable->IndexOf(skillId);
  if (index == 0) return false;
  const tables::RecordView r = SkillTable->Record(index);
  const uint16_t key = r.U16(sf::Key);
  if (key == 0 || key >= LocalPlayer->SkillGrades.size()) return false;
  return LocalPlayer->SkillGrades[key] == r.U8(sf::MaxGrade);
}

// The flood from the start cell (its entry already 1): the start offers its
// neighbours a cost, then the sweep over growing boxes around it, where
// every reached cell within the budget offers its neighbours again on each
// ring, so costs lowered late still spread outward. A cell whose entry has
// not changed since it last made its offers would only repeat them (entries
// only fall, and blocked cells stay blocked), so it is passed over.
void Flood(TFighterField& field, const TFightHum& f, TFightHum::TCellMap& map, int32_t startX,
           int32_t startY, int32_t rings, int32_t limit) {
  TFightHum::TCellMap offered{};  // the entry each cell last made its offers with
  const auto relax = [&](int32_t x, int32_t y) {
    uint8_t& last = offered[size_t(BattleCellIndex(x, y))];
    const uint8_t e = Entry(map, x, y);
    if (last == e) return;
    last = e;
    field.RelaxMoveCost(map, x, y, field.CellHeightLevel(x, y), f);
  };
  relax(startX, startY);
  TFightHum::TCellMap before{};
  for (int32_t r = 1; r <= rings; ++r) {
    const TBattleCell lt = BattleXYStepLT(startX, startY, r);
    const TBattleCell rb = AdvanceGridCursor(startX, startY, r);
    // Once a ring spans the whole grid, a ring that changes nothing ends the
    // sweep: every later ring would repeat it.
    const bool wholeGrid =
        lt.X <= 0 && lt.Y <= 0 && rb.X >= kBattleGridWidth - 1 && rb.Y >= kBattleGridHeight - 1;
    if (wholeGrid) before = map;
    for (int32_t x = std::max(lt.X, 0); x <= std::min(rb.X, kBattleGridWidth - 1); ++x) {
      for (int32_t y = std::max(lt.Y, 0); y <= std::min(rb.Y, kBattleGridHeight - 1); ++y) {
        const uint8_t e = Entry(map, x, y);
        if (e == 0 || e == kBlocked || e - 1 > limit) continue;
        relax(x, y);
      }
    }
    if (wholeGrid && map == before) break;
  }
}

}  // namespace

int32_t TFightHum::MoveSkillBonus() const {
  if (Kind != 1) return FServerMoveBonus;
  return int32_t(AtMaxGrade(14020)) + int32_t(AtMaxGrade(14025));
}

uint8_t TFightHum::MoveStatusBonus() const {
  uint8_t bonus = 0;
  for (size_t i = 1; i <= 9; ++i) {
    if (FStatus2.SkillId[i] != kSpeedStatus) continue;
    const uint8_t level = FStatus2.Level[i];
    bonus = level < 6 ? 1 : level < 10 ? 2 : 3;
  }
  return bonus;
}

int32_t TFightHum::EquipMoveBonus() const {
  int32_t bonus = 0;
  if ((Kind == 4 || Kind == 24) && CharId == 12061 && WearsIntact(*this, 25210)) ++bonus;
  if (GetAttribute(kJobAttribute) == 10 && TCalculator().IsJobSpecialised(*this)) {
    for (size_t i = 1; i <= 6; ++i) {
      const uint16_t item = CostumeLooks[i].ItemId;
      if (item == 21486 || item == 22369) ++bonus;
    }
  }
  return bonus;
}

namespace {
int32_t MoveSum(const TFightHum& f) {
  return TCalculator().PowerBonus(f.StoredAttribute(attr::kSpeed)) + f.MoveStatusBonus() +
         f.MoveSkillBonus() + f.EquipMoveBonus();
}
}  // namespace

int32_t TFightHum::MoveRadius() const {
  return 2 * MoveSum(*this);
}

int32_t TFightHum::MovePoints() const {
  int32_t p = MoveSum(*this);
  if (FFloating) --p;
  if (p == 0) p = 1;
  return 2 * p;
}

void TFightHum::ResetMoveRange() {
  FPathLength = 0;
  FPathCount = 0;
  FStepsWalked = 0;
  FMoveForAction = 0;
  FMoveMap.fill(kBlocked);
  FPath.fill({});
}

bool TFightHum::BuildMoveRange(bool forceTarget, uint8_t targetX, uint8_t targetY, bool forAction) {
  const int32_t rings = MoveRadius();
  const int32_t limit = MovePoints();
  ResetMoveRange();
  TFighterField* field = FighterField();
  if (!field || !IsValidBattleCell(FCellX, FCellY)) return false;
  field->BuildPassMap(*this, FMoveMap);
  if (forceTarget && IsValidBattleCell(targetX, targetY)) Entry(FMoveMap, targetX, targetY) = 0;
  if (forAction) FMoveForAction = 1;

  FWalkFromX = FCellX;
  FWalkFromY = FCellY;
  FFromHeight = field->CellHeightLevel(FCellX, FCellY);
  Entry(FMoveMap, FCellX, FCellY) = 1;
  Flood(*field, *this, FMoveMap, FCellX, FCellY, rings, limit);

  if (!FLeaving) return false;
  if (IsValidBattleCell(targetX, targetY) && Entry(FMoveMap, targetX, targetY) != 0) {
    FExitCellX = targetX;
    FExitCellY = targetY;
    return false;
  }
  // The nearest cell of the last ring's box that the flood touched (or
  // blocked); the box's corner when nothing is nearer.
  const TBattleCell lt = BattleXYStepLT(FCellX, FCellY, rings);
  const TBattleCell rb = AdvanceGridCursor(FCellX, FCellY, rings);
  const auto distance = [&](int32_t x, int32_t y) {
    const int64_t dx = x - targetX;
    const int64_t dy = y - targetY;
    return dx * dx + dy * dy;
  };
  TBattleCell best = lt;
  int64_t bestDistance = distance(lt.X, lt.Y);
  for (int32_t x = std::max(lt.X, 0); x <= std::min(rb.X, kBattleGridWidth - 1); ++x) {
    for (int32_t y = std::max(lt.Y, 0); y <= std::min(rb.Y, kBattleGridHeight - 1); ++y) {
      if (Entry(FMoveMap, x, y) == 0) continue;
      const int64_t d = distance(x, y);
      if (d < bestDistance) {
        bestDistance = d;
        best = {x, y};
      }
    }
  }
  FExitCellX = best.X;
  FExitCellY = best.Y;
  return false;
}

namespace {

// The second map: every cell connected to the fighter, the marked cells
// themselves counted as reached.
template <typename Mark>
void BuildAltRange(TFightHum& f, bool forceTarget, uint8_t targetX, uint8_t targetY, Mark mark) {
  f.FAltMoveMap.fill(kBlocked);
  TFighterField* field = FighterField();
  if (!field || !IsValidBattleCell(f.FCellX, f.FCellY)) return;
  mark(*field, f.FAltMoveMap, kBlocked);
  if (forceTarget && IsValidBattleCell(targetX, targetY))
    Entry(f.FAltMoveMap, targetX, targetY) = 0;
  Entry(f.FAltMoveMap, f.FCellX, f.FCellY) = 1;
  Flood(*field, f, f.FAltMoveMap, f.FCellX, f.FCellY, 255, 255);
  mark(*field, f.FAltMoveMap, 1);
}

}  // namespace

bool TFightHum::BuildBuildingRange(bool forceTarget, uint8_t targetX, uint8_t targetY, bool) {
  BuildAltRange(*this, forceTarget, targetX, targetY,
                [this](TFighterField& field, TCellMap& map, uint8_t value) {
                  field.MarkBuildingCells(*this, map, value);
                });
  return false;
}

bool TFightHum::BuildElementRange(bool forceTarget, uint8_t targetX, uint8_t targetY, bool) {
  BuildAltRange(*this, forceTarget, targetX, targetY,
                [this](TFighterField& field, TCellMap& map, uint8_t value) {
                  field.MarkGateCells(*this, map, value);
                });
  return false;
}

bool TFightHum::CanMoveTo(uint8_t x, uint8_t y) {
  TFighterField* field = FighterField();
  if (!field || !IsValidBattleCell(x, y)) return false;
  if (field->CellCoveredByElement(x, y)) return false;
  if (field->CellKind(x, y) == 8) return false;
  const int32_t occupant = field->OccupiedFighterAt(x, y);
  if (occupant != 0 && occupant != FSlot) return false;
  if (x == FCellX && y == FCellY) return false;
  const uint8_t e = Entry(FMoveMap, x, y);
  if (e == 0 || e == kBlocked) return false;
  if (e - 1 > MovePoints()) return false;
  return field->CanStandAt(*this, x, y, true, FMoveMap);
}

bool TFightHum::BuildPath(uint8_t x, uint8_t y) {
  FPathCount = 1;
  FPath[1] = {x, y};
  int32_t curX = x;
  int32_t curY = y;
  TFighterField* field = FighterField();
  if (field && IsValidBattleCell(x, y)) {
    for (int32_t level = Entry(FMoveMap, x, y); level >= 1; --level)
      field->TracePathStep(*this, curX, curY, level, FMoveMap, FPathCount);
  }
  FPathCount = std::clamp(FPathCount, 1, int32_t(FPath.size()) - 1);
  FPathLength = FPathCount;
  FWalking = 1;
  // A new path starts between steps, free to climb.
  if (!FStepActive) FClimbFrames = 100;
  if (field) {
    for (int32_t i = 1; i <= FPathLength; ++i)
      field->UpdateGatesAt(FPath[size_t(i)].X, FPath[size_t(i)].Y);
  }
  return false;
}
