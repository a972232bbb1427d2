#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the siege target: 70/9-70/16 payloads (battle data of two and
// four castles, a battle state, the summon results, summoned records, a
// summoned list whose count passes its body, a key) and 77/1-77/3 (codes,
// rankings with empty, cut and huge groups, win counts whole and cut).
void WriteSiegeMessagesSeeds(const std::string& root);

}  // namespace fuzzseeds
