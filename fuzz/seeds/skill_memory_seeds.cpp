// Seeds of the skill memory page's readers: whole, short and long memory
// files, and the 5/11 bodies.
#include <array>
#include <string>

#include "fixtures/skill_memory_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteSkillMemorySeeds(const std::string& root) {
  std::array<fixtures::SkillMemoryEntry, 10> entries{};
  entries[1] = {0x0304, 0, {0, 11001, 0, 10001, 11002}};
  entries[6] = {777, 5, {11003, 0, 0, 0, 0}};
  for (const size_t size : {size_t(140), size_t(139), size_t(150), size_t(7), size_t(0)}) {
    const std::string s = fixtures::SkillMemoryFileBytes(entries, size);
    WriteSeed(root, "skill_memory_file", "size_" + std::to_string(size),
              fixtures::Bytes(s.begin(), s.end()));
  }
  // The reply as the dispatcher hands it: from the minor on.
  const auto reply = [&](const std::string& name, const std::string& body) {
    WriteSeed(root, "skill_memory_reply", name, fixtures::Bytes(body.begin() + 1, body.end()));
  };
  reply("list", fixtures::SkillMemoryListBody({11001, 0, 11002, 12512, 10005}));
  reply("list_short", fixtures::SkillMemoryListBody({11001, 0, 0, 0, 0}).substr(0, 9));
  reply("result", fixtures::SkillMemoryResultBody(1));
  reply("result_short", fixtures::SkillMemoryResultBody(2).substr(0, 3));
}

}  // namespace fuzzseeds
