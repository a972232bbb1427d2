#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the battle-ground readers (first byte: 0 Chip.dat, 1 Enter.dat,
// 2 both) and of the scene-info reader (first byte: the position).
void WriteBattleTablesSeeds(const std::string& root);
void WriteSceneInfoSeeds(const std::string& root);

}  // namespace fuzzseeds
