#include "actors/path_build.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PATH_BUILD_AVX2 1
#include <immintrin.h>
#else
#define PATH_BUILD_AVX2 0
#endif

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "data/map_rules.h"
#include "platform/hook_calls.h"
#include "platform/random.h"

namespace pathbuild {

namespace {

using Grid = std::array<uint8_t, kGridSize * kGridSize>;

uint8_t& At(Grid& g, int32_t i, int32_t j) {
  return g[size_t(i) * kGridSize + size_t(j)];
}

bool InWindow(int32_t i, int32_t j) {
  return i >= 1 && i <= kGridSize - 1 && j >= 1 && j <= kGridSize - 1;
}

int32_t OriginX() {
  return CurrentViewFrame().NpcOffsetX;
}
int32_t OriginY() {
  return CurrentViewFrame().NpcOffsetY;
}

// The cell of a map coordinate; the division truncates toward zero.
int32_t CellOf(int32_t v, int32_t origin) {
  const int64_t c = (int64_t(v) - origin) / CellSize;
  return int32_t(std::clamp<int64_t>(c, INT32_MIN / 2, INT32_MAX / 2));
}

void Stay(THuman& a) {
  a.DestX = a.PosX;
  a.DestY = a.PosY;
}

void Append(THuman& a, int32_t c, int32_t r) {
  if (a.PathCount >= kMaxPathPoints) return;
  ++a.PathCount;
  a.PathPoints[size_t(a.PathCount)] = {c, r};
}

void ToPixels(THuman& a, int32_t originX, int32_t originY) {
  for (int32_t n = 1; n <= a.PathCount; ++n) {
    auto& p = a.PathPoints[size_t(n)];
    p.X = p.X * CellSize + 2 + originX;
    p.Y = p.Y * CellSize + 15 + originY;
  }
}

void ToPixels(THuman& a) {
  ToPixels(a, OriginX(), OriginY());
}

void TwoPointPath(THuman& a, int32_t sc, int32_t sr, int32_t ec, int32_t er, int32_t originX,
                  int32_t originY) {
  a.PathCount = 2;
  a.PathPoints[1] = {sc, sr};
  a.PathPoints[2] = {ec, er};
  ToPixels(a, originX, originY);
}

void TwoPointPath(THuman& a, int32_t sc, int32_t sr, int32_t ec, int32_t er) {
  TwoPointPath(a, sc, sr, ec, er, OriginX(), OriginY());
}

// Removes one run of corner points, trying the first point from `from` on;
// after a removal `from` is the point after the run.
struct Distances;
bool SmoothPathFrom(TBasePlayer& actor, const Distances& at, int32_t oc, int32_t orr,
                    int32_t& from);

// Each pass ends at its first removal, and the points it keeps are ones it
// had already tried: every first point up to the removal's own was tried
// with every later point in vain and would be again, so the next pass starts
// after it. The same runs go as when every pass starts at the first point.
void Smooth(TBasePlayer& a, const Distances& at, int32_t oc, int32_t orr) {
  int32_t from = 1;
  for (int32_t n = 0; n < 101 && SmoothPathFrom(a, at, oc, orr, from); ++n) {
  }
}

// The four blocking rules one by one, in the order they are asked.
struct RuleTests {
  bool Vehicle, Robot, Boat, Walking;
};

RuleTests Rules(const TBasePlayer::TCellRule& rule, uint8_t b) {
  const uint8_t k = rule.MoveClass < 4 ? rule.MoveClass : 0;
  RuleTests t{};
  t.Vehicle = rule.InVehicle && (b & (CellMasks[k] + 4)) != 0;
  t.Robot = rule.Robot && (b & (CellMasks[3] + 4)) != 0;
  t.Boat = rule.InVehicle && rule.MoveClass == 2 && b == 0;
  t.Walking = !rule.InVehicle && !rule.Robot && (b & (CellMasks[0] + 4)) != 0;
  return t;
}

bool IsHouseFloorOn(const TBasePlayer& a, uint16_t map) {
  return IsHouseMap(map) && IsKind0156(a.FloorKind);
}

bool& PortablePathSteps() {
  static bool portable = false;
  return portable;
}

}  // namespace

void UseWideFloodSteps(bool wide) {
  PortablePathSteps() = !wide;
}

TPathBuildLinks& PathBuildLinks() {
  static TPathBuildLinks links;
  return links;
}

namespace {

uint8_t CellByteOf(const TSceneCells& cells, int32_t c, int32_t r) {
  if (c < -1 || r < -1 || c >= MaxCells || r >= MaxCells) return 0;
  return cells.Cell(c + 1, r + 1);
}

}  // namespace

uint8_t CellByte(int32_t c, int32_t r) {
  return CellByteOf(SceneCells(), c, r);
}

bool CellBlockedFor(const TBasePlayer& actor, uint8_t b) {
  const RuleTests t = Rules(actor.CellRule(), b);
  return t.Vehicle || t.Robot || t.Boat || t.Walking;
}

namespace {

// What a flood's grid depends on, besides the cell bytes of its window:
// the origin, the window (within 40 of the origin, on the map and, clipped,
// on the screen) and the walker's blocking rule.
struct FloodKey {
  int32_t OriginC = 0, OriginR = 0;
  int64_t C0 = 0, C1 = -1, R0 = 0, R1 = -1;
  bool InVehicle = false, Robot = false;
  uint8_t MoveClass = 0;
  bool operator==(const FloodKey&) const = default;
  size_t Height() const { return size_t(R1 - R0 + 1); }
};

// The cell bytes of a flood's window, column by column, as CellByteOf reads
// them (zeros past the map's last column and row).
void ReadWindow(const TSceneCells& cells, const FloodKey& k, std::vector<uint8_t>& bytes) {
  const size_t height = k.Height();
  bytes.resize(size_t(k.C1 - k.C0 + 1) * height);
  uint8_t* out = bytes.data();
  const int64_t lastRow = std::min<int64_t>(k.R1, MaxCells - 1);
  const size_t onMap = lastRow >= k.R0 ? size_t(lastRow - k.R0 + 1) : 0;
  for (int64_t c = k.C0; c <= k.C1; ++c, out += height) {
    const size_t n = cells.Data && c + 1 <= MaxCells ? onMap : 0;
    if (n > 0) std::memcpy(out, cells.Data + size_t(c + 1) * (MaxCells + 1) + size_t(k.R0 + 1), n);
    std::memset(out + n, 0, height - n);
  }
}

// Whether `bytes` are the window's cell bytes as ReadWindow would read them;
// compared in place, so a kept flood's check copies nothing.
bool WindowIs(const TSceneCells& cells, const FloodKey& k, const std::vector<uint8_t>& bytes) {
  const size_t height = k.Height();
  if (bytes.size() != size_t(k.C1 - k.C0 + 1) * height) return false;
  const uint8_t* in = bytes.data();
  const int64_t lastRow = std::min<int64_t>(k.R1, MaxCells - 1);
  const size_t onMap = lastRow >= k.R0 ? size_t(lastRow - k.R0 + 1) : 0;
  for (int64_t c = k.C0; c <= k.C1; ++c, in += height) {
    const size_t n = cells.Data && c + 1 <= MaxCells ? onMap : 0;
    if (n > 0 &&
        std::memcmp(in, cells.Data + size_t(c + 1) * (MaxCells + 1) + size_t(k.R0 + 1), n) != 0)
      return false;
    for (size_t r = n; r < height; ++r)
      if (in[r] != 0) return false;
  }
  return true;
}

// The walker's blocking rule as one mask and the boat's open-water test,
// worked out once per flood: a cell blocks when it has a bit of the mask, or
// is 0 for a boat. The same answers as asking the four rules one by one.
struct BlockRule {
  uint32_t Mask = 0;
  bool ZeroBlocks = false;
  explicit BlockRule(const TBasePlayer::TCellRule& rule) {
    const uint8_t k = rule.MoveClass < 4 ? rule.MoveClass : 0;
    if (rule.InVehicle) Mask |= CellMasks[k] + 4;
    if (rule.Robot) Mask |= CellMasks[3] + 4;
    if (!rule.InVehicle && !rule.Robot) Mask |= CellMasks[0] + 4;
    ZeroBlocks = rule.InVehicle && rule.MoveClass == 2;
  }
  bool Blocks(uint8_t b) const { return ((b & Mask) != 0) | (ZeroBlocks & (b == 0)); }
};

#if PATH_BUILD_AVX2
bool WideSteps() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && !PortablePathSteps();
}
#endif

// The breadth-first flood, made only as far as it is read, one distance at a
// time over columns of bits: grid column i is one mask of its rows. The
// cells at distance d + 1 are the open, not yet visited cells beside those at
// d (the frontier moved a row up and down and a column left and right), which
// is the distance the cell-by-cell flood gives; those at 98 go no further.
// The flood stops once a read cell has been visited (its distance is final)
// and goes on from there at the next read; a cell it cannot reach reads 99
// once the flood has run out. Every read therefore gives what the whole
// flood would.
class LazyFlood {
 public:
  // Starts a flood of the window of `k` under `rule`.
  void Start(const FloodKey& k, const TBasePlayer::TCellRule& rule, const TSceneCells& cells) {
    rule_ = BlockRule(rule);
    cells_map_ = cells;
    oc_ = k.OriginC;
    orr_ = k.OriginR;
    i0_ = int32_t(k.C0 - oc_ + kCentre);
    i1_ = int32_t(k.C1 - oc_ + kCentre);
    j0_ = int32_t(k.R0 - orr_ + kCentre);
    j1_ = int32_t(k.R1 - orr_ + kCentre);
    // Columns and rows 900 read 0 whatever the map holds there: windows
    // that reach so far read cell by cell.
    inPlace_ = k.C1 < MaxCells - 1 && k.R1 < MaxCells - 1;
    data_ = inPlace_ ? cells.Data : nullptr;
    mapBase_ = (ptrdiff_t(oc_) - kCentre + 1) * (MaxCells + 1) + (ptrdiff_t(orr_) - kCentre + 1);
    frontier_.fill(0);
    open_[kCentre] = OpenColumn(kCentre);
    fresh_[kCentre] = open_[kCentre];
    open0_ = open1_ = kCentre;
    level_ = 0;
    lo_ = 1;
    hi_ = 0;
    levelFirst_[0] = 1;
    levelLast_[0] = 0;
    const Bits origin = Bits(1) << kCentre;
    if ((open_[kCentre] & origin) == 0) return;
    fresh_[kCentre] &= ~origin;
    frontier_[kCentre] = levels_[0][kCentre] = origin;
    levelFirst_[0] = levelLast_[0] = kCentre;
    hint_ = 0;
    lo_ = hi_ = kCentre;
  }

