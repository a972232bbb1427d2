// Seeds of the skill tree pages' readers: the sample menu lines, a torn
// file, a file past the thousand slots, and companion level replies.
#include <string>

#include "fixtures/skill_menu_line_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

fixtures::Bytes Picked(uint8_t pick, const fixtures::Bytes& rest) {
  fixtures::Bytes out{pick};
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

fixtures::Bytes Reply(const std::string& body) {
  // The reply from the minor on: the major byte is dropped.
  return Picked(1, fixtures::Bytes(body.begin() + 1, body.end()));
}

}  // namespace

void WriteSkillTreeSeeds(const std::string& root) {
  const std::string target = "skill_tree_lines";
  WriteSeed(root, target, "sample", Picked(0, fixtures::SampleSkMenuLines().Write()));
  WriteSeed(root, target, "torn", Picked(0, fixtures::SampleSkMenuLines().Write(5)));
  fixtures::SkMenuLineWriter big;
  big.AddMany(1001, {3, 255, -1, 2147483647, 1, 1, 9});
  WriteSeed(root, target, "many", Picked(0, big.Write()));
  WriteSeed(root, target, "levels",
            Reply(fixtures::PartnerSkillLevelsBody(
                {{3, {1, 2, 3, 4, 5, 6}}, {50, {9, 9, 9, 9, 9, 9}}}, 1, "z")));
  WriteSeed(root, target, "row_51", Reply(fixtures::PartnerSkillLevelsBody({{51, {}}})));
  WriteSeed(root, target, "flag_0", Reply(fixtures::PartnerSkillLevelsBody({{1, {}}}, 0)));
}

}  // namespace fuzzseeds
