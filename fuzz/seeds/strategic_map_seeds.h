#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the strategic map files' target: block maps whole, short and
// too long; picture caches cut inside the thumbnail part and, behind a
// complete thumbnail, inside the world part.
void WriteStrategicMapSeeds(const std::string& root);

}  // namespace fuzzseeds
