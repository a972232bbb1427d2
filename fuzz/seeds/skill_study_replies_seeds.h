#pragma once
#include <string>

namespace fuzzseeds {

// Seeds of the skill teacher's lists: a selector byte (even the player's
// 23/251, odd a partner's 23/252), then the body after the minor.
void WriteSkillStudyRepliesSeeds(const std::string& root);

}  // namespace fuzzseeds
