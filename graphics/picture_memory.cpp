/*
 * Keeps one running byte total, raised and lowered by callers, and compares it with a limit chosen
 * by memory mode.
 */
#include "graphics/picture_memory.h"

int64_t PictureMemoryTotal = 0;

void AdjustPictureMemory(uint8_t Op, int32_t Bytes) {
  if (Op == 0) {
    PictureMemoryTotal += Bytes;
  } else if (Op == 1) {
    PictureMemoryTotal -= Bytes;
    if (PictureMemoryTotal <= 0) PictureMemoryTotal = 0;
  }
}

int32_t PictureMemoryLimit(uint8_t MemoryMode) {
  switch (MemoryMode) {
    case 0:
      return 130;
    case 1:
      return 100;
    default:
      return 70;
  }
}

bool PictureMemoryOverLimit(uint8_t MemoryMode) {
  // The division drops a partial unit, so mode 0 first exceeds its limit at 131 units, 134,144,000
  // bytes.
  return PictureMemoryTotal / kPictureMemoryUnit > PictureMemoryLimit(MemoryMode);
}
