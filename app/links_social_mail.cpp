// The hook tables of the mail box (features/social).
#include "app/links.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_records.h"
#include "features/social/mail_box.h"
#include "features/social/mail_links.h"
#include "features/social/mail_windows.h"
#include "hud/chat_links.h"
#include "shell/world/game_control.h"

void WireSocialMailLinks() {
  MailLinks().ServerGrouped = [] { return ChosenServerFlag != 0; };
  ChatLinks().AnyUnreadMessage = [] { return MailBox().UnreadCount > 0; };
  // The mail icon of either chat bar opens the message log.
  ChatLinks().ShowMessageLog = [] {
    if (MailSaveBoxForm) MailSaveBoxForm->Show();
  };
  MailLinks().GuildMemberName = [](uint32_t id) {
    const int32_t slot = IndexOfNameListKey(id);
    return slot ? GuildMembers[size_t(slot)].Name : std::string();
  };
  MailLinks().TakeTickedGuildMembers = [] { return TakeGuildMailTicks(); };
  MailLinks().RecvGuildInfo = RecvGuildInfoRecord;
}
