#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the world list harness: chunks of a mode byte (0 major 5, 1 major
// 37, 2 major 103, 3 a player record), a length byte and the bytes.
void WriteWorldListSeeds(const std::string& root);

}  // namespace fuzzseeds
