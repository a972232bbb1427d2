#include "data/text_helpers.h"

int32_t SignedNibble(uint8_t value) {
  const int32_t nibble = value >> 4;
  const int32_t size = nibble & 7;
  return (nibble & 8) ? -size : size;
}

int32_t PackedNibble(uint8_t value, int32_t which) {
  if (value == 0) return 0;
  if (which == 1) return SignedNibble(value);
  if (which == 2) return SignedNibble(uint8_t(value << 4));
  return 0;
}
