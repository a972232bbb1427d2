#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the trailing-index archive reader and of the wave reader.
void WriteArchiveIndexSeeds(const std::string& root);
void WriteWaveSeeds(const std::string& root);

}  // namespace fuzzseeds
