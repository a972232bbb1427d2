// The chat logs ask the player's own blocked list (features/social).
#include "app/links.h"
#include "features/social/blocked_list.h"
#include "hud/chat_links.h"

void WireSocialBlockedLinks() {
  ChatLinks().IsBlockedSender = [](uint32_t id) { return BlockedList().IsBlockedSender(id); };
}
