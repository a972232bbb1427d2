/*
 * Picks the level by descending size thresholds: 85,000,000 gives 4, anything smaller, even -1,
 * gives 3.
 */
#include "platform/installation.h"

uint8_t ExpansionLevel = 3;
uint8_t ExpansionInstalled[7] = {};

uint8_t ExpansionLevelOfSize(int64_t Size) {
  if (Size >= 131'000'000) return 6;
  if (Size >= 123'000'000) return 5;
  if (Size >= 85'000'000) return 4;
  return 3;
}
