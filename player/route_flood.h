#pragma once
#include <array>
#include <cstdint>

#include "actors/scene_grid.h"

namespace routesearch {

class TWalkPassMap;

// The cell masks of the vehicle move classes 0..3, each with the NPC bit,
// and those of walking (read in the pass map) and of the robot style.
inline constexpr std::array<uint8_t, 4> kVehicleMasks{23, 31, 21, 20};
inline constexpr uint8_t kWalkMask = 23;
inline constexpr uint8_t kRobotMask = 20;

// The route search's distance flood from one coarse cell: four-neighbour
// steps over the cells its rule lets it enter, distances up to 98 (a cell at
// 98 goes no further). It is made only as far as it is read, one distance at
// a time over columns of bits (a grid column is one mask of its rows): the
// cells at distance d + 1 are the open, not yet visited cells beside those
// at d, which is the distance a cell-by-cell flood gives. A read of a cell
// not yet visited moves the flood on until the cell is visited or the flood
// has run out, so every read answers what the whole flood would.
//
// Entries (i, j) are those of the search grids: entry (201, 201) is the
// origin; only entries within 98 steps of it can be reached.
class TRouteFlood {
 public:
  static constexpr int32_t kCentre = 201;
  static constexpr int32_t kMaxSteps = 98;
  static constexpr uint8_t kUnreached = 99;

  // What a flood may enter: the coarse cells 0..450 within 200 of the origin
  // on each axis, within the box (for a flood kept to the screen) and not
  // blocked by the rule.
  struct TRule {
    TSceneCells Cells;
    const TWalkPassMap* Pass = nullptr;
    bool InVehicle = false;
    uint8_t MoveClass = 0;  // 0..3
    bool Robot = false;
    int32_t BoxX0 = 0, BoxY0 = 0, BoxX1 = 450, BoxY1 = 450;  // coarse, inclusive
    // Kept to the cells that can lie on a walk of at most 98 steps from the
    // origin to this coarse cell: whether that one cell is reached is then
    // answered as the whole flood answers it, from far fewer cells.
    bool Toward = false;
    int32_t TowardX = 0, TowardY = 0;
  };

  // Starts a flood from coarse cell (x, y); a negative coordinate or a cell
  // the rule refuses reaches nothing. Without `distances` the flood keeps
  // only which cells it reached (Distance is not to be asked).
  void Start(const TRule& rule, int32_t x, int32_t y, bool distances = true);

  // Whether entry (i, j) is reached; its distance, 99 when unreached.
  bool Reached(int32_t i, int32_t j);
  uint8_t Distance(int32_t i, int32_t j);
  // Whether the flood may enter entry (i, j) at all (no flood needed).
  bool Enterable(int32_t i, int32_t j);

  // Runs the flood to its end.
  void Complete();
  // After Complete: the last entry, in the order of column i and then row j,
  // that lies at 98 steps and that `other` reaches, as a coarse cell; false
  // when none.
  bool LastFarCellReachedBy(TRouteFlood& other, int32_t& x, int32_t& y);

  int32_t OriginX() const { return x_; }
  int32_t OriginY() const { return y_; }

  // The steps on 256-bit registers where the processor has them, or the
  // portable steps (the same cells; to compare the two).
  enum class TSteps { Widest, Portable };
  static void UseSteps(TSteps steps);

 private:
  // Rows kCentre - 98 .. kCentre + 98 of a column, bit b for row kFirst + b.
  static constexpr int32_t kFirst = kCentre - kMaxSteps;
  static constexpr int32_t kSpan = 2 * kMaxSteps + 1;  // 197 rows and columns
  static constexpr int32_t kWords = 4;
  struct alignas(32) TBits {
    uint64_t W[kWords] = {};
    bool Any() const { return (W[0] | W[1] | W[2] | W[3]) != 0; }
    bool Has(int32_t b) const { return ((W[b >> 6] >> (b & 63)) & 1) != 0; }
  };

  static bool InWindow(int32_t i, int32_t j) {
    return i >= kFirst && i < kFirst + kSpan && j >= kFirst && j < kFirst + kSpan;
  }
  // The open cells of window column c (0..196), made on first use.
  const TBits& Open(int32_t c);
  void MakeOpen(int32_t c);
  bool Visited(int32_t c, int32_t b) const { return seen_[size_t(c) + 1].Has(b); }
  // Moves the flood on by one distance; false when it has run out.
  bool Step();
  // The new frontier of columns a..z from the old; the columns whose new
  // frontier is not empty are written to `filled`, their count returned.
  int32_t StepColumns(int32_t a, int32_t z, int32_t* filled);
  int32_t StepColumnsWide(int32_t a, int32_t z, int32_t* filled);
  // Gives the cells of window column c the distance the step reaches.
  void WriteDistances(int32_t c, const TBits& cells);

  TRule rule_;
  int32_t x_ = 0, y_ = 0;
  // Window columns with one empty column on either side for the steps.
  std::array<TBits, kSpan + 2> open_{}, seen_{}, frontier_{};
  std::array<bool, kSpan> made_{};
  // The distances of visited cells, column by column.
  std::array<uint8_t, kSpan * kSpan> distance_{};
  int32_t level_ = 0;
  int32_t lo_ = 1, hi_ = 0;         // the frontier's columns (window columns)
  int32_t open0_ = 0, open1_ = -1;  // the columns made open for the steps
  bool done_ = true;
  bool distances_ = true;
};

}  // namespace routesearch
