#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the login road harness: a mode byte, then a reply from its minor
// on or the typed account and password.
void WriteLoginRepliesSeeds(const std::string& root);

}  // namespace fuzzseeds
