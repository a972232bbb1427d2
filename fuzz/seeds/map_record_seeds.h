#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the scene map's record reader.
void WriteMapRecordSeeds(const std::string& root);
// Seeds of the map read through the ground archive's index.
void WriteGroundMapSeeds(const std::string& root);

}  // namespace fuzzseeds
