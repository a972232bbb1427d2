/*
 * Holds the one shared set of in-game hooks, replaceable by an empty set.
 */
#include "shell/frame/in_game_hooks.h"

namespace shell {

InGameHooks& InGame() {
  static InGameHooks hooks;
  return hooks;
}

void ResetInGameHooks() {
  InGame() = InGameHooks{};
}

}  // namespace shell
