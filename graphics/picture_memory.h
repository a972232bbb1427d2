#pragma once
#include <cstdint>

// Bytes of decoded picture pixels held, as the trimming rule reads them.
extern int64_t PictureMemoryTotal;

// Op 0 adds Bytes; Op 1 subtracts them, and a total that falls to 0 or below
// becomes 0; other Op values do nothing.
void AdjustPictureMemory(uint8_t Op, int32_t Bytes);

// The unit the trimming rule counts picture memory in.
constexpr int64_t kPictureMemoryUnit = 1'024'000;
// Units of picture memory allowed before releasable pictures are freed: 130
// in the full-memory mode, 100 in the half-memory mode, 70 in any other.
int32_t PictureMemoryLimit(uint8_t MemoryMode);
// Whether the whole units held exceed the limit of the memory mode.
bool PictureMemoryOverLimit(uint8_t MemoryMode);