  // Reads the window from `cells` from now on: the same bytes at another
  // place (a kept flood whose window bytes were found unchanged).
  void Rebind(const TSceneCells& cells) {
    cells_map_ = cells;
    data_ = inPlace_ ? cells.Data : nullptr;
  }

  // Whether grid entry (i, j), 0..81 each, is reached.
  bool Reached(int32_t i, int32_t j) { return Has(i, j) || Reach(i, j); }

  // The distance of grid entry (i, j), 0..81 each; 99 unreached.
  uint8_t At(int32_t i, int32_t j) { return Reached(i, j) ? DistanceOf(i, j) : kUnreached; }

  // The distance of an entry the flood has visited, else 99, for a
  // neighbour of a cell at distance k. Cells are visited in order of
  // distance, so one not yet visited lies farther than every one visited;
  // a neighbour's distance differs by one, so one look mostly answers.
  uint8_t Beside(int32_t i, int32_t j, int32_t k) const {
    if (!Has(i, j)) return kUnreached;
    if (InLevel(k - 1, i, j)) {
      hint_ = k - 1;
      return uint8_t(k - 1);
    }
    if (InLevel(k + 1, i, j)) return uint8_t(k + 1);
    return DistanceOf(i, j);
  }

  // Runs the flood to its end and writes the whole grid.
  void WriteGrid(Grid& g) {
    while (Step()) {
    }
    g.fill(kUnreached);
    for (int32_t d = 0; d <= level_; ++d)
      for (int32_t i = levelFirst_[size_t(d)]; i <= levelLast_[size_t(d)]; ++i) {
        const Bits cells = levels_[size_t(d)][size_t(i)];
        uint8_t* column = g.data() + size_t(i) * kGridSize;
        for (uint64_t w = uint64_t(cells); w != 0; w &= w - 1)
          column[std::countr_zero(w)] = uint8_t(d);
        for (uint64_t w = uint64_t(cells >> 64); w != 0; w &= w - 1)
          column[64 + std::countr_zero(w)] = uint8_t(d);
      }
  }

