#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the partner records harness: a selector byte (0 the list 15/8, 1
// followers 15/4, 2 a player's partners 15/7), then the body after the minor.
void WritePartnerRecordsSeeds(const std::string& root);

}  // namespace fuzzseeds
