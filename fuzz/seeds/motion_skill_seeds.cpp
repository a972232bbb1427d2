// Seeds of the skill motion file reader: a full entry, a cut one, an entry
// that lies about its place and an index that announces too many entries.
#include "fixtures/motion_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteMotionSkillSeeds(const std::string& root) {
  fixtures::MotionEntry e;
  e.HitCount = 2;
  e.StepCount = 2;
  e.PointCount = 4;
  e.LightPoints = {1, 2};
  e.SoundCount = 1;
  e.CameraCount = 1;
  e.TrackCount = 1;
  e.AirCount = 1;
  e.EffectCount = 1;
  e.WeaponAllowed = {0, 1, 1, 0, 1, 0};
  const fixtures::Bytes block = fixtures::MotionEntryBlock(e);
  WriteSeed(root, "motion_skill", "two_entries", fixtures::MotionFile({{1, block}, {2, block}}));
  fixtures::Bytes cut = block;
  cut.resize(block.size() / 2);
  WriteSeed(root, "motion_skill", "cut_entry", fixtures::MotionFile({{1, cut}, {40, block}}));
  WriteSeed(root, "motion_skill", "entry_beyond_file",
            fixtures::MotionFile({{1, block, 0x7FFFFFF0, 16}}));
  fixtures::Bytes many = fixtures::MotionFile({{1, block}});
  many[many.size() - 2] = 0xFF;
  many[many.size() - 1] = 0xFF;
  WriteSeed(root, "motion_skill", "count_lies", many);
}

}  // namespace fuzzseeds