 private:
  __extension__ typedef unsigned __int128 Bits;
  // Bit j of a mask, read from its half (a 128-bit shift takes branches).
  static bool Bit(Bits v, int32_t j) {
    return ((uint64_t(j < 64 ? v : v >> 64) >> (j & 63)) & 1) != 0;
  }
  bool Has(int32_t i, int32_t j) const {
    return i >= open0_ && i <= open1_ && Bit(open_[size_t(i)] & ~fresh_[size_t(i)], j);
  }

  uint8_t Byte(int32_t i, int32_t j) const {
    if (data_) return data_[mapBase_ + ptrdiff_t(i) * (MaxCells + 1) + j];
    return CellByteOf(cells_map_, oc_ + i - kCentre, orr_ + j - kCentre);
  }
  bool Blocked(int32_t i, int32_t j) const { return rule_.Blocks(Byte(i, j)); }

  // The distance of a visited entry: the flood keeps each distance's cells,
  // not each cell's distance. Reads mostly come beside the last one (the
  // trace steps down one distance at a time), so the search starts there.
  bool InLevel(int32_t d, int32_t i, int32_t j) const {
    return d >= 0 && d <= level_ && i >= levelFirst_[size_t(d)] && i <= levelLast_[size_t(d)] &&
           Bit(levels_[size_t(d)][size_t(i)], j);
  }
  uint8_t DistanceOf(int32_t i, int32_t j) const {
    for (int32_t r = 0; r <= level_; ++r) {
      if (InLevel(hint_ - r, i, j)) return uint8_t(hint_ -= r);
      if (InLevel(hint_ + r, i, j)) return uint8_t(hint_ += r);
    }
    return kUnreached;
  }

  // The open cells of window column i as bits of their rows.
  Bits OpenColumn(int32_t i) const {
    const int32_t n = j1_ - j0_ + 1;
    // Read in place: the window ends before the map's last column, so the
    // 96 bytes from its first row stay inside the map.
    alignas(16) uint8_t bytes[96] = {};
    const uint8_t* from = bytes;
    if (data_)
      from = data_ + mapBase_ + ptrdiff_t(i) * (MaxCells + 1) + j0_;
    else
      for (int32_t j = 0; j < n; ++j)
        bytes[j] = Byte(i, j0_ + j);
    uint64_t low = 0, high = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi8(char(rule_.Mask & 0xFF));
    const __m128i zero = _mm_setzero_si128();
    const auto open16 = [&](int32_t c) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * c));
      __m128i free = _mm_cmpeq_epi8(_mm_and_si128(v, mask), zero);
      if (rule_.ZeroBlocks) free = _mm_andnot_si128(_mm_cmpeq_epi8(v, zero), free);
      return uint64_t(uint32_t(_mm_movemask_epi8(free)));
    };
    low = open16(0) | open16(1) << 16 | open16(2) << 32 | open16(3) << 48;
    high = open16(4) | open16(5) << 16;
#else
    for (int32_t j = 0; j < n; ++j)
      (j < 64 ? low : high) |= uint64_t(!rule_.Blocks(from[j])) << (j % 64);
