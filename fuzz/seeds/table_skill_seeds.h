#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the skill table loader: small valid tables, their broken forms
// and a sound-correction text.
void WriteTableSkillSeeds(const std::string& root);

}  // namespace fuzzseeds
