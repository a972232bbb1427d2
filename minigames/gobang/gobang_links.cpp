/*
 * Hands every caller the same link table, built on first use.
 */
#include "minigames/gobang/gobang_links.h"

TGobangLinks& GobangLinks() {
  static TGobangLinks links;
  return links;
}