#endif
    const Bits open = Bits(high) << 64 | low;
    return (open & ((Bits(1) << n) - 1)) << j0_;
  }

  // Runs the flood until it visits (i, j); false when it never does.
  [[gnu::noinline]] bool Reach(int32_t i, int32_t j) {
    if (i < i0_ || i > i1_ || j < j0_ || j > j1_ || Blocked(i, j)) return false;
    while (!Has(i, j) && Step()) {
    }
    return Has(i, j);
  }

#if PATH_BUILD_AVX2
  // The same steps two columns at a time in 256-bit registers, from column a
  // while a pair fits before b; returns the first column not stepped, with
  // the old frontier of the column before it in `before`.
  __attribute__((target("avx2"))) int32_t StepPairs(int32_t a, int32_t b,
                                                    std::array<Bits, kGridSize + 1>& level,
                                                    int32_t& lo, int32_t& hi, __m128i& before) {
#define PATH_LOAD(v) _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&(v)))
#define PATH_STORE(v, x) _mm256_storeu_si256(reinterpret_cast<__m256i*>(&(v)), (x))
    const __m256i zero = _mm256_setzero_si256();
    __m256i last = zero;  // the pair stepped before, as it was
    int32_t i = a;
    for (; i + 1 <= b; i += 2) {
      const __m256i here = PATH_LOAD(frontier_[size_t(i)]);
      // Each 128-bit lane is one column: the byte shifts stay in their lane.
      const __m256i up = _mm256_or_si256(_mm256_slli_epi64(here, 1),
                                         _mm256_slli_si256(_mm256_srli_epi64(here, 63), 8));
      const __m256i down = _mm256_or_si256(_mm256_srli_epi64(here, 1),
                                           _mm256_srli_si256(_mm256_slli_epi64(here, 63), 8));
      const __m256i left = _mm256_permute2x128_si256(last, here, 0x21);
      const __m256i right = PATH_LOAD(frontier_[size_t(i) + 1]);
      const __m256i fresh = PATH_LOAD(fresh_[size_t(i)]);
      const __m256i next = _mm256_and_si256(
          _mm256_or_si256(_mm256_or_si256(left, right), _mm256_or_si256(up, down)), fresh);
      last = here;
      PATH_STORE(fresh_[size_t(i)], _mm256_xor_si256(fresh, next));
      PATH_STORE(frontier_[size_t(i)], next);
      PATH_STORE(level[size_t(i)], next);
      const uint32_t empty = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(next, zero)));
      const bool first = (empty & 0xFFFF) != 0xFFFF, second = (empty >> 16) != 0xFFFF;
      lo = std::min(lo, first ? i : second ? i + 1 : INT32_MAX);
      hi = second ? i + 1 : first ? i : hi;
    }
#undef PATH_LOAD
#undef PATH_STORE
    before = _mm256_extracti128_si256(last, 1);
    return i;
  }
#endif

  // Moves the flood on by one distance; false when it has run out.
  bool Step() {
    if (lo_ > hi_ || level_ + 1 >= kUnreached) return false;
    const int32_t a = std::max(lo_ - 1, i0_), b = std::min(hi_ + 1, i1_);
    for (; open0_ > a; --open0_)
      fresh_[size_t(open0_ - 1)] = open_[size_t(open0_ - 1)] = OpenColumn(open0_ - 1);
    for (; open1_ < b; ++open1_)
      fresh_[size_t(open1_ + 1)] = open_[size_t(open1_ + 1)] = OpenColumn(open1_ + 1);
    const uint8_t d = uint8_t(level_ + 1);
    // The frontier is zero outside lo..hi, so column a - 1 and b + 1 add
    // nothing; each column's old frontier is kept until the next is made.
    std::array<Bits, kGridSize + 1>& level = levels_[d];
    int32_t lo = INT32_MAX, hi = -1;
#if defined(__SSE2__)
    // The same steps on SSE registers: a 128-bit shift by one is two 64-bit
    // shifts and the bit carried across the halves.
    const auto load = [](const Bits& v) {
      return _mm_load_si128(reinterpret_cast<const __m128i*>(&v));
    };
    const auto store = [](Bits& v, __m128i x) {
      _mm_store_si128(reinterpret_cast<__m128i*>(&v), x);
    };
    const __m128i zero = _mm_setzero_si128();
    __m128i before = zero;
    int32_t i = a;
#if PATH_BUILD_AVX2
    if (WideSteps()) i = StepPairs(a, b, level, lo, hi, before);
#endif
    for (; i <= b; ++i) {
      const __m128i here = load(frontier_[size_t(i)]);
      const __m128i up =
          _mm_or_si128(_mm_slli_epi64(here, 1), _mm_slli_si128(_mm_srli_epi64(here, 63), 8));
      const __m128i down =
          _mm_or_si128(_mm_srli_epi64(here, 1), _mm_srli_si128(_mm_slli_epi64(here, 63), 8));
      const __m128i fresh = load(fresh_[size_t(i)]);
      const __m128i next =
          _mm_and_si128(_mm_or_si128(_mm_or_si128(before, load(frontier_[size_t(i) + 1])),
                                     _mm_or_si128(up, down)),
                        fresh);
      before = here;
      store(fresh_[size_t(i)], _mm_xor_si128(fresh, next));
      store(frontier_[size_t(i)], next);
      store(level[size_t(i)], next);
      const bool any = _mm_movemask_epi8(_mm_cmpeq_epi8(next, zero)) != 0xFFFF;
      lo = std::min(lo, any ? i : INT32_MAX);
      hi = any ? i : hi;
    }
#else
    Bits before = 0;
    for (int32_t i = a; i <= b; ++i) {
      const Bits here = frontier_[size_t(i)];
      const Bits next =
          (before | frontier_[size_t(i) + 1] | here << 1 | here >> 1) & fresh_[size_t(i)];
      before = here;
      fresh_[size_t(i)] ^= next;
      frontier_[size_t(i)] = next;
      level[size_t(i)] = next;
      const bool any = next != 0;
      lo = std::min(lo, any ? i : INT32_MAX);
      hi = any ? i : hi;
    }
#endif
    levelFirst_[d] = a;
    levelLast_[d] = b;
    level_ = d;
    lo_ = lo;
    hi_ = hi;
    return true;
  }

  // Column masks, one past the grid on either side for the frontier: the
  // open cells, those not yet visited, and the cells at the last distance.
  // Columns open0..open1 are read from the map; the others are unvisited.
  std::array<Bits, kGridSize + 1> open_{}, fresh_{}, frontier_{};
  // Each distance's cells, in its columns first..last (zero there).
  std::array<std::array<Bits, kGridSize + 1>, kUnreached> levels_{};
  std::array<int32_t, kUnreached> levelFirst_{}, levelLast_{};
  mutable int32_t hint_ = 0;
  int32_t level_ = 0, lo_ = 1, hi_ = 0, open0_ = 0, open1_ = -1;
  BlockRule rule_{TBasePlayer::TCellRule{}};
  TSceneCells cells_map_;
  const uint8_t* data_ = nullptr;
  bool inPlace_ = false;
  ptrdiff_t mapBase_ = 0;
  int32_t oc_ = 0, orr_ = 0, i0_ = 0, i1_ = -1, j0_ = 0, j1_ = -1;
};

