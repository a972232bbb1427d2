#include "player/route_flood.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "player/route_search.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ROUTE_FLOOD_AVX2 1
#include <immintrin.h>
#else
#define ROUTE_FLOOD_AVX2 0
#endif

namespace routesearch {

namespace {

bool& PortableSteps() {
  static bool portable = false;
  return portable;
}

bool WideStepsHere() {
#if ROUTE_FLOOD_AVX2
  static const bool has = __builtin_cpu_supports("avx2");
  return has && !PortableSteps();
#else
  return false;
#endif
}

int64_t FloorHalf(int64_t v) {
  return v >= 0 ? v / 2 : -((1 - v) / 2);
}

}  // namespace

void TRouteFlood::UseSteps(TSteps steps) {
  PortableSteps() = steps == TSteps::Portable;
}

void TRouteFlood::Start(const TRule& rule, int32_t x, int32_t y, bool distances) {
  rule_ = rule;
  rule_.MoveClass &= 3;
  rule_.BoxX0 = std::max(rule_.BoxX0, 0);
  rule_.BoxY0 = std::max(rule_.BoxY0, 0);
  rule_.BoxX1 = std::min(rule_.BoxX1, kMaxCoarse);
  rule_.BoxY1 = std::min(rule_.BoxY1, kMaxCoarse);
  x_ = x;
  y_ = y;
  distances_ = distances;
  made_.fill(false);
  seen_.fill(TBits{});
  frontier_.fill(TBits{});
  level_ = 0;
  lo_ = 1;
  hi_ = 0;
  open0_ = 0;
  open1_ = -1;
  done_ = true;
  if (x < 0 || y < 0) return;
  const int32_t c = kMaxSteps, b = kMaxSteps;  // the origin's window column and row
  if (!Open(c).Has(b)) return;
  TBits origin;
  origin.W[b >> 6] = uint64_t(1) << (b & 63);
  seen_[size_t(c) + 1] = origin;
  frontier_[size_t(c) + 1] = origin;
  distance_[size_t(c) * kSpan + size_t(b)] = 0;
  lo_ = hi_ = c;
  open0_ = open1_ = c;
  done_ = false;
}

const TRouteFlood::TBits& TRouteFlood::Open(int32_t c) {
  if (!made_[size_t(c)]) MakeOpen(c);
  return open_[size_t(c) + 1];
}

// A column's cells are read as the blocking rule reads them: the walking
// rule the pass map's entry (x + 1, y + 1), the others the map cell at the
// top left of the block that entry covers.
void TRouteFlood::MakeOpen(int32_t c) {
  made_[size_t(c)] = true;
  TBits& open = open_[size_t(c) + 1];
  open = TBits{};
  const int64_t cx = int64_t(x_) + c - kMaxSteps;
  if (cx < rule_.BoxX0 || cx > rule_.BoxX1) return;
  const int64_t top = int64_t(y_) - kMaxSteps;  // the coarse row of bit 0
  int64_t y0 = rule_.BoxY0, y1 = rule_.BoxY1;
  if (rule_.Toward) {
    // Rows y with |y - origin| + |y - toward| within what the column leaves.
    const int64_t left = kMaxSteps - std::abs(cx - x_) - std::abs(cx - rule_.TowardX);
    if (left < std::abs(int64_t(y_) - rule_.TowardY)) return;
    const int64_t sum = int64_t(y_) + rule_.TowardY;
    y0 = std::max(y0, FloorHalf(sum - left + 1));
    y1 = std::min(y1, FloorHalf(sum + left));
  }
  const int32_t b0 = int32_t(std::max<int64_t>(0, y0 - top));
  const int32_t b1 = int32_t(std::min<int64_t>(kSpan - 1, y1 - top));
  if (b0 > b1) return;
  // Whole 16-byte groups, the rows past the window read as blocked below.
  alignas(16) std::array<uint8_t, 256> bytes{};
  const bool walking = !rule_.InVehicle && !rule_.Robot;
  uint8_t mask = 0;
  bool zeroBlocks = false;
  if (walking) {
    if (rule_.Pass) {
      // Entries past the built ones read 0.
      const int64_t j = cx + 1;
      const int64_t k0 = top + b0 + 1, k1 = std::min<int64_t>(top + b1 + 1, rule_.Pass->Down() - 1);
      if (j < rule_.Pass->Across() && k0 <= k1)
        std::memcpy(bytes.data() + b0, rule_.Pass->Column(int32_t(j)) + k0, size_t(k1 - k0 + 1));
      mask = kWalkMask;
    }
  } else {
    const int64_t mc = 2 * cx + 2;
    for (int32_t b = b0; b <= b1; ++b) {
      const int64_t mr = 2 * (top + b) + 2;
      bytes[size_t(b)] = mc >= 1 && mc <= MaxCells && mr >= 1 && mr <= MaxCells && rule_.Cells
                             ? rule_.Cells.Cell(int32_t(mc), int32_t(mr))
                             : 0;
    }
    if (rule_.InVehicle) mask |= kVehicleMasks[rule_.MoveClass];
    if (rule_.Robot) mask |= kRobotMask;
    zeroBlocks = rule_.InVehicle && rule_.MoveClass == 2;
  }
#if defined(__SSE2__)
  const __m128i m = _mm_set1_epi8(char(mask)), zero = _mm_setzero_si128();
  for (int32_t g = 0; g < 16; ++g) {
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes.data() + 16 * g));
    __m128i free = _mm_cmpeq_epi8(_mm_and_si128(v, m), zero);
    if (zeroBlocks) free = _mm_andnot_si128(_mm_cmpeq_epi8(v, zero), free);
    open.W[g / 4] |= uint64_t(uint32_t(_mm_movemask_epi8(free))) << (16 * (g % 4));
  }
