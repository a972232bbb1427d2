#pragma once
#include <cstdint>

namespace benchsupport {

// The number of operator new calls this benchmark binary has made so far
// (linking the counter replaces the global operator new to count them).
int64_t BenchAllocations();

}  // namespace benchsupport