LazyFlood& Workspace() {
  thread_local LazyFlood flood;
  return flood;
}

// Floods already made, each with the cell bytes it was made on. Crowds walk
// to the same places (a called meeting point, an NPC), so a frame's walk
// messages often flood from the same end cell over the same cells. A flood
// is kept once its key comes a second time, and reused only when the key
// and every cell byte of the window are the same, so it reads what a new
// flood would. A kept flood, too, goes only as far as it is read, until its
// end cell has served more walks than a frame's crowd brings: then it is
// written out whole, which reads faster.
struct FloodMemo {
  static constexpr uint32_t kUsesBeforeWhole = 32;
  FloodKey Key;
  std::vector<uint8_t> Bytes;
  std::unique_ptr<LazyFlood> Flood;
  Grid Whole{};
  uint32_t Uses = 0;
  bool Written = false;
  uint64_t LastUse = 0;
  bool Filled = false;
};

struct FloodMemos {
  std::array<FloodMemo, 32> Memos;
  uint64_t Uses = 0;
  std::vector<uint8_t> Scratch;
  // The keys of the last floods not kept.
  std::array<FloodKey, 64> Seen;
  size_t NextSeen = 0;
};

FloodMemos& Memos() {
  thread_local FloodMemos memos;
  return memos;
}

// Where a search reads its distances: a whole grid, or the lazy flood.
struct Distances {
  const Grid* Whole = nullptr;
  LazyFlood* Lazy = nullptr;
  uint8_t operator()(int32_t i, int32_t j) const {
    if (Whole) return (*Whole)[size_t(i) * kGridSize + size_t(j)];
    return Lazy ? Lazy->At(i, j) : kUnreached;
  }
  bool Reached(int32_t i, int32_t j) const {
    if (Whole) return (*Whole)[size_t(i) * kGridSize + size_t(j)] != kUnreached;
    return Lazy && Lazy->Reached(i, j);
  }
  // The distance of a neighbour of a cell at distance `k` if the flood has
  // come so far, else 99 (see Trace).
  uint8_t Beside(int32_t i, int32_t j, int32_t k) const {
    if (Whole) return (*Whole)[size_t(i) * kGridSize + size_t(j)];
    return Lazy ? Lazy->Beside(i, j, k) : kUnreached;
  }
};

// The key of a flood from (oc, orr); false when the origin lies outside its
// own window, which leaves every cell unreached.
bool MakeKey(const TBasePlayer::TCellRule& rule, int32_t oc, int32_t orr, bool clip,
             FloodKey& key) {
  key.OriginC = oc;
  key.OriginR = orr;
  key.C0 = std::max<int64_t>(int64_t(oc) - (kCentre - 1), 0);
  key.R0 = std::max<int64_t>(int64_t(orr) - (kCentre - 1), 0);
  key.C1 = std::min<int64_t>(int64_t(oc) + (kCentre - 1), MaxCells);
  key.R1 = std::min<int64_t>(int64_t(orr) + (kCentre - 1), MaxCells);
  if (clip) {
    const TViewFrame view = CurrentViewFrame();
    key.C0 = std::max<int64_t>(key.C0, view.ViewX / CellSize);
    key.R0 = std::max<int64_t>(key.R0, view.ViewY / CellSize);
    key.C1 = std::min<int64_t>(key.C1, (view.ViewX + PathBuildLinks().DisplayWidth) / CellSize);
    key.R1 = std::min<int64_t>(key.R1, (view.ViewY + PathBuildLinks().DisplayHeight) / CellSize);
  }
  if (oc < key.C0 || oc > key.C1 || orr < key.R0 || orr > key.R1) return false;
  key.InVehicle = rule.InVehicle;
  key.Robot = rule.Robot;
  key.MoveClass = rule.MoveClass;
  return true;
}

