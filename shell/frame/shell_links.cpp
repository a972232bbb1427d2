/*
 * Holds the one link set; a reset keeps references valid.
 */
#include "shell/frame/shell_links.h"

namespace shell {

TShellLinks& ShellLinks() {
  static TShellLinks hooks;
  return hooks;
}

void ResetShellLinks() {
  ShellLinks() = TShellLinks{};
}

}  // namespace shell