#else
  for (int32_t b = 0; b < 256; ++b) {
    const uint8_t v = bytes[size_t(b)];
    const bool blocked = (v & mask) != 0 || (zeroBlocks && v == 0);
    open.W[b >> 6] |= uint64_t(!blocked) << (b & 63);
  }
#endif
  // Only rows b0..b1 lie inside the box and the window.
  for (int32_t w = 0; w < kWords; ++w) {
    const int32_t from = std::clamp(b0 - 64 * w, 0, 64), to = std::clamp(b1 + 1 - 64 * w, 0, 64);
    const uint64_t keep = to <= from        ? 0
                          : to - from == 64 ? ~uint64_t(0)
                                            : ((uint64_t(1) << (to - from)) - 1) << from;
    open.W[w] &= keep;
  }
}

int32_t TRouteFlood::StepColumns(int32_t a, int32_t z, int32_t* filled) {
  int32_t count = 0;
  // Each column's new frontier is made from the old ones beside it; the old
  // frontier of the column before is kept until the next is made.
  TBits before = frontier_[size_t(a)];
  for (int32_t c = a; c <= z; ++c) {
    const TBits here = frontier_[size_t(c) + 1];
    const TBits& after = frontier_[size_t(c) + 2];
    TBits& seen = seen_[size_t(c) + 1];
    const TBits& open = open_[size_t(c) + 1];
    TBits next;
    for (int32_t w = 0; w < kWords; ++w) {
      const uint64_t up = here.W[w] << 1 | (w > 0 ? here.W[w - 1] >> 63 : 0);
      const uint64_t down = here.W[w] >> 1 | (w + 1 < kWords ? here.W[w + 1] << 63 : 0);
      next.W[w] = (before.W[w] | after.W[w] | up | down) & open.W[w] & ~seen.W[w];
      seen.W[w] |= next.W[w];
    }
    before = here;
    frontier_[size_t(c) + 1] = next;
    if (next.Any()) {
      filled[count++] = c;
      if (distances_) WriteDistances(c, next);
    }
  }
  return count;
}

void TRouteFlood::WriteDistances(int32_t c, const TBits& cells) {
  const uint8_t d = uint8_t(level_ + 1);
  uint8_t* column = distance_.data() + size_t(c) * kSpan;
  for (int32_t w = 0; w < kWords; ++w)
    for (uint64_t bits = cells.W[w]; bits != 0; bits &= bits - 1)
      column[64 * w + std::countr_zero(bits)] = d;
}

