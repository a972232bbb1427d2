#pragma once
// Lookups the skill player's stages share (one file per stage family).
#include <cstdint>

#include "data/table_file.h"

class TFightHum;
class Pv_TBattleMotion;
class Pv_TLight;
struct Pv_TMotionInfo_RunTime;
struct TFightChannel;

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
// Puts a fighter where its motion stands: lifted off its ground point it is
// drawn over the others at that point with the lift as its height; a shadow
// that its mode does not place is no ground point.
void FollowMotionHeight(TFightHum& f, const Pv_TBattleMotion& m);

// --- Fills shared by the skill player and the lasting effects ------------
// The frames' poses and layers of an entry for a fighter facing `facing`
// (skill_motions.cpp).
void FillMotionPoses(Pv_TBattleMotion& m, const Pv_TMotionInfo_RunTime& e, const TFightHum& f,
                     uint8_t facing);
// The entry's trail around a point, mirrored on x, less a shift.
void FillMotionTrail(Pv_TBattleMotion& m, const Pv_TMotionInfo_RunTime& e, FigurePt around,
                     FigurePt shift);
// Light steps 1..count of an entry into the channel's effect lights: the
// right-facing figure's points mirrored about a point, L and R exchanged for
// side 1, started with each step's own movement mode (skill_lights.cpp).
void FillMirroredLights(TFightChannel& channel, const Pv_TMotionInfo_RunTime& m, int32_t count,
                        FigurePt about, uint8_t side);
// A running light at a height offset; a scatter as its running sub-lights
// (field_light_passes.cpp).
void DrawRunningLight(Pv_TLight& l, int32_t offset);

}  // namespace skill_stage
