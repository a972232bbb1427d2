#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the battle-ground readers (first byte: even Chip.dat, odd
// Enter.dat) and of the scene-info reader (first byte: the position).
void WriteTableFightSceneSeeds(const std::string& root);
void WriteSceneInfoSeeds(const std::string& root);

}  // namespace fuzzseeds
