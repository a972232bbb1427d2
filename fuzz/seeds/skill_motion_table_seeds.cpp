// Seeds of the skill motion file reader: full entries, a cut one, entries
// that lie about their place and an index that announces too many entries.
#include "fixtures/motion_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteMotionSkillSeeds(const std::string& root) {
  const std::string target = "skill_motion_table";
  const fixtures::Bytes block = fixtures::MotionEntryBlock(fixtures::RealisticMotion(7, 3, 2, 2));
  WriteSeed(root, target, "one_block", block);
  WriteSeed(root, target, "two_entries", fixtures::MotionFile({{1, block}, {2, block}}));
  WriteSeed(root, target, "duplicate_ids", fixtures::MotionFile({{1, block}, {1, block}}));
  WriteSeed(root, target, "cut_entry",
            fixtures::MotionFile({{1, fixtures::Truncated(block, block.size() / 2)}, {40, block}}));
  WriteSeed(root, target, "entry_beyond_file",
            fixtures::MotionFile({{1, block, 0x7FFFFFF0, 16}, {2, block, 0, 0xFFFFFFFF}}));
  WriteSeed(root, target, "count_lies", fixtures::MotionFile({{1, block}}, 65535));
}

}  // namespace fuzzseeds
