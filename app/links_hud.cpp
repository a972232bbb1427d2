#include "app/links.h"
#include "features/guild/castle_manage.h"
#include "features/social/mail_box.h"
#include "features/social/mail_windows.h"

#include <optional>
#include <string>
#include <utility>

#include "actors/follow_npc.h"
#include "actors/head_text.h"
#include "battle/ui/auto_play_form.h"
#include "data/map_rules.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/town_record_form.h"
#include "features/events/movie.h"
#include "features/guild/guild_manage.h"
#include "features/guild/join_war_form.h"
#include "features/housing/house_mail_forms.h"
#include "features/housing/retain_fur_form.h"
#include "features/mall/shopping_form.h"
#include "features/pets/battle_organ_form.h"
#include "features/pets/time_effect_status.h"
#include "features/skills/hotkey_marks.h"
#include "features/skills/skill_form.h"
#include "features/skills/skill_planners.h"
#include "features/skills/skill_record_form.h"
#include "features/social/social_form.h"
#include "features/social/team_manage.h"
#include "features/trade/money_menu.h"
#include "features/travel/create_dup_mis_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/stage_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/account_links.h"
#include "hud/channel_forms.h"
#include "hud/chat_links.h"
#include "hud/chat_window.h"
#include "hud/gm_target.h"
#include "hud/hotkey_bar.h"
#include "hud/hotkey_links.h"
#include "hud/huminfo_form.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "hud/menus/debug_menu.h"
#include "hud/menus/system_menus.h"
#include "hud/quit_links.h"
#include "hud/system_form.h"
#include "hud/system_form_links.h"
#include "items/equip_messages.h"
#include "items/item_window_links.h"
#include "login/login_windows.h"
#include "login/reconnect_store.h"
#include "minigames/sport_manage.h"
#include "net/game_sockets.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "shell/frame/display_helpers.h"
#include "shell/frame/in_game_links.h"
#include "shell/input/input_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "shell/world/return_to_server.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"
#include "world/camp_manage.h"
#include "world/world_players.h"

