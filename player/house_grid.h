#pragma once
#include <array>
#include <cstdint>
#include <optional>

// The adornment tiles of the house (the tile grid of the pillar manager,
// whose drawing and editing come with the housing layer): per floor 0..7 a
// grid of 19 columns by 37 rows, each with the wall or floor piece placed
// on it (0: none) and the mark of the tile under a dragged piece.
class THouseTiles {
 public:
  static constexpr int32_t kFloors = 8;
  static constexpr int32_t kColumns = 19;
  static constexpr int32_t kRows = 37;

  struct TTile {
    uint16_t Piece = 0;
    bool Hovered = false;
  };

  // The tile, or nullptr outside the grid.
  TTile* At(int32_t Floor, int32_t Column, int32_t Row);
  const TTile* At(int32_t Floor, int32_t Column, int32_t Row) const;
  // The piece on a tile; nothing for a tile outside the grid, which callers
  // must never take for an empty tile.
  std::optional<uint16_t> PieceAt(int32_t Floor, int32_t Column, int32_t Row) const;
  // Every tile of the floor loses its hover mark.
  void ClearHovered(int32_t Floor);

 private:
  std::array<std::array<std::array<TTile, kRows>, kColumns>, kFloors> tiles_{};
};

// The adornment tiles of the house shown.
extern THouseTiles HouseTiles;
