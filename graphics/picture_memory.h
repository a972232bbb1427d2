#pragma once
#include <cstdint>

// Bytes of decoded picture pixels held, as the trimming rule reads them.
extern int64_t PictureMemoryTotal;

// Op 0 adds Bytes; Op 1 subtracts them, and a total that falls to 0 or below
// becomes 0; other Op values do nothing.
void AdjustPictureMemory(uint8_t Op, int32_t Bytes);
