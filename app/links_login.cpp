#include "app/links.h"

#include <cstdint>
#include <string_view>

#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/players_array.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_window.h"
#include "features/social/team_manage.h"
#include "hud/chat_input_bar.h"
#include "items/item_window_links.h"
#include "login/create_character.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "login/password_window.h"
#include "login/robot_style.h"
#include "login/role_image.h"
#include "login/role_viewer.h"
#include "platform/clock.h"
#include "shell/frame/in_game_links.h"
#include "shell/input/input_links.h"
#include "shell/loading/window_factories.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

void WireLoginLinks() {
  // The robot switch used from the bag or an extra bag.
  ItemWindowLinks().TakeRobotSlot = [](uint8_t slot) {
    if (RobotStyleForm) RobotStyleForm->RobotItemSlot = slot;
  };
  ItemWindowLinks().ToggleRobotStyle = [] {
    if (RobotStyleForm) RobotStyleForm->Toggle();
  };
  TLoginReplyLinks& replies = LoginReplyLinks();
  replies.RecvServerInfo = [](std::string_view payload) {
    if (Form1) Form1->RecvServerInfo(payload);
  };
  // A player who leaves the game while in view leaves its team too, and
  // stops being the whisper partner.
  replies.PlayerLeft = [](uint32_t id) {
    if (TeamManage && PlayerSlotById(id) != 0) TeamManage->RemoveMember(id, true);
    ChatPartnerLeft(id);
    RefreshFriendListOnLeave(id);
    // A guild member gone offline: the member list's marks.
    if (IsGuildMemberId(id)) RefreshMemberList();
  };
  replies.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  replies.MarkLoggedIn = [] {
    if (FCtrl) FCtrl->LoggedIn = 1;
  };
  // The creation's name passes the same screening as any name typed.
  CreateCharacterLinks().NameAllowed = [](std::string_view name) {
    return TFCtrl::CheckNameText(name) && TFCtrl::CheckReservedWord(name);
  };
  replies.StartTransition = [](uint8_t kind) {
    if (Form1) Form1->StartTransition(kind);
  };

  TLoginWindowsLinks& windows = LoginWindowsLinks();
  windows.DeferAction = [](uint8_t action) {
    if (!Form1) return;
    Form1->DeferredAction = action;
    Form1->DeferredSince = Now();
  };
  windows.ClearLoggedIn = [] {
    if (FCtrl) FCtrl->LoggedIn = 0;
  };

  // The role picture viewer owns the screen while it shows: the frame draws
  // it and the world's figures and head texts stay idle.
  const auto viewerShown = [] { return ShowHumInfoForm && ShowHumInfoForm->Visible; };
  FigureLinks().ViewerShown = viewerShown;
  HeadTextLinks().HumInfoViewerShown = viewerShown;
  FigureLinks().LoginScreenGameMaster = [] {
    return !(FCtrl && FCtrl->LoggedIn) && TFq_SelectCharacter::IsGameMasterAccount();
  };
}
