#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the trade replies harness: the row number, then the body after the
// minor.
void WriteTradeMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
