#pragma once
#include <string>

namespace shell {
class InputScript;
}

// Reads the --input script (shell/input/input_script.h has the format);
// bad lines are printed and skipped. False when the file cannot be read.
bool LoadInputScript(const std::string& path, shell::InputScript& script);
