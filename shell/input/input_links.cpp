/*
 * Keeps one link set; a reset assigns over it, so held references stay valid.
 */
#include "shell/input/input_links.h"

namespace shell {

TInputLinks& InputLinks() {
  static TInputLinks hooks;
  return hooks;
}

void ResetInputLinks() {
  InputLinks() = TInputLinks{};
}

}  // namespace shell
