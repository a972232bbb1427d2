#pragma once
#include <cstdint>

// What the manager and the battle messages ask of the battle field.
namespace battleflow {

// A battle field exists.
bool FieldExists();
// FKind of the fighter in slot 1..100; 0 without a field or a fighter.
uint8_t FighterKind(int32_t slot);
// The field's auto-play flag := 1 (the battle in progress is fought
// automatically); nothing without a field.
void SetFieldAutoPlay();
// The field's castle object number (11/24); nothing without a field.
void SetFieldCastleObject(uint16_t number);

}  // namespace battleflow
