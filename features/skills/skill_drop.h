#pragma once
#include <cstdint>

class TFq_GrBasic;

// A skill line dragged out of a skill list and dropped on a hot-key slot
// (stored on the bar's current page and sent) or on a method key of the
// automatic-play windows. False for any other target.
bool DropSkillOnKeyTarget(TFq_GrBasic* Target, uint16_t SkillId);