namespace {

// A window that has not landed: its stand-in toggles and its facade records
// the call.
void ToggleStandIn(const char* Class) {
  gui::WindowFacade(Class).Record("ToggleVisible");
  if (TFq_Component* window = WindowOfClass(Class)) {
    if (window->Visible)
      window->Hide();
    else
      window->Show();
  }
}

// The stage window on its missions; while the stage, an instance window or
// the look-for-group window shows, the button closes them all instead.
void ToggleStageMissions() {
  TFq_Component* windows[] = {StageForm, DupMisForm, CreateDupMisForm,
                              WindowOfClass("THv_LookForGroupForm")};
  bool shown = false;
  for (TFq_Component* w : windows)
    shown = shown || (w && w->Visible);
  if (shown) {
    for (TFq_Component* w : windows)
      if (w) w->Hide();
    return;
  }
  if (!StageForm) return;
  StageForm->Mode = THb_StageForm::kMissions;
  StageForm->ToggleVisible();
}

// The City button: to the defence while the city is under attack, else
// into the own city after the question.
void CityButtonClick() {
  if (!StructManage) return;
  if (LocalPlayer && LocalPlayer->CityAttacked != 0) return StructManage->AskDefendCity();
  StructManage->AskEnterCity(true);
}

void WireButtonBars() {
  TMainButtonsLinks& buttons = MainButtonsLinks();
  GameUiLinks().ShowTimeEffectBar = [] {
    if (TimeEffectStatusForm) TimeEffectStatusForm->Show();
  };
  buttons.InCastleWar = &TCastleManage::InCastleWar;
  buttons.SetupMouse = [](uint8_t mode) {
    if (Form1) Form1->SetupMouse(mode);
  };
  buttons.OpenMainWindow = [](int32_t tag) {
    if (tag == 5) return ToggleStageMissions();
    if (tag == 2 && SkillForm) return SkillForm->Toggle();
    if (tag == 6) return MallButtonClick();
    if (tag == 4 && EmotiomForm) return EmotiomForm->ToggleVisible();
    // A flashing City button opens the city notices, unless the city is under attack.
    if (tag == 8 && TownRecordForm && MainBtnForm && MainBtnForm->Buttons[8]->Animating &&
        !(LocalPlayer && LocalPlayer->CityAttacked))
      return TownRecordForm->OpenFromMainBar();
    if (tag == 8) return CityButtonClick();
    if (tag == 9 && RetainFurForm) {
      if (RetainFurForm->Visible) return RetainFurForm->Hide();
      return RetainFurForm->Show();
    }
    static const char* const kClasses[10] = {
        nullptr, nullptr, "TGy_SkillForm", "THv_TeamForm", "TFq_EmotiomForm",
        nullptr, nullptr, nullptr,         nullptr,        nullptr};
    if (tag >= 0 && tag < 10 && kClasses[tag]) ToggleStandIn(kClasses[tag]);
  };
  buttons.OpenFuncWindow = [](int32_t tag) {
    if (tag == 6 && MoneyMenu) MoneyMenu->ToggleVisible();
    if (tag == 10 && JoinWarForm) JoinWarForm->ToggleVisible();
  };
  // The join button invites while the own player leads a team.
}

// The hot-key rules: what is known below the battle; the battle's own
// answers wait for it.
void WireHotKeyRules() {
  THotKeyLinks& keys = HotKeyLinks();
  keys.DropOnSkillMemory = [](TFq_GrBasic* target, uint16_t skillId) {
    return SkillRecordForm && SkillRecordForm->DropHotKeySkill(target, skillId);
  };
  keys.MiniGameType = [] { return SportManage ? SportManage->GameType : uint8_t(0); };
  keys.InCastleWar = &TCastleManage::InCastleWar;
  keys.IsWarEnemy = [] { return LocalPlayer && IsCastleWarEnemy(LocalPlayer->CharId); };
  keys.RefreshSlotMarks = [] {
    if (HotKeyForm) RefreshSlotMarks(*HotKeyForm);
  };
  // The skill-point planners: Ctrl+K the player's, Ctrl+Shift+K the current
  // pet's (the Shift row first, as Ctrl+K's row matches it too).
  shell::ShortcutKeyTable().Set('K', ssCtrl | ssShift, ssCtrl | ssShift, [](uint16_t&, uint8_t) {
    TogglePartnerSkillTreePlanner();
    return shell::KeyAnswer::Used;
  });
  shell::ShortcutKeyTable().SetCtrlKey('K', ToggleSkillTreePlanner);
}

// The player-information switches the map's drawing reads, and the
// headset that puts world chat back on.
void WirePlayerOptions() {
  HeadTextLinks().Option = [](int32_t n) { return PlayerInfoSwitch(n); };
  FollowerLinks().OtherPetsShown = [] { return PlayerInfoSwitch(3); };
  CampLinks().FlightShowsAllCamps = [] { return PlayerInfoSwitch(9); };
  EquipMessageLinks().EnableChannelEntry4 = [] { ForceChannelOn(TKq_ChannelForm::kWorld); };
}

// The settings window's transitions, deferred quit, display size and the
// login's reconnect data.
void WireSystemForm() {
  TSystemFormLinks& system = SystemFormLinks();
  system.StartTransition = [](uint8_t kind) {
    if (Form1) Form1->StartTransition(kind);
  };
  system.DeferQuit = [](uint8_t mode) {
    if (!Form1) return false;
    Form1->DeferredAction = mode;
    Form1->DeferredSince = FrameNow;
    return true;
  };
  system.ResizeDisplay = [](uint8_t box) {
    if (Form1) Form1->ResizeDisplay(box);
  };
  system.KeepReconnectRecord = [] {
    if (!LocalPlayer || !IDPassoredForm || !SelectCharacterForm || !SystemForm) return;
    const uint8_t slot = SelectCharacterForm->LastSlot;
    const std::string& account = IDPassoredForm->ReconnectAccount;
    if (account.empty() || IDPassoredForm->ReconnectPassword.empty() || slot == 0) return;
    SaveReconnectRecord(ReconnectKeyOf(LocalPlayer->Id),
                        TReconnectRecord(SystemForm->ChosenGroup, SystemForm->ChosenRow, account,
                                         IDPassoredForm->ReconnectPassword, slot));
  };
}

// The system menus: the nearby targets of the PK entry and the party's end
// on this side; Ctrl+X opens the pop-up menu, Ctrl+Z the action poses.
void WireSystemMenus() {
  TSystemMenuLinks& menu = SystemMenuLinks();
  menu.MarkNearbyTargets = [] {
    if (Form1) Form1->CollectNearbyTargets();
  };
  menu.ClearTeam = [](int32_t slot) {
    if (TeamManage) TeamManage->ClearTeam(slot);
  };
  shell::ShortcutKeyTable().SetCtrlKey('X', [] {
    if (Xe_GamePopupMenu) Xe_GamePopupMenu->Toggle();
  });
  shell::ShortcutKeyTable().SetCtrlKey('Z', [] {
    if (Wk_ActPose) Wk_ActPose->Toggle();
  });
}

// The developer windows: Ctrl+D shows the test window to developers'
// accounts; its debug menu plays test cut-scenes in view mode 3.
void WireDebugMenu() {
  TDebugMenuLinks& debug = DebugMenuLinks();
  debug.ViewModeActive = [] { return FCtrl && FCtrl->IsViewModeActive(); };
  debug.PlayTestMovie = [](const std::string& name) {
    StartMovie(name, 3, Form1 ? Form1->DXDraw1 : nullptr);
  };
  shell::ShortcutKeyTable().SetCtrlKey('D', [] {
    constexpr uint8_t kDebugMenuType = 51;
    if (Qo_TestForm1 && LocalPlayer && AccountAllows(int32_t(LocalPlayer->CharId), kDebugMenuType))
      Qo_TestForm1->Toggle();
  });
}

}  // namespace

