/*
 * Keeps one shared link set; resetting it empties every hook.
 */
#include "world/world_links.h"

namespace world {

TWorldLinks& WorldLinks() {
  static TWorldLinks hooks;
  return hooks;
}

void ResetWorldLinks() {
  WorldLinks() = TWorldLinks{};
}

}  // namespace world
