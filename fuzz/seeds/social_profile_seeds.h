#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the major-10 replies (bodies from the minor on) and of the
// hot-key file reader.
void WriteSocialProfileSeeds(const std::string& root);

}  // namespace fuzzseeds
