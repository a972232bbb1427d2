#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the scene, building, recipe, skill menu, robot and talk loaders
// (first byte: which table).
void WriteTableSceneSeeds(const std::string& root);

}  // namespace fuzzseeds
