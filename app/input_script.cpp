#include "app/input_script.h"

#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "shell/input/input_script.h"

namespace {
// A script of a long session is a few hundred kilobytes.
constexpr uint64_t kMaxInputScriptBytes = uint64_t(16) << 20;
}  // namespace

bool LoadInputScript(const std::string& path, shell::InputScript& script) {
  // The script is the user's own file, named on the command line, not a
  // file of the installation.
  std::vector<uint8_t> bytes;
  platform::ReadFailure why{};
  if (!platform::ReadRealFile(path, bytes, kMaxInputScriptBytes, &why)) {
    std::fprintf(stderr, "cannot read the input script %s: %s\n", path.c_str(),
                 platform::ReadFailureText(why));
    return false;
  }
  std::vector<std::string> errors;
  script = shell::InputScript::Parse(std::string(bytes.begin(), bytes.end()), errors);
  for (const std::string& e : errors)
    std::fprintf(stderr, "%s\n", e.c_str());
  std::printf("input script: %zu events\n", script.Events().size());
  return true;
}
