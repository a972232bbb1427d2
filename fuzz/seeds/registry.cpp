#include "fuzz/seeds/seeds.h"

#include "fuzz/seeds/font_seeds.h"
#include "fuzz/seeds/ogg_seeds.h"
#include "fuzz/seeds/pack_seeds.h"
#include "fuzz/seeds/sound_seeds.h"

namespace fuzzseeds {

// Seed writers of each target; add a line per target.
std::vector<std::function<void(const std::string& root)>> Writers() {
  std::vector<std::function<void(const std::string& root)>> writers;
  writers.emplace_back(WritePackFirstSeeds);
  writers.emplace_back(WritePackSecondSeeds);
  writers.emplace_back(WriteListFileSeeds);
  writers.emplace_back(WriteBmpSeeds);
  writers.emplace_back(WriteFontSeeds);
  writers.emplace_back(WriteArchiveIndexSeeds);
  writers.emplace_back(WriteWaveSeeds);
  writers.emplace_back(WriteOggSeeds);
  return writers;
}

}  // namespace fuzzseeds
