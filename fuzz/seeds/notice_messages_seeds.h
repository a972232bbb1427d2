#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the notice boards' target: 82/x payloads (lists of ten and
// twelve notices, one cut inside a record, a length of 0xFFFFFFFF, texts
// whole and running past the body, page counts, the erased notice, the
// compose reply).
void WriteNoticeMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
