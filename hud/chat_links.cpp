/*
 * Keeps one shared hook table, built on first use, replaceable whole.
 */
#include "hud/chat_links.h"

TChatLinks& ChatLinks() {
  static TChatLinks services;
  return services;
}

void ResetChatLinks() {
  ChatLinks() = TChatLinks();
}
