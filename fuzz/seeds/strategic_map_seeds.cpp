/*
 * Builds inputs for the strategic_map_files target from generated block maps and picture pixels.
 * The seed lambda puts a mode byte in front (0 blocks, 1 thumbnail, 2 world) and keeps at most the
 * asked number of file bytes. Pixels are stored low byte first.
 */
#include "fuzz/seeds/strategic_map_seeds.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "fixtures/strategic_map_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteStrategicMapSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, uint8_t mode, const fixtures::Bytes& bytes,
                        size_t size) {
    fixtures::Bytes b{mode};
    // The min keeps the end iterator inside the buffer when size is larger than the data.
    b.insert(b.end(), bytes.begin(), bytes.begin() + std::min(size, bytes.size()));
    WriteSeed(root, "strategic_map_files", name, b);
  };
  const fixtures::Bytes blocks =
      fixtures::StrategicBlockMap([](int32_t x, int32_t y) { return uint8_t((x + y) % 5 == 0); });
  seed("blocks_full", 0, blocks, blocks.size());
  seed("blocks_short", 0, blocks, 1000);
  fixtures::Bytes longer = blocks;
  longer.resize(2600, 7);
  seed("blocks_long", 0, longer, longer.size());
  // A cache's first cells, made from the tracer pixels of the fixture.
  fixtures::Bytes thumb;
  // Cells run down columns of 50: cell 119 lies in column 2, row 19, so its pixels start at x 8, y
  // 76.
  for (int32_t n = 0; n < 120; ++n)
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t c = 0; c < 4; ++c) {
        const uint16_t p =
            fixtures::StrategicTracerPixel(false, (n / 50) * 4 + c, (n % 50) * 4 + r);
        thumb.push_back(uint8_t(p));
        thumb.push_back(uint8_t(p >> 8));
      }
  // A cell takes 16 pixels or 32 bytes, so the cut leaves 100 whole cells, 8 pixels and half of
  // the ninth.
  seed("thumb_cut", 1, thumb, 32 * 100 + 17);
  fixtures::Bytes world;
  for (int32_t n = 0; n < 2; ++n)
    for (int32_t r = 0; r < 64; ++r)
      for (int32_t c = 0; c < 64; ++c) {
        const uint16_t p = fixtures::StrategicTracerPixel(true, c, n * 64 + r);
        world.push_back(uint8_t(p));
        world.push_back(uint8_t(p >> 8));
      }
  // One 64 x 64 tile takes 8192 bytes; the other 300 are 150 pixels, which end in the third row of
  // the second tile.
  seed("world_cut", 2, world, 8192 + 300);
}

}  // namespace fuzzseeds
