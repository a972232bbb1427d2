/*
 * Replaces the battle field with per-cell tables that a test edits before a fighter floods and
 * traces them. BuildPassMap lays down 0 for open and 255 for blocked, the caller puts 1 on the
 * start cell, RelaxMoveCost spreads the sums from cell to cell, and TracePathStep follows them
 * back down to 1. CanStandAt reads the same map, so these steps must agree on what 0, 1 and 255
 * mean. Notifications from the movers are counted or listed for the tests. MoveGridTest installs
 * the field and supplies fighters and skills.
 */
#pragma once
// A fighter field with a small movement engine: cell kinds, step costs and
// height levels on the real staggered grid, a pass map that blocks kind-8
// cells and fighters of the other side, the neighbour relaxation and the path
// trace of the field's movement search, single-cell footprints, and the calls
// the movers make.
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "battle/rules/battle_grid.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "tests/battle/fighter_fixture.h"

namespace fightertest {

class MoveGridField : public FakeField {
 public:
  MoveGridField() {
    Cost.fill(1);
    Height.fill(0);
    CellKinds.fill(1);
  }
  // The cell must be on the grid: the index is cast without a check, which is why the lookups
  // below test IsValidBattleCell first.
  static size_t At(int32_t x, int32_t y) { return size_t(BattleCellIndex(x, y)); }

  // The leading :: reaches the free function of the same name; without it the method would call
  // itself.
  TPoint BattleCellToScreen(int32_t x, int32_t y) const override {
    const TFieldPixel p = ::BattleCellToScreen(x, y);
    return {p.X + 50, p.Y + 25};
  }
  int32_t CellHeightLevel(int32_t x, int32_t y) const override {
    return IsValidBattleCell(x, y) ? Height[At(x, y)] : 0;
  }
  uint8_t CellKind(int32_t x, int32_t y) const override {
    return IsValidBattleCell(x, y) ? CellKinds[At(x, y)] : 0;
  }
  bool CellCoveredByElement(int32_t x, int32_t y) const override {
    return IsValidBattleCell(x, y) && Covered[At(x, y)];
  }
  int32_t OccupiedFighterAt(int32_t x, int32_t y) const override { return FighterAt(x, y); }

