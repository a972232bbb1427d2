#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the hot-key harness: chunks of a mode byte (0 a body of major 40,
// 1 slot keys), a length byte and the bytes.
void WriteHotKeysSeeds(const std::string& root);

}  // namespace fuzzseeds
