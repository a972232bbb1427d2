#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rect.h"

class THumManage;
class THuman;

// One actor binned by house cell: Kind 1 local player (Id 1), 2 player (Id
// slot), 4 pet (Id 1..10 own pet slot, slot + 10 a player's pet).
struct THouseEntry {
  uint32_t Id = 0;
  uint8_t Kind = 0;
  uint8_t CellX = 0;
  uint8_t CellY = 0;
};

inline constexpr int32_t kHouseListSize = 3012;  // 2 x 1500 + 11, from 1
// Cells counted: columns 26..44, rows 14..50; walked: columns 27..44, rows
// 15..50, levels 1..5.
inline constexpr int32_t kHouseFirstColumn = 26;
inline constexpr int32_t kHouseFirstRow = 14;
inline constexpr int32_t kHouseColumns = 19;
inline constexpr int32_t kHouseRows = 37;

// The actors of a house floor, binned by cell (kept in THumManage).
struct THouseActors {
  std::array<THouseEntry, kHouseListSize> Entries{};  // 1..Count
  uint16_t Count = 0;
  std::array<std::array<uint16_t, kHouseRows>, kHouseColumns> CellCounts{};
  // The entries a walk has met (1..Count), cleared at the start of each
  // walk: kept here so that a frame allocates nothing.
  std::array<uint8_t, kHouseListSize> Marked{};
  // Clears the marks of entries 0..Count and gives them to the walk.
  std::array<uint8_t, kHouseListSize>& StartWalk();
};

// A furniture layout record of the house (numbered 1..130).
struct THouseLayout {
  uint16_t ItemId = 0;
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  uint8_t Level = 0;
  uint8_t Rotation = 0;  // 1: the extents are swapped
  uint8_t Floor = 0;
};

// Bins the local player, its pets, the players and their pets by the house
// cell they stand in; an actor using a piece stands at the piece's far
// corner.
void BinHouseActors(THumManage& set);
// The house branch of the text pass: the highlighted piece's caption, the
// goods labels, then, cell by cell in the walk of the scene pass, the texts
// of the actors standing there.
void DrawHouseTexts(THumManage& set);
// The house branch of the scene pass, after BinHouseActors: flat pieces,
// then in two passes (the floor, and the floor seen through the staircase)
// every cell back to front with its furniture slices, staircase, cursor and
// dragged object, and the actors standing there. False when the ground
// picture it chose cannot be loaded (the pass ends for this frame).
bool DrawHouseFloor(THumManage& set);
// Makes the large picture of that number the map's first ground layer;
// false when it cannot be loaded.
bool ChooseHouseGround(const std::string& number);
// The number of the map's ground picture (its first layer), as text; empty
// without a map.
std::string HouseGroundNumber();

// The housing layer, not built yet. Empty hooks answer as noted.
struct THousePassLinks {
  // The house cell under a map point; false when none (empty: none).
  std::function<bool(int32_t x, int32_t y, int32_t& column, int32_t& row)> CellAt;
  std::function<bool(uint16_t record, THouseLayout& out)> Layout;  // empty: none
  // The house owner's figure (empty: the local player).
  std::function<const THuman*()> HouseOwner;
  // The floor rectangle of a floor value and the area rectangles by kind
  // 1..7 (in cells, right and bottom inclusive), the area kind of a cell, the
  // occupancy value of a cell. Empty: an empty rectangle, 0, 0.
  std::function<TRect(uint8_t floor)> FloorRect;
  std::function<TRect(uint8_t kind)> AreaRect;
  std::function<uint8_t(int32_t column, int32_t row)> AreaOf;
  std::function<int32_t(uint8_t floor, int32_t column, int32_t row, int32_t level)> GridValueAt;
  // Pieces: highlight and caption; goods object k of a piece's goods slot
  // (0 empty) in the small (50) or large (4) goods, their highlight and
  // label. Empty: none.
  std::function<bool(uint16_t record)> Highlighted;
  std::function<void(uint16_t record)> DrawCaption;
  std::function<int32_t(uint16_t record, int32_t slot)> GoodsOf;
  std::function<bool(bool large, int32_t goods)> GoodsHighlighted;
  std::function<void(bool large, int32_t goods)> DrawGoodsLabel;
  // The adornment cursor: where it stands, and its drawing.
  std::function<bool(int32_t& column, int32_t& row, int32_t& level)> AdornCursor;
  std::function<void()> DrawAdornCursor;

  // Drawing (empty: nothing drawn, false, 0).
  // The main window's carpet box.
  std::function<bool()> ShowCarpet;
  // A piece whole, or its slice (dx, dy) 1-based from its anchor cell.
  std::function<void(uint16_t record)> DrawPiece;
  std::function<void(uint16_t record, int32_t dx, int32_t dy)> DrawSlice;
  // The furniture object of a record: map position and picture index.
  std::function<bool(uint16_t record, int32_t& x, int32_t& y, int32_t& picture)> PieceObject;
  // The adornment manager's stair check; the local player's cell and area
  // kept in the layout manager.
  std::function<bool()> StairCheck;
  std::function<void(int32_t column, int32_t row, uint8_t area)> SetLocalCell;
  // The local player's upstairs flag and upstairs-offset flag, each
  // answered and cleared.
  std::function<bool()> TakeUpstairs;
  std::function<bool()> TakeUpstairsOffset;
  // The adornment pieces of a floor placed for the walk (screen positions,
  // overlap with the local player).
  std::function<void(uint8_t floor)> PlaceAdornments;
  // The furniture manager's staircase item words 1..5; the staircase piece
  // at a cell drawn with the two pictures named.
  std::function<uint16_t(int32_t word)> StaircaseWord;
  std::function<void(int32_t column, int32_t row, const std::string& picture1,
                     const std::string& picture2)>
      DrawStaircase;
  // The mini map takes the map again after a ground change.
  std::function<void()> AttachMiniMap;
};

THousePassLinks& HousePassLinks();