#if ROUTE_FLOOD_AVX2
// The same steps, a column in one register: a move by one row is a shift of
// each 64-bit lane with the bit carried in from the lane beside it.
__attribute__((target("avx2"))) int32_t TRouteFlood::StepColumnsWide(int32_t a, int32_t z,
                                                                     int32_t* filled) {
#define ROUTE_LOAD(v) _mm256_load_si256(reinterpret_cast<const __m256i*>((v).W))
#define ROUTE_STORE(v, x) _mm256_store_si256(reinterpret_cast<__m256i*>((v).W), (x))
  const __m256i zero = _mm256_setzero_si256();
  const uint8_t d = uint8_t(level_ + 1);
  int32_t count = 0;
  __m256i before = ROUTE_LOAD(frontier_[size_t(a)]);
  for (int32_t c = a; c <= z; ++c) {
    const __m256i here = ROUTE_LOAD(frontier_[size_t(c) + 1]);
    const __m256i after = ROUTE_LOAD(frontier_[size_t(c) + 2]);
    // Lane k takes the top bit of lane k - 1 (up) or the low bit of k + 1 (down).
    const __m256i carryUp =
        _mm256_blend_epi32(_mm256_permute4x64_epi64(_mm256_srli_epi64(here, 63), 0x90), zero, 0x03);
    const __m256i carryDown =
        _mm256_blend_epi32(_mm256_permute4x64_epi64(_mm256_slli_epi64(here, 63), 0xF9), zero, 0xC0);
    const __m256i up = _mm256_or_si256(_mm256_slli_epi64(here, 1), carryUp);
    const __m256i down = _mm256_or_si256(_mm256_srli_epi64(here, 1), carryDown);
    const __m256i seen = ROUTE_LOAD(seen_[size_t(c) + 1]);
    const __m256i next = _mm256_andnot_si256(
        seen,
        _mm256_and_si256(_mm256_or_si256(_mm256_or_si256(before, after), _mm256_or_si256(up, down)),
                         ROUTE_LOAD(open_[size_t(c) + 1])));
    ROUTE_STORE(seen_[size_t(c) + 1], _mm256_or_si256(seen, next));
    ROUTE_STORE(frontier_[size_t(c) + 1], next);
    before = here;
    // The lanes that hold cells: mostly one or two of a ring's column.
    const int32_t lanes =
        _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(next, zero))) ^ 0xF;
    if (lanes != 0) {
      filled[count++] = c;
      if (distances_) {
        const uint64_t* words = frontier_[size_t(c) + 1].W;
        uint8_t* column = distance_.data() + size_t(c) * kSpan;
        for (uint32_t l = uint32_t(lanes); l != 0; l &= l - 1) {
          const int32_t w = std::countr_zero(l);
          for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
            column[64 * w + std::countr_zero(bits)] = d;
        }
      }
    }
  }
#undef ROUTE_LOAD
#undef ROUTE_STORE
  return count;
}
#else
int32_t TRouteFlood::StepColumnsWide(int32_t a, int32_t z, int32_t* filled) {
  return StepColumns(a, z, filled);
}
#endif

bool TRouteFlood::Step() {
  if (done_) return false;
  if (level_ >= kMaxSteps || lo_ > hi_) {
    done_ = true;
    return false;
  }
  const int32_t a = std::max(lo_ - 1, 0), z = std::min(hi_ + 1, kSpan - 1);
  // The frontier's columns grow by at most one a step on either side.
  for (; open0_ > a; --open0_)
    Open(open0_ - 1);
  for (; open1_ < z; ++open1_)
    Open(open1_ + 1);
  std::array<int32_t, kSpan> filled;
  const int32_t count =
      WideStepsHere() ? StepColumnsWide(a, z, filled.data()) : StepColumns(a, z, filled.data());
  level_ += 1;
  if (count == 0) {
    done_ = true;
    return false;
  }
  lo_ = filled[0];
  hi_ = filled[size_t(count) - 1];
  return true;
}

bool TRouteFlood::Enterable(int32_t i, int32_t j) {
  return InWindow(i, j) && Open(i - kFirst).Has(j - kFirst);
}

bool TRouteFlood::Reached(int32_t i, int32_t j) {
  if (!InWindow(i, j)) return false;
  const int32_t c = i - kFirst, b = j - kFirst;
  if (Visited(c, b)) return true;
  // No walk of 98 steps gets farther than that from the origin.
  if (std::abs(i - kCentre) + std::abs(j - kCentre) > kMaxSteps) return false;
  if (!Open(c).Has(b)) return false;
  // A cell with no open cell beside it is reached only as the origin, which
  // is visited from the start.
  if (!Enterable(i - 1, j) && !Enterable(i + 1, j) && !Enterable(i, j - 1) && !Enterable(i, j + 1))
    return false;
  while (!Visited(c, b) && Step()) {
  }
  return Visited(c, b);
}

uint8_t TRouteFlood::Distance(int32_t i, int32_t j) {
  if (!Reached(i, j)) return kUnreached;
  return distance_[size_t(i - kFirst) * kSpan + size_t(j - kFirst)];
}

void TRouteFlood::Complete() {
  while (Step()) {
  }
}

bool TRouteFlood::LastFarCellReachedBy(TRouteFlood& other, int32_t& x, int32_t& y) {
  Complete();
  // The frontier holds the cells at the last distance.
  if (level_ != kMaxSteps) return false;
  for (int32_t c = kSpan - 1; c >= 0; --c) {
    const TBits& ring = frontier_[size_t(c) + 1];
    for (int32_t w = kWords - 1; w >= 0; --w)
      for (uint64_t bits = ring.W[w]; bits != 0;) {
        const int32_t top = 63 - std::countl_zero(bits);
        bits &= ~(uint64_t(1) << top);
        const int32_t cx = x_ + c - kMaxSteps, cy = y_ + 64 * w + top - kMaxSteps;
        if (other.Reached(cx - other.x_ + kCentre, cy - other.y_ + kCentre)) {
          x = cx;
          y = cy;
          return true;
        }
      }
  }
  return false;
}

}  // namespace routesearch
