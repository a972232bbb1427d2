#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the GM tools' harness: chunks of a mode byte (0 major 16, 1 199,
// 2 200, 3 78, 4 23, 5 104), a length byte and the bytes.
void WriteGmMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
