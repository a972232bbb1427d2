#pragma once
#include <cstdint>

// Look-ups over fighter slots 1..100 of the running battle field that the
// battle start and the field state messages use; each answers 0 or false
// without a field.
// The first slot whose fighter is not shown; 0 when all are in use.
int32_t FirstFreeSlot();
// Walking from slot 1 while the fighters are shown: true at the first one
// that is acting; false at the first slot not shown, or after all 100.
bool AnyFighterFlagged();
// The first shown fighter with this id, kind and face word; 0 when none or
// while the local player is in no battle.
int32_t FindFighter(uint32_t Id, uint8_t Kind, uint16_t Word);
