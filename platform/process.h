#pragma once
#include <string>
#include <vector>

namespace platform {

// Starts argv[0] (searched on PATH) with the rest as its arguments: an
// argument list, never a shell. The program is not waited for; it is reaped
// when it ends. False when the list is empty or the program could not be
// started.
bool SpawnDetached(const std::vector<std::string>& argv);

// The running program's own file (/proc/self/exe); empty when unknown.
std::string OwnExecutable();
// The arguments this run was started with (after the program name), kept by
// main so a restart passes them on.
void SetProgramArguments(std::vector<std::string> args);
const std::vector<std::string>& ProgramArguments();

}  // namespace platform
