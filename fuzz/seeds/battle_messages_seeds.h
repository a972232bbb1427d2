#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the battle harness: chunks of a mode byte (0..4 majors 11 and 50
// to 53, 5 the battle role and the field, 6 major 81, 7 major 86), a length
// byte and the bytes.
void WriteBattleMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