const Grid& Unreached() {
  static const Grid grid = [] {
    Grid g;
    g.fill(kUnreached);
    return g;
  }();
  return grid;
}

// The flood of a non-negative origin: a kept one when its key and window
// bytes come again, else a new one in the workspace (kept once its key came
// before). The distances stay valid until the next flood. Rule is the
// actor's CellRule() now.
Distances Flood(const TBasePlayer::TCellRule& rule, int32_t oc, int32_t orr, bool clip) {
  FloodKey key;
  if (!MakeKey(rule, oc, orr, clip, key)) return {&Unreached(), nullptr};
  const TSceneCells cells = SceneCells();
  LazyFlood& flood = Workspace();

  FloodMemos& memos = Memos();
  FloodMemo* kept = nullptr;
  FloodMemo* oldest = &memos.Memos[0];
  for (FloodMemo& m : memos.Memos) {
    if (m.Filled && m.Key == key) kept = &m;
    if (m.LastUse < oldest->LastUse) oldest = &m;
  }
  const bool seen =
      kept || std::find(memos.Seen.begin(), memos.Seen.end(), key) != memos.Seen.end();
  if (!seen) {
    // A first flood from here is made from the map, as far as it is read,
    // and not kept.
    memos.Seen[memos.NextSeen] = key;
    memos.NextSeen = (memos.NextSeen + 1) % memos.Seen.size();
    flood.Start(key, rule, cells);
    return {nullptr, &flood};
  }
  if (kept && WindowIs(cells, key, kept->Bytes)) {
    kept->LastUse = ++memos.Uses;
    if (kept->Written) return {&kept->Whole, nullptr};
    kept->Flood->Rebind(cells);
    if (++kept->Uses < FloodMemo::kUsesBeforeWhole) return {nullptr, kept->Flood.get()};
    kept->Flood->WriteGrid(kept->Whole);
    kept->Written = true;
    return {&kept->Whole, nullptr};
  }
  std::vector<uint8_t>& bytes = memos.Scratch;
  ReadWindow(cells, key, bytes);
  FloodMemo& m = kept ? *kept : *oldest;
  if (!m.Flood) m.Flood = std::make_unique<LazyFlood>();
  m.Flood->Start(key, rule, cells);
  m.Uses = 0;
  m.Written = false;
  m.Key = key;
  std::swap(m.Bytes, bytes);
  m.LastUse = ++memos.Uses;
  m.Filled = true;
  return {nullptr, m.Flood.get()};
}

bool LineReached(const Distances& at, int32_t i1, int32_t j1, int32_t i2, int32_t j2) {
  const int32_t dx = std::abs(i1 - i2), dy = std::abs(j1 - j2);
  const bool swap = i2 < i1;
  const int32_t si = swap ? i2 : i1, sj = swap ? j2 : j1, ej = swap ? j1 : j2;
  const int32_t dir = ej >= sj ? 1 : -1;
  const auto reached = [&](int32_t i, int32_t j) { return !InWindow(i, j) || at.Reached(i, j); };
  if (dx < dy) {
    const double s = dx / (dy + 0.01);
    for (int32_t k = 0; k <= dy; ++k) {
      const int32_t j = sj + dir * k;
      if (!reached(si + int32_t(std::ceil(k * s)), j) ||
          !reached(si + int32_t(std::floor(k * s)), j))
        return false;
    }
  } else {
    const double s = dy / (dx + 0.01);
    for (int32_t k = 0; k <= dx; ++k) {
      if (!reached(si + k, sj + dir * int32_t(std::ceil(k * s))) ||
          !reached(si + k, sj + dir * int32_t(std::floor(k * s))))
        return false;
    }
  }
  return true;
}

void NearestReached(const Distances& at, int32_t oc, int32_t orr, int32_t& ec, int32_t& er) {
  const int64_t ti64 = int64_t(ec) - oc + kCentre, tj64 = int64_t(er) - orr + kCentre;
  // Far outside the window the end itself already qualifies.
  if (ti64 < 1 || ti64 > kGridSize - 1 || tj64 < 1 || tj64 > kGridSize - 1) return;
  const int32_t ti = int32_t(ti64), tj = int32_t(tj64);
  const int32_t adx = std::abs(kCentre - ti), ady = std::abs(kCentre - tj);
  const int32_t si = ti < kCentre ? 1 : -1, sj = tj < kCentre ? 1 : -1;
  const bool alongI = adx >= ady;
  const int32_t longer = alongI ? adx : ady, shorter = alongI ? ady : adx;
  const double s = shorter / (longer + 0.01);
  const auto qualifies = [&](int32_t i, int32_t j) { return !InWindow(i, j) || at.Reached(i, j); };
  for (int32_t k = 0; k <= longer; ++k) {
    for (const int32_t m : {int32_t(std::ceil(k * s)), int32_t(std::floor(k * s))}) {
      const int32_t i = alongI ? ti + si * k : ti + si * m;
      const int32_t j = alongI ? tj + sj * m : tj + sj * k;
      if (qualifies(i, j)) {
        ec = oc + (i - kCentre);
        er = orr + (j - kCentre);
        return;
      }
    }
  }
}

