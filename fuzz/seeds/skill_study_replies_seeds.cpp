// Seeds of the skill teacher's lists, from the reply writers.
#include "fuzz/seeds/skill_study_replies_seeds.h"

#include <string>

#include "fixtures/skill_study_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

// The selector byte, then the body after its major and minor.
fixtures::Bytes StudySeed(uint8_t selector, const std::string& body) {
  fixtures::Bytes out{selector};
  out.insert(out.end(), body.begin() + 2, body.end());
  return out;
}

}  // namespace

void WriteSkillStudyRepliesSeeds(const std::string& root) {
  const std::string t = "skill_study_replies";
  WriteSeed(root, t, "player_chain",
            StudySeed(0, fixtures::StudyListBody(false, {12003, 12004, 0})));
  WriteSeed(root, t, "player_seven",
            StudySeed(0, fixtures::StudyListBody(false, {1, 2, 3, 12001, 12002, 12003, 65535})));
  WriteSeed(root, t, "player_count_lies", StudySeed(0, fixtures::StudyListBody(false, 4, {12001})));
  WriteSeed(root, t, "partner_pet", StudySeed(1, fixtures::StudyListBody(true, {12002, 12001})));
  WriteSeed(root, t, "partner_empty", StudySeed(1, fixtures::StudyListBody(true, {})));
}

}  // namespace fuzzseeds
