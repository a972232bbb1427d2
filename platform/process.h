#pragma once
#include <string>
#include <vector>

namespace platform {

// Starts argv[0] (searched on PATH) with the rest as its arguments: an
// argument list, never a shell. The program is not waited for; it is reaped
// when it ends. False when the list is empty or the program could not be
// started.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace platform