void Trace(TBasePlayer& actor, const Distances& at, int32_t i, int32_t j, int32_t offsetC,
           int32_t offsetR, bool random) {
  int32_t dir = 0;
  // Every step goes to a lower distance, so a trace ends within 99 steps;
  // the bound only guards against a grid that was not flooded. A cell at
  // distance k steps on to the neighbours at k - 1 (it has one: the cell
  // the flood came from), and the flood has visited them all once it has
  // visited the start; any neighbour it has not visited lies farther, so it
  // is never chosen and reads as 99 without running the flood on.
  // The distance of the cell stepped to is the one read for it as a neighbour.
  int32_t here = InWindow(i, j) ? at(i, j) : kUnreached;
  for (int32_t steps = 0; steps < kGridSize * kGridSize && InWindow(i, j); ++steps) {
    if (here == 0) {
      Append(actor, i + offsetC, j + offsetR);
      return;
    }
    std::array<int32_t, 4> n{kUnreached, kUnreached, kUnreached, kUnreached};
    if (dir != 2 && i + 1 < kGridSize) n[0] = at.Beside(i + 1, j, here);
    if (dir != 1 && i - 1 > 0) n[1] = at.Beside(i - 1, j, here);
    if (dir != 4 && j + 1 < kGridSize) n[2] = at.Beside(i, j + 1, here);
    if (dir != 3 && j - 1 > 0) n[3] = at.Beside(i, j - 1, here);
    std::array<int32_t, 4> candidates{};
    int32_t count = 0;
    for (int32_t k = 0; k < 4; ++k) {
      bool lowest = n[size_t(k)] != kUnreached;
      for (int32_t o = 0; o < 4 && lowest; ++o)
        if (o != k && n[size_t(k)] > n[size_t(o)]) lowest = false;
      if (lowest) candidates[size_t(count++)] = k + 1;
    }
    if (count == 0) return;
    int32_t chosen;
    if (random) {
      chosen = candidates[size_t(Random(count))];
    } else {
      chosen = candidates[0];
      if (count > 1 && dir != 0 && chosen == dir) chosen = candidates[1];
    }
    if (chosen != dir) Append(actor, i + offsetC, j + offsetR);
    static constexpr int32_t kMove[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    i += kMove[chosen][0];
    j += kMove[chosen][1];
    here = n[size_t(chosen - 1)];
    dir = chosen;
  }
}

Distances ActorGrid(TBasePlayer& actor) {
  return {&actor.SearchGrid(), nullptr};
}

}  // namespace

void FillSearchGrid(TBasePlayer& actor, int32_t oc, int32_t orr, bool clip) {
  if (oc < 0 || orr < 0) return;
  const Distances d = Flood(actor.CellRule(), oc, orr, clip);
  Grid& g = actor.SearchGrid();
  if (d.Whole)
    g = *d.Whole;
  else
    d.Lazy->WriteGrid(g);
}

bool GridLineReached(TBasePlayer& actor, int32_t i1, int32_t j1, int32_t i2, int32_t j2) {
  return LineReached(ActorGrid(actor), i1, j1, i2, j2);
}

void NearestReachedOnLine(TBasePlayer& actor, int32_t oc, int32_t orr, int32_t& ec, int32_t& er) {
  NearestReached(ActorGrid(actor), oc, orr, ec, er);
}

void TracePath(TBasePlayer& actor, int32_t i, int32_t j, int32_t offsetC, int32_t offsetR,
               bool random) {
  Trace(actor, ActorGrid(actor), i, j, offsetC, offsetR, random);
}

namespace {

bool SmoothPathFrom(TBasePlayer& actor, const Distances& at, int32_t oc, int32_t orr,
                    int32_t& from) {
  const int32_t count = actor.PathCount;
  if (count <= 3) return false;
  auto& p = actor.PathPoints;
  for (int32_t a = std::max(from, 1); a <= count - 2; ++a) {
    for (int32_t b = count; b >= a + 2; --b) {
      if (a == 1 && b == count) continue;
      const auto entry = [&](int32_t n, bool column) {
        return column ? p[size_t(n)].X - oc + kCentre : p[size_t(n)].Y - orr + kCentre;
      };
      if (!LineReached(at, entry(a, true), entry(a, false), entry(b, true), entry(b, false)))
        continue;
      const int32_t removed = b - a - 1;
      for (int32_t n = b; n <= count; ++n)
        p[size_t(n - removed)] = p[size_t(n)];
      actor.PathCount = count - removed;
      from = a + 1;
      return true;
    }
  }
  return false;
}

}  // namespace

bool SmoothPathOnce(TBasePlayer& actor, int32_t oc, int32_t orr) {
  int32_t from = 1;
  return SmoothPathFrom(actor, ActorGrid(actor), oc, orr, from);
}

}  // namespace pathbuild

using namespace pathbuild;

