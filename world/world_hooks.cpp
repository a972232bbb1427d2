/*
 * Keeps one shared hook set, created at the first call.
 */
#include "world/world_hooks.h"

namespace world {

WorldHooks& Hooks() {
  static WorldHooks hooks;
  return hooks;
}

void ResetHooks() {
  Hooks() = WorldHooks{};
}

}  // namespace world
