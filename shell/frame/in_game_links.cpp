/*
 * Keeps the program's single in-game link table and empties it on request.
 */
#include "shell/frame/in_game_links.h"

namespace shell {

TInGameLinks& InGameLinks() {
  static TInGameLinks hooks;
  return hooks;
}

void ResetInGameLinks() {
  InGameLinks() = TInGameLinks{};
}

}  // namespace shell
