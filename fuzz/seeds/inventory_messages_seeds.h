#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the inventory replies harness: the minor, then the body after it.
void WriteInventoryMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
