// Seeds of the battle map's cache reader: for each kind of the fuzz
// target's layouts a complete file, a half-drawn large picture, another
// stamp, a cut file and an empty one. The first byte chooses the kind.
#include <string>
#include <vector>

#include "fixtures/small_map_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteSmallMapFightCacheSeeds(const std::string& root) {
  using fixtures::FightMapCacheHeader;
  const auto seed = [&](const std::string& name, uint8_t kind, const fixtures::Bytes& file) {
    fixtures::Bytes b{uint8_t(kind - 1)};
    b.insert(b.end(), file.begin(), file.end());
    WriteSeed(root, "small_map_fight_cache", name, b);
  };
  // Kind 3: 5 x 4 inner tiles of 8 x 8; kind 1: 80 x 64; kind 2: 40 x 30.
  const fixtures::Bytes large = fixtures::MakeFightMapCache(
      {.Stamp = 3, .Kind = 3, .Complete = 1}, {}, std::vector<uint16_t>(20 * 64, 0x1234));
  seed("large_complete", 3, large);
  std::vector<uint8_t> half(20, 0);
  half[0] = half[7] = 1;
  seed("large_half", 3,
       fixtures::MakeFightMapCache({.Stamp = 3, .Kind = 3, .Complete = 0}, half,
                                   std::vector<uint16_t>(2 * 64, 0x4321)));
  seed("scene_complete", 1,
       fixtures::MakeFightMapCache({.Stamp = 3, .Kind = 1, .Complete = 1}, {},
                                   std::vector<uint16_t>(80 * 64, 0x0F0F)));
  seed("scene_unfinished", 1,
       fixtures::MakeFightMapCache({.Stamp = 3, .Kind = 1, .Complete = 0}, {}, {}));
  seed("single_complete", 2,
       fixtures::MakeFightMapCache({.Stamp = 3, .Kind = 2, .Complete = 1}, {},
                                   std::vector<uint16_t>(40 * 30, 0x00F0)));
  seed("other_stamp", 3,
       fixtures::MakeFightMapCache({.Stamp = 4, .Kind = 3, .Complete = 1}, {},
                                   std::vector<uint16_t>(20 * 64, 0x1234)));
  seed("cut", 3, fixtures::Bytes(large.begin(), large.begin() + long(large.size() / 2)));
  seed("empty", 3, {});
}

}  // namespace fuzzseeds
