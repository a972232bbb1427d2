#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/field/made_on_first_use.h"
#include "battle/rules/battle_grid.h"

class TExplodeLight;
class TFieldElement;
class TGroundObj;
class TRz_FieldWeather;
class TbattleFieldItemManager;

// One record of the battle grid.
struct TFightCell {
  int32_t ScreenX = 0;  // field-pixel centre
  int32_t ScreenY = 0;
  int32_t OccupantId = 0;
  uint8_t FighterSlot = 0;
  uint8_t Overlap = 0;
  uint8_t Kind = 0;  // 0 outside the battle area, 6 river, 8 blocked
  uint8_t ChipValue = 0;
  int32_t LinkX = 0;
  int32_t LinkY = 0;
  int8_t Height = 0;  // a level is drawn 50 pixels higher
  uint8_t SavedKind = 0;
};

// A start cell that turns a fighter toward the enemy.
struct TStartFacing {
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t Facing = 0;  // a direction code; 0 keeps the default
  uint16_t Id = 0;     // 0: empty record
  uint8_t Kind = 0;    // 1 or 2
};

// The battle field's ground: the cell records and the maps over them, the
// scene elements and ground objects, the items lying on the grid and the
// weather (field_cells.cpp, field_scene.cpp, trap_areas.cpp,
// move_search.cpp).
struct TFieldGrid {
  static constexpr int kElements = 201;  // scene elements 0..200
  static constexpr int kGroundObjects = 51;

  using TCells = std::array<TFightCell, kBattleGridWidth * kBattleGridHeight>;
  // Starts from laid-out cells: the grid is written once, not zeroed first.
  explicit TFieldGrid(const TCells& cells);
  ~TFieldGrid();
  TFieldGrid(const TFieldGrid&) = delete;
  TFieldGrid& operator=(const TFieldGrid&) = delete;

  // --- Cell look-ups (field_cells.cpp) ----------------------------------------------
  // The cell record, or nullptr off the grid.
  TFightCell* CellAt(int32_t x, int32_t y);
  const TFightCell* CellAt(int32_t x, int32_t y) const;
  // The drawing lift of a cell (negative upward); 0 off the grid.
  int32_t CellHeightOffset(int32_t x, int32_t y) const;
  // The fighter slot a cell records; 0 off the grid.
  uint8_t FighterAt(int32_t x, int32_t y) const;

  // --- Movement search (move_search.cpp) ------------------------------------------
  // Per-cell byte maps [x * 101 + y]: a pass map holds 0 passable, 255
  // blocked; a move-cost map 0 unreached, 255 blocked, 1 the start and
  // 1 + the cheapest cost found elsewhere.
  using TCellMap = std::array<uint8_t, kBattleGridWidth * kBattleGridHeight>;
  // [x * 101 + y]. Kept from one field to the next (most of the field's
  // size: fresh pages for it were most of a battle's opening).
  TCells& Cells;
  std::array<std::array<uint8_t, 2>, kBattleGridWidth * kBattleGridHeight> SnapMap{};
  std::array<uint8_t, kBattleGridWidth * kBattleGridHeight> ElementMap{};
  std::array<uint8_t, kBattleGridWidth * kBattleGridHeight> TrapMap{};
  uint16_t ElementCount = 0;
  // Made when first reached, as the field's opening made them (CreateSlots).
  TMadeOnFirstUse<TFieldElement, kElements> Elements;
  uint16_t GateCount = 0;
  std::array<uint8_t, 201> GateList{};
  uint8_t ElementMapBuilt = 0;
  // The blast light of element i (0..kElements - 1), made on first use:
  // most battles see no element fall.
  TExplodeLight& ElementLight(int i);
  std::array<std::unique_ptr<TExplodeLight>, kElements> ElementLights;
  std::array<uint8_t, kBattleGridWidth * kBattleGridHeight> PassMap{};
  uint16_t GroundObjectCount = 0;
  TMadeOnFirstUse<TGroundObj, kGroundObjects> GroundObjects;  // made when first reached
  std::unique_ptr<TbattleFieldItemManager> FieldItems;
  std::array<TBattleCell, 2> LeaveCells{};
  uint8_t LeaveMode = 0;
  std::array<TStartFacing, 6> StartFacings{};
  uint8_t DefaultFacing = 0;
  uint8_t ViewKind = 0;
  std::array<uint8_t, 4> PendingSnapCell{};
  std::unique_ptr<TRz_FieldWeather> Weather;
  // When set, MarkCell appends each cell it is handed (tests only).
  std::vector<TBattleCell>* MarkTrace = nullptr;
  // When set, MarkCell appends each cell with its marker kind (tests only).
  struct TMarkedCell {
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t Kind = 0;
    friend bool operator==(const TMarkedCell&, const TMarkedCell&) = default;
  };
  std::vector<TMarkedCell>* MarkKindTrace = nullptr;
  // The bounding box of the scene chip's cells (empty until a chip is laid
  // out).
  uint8_t CellMinX = 255;
  uint8_t CellMinY = 255;
  uint8_t CellMaxX = 0;
  uint8_t CellMaxY = 0;
  // Per element 1..200: its raise state and whether it can be raised.
  std::array<uint8_t, kElements> ElementRaised{};
  std::array<uint8_t, kElements> ElementMovable{};
};

// The running battle's grid (FightField()'s); nullptr outside battles.
TFieldGrid* FightFieldGrid();
