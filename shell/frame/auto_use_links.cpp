/*
 * Holds one shared hook set; resetting assigns over it, so references stay valid.
 */
#include "shell/frame/auto_use_links.h"

namespace shell {

TAutoUseLinks& AutoUseLinks() {
  static TAutoUseLinks hooks;
  return hooks;
}

void ResetAutoUseLinks() {
  AutoUseLinks() = TAutoUseLinks{};
}

}  // namespace shell
