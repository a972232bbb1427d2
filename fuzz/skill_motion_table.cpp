// The skill motion file's index and entries: any bytes load without reading
// outside the file or allocating what the file does not hold, every id
// answers a slot inside the table, and every list of a loaded motion holds
// exactly its count's items after the empty element 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/rules/motion_skill.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckLists(const Pv_TMotionInfo_RunTime& m) {
  Check(m.HitTimes.size() == m.HitCount + 1u && m.HitMarks.size() == m.HitCount + 1u);
  Check(m.StepPose.size() == m.StepCount + 1u && m.StepDuration.size() == m.StepCount + 1u);
  for (const auto& list : m.StepPoints)
    Check(list.size() == std::max(m.PointCount, m.StepCount) + 1u);
  Check(m.LightPicture.size() == m.LightCount + 1u && m.LightScale.size() == m.LightCount + 1u);
  Check(m.LightChannels.size() == m.LightCount + 2u);
  for (const auto& byDirection : m.LightPath)
    for (size_t i = 1; i <= m.LightCount; ++i)
      Check(byDirection[i].size() == m.LightPointCount[i] + 1u);
  Check(m.Sounds.size() == m.SoundCount + 1u && m.CameraFlags.size() == m.CameraCount + 1u);
  Check(m.TrackPoints.size() == m.TrackCount + 1u && m.AirTo.size() == m.AirCount + 1u);
  Check(m.EffectEnds.size() == m.EffectCount + 1u);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes as one entry block.
  Pv_TMotionInfo_RunTime one;
  if (ReadMotionEntry(data, size, one)) CheckLists(one);

  // The bytes as a whole file.
  Pv_TMotionSkill table;
  if (!table.LoadIndexFromBytes(std::vector<uint8_t>(data, data + size))) {
    Check(table.Count() == 0);
    return 0;
  }
  table.LoadMotions();
  for (const uint16_t id : {0, 1, 2, 40, 65535}) {
    const uint16_t slot = table.MotionOfSkill(id);
    Check(slot <= table.Count());
    if (slot != 0) CheckLists(table.Motion(slot));
    (void)table.WeaponFlag(slot, 1);
  }
  return 0;
}