void TBasePlayer::BuildPathFromCell() {
  PathCount = 0;
  PathIndex = 0;
  int32_t sc = CellX, sr = CellY;
  int32_t ec = std::max(CellOf(DestX, OriginX()), 0);
  int32_t er = std::max(CellOf(DestY, OriginY()), 0);
  if (std::abs(int64_t(sc) - ec) > 40 || std::abs(int64_t(sr) - er) > 40) return Stay(*this);

  const TCellRule rule = CellRule();
  if (rule.InVehicle && rule.MoveClass == 2) {
    // Read at grid index (sc, sr): the cell up and left of the start.
    const uint8_t b = CellByte(sc - 1, sr - 1);
    if (b != 2 && b != 8 && (std::abs(sc - ec) >= 9 || std::abs(sr - er) >= 9)) return Stay(*this);
  }

  const uint8_t startByte = CellByte(sc, sr), endByte = CellByte(ec, er);
  if ((startByte & 3) != (endByte & 3) && (endByte & 1) == 0) {
    FillSearchGrid(*this, sc, sr, false);
    if (At(SearchGrid(), ec - sc + kCentre, er - sr + kCentre) > 15)
      NearestReachedOnLine(*this, sc, sr, ec, er);
  }

  const RuleTests t = Rules(CellRule(), CellByte(sc, sr));
  for (const bool holds : {t.Vehicle, t.Robot, t.Boat, t.Walking}) {
    if (!holds) continue;
    FillSearchGrid(*this, ec, er, true);
    NearestReachedOnLine(*this, ec, er, sc, sr);
  }

  // The same cell is no path, not a two-point path that goes nowhere.
  if (sc == ec && sr == er) return Stay(*this);
  if (LineWalkable(sc + 1, sr + 1, ec + 1, er + 1)) return TwoPointPath(*this, sc, sr, ec, er);

  FillSearchGrid(*this, sc, sr, true);
  NearestReachedOnLine(*this, sc, sr, ec, er);
  DestCellX = ec;
  DestCellY = er;
  CellX = sc;
  CellY = sr;
  if (sc == ec && sr == er) return Stay(*this);

  FillSearchGrid(*this, ec, er, true);
  const int32_t si = kCentre - (ec - sc), sj = kCentre - (er - sr);
  if (!InWindow(si, sj)) return;
  if (At(SearchGrid(), si, sj) == kUnreached) return Stay(*this);
  TracePath(*this, si, sj, ec - kCentre, er - kCentre, false);
  Smooth(*this, ActorGrid(*this), ec, er);
  ToPixels(*this);
}

void TBasePlayer::BuildRemotePath() {
  CancelEmote();
  PathCount = 0;
  PathIndex = 0;
  // A build is asked for every walk message, so the view, the map and its
  // cells are asked once: nothing below moves the view or changes the map,
  // its cells or the actor's looks.
  const TViewFrame view = CurrentViewFrame();
  const int32_t originX = view.NpcOffsetX, originY = view.NpcOffsetY;
  const int32_t sc0 = CellOf(PosX, originX), sr0 = CellOf(PosY, originY);
  int32_t ec = CellOf(DestX, originX), er = CellOf(DestY, originY);
  CellX = sc0;
  CellY = sr0;
  DestCellX = ec;
  DestCellY = er;
  ec = std::max(ec, 0);
  er = std::max(er, 0);
  int32_t sc = sc0, sr = sr0;
  if (std::abs(int64_t(sc) - ec) > 40 || std::abs(int64_t(sr) - er) > 40) return Stay(*this);

  const uint16_t map = LocalMapNumber();
  const bool houseFloor = IsHouseFloorOn(*this, map);
  const TCellRule rule = CellRuleOn(map);
  const TSceneCells cells = SceneCells();
  const RuleTests t = Rules(rule, CellByteOf(cells, sc, sr));
  // Nothing between here and the trace changes the map or the actor's rule,
  // so one unclipped flood from the end serves every step that asks for it.
  // The flood is the build's own: the actor's search grid is left alone.
  Distances fromEnd;
  bool floodedFromEnd = false;
  const auto floodFromEnd = [&] {
    if (!floodedFromEnd) fromEnd = Flood(rule, ec, er, false);
    floodedFromEnd = true;
  };
  for (const bool holds : {t.Boat, t.Vehicle, t.Robot, t.Walking && !houseFloor}) {
    if (!holds) continue;
    floodFromEnd();
    NearestReached(fromEnd, ec, er, sc, sr);
  }

  if (houseFloor || IsCityMap(map)) {
    PathCount = 0;
    PathIndex = 0;
    links::Call(houseFloor ? PathBuildLinks().HouseWalkPath : PathBuildLinks().CityWalkPath, *this);
    if (PathCount < 0 || PathCount > kMaxPathPoints) PathCount = 0;
    return Stay(*this);
  }

  if (!rule.Robot && !LineWalkableOn(cells, rule, sc + 1, sr + 1, ec + 1, er + 1)) {
    const int32_t si = kCentre - (ec - sc), sj = kCentre - (er - sr);
    const auto startReached = [&] { return !InWindow(si, sj) || fromEnd(si, sj) != kUnreached; };
    // The stored end is (ec, er) or negative (which floods nothing), so a
    // flood from it would leave this same grid.
    floodFromEnd();
    if (!startReached()) return Stay(*this);
    if (!InWindow(si, sj)) return;
    Trace(*this, fromEnd, si, sj, ec - kCentre, er - kCentre, true);
    Smooth(*this, fromEnd, ec, er);
    ToPixels(*this, originX, originY);
    return;
  }
  TwoPointPath(*this, sc, sr, ec, er, originX, originY);
}
