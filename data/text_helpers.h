#pragma once
#include <cstdint>

// Small shared helpers of the windows: texts for durations, percentages and
// dates, bit flags, packed nibbles, rectangle tests and string cutting.

// The high four bits as sign and size: bit 3 the sign, bits 0..2 the size
// (0..7 stand for 0..7, 8..15 for 0, -1 .. -7).
int32_t SignedNibble(uint8_t value);
// A tuning byte's value for bonus slot 1 (high four bits) or 2 (low four
// bits); 0 for the byte 0 and for other slots.
int32_t PackedNibble(uint8_t value, int32_t which);