  // Writes the whole map anew, so it has to run before the start cell is set to 1. Empty slots
  // (CharId 0) and fighters of f's own side block nothing, which lets allies be walked through.
  void BuildPassMap(const TFightHum& f, TMoveMap& map) override {
    for (int32_t x = 0; x < kBattleGridWidth; ++x)
      for (int32_t y = 0; y < kBattleGridHeight; ++y)
        map[At(x, y)] = CellKinds[At(x, y)] == 8 ? 255 : 0;
    for (int32_t s = 1; s <= 100; ++s) {
      const TFightHum& o = *Slots[size_t(s)];
      if (o.CharId != 0 && o.FSide != f.FSide) map[At(o.FCellX, o.FCellY)] = 255;
    }
  }
  // The offer is this cell's entry plus the neighbour's cost plus the levels between them: from 1
  // onto a cell of cost 1 one level up, 1 + 1 + 1 = 3. A difference of two levels, up or down, is
  // refused, and an entry that is already as low stays.
  void RelaxMoveCost(TMoveMap& map, int32_t x, int32_t y, int32_t height,
                     const TFightHum& f) override {
    ++Relaxations;
    for (uint8_t code : {GridRT, GridRB, GridLT, GridLB}) {
      const TBattleCell n = BattleOneStep(x, y, code);
      if (!IsValidBattleCell(n) || !CanStandAt(f, n.X, n.Y, false, map)) continue;
      const int32_t climb = std::abs(Height[At(n.X, n.Y)] - height);
      const int32_t offer = map[At(x, y)] + Cost[At(n.X, n.Y)] + climb;
      uint8_t& entry = map[At(n.X, n.Y)];
      if (climb >= 2 || entry == 255 || (entry != 0 && entry <= offer)) continue;
      // 255 means blocked and is the most a byte holds, so a sum that large is not stored.
      if (offer >= 255) return;
      entry = uint8_t(offer);
    }
  }
  // Goes one cell back towards the start: from an entry of 4 with level 4 and cost 1 it looks for
  // a neighbour holding 3. The first direction that fits wins, so the order of the codes decides
  // between equal ways. Without a match count is taken back and x and y stay.
  void TracePathStep(TFightHum& f, int32_t& x, int32_t& y, int32_t level, const TMoveMap& map,
                     int32_t& count) override {
    const int32_t c = map[At(x, y)];
    if (c == 1 || c < level) return;
    if (count < 50) ++count;
    for (uint8_t code : {GridRT, GridLT, GridRB, GridLB}) {
      const TBattleCell n = BattleOneStep(x, y, code);
      if (!IsValidBattleCell(n) || map[At(n.X, n.Y)] != level - Cost[At(x, y)]) continue;
      f.FPath[size_t(count)] = {n.X, n.Y};
      x = n.X;
      y = n.Y;
      return;
    }
    if (count > 0) --count;
  }
  // With free false the map alone decides, so a cell with an ally passes; with free true the cell
  // must also be empty or hold f itself.
  bool CanStandAt(const TFightHum& f, int32_t x, int32_t y, bool free,
                  const TMoveMap& map) const override {
    if (!IsValidBattleCell(x, y) || map[At(x, y)] == 255) return false;
    const int32_t occupant = FighterAt(x, y);
    return !free || occupant == 0 || occupant == f.FSlot;
  }
  // The value 255 first rebuilds the pass map and then blocks the marked cells; another value is
  // written over the map as it stands. A 255 call after a flood would therefore wipe it.
  void MarkBuildingCells(const TFightHum& f, TMoveMap& map, uint8_t value) override {
    Marks.push_back(value);
    if (value == 255) BuildPassMap(f, map);
    for (const auto& [x, y] : MarkedCells)
      map[At(x, y)] = value;
  }
  void MarkGateCells(const TFightHum& f, TMoveMap& map, uint8_t value) override {
    MarkBuildingCells(f, map, value);
  }
  void UpdateGatesAt(int32_t x, int32_t y) override { Touched.push_back({x, y}); }
  // The calls are counted in MinesArmed.
  void CloseFreeGates() override { ++MinesArmed; }
  void FollowWalkingFighter(int32_t slot) override { Followed.push_back(slot); }
  void ScrollToFighter(int32_t slot) override { Scrolled.push_back(slot); }
  void ClearSideMarks(int32_t x, int32_t y) override { SideMarksCleared.push_back({x, y}); }
  TPoint ExitCell(int32_t which) const override { return which == 2 ? Exit2 : Exit1; }
  bool HasUsableBattleItem(int32_t) const override { return UsableItem; }
  bool SkillFitsFighter(int32_t, uint16_t skill) const override {
    return Fitting.count(skill) != 0;
  }
  void ClearTargetHighlights() override { ++HighlightsCleared; }
  void SelectNextOwnFighter(bool) override { ++CommandPassed; }
  void SelectSkill(uint16_t skill, int32_t) override { Selected.push_back(skill); }

  TMoveMap Cost{}, Height{}, CellKinds{};
  std::array<bool, 51 * 101> Covered{};
  std::vector<std::pair<int32_t, int32_t>> MarkedCells;
  std::vector<uint8_t> Marks;
  std::vector<TPoint> Touched, SideMarksCleared;
  std::vector<int32_t> Followed, Scrolled;
  std::vector<uint16_t> Selected;
  int32_t Relaxations = 0, MinesArmed = 0, HighlightsCleared = 0, CommandPassed = 0;
  TPoint Exit1{}, Exit2{};
  bool UsableItem = false;
  std::set<uint16_t> Fitting;
};

// FighterTest on the grid field.
class MoveGridTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    auto grid = std::make_unique<MoveGridField>();
    // Taken before the move, after which grid is null; field_ owns the field.
    grid_ = grid.get();
    field_ = std::move(grid);
    SetFighterField(field_.get());
  }
  TFightHum& Walker(int32_t slot = 3, uint8_t kind = 1, uint8_t x = 10, uint8_t y = 20) {
    TFightHum& f = Place(slot, 77 + uint32_t(slot), kind, x, y);
    f.FSlot = uint8_t(slot);
    return f;
  }
  // A skill table of (id, key, maximum grade) records.
  void UseSkills(std::initializer_list<std::array<uint16_t, 3>> skills) {
    namespace sf = tables::skill_field;
    fixtures::TableFileWriter writer(tables::kSkillLayout);
    for (const auto& [id, key, maxGrade] : skills)
      writer.Add().U16(sf::Id, id).U16(sf::Key, key).U8(sf::MaxGrade, uint8_t(maxGrade));
    tables::ListNoticeSink notices;
    skills_ = std::make_unique<TFSkill>();
    skills_->LoadFromBytes(writer.Write(), {}, notices);
    // A bare pointer to what skills_ owns, so TearDown clears it before the fixture destroys
    // skills_.
    SkillTable = skills_.get();
  }
  void TearDown() override {
    SkillTable = nullptr;
    FighterTest::TearDown();
  }
  MoveGridField* grid_ = nullptr;
  std::unique_ptr<TFSkill> skills_;
};

}  // namespace fightertest
