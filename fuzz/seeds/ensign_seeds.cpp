/*
 * Writes emblem files made from one ring pattern at several sizes, plus a single-value one and an
 * empty one.
 */
#include "fuzz/seeds/ensign_seeds.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fixtures/ensign_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteEnsignSeeds(const std::string& root) {
  const std::string t = "ensign";
  // Doubling keeps the centre, 11.5, in whole numbers: x = y = 11 gives 1 / 3 = 0, x = 0 gives 23
  // / 3 = 7.
  const auto rings = [](int32_t x, int32_t y) {
    return uint8_t(std::max(std::abs(2 * x - 23), std::abs(2 * y - 23)) / 3);
  };
  WriteSeed(root, t, "rings", fixtures::MakeEnsignFile(rings));
  WriteSeed(root, t, "no_emblem", fixtures::MakeEnsignFile([](int32_t, int32_t) { return 15; }));
  WriteSeed(root, t, "short", fixtures::MakeEnsignFile(rings, 100));
  WriteSeed(root, t, "long", fixtures::MakeEnsignFile(rings, 400));
  WriteSeed(root, t, "empty", fixtures::Bytes{});
}

}  // namespace fuzzseeds
