#pragma once
// Lookups the skill player's stages share (one file per stage family).
#include <cstdint>

#include "data/table_file.h"

class TFightHum;
struct Pv_TMotionInfo_RunTime;

namespace skill_stage {

// The fighter of a slot on the running field; nullptr without a field. A
// slot above 100 raises RangeError.
TFightHum* FighterAt(uint32_t slot);
// The skill motion table's entry (an empty entry without a table).
const Pv_TMotionInfo_RunTime& EntryOf(uint16_t motionIndex);
// The motion index of a skill-motion id (0 when unknown).
uint16_t MotionOf(uint16_t motionId);
tables::RecordView SkillRecord(uint16_t skillId);

struct FigurePt {
  int32_t X = 0;
  int32_t Y = 0;
};
// Where a fighter's figure stands in the skill's coordinates: its cell's
// screen point plus the battle ground's camera (a fighter off the grid keeps
// its own screen point).
FigurePt FigurePoint(const TFightHum& f);

}  // namespace skill_stage
