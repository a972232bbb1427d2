// The flight path table. The first three rows are the game's own; the
// rest are walks of nine 25-pixel steps from starts spread over the line,
// each turning by a fixed pattern, far enough from the ends to stay in.
#include "minigames/shoot_bird/bird_paths.h"

#include <array>
#include <cstddef>

namespace bird_paths {

namespace {

constexpr std::array<TPath, kPaths + 1> MakeBirdPaths() {
  std::array<TPath, kPaths + 1> t{};
  t[1] = TPath{184, 159, 134, 159, 134, 109, 84, 109, 84, 109};
  t[2] = TPath{417, 392, 417, 442, 417, 392, 417, 442, 467, 492};
  t[3] = TPath{536, 511, 536, 561, 536, 561, 536, 561, 586, 611};
  for (int32_t row = 4; row <= kPaths; ++row) {
    // Starts from 275 to 516: nine steps either way stay within 50..741.
    int32_t x = 275 + (row * 37) % 242;
    uint32_t turns = uint32_t(row) * 2654435761u;
    for (int32_t p = 0; p < kPoints; ++p) {
      t[size_t(row)][size_t(p)] = int16_t(x);
      x += (turns & 1u) ? 25 : -25;
      turns >>= 1;
    }
  }
  return t;
}

constexpr std::array<TPath, kPaths + 1> kBirdPaths = MakeBirdPaths();

}  // namespace

const TPath& Path(int32_t Row) {
  return kBirdPaths[size_t(Row >= 1 && Row <= kPaths ? Row : 1)];
}

}  // namespace bird_paths
