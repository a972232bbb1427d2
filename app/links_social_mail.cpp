// The hook tables of the mail box (features/social).
#include "app/links.h"
#include "features/social/mail_box.h"
#include "features/social/mail_links.h"
#include "hud/chat_links.h"
#include "shell/world/game_control.h"

void WireSocialMailLinks() {
  MailLinks().ServerGrouped = [] { return ChosenServerFlag != 0; };
  ChatLinks().AnyUnreadMessage = [] { return MailBox().UnreadCount > 0; };
}
