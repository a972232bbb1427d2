#pragma once
#include <cstdint>

// A figure's picture is chosen by a motion code and a variant byte carried
// beside it. The character logic and the battle number motions one way, the
// layered role pictures another (blocks of eight codes, one per facing);
// these fixed mappings convert between the two, mirror a motion and tell how
// many variants a picture code has.

// Logic numbering to picture numbering; codes 74 and above and the pairs
// without a rule stay as they are.
void RemapMotionCode(uint8_t& code, uint8_t& variant);
// Picture numbering back to logic numbering; codes 0..7 and 88 and above
// stay as they are.
void MotionCodeToLogic(uint8_t& code, uint8_t& variant);
// The code of the mirrored motion; the variant only selects the rule and is
// never changed.
void MirrorMotionCode(uint8_t& code, uint8_t variant);
// 8 for the eight-way codes 0, 8, 18, 46, 54; 2 for the two-way codes 16,
// 26..44 (even) and 62, 64; 0 for every other code.
uint8_t MotionVariantCount(uint8_t code);