void WireHudLinks() {
  WireButtonBars();
  WireHotKeyRules();
  WirePlayerOptions();
  WireSystemForm();
  TChatLinks& chat = ChatLinks();
  chat.ServerInfoFlag = [] { return ChosenServerFlag != 0; };
  chat.IsTextClean = [](const std::string& Text) { return TFCtrl::IsTextClean(Text); };
  chat.MaskBannedWords = [](const std::string& Line) { return TFCtrl::MaskBannedWords(Line); };
  chat.Windowed = [] { return Form1 && Form1->DisplayMode == 2; };

  // The chat window's keys and clicks reach the same owners as the main
  // window's.
  TChatWindowLinks& window = ChatWindowLinks();
  window.TypeQuickPhrase = [](int32_t n) {
    if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->TypeQuickPhrase(n);
  };
  window.UseActionSlot = [](int32_t slot) {
    if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->UseActionSlot(slot);
  };
  window.ClearSocialDrag = [] {
    if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->ClearSocialDrag();
  };
  window.InCastleWar = &TCastleManage::InCastleWar;
  window.TakeSkipDblClick = [] {
    return links::Ask(shell::InputLinks().TakeEventPressMark, false);
  };

  WireSystemMenus();
  WireDebugMenu();
  GmTargetLinks().NoteInConsole = [](const std::string& line) {
    if (GmForm) GmForm->Memo5.push_back(line);
  };

  TQuitLinks& quit = QuitLinks();
  quit.ReturnToServerSelect = [] { shell::ReturnToServerSelect(); };
  quit.SetCloseMode = [](uint8_t mode) {
    if (Form1) Form1->CloseMode = mode;
  };
  quit.CloseMainWindow = [] {
    if (Form1) Form1->Close();
  };
  quit.ClearTransitionFlag = [] {
    // The running transition stops where it is; its done-handler waits for
    // the next one.
    if (Form1) Form1->TransKind = Form1->TransStep = 0;
  };
  quit.RestartProgram = [] {
    if (Form1) Form1->RestartProgram();
  };
  quit.DeleteReconnectFile = [] {
    if (LocalPlayer) EraseReconnectRecord(ReconnectKeyOf(LocalPlayer->Id));
  };
  quit.AutoReconnecting = [] { return IDPassoredForm && IDPassoredForm->AutoLogin; };
  quit.ResumeAutoPlay = [](uint8_t slot) {
    if (AutoPlayForm) AutoPlayForm->ResumeRemoteSlot = slot;
  };

  TAccountLinks& account = AccountLinks();
  account.CharacterDeleted = [](uint32_t accountNumber, uint8_t slot) {
    TZi_AutoPlayForm::DeleteProfileOf(accountNumber, slot);
    DeleteMailBoxOf(accountNumber, slot, ChosenServerNumber, ChosenServerFlag != 0);
    DeleteOldMailLogsOf(accountNumber, slot);
    TReadFurMailBoxForm::ListLogFiles(accountNumber, slot);
    if (TownRecordForm) TownRecordForm->DeleteLogFolder(accountNumber, slot);
    TBattleOrganForm::DeleteLineUpFile(accountNumber, slot);
  };
  account.UpdateReconnectPassword = [](const std::string& password) {
    if (IDPassoredForm) {
      const std::string account = IDPassoredForm->ReconnectAccount;
      IDPassoredForm->SetReconnect(account, password);
    }
    if (!LocalPlayer) return;
    const int64_t key = ReconnectKeyOf(LocalPlayer->Id);
    std::optional<TReconnectRecord> record = FindReconnectRecord(key);
    if (!record) return;
    record->Password = password;
    SaveReconnectRecord(key, std::move(*record));
  };

  // The windows below the settings window that refuse their work on the
  // interserver.
  HeadTextLinks().OnInterserver = PlayingOnInterserver;
  ItemWindowLinks().OnInterServer = PlayingOnInterserver;
  WorldListLinks().OnInterserver = PlayingOnInterserver;
  quit.SetAutoReconnecting = [] {
    if (IDPassoredForm) IDPassoredForm->AutoLogin = true;
  };
}
