#pragma once
#include <string>

namespace fuzzseeds {

void WriteServerIniSeeds(const std::string& root);

}  // namespace fuzzseeds
