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
