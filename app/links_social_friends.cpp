// The friend table answers the chat, the buttons, the world list and the
// look messages (features/social).
#include <string>

#include "app/links.h"
#include "features/guild/alliance_list_form.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_window.h"
#include "features/social/friend_list.h"
#include "hud/chat_links.h"
#include "hud/main_buttons.h"
#include "world/actor_click.h"
#include "world/enter_world_messages.h"
#include "world/look_messages.h"
#include "world/player_state_messages.h"
#include "world/world_players.h"

void WireSocialFriendLinks() {
  TChatLinks& chat = ChatLinks();
  chat.FriendName = FriendNameOf;
  chat.FriendByName = [](const std::string& name, uint32_t& id, bool& offline) {
    const int32_t i = FriendIndexByName(name);
    if (i == 0) return false;
    id = FriendTable[size_t(i)].Id;
    offline = !WHumManage || !WHumManage->WorldPlayerById(id);
    return true;
  };
  MainButtonsLinks().FriendCount = [] { return FriendCount; };
  ActorClickLinks().RequestAddFriend = [](TPlayers& player) { RequestAddFriend(&player, false); };
  EnterWorldLinks().RefreshSocialLists = [](uint32_t id) {
    if (FriendList && (IsFriendOrGM(id) || IsGuildMemberId(id))) FriendList->Refresh();
    // An allied leader coming online changes the alliance list's marks.
    if (AllyListForm && AllyListForm->Visible && OrganAlliance().IsAllyLeader(id))
      AllyListForm->UpdateLayout();
    // A guild member coming online changes the member list's marks.
    if (IsGuildMemberId(id)) RefreshMemberList();
  };
  LookMessageLinks().SetFriendLevel = SetFriendLevel;
  LookMessageLinks().SetFriendPattern = SetFriendPattern;
  PlayerStateLinks().SetFriendJob = SetFriendJob;
  WorldListLinks().SetFriendPresence = [](uint32_t id, uint8_t presence) {
    const int32_t i = FriendIndexById(id);
    if (i == 0) return false;
    FriendStates[size_t(i)] = presence;
    return true;
  };
}
