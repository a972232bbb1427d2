/*
 * Holds the one hook set, built on first use.
 */
#include "shell/frame/shell_hooks.h"

namespace shell {

ShellHooks& Hooks() {
  static ShellHooks hooks;
  return hooks;
}

void ResetHooks() {
  Hooks() = ShellHooks{};
}

}  // namespace shell
