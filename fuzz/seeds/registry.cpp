#include "fuzz/seeds/seeds.h"

#include "fuzz/seeds/font_seeds.h"
#include "fuzz/seeds/pack_seeds.h"
#include "fuzz/seeds/sound_seeds.h"

namespace fuzzseeds {

// Seed writers of each target; add a line per target.
std::vector<std::function<void(const std::string& root)>> Writers() {
  return {
      WritePackFirstSeeds, WritePackSecondSeeds, WriteListFileSeeds, WriteBmpSeeds, WriteFontSeeds,
      WriteArchiveIndexSeeds,
      WriteWaveSeeds,
  };
}

}  // namespace fuzzseeds
