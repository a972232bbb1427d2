// The walk over a skill's area comes with the skill target rules; until then
// no cell holds a target.
#include "battle/field/fight_field.h"

uint8_t TFightField::CollectSkillTargets(uint8_t, int32_t, int32_t, int32_t, int32_t, uint8_t,
                                         uint32_t, uint16_t) {
  return 0;
}
