#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the stall replies harness: the row number, then the body after
// the minor.
void WriteStallMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
