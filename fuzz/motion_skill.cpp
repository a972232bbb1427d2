// The skill motion file's index and entries: any bytes load without reading
// outside the file, and every id answers a slot inside the table.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/motion_skill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Pv_TMotionSkill table;
  if (!table.LoadIndexFromBytes(std::vector<uint8_t>(data, data + size))) return 0;
  table.LoadMotions();
  for (const uint16_t id : {0, 1, 2, 40, 65535}) {
    const uint16_t slot = table.MotionOfSkill(id);
    if (slot > table.Count()) __builtin_trap();
    (void)table.WeaponFlag(slot, 1);
  }
  return 0;
}
