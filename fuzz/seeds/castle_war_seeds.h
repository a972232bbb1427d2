#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the castle war's target: 70/x payloads (war codes with names and
// guild ids, the name lists, a guard), 39/x emblem payloads (the index, the
// pictures, the own emblem, a preset) and emblem caches (whole, cut).
void WriteCastleWarSeeds(const std::string& root);

}  // namespace fuzzseeds
