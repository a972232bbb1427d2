#include "app/input_script.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "shell/input/input_script.h"

bool LoadInputScript(const std::string& path, shell::InputScript& script) {
  // The script is the user's own file, named on the command line, not a
  // file of the installation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read the input script %s\n", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  script = shell::InputScript::Parse(text.str(), errors);
  for (const std::string& e : errors)
    std::fprintf(stderr, "%s\n", e.c_str());
  std::printf("input script: %zu events\n", script.Events().size());
  return true;
}
