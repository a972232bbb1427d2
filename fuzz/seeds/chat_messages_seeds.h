#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the chat harness: chunks of a mode byte (0 major 2, 1 major 14,
// 2 major 16, 3 the switches), a length byte and the bytes.
void WriteChatMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
