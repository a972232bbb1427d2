#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the event-file reader.
void WriteEventFileSeeds(const std::string& root);

}  // namespace fuzzseeds
