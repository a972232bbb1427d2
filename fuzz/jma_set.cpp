// The animation-set reader: a ".jma" and its ".jxa" from one input, read in
// both modes, with every frame the counts name loaded and its pixels and
// palette touched.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "actors/role_show.h"
#include "fuzz/seeds/jma_set_seeds.h"

namespace {

void Exercise(Trole_show& set, uint32_t entries) {
  TJmaFrame frame;
  uint32_t sum = 0;
  for (uint32_t e = 0; e < entries && e < 8; ++e) {
    const int32_t id = 1000 + int32_t(e);
    const uint8_t highest = set.HighestAction(id);
    for (uint32_t action = 0; action <= highest && action < 90; ++action) {
      const uint8_t count = set.FrameCount(id, uint8_t(action), 1);
      for (uint32_t f = 0; f <= count && f < 6; ++f) {
        set.LoadActionFrames(id, uint8_t(f), uint8_t(action));
        if (set.CurrentFrame(frame)) {
          for (uint8_t p : frame.Pixels)
            sum += p;
          if (!frame.Pixels.empty() && frame.Pixels.size() < uint64_t(frame.Stride) * frame.Height)
            __builtin_trap();
        }
        set.LoadCurrentPalette();
      }
    }
  }
  set.LoadActionFrames(999, 0, 0);
  set.LoadActionFrames(1000, 255, 87);
  if (sum == 0xFFFFFFFF) set.Hit = 1;  // keeps the reads
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> jma;
  std::optional<std::vector<uint8_t>> jxa;
  if (!fuzzseeds::SplitJmaSetInput(data, size, jma, jxa)) return 0;
  for (bool openFile : {true, false}) {
    Trole_show set("fuzz", openFile, jma, jxa);
    Exercise(set, 8);
  }
  return 0;
}
