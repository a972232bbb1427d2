#pragma once
#include <cstdint>

// The number of operator new calls the crafting benchmarks' binary has made
// so far (the binary replaces the global operator new to count them).
int64_t CraftingBenchAllocations();
