#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the mall replies harness: the minor (0 for 23/14), then the body
// after it.
void WriteMallMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
