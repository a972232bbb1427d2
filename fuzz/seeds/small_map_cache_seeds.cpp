// Seeds of the small map's cache reader: complete and half-drawn parts for
// the fuzz target's three-part layout, another stamp, a cut file and an
// empty one.
#include <string>
#include <vector>

#include "fixtures/small_map_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteSmallMapCacheSeeds(const std::string& root) {
  using fixtures::SmallMapCachePart;
  const auto seed = [&](const std::string& name, const fixtures::Bytes& bytes) {
    WriteSeed(root, "small_map_cache", name, bytes);
  };
  const SmallMapCachePart none{0, 0, 0, 0, 0, {}};
  // 4 x 4 pixels a tile: 20 tiles of the first part, 9 of the third.
  const std::vector<uint16_t> all(size_t(20 + 9) * 16, 0x1234);
  const fixtures::Bytes complete = fixtures::MakeSmallMapCache(
      {SmallMapCachePart{18, 90831, 3, 1, 1, {}}, none, SmallMapCachePart{18, 90831, 5, 1, 1, {}}},
      all);
  seed("complete", complete);
  std::vector<uint8_t> half(20, 0);
  half[0] = half[7] = 1;
  std::vector<uint8_t> third(9, 0);
  third[8] = 1;
  seed("half", fixtures::MakeSmallMapCache({SmallMapCachePart{18, 90831, 3, 1, 0, half}, none,
                                            SmallMapCachePart{18, 90831, 5, 1, 0, third}},
                                           std::vector<uint16_t>(size_t(3) * 16, 0x4321)));
  seed("other_stamp", fixtures::MakeSmallMapCache({SmallMapCachePart{18, 90831, 4, 1, 1, {}}, none,
                                                   SmallMapCachePart{18, 90831, 5, 1, 1, {}}},
                                                  all));
  seed("cut", fixtures::Bytes(complete.begin(), complete.begin() + long(complete.size() / 2)));
  seed("empty", {});
}

}  // namespace fuzzseeds
