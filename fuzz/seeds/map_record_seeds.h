#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the scene map's record reader.
void WriteMapRecordSeeds(const std::string& root);

}  // namespace fuzzseeds
