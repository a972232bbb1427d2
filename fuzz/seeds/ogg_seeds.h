#pragma once
#include <string>

namespace fuzzseeds {

void WriteOggSeeds(const std::string& root);

}  // namespace fuzzseeds
