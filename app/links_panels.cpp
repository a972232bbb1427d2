#include "app/links.h"

#include "actors/base_player.h"
#include "features/events/event_links.h"
#include "features/events/mission_detail.h"
#include "features/social/inn_rest.h"
#include "gui/base/gui_links.h"
#include "gui/input/input_device.h"
#include "gui/manager/all_form_manager.h"
#include "hud/chat_links.h"
#include "hud/chat_window.h"
#include "hud/main_status.h"
#include "hud/system_form_links.h"
#include "items/equip_form.h"
#include "items/item_window_links.h"
#include "minigames/quiz/conundrum_game.h"
#include "panels/black_name_list_form.h"
#include "panels/emotion_form.h"
#include "panels/inn_forms.h"
#include "panels/leave_word_form.h"
#include "panels/look_for_group_form.h"
#include "panels/money_account_form.h"
#include "panels/panel_links.h"
#include "panels/player_rb_form.h"
#include "panels/trade_code_forms.h"
#include "panels/trade_lock_forms.h"
#include "player/player_links.h"
#include "player/usability_checks.h"
#include "shell/input/input_links.h"
#include "shell/input/main_mouse.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/actor_set.h"
#include "world/look_messages.h"

// The player popup as the main window, the routers, the chat logs and the
// actor set reach it, and what the popup asks of the program.
void WirePanelsLinks() {
  TPanelLinks& panel = PanelLinks();

  // The status window's emotion button opens the companion emotion window.
  ItemWindowLinks().ShowEmotionFor = [](uint32_t npc) {
    if (EmotionForm) EmotionForm->ShowFor(npc);
  };

  // The bank money window follows both amounts and its requests' answers.
  TMoneyAccountLinks& bank = MoneyAccountLinks();
  bank.UpdateMoneyTexts = [] {
    if (MoneyAccountForm) MoneyAccountForm->UpdateMoneyTexts();
  };
  bank.ClearWithdrawPending = [] {
    if (MoneyAccountForm) MoneyAccountForm->WithdrawPending = false;
  };
  bank.ClearDepositPending = [] {
    if (MoneyAccountForm) MoneyAccountForm->DepositPending = false;
  };
  panel.SceneTransitionRunning = [] { return Form1 && Form1->TransitionRunning(); };
  panel.StartTransition = [](uint8_t kind, std::function<void()> done) {
    if (!Form1) return;
    // Starting runs the completion of the transition it replaces first.
    Form1->StartTransition(kind);
    Form1->OnTransitionDone = std::move(done);
  };
  panel.ClearTransitionDone = [] {
    if (Form1) Form1->OnTransitionDone = nullptr;
  };
  panel.SetActivityCode = [](uint8_t code) {
    if (FCtrl) FCtrl->ActivityCode = code;
  };
  panel.CheckNameText = [](std::string_view text) { return TFCtrl::CheckNameText(text); };

  // The quest detail's look-for-group button: the map test and the window
  // that opens a recruitment for its quest.
  QuestDetailLinks().IsNoRecruitScene = &THv_LookForGroupForm::IsNoRecruitScene;
  QuestDetailLinks().ShowLfgLevelLimit = [](uint16_t quest) {
    if (!Hv_LFGMsgForm) return;
    Hv_LFGMsgForm->QuestNumber = quest;
    Hv_LFGMsgForm->Show();
  };

  // The board's lines of the local player follow his look numbers.
  LookMessageLinks().SetLeaveWordPattern = [](uint32_t id, uint8_t which, int32_t number) {
    if (!Xe_LeaveWordForm) return;
    if (which == 1) Xe_LeaveWordForm->UpdateOwnLook1(id, number);
    if (which == 2) Xe_LeaveWordForm->UpdateOwnLook2(id, number);
  };

  // The inn: 31/10 starts the rest, answer 1 shows the answer window.
  InnLinks().StartRestEffect = [] {
    if (INNAnsForm) INNAnsForm->StartRestEffect();
  };
  InnLinks().ShowAnswerWindow = [] {
    if (INNAnsForm) INNAnsForm->Show();
  };
  // A click on an NPC waits while a service window is open or the player
  // rests.
  EventLinks().ServiceWindowBlocks = [] {
    return (AllFormManager && AllFormManager->ServiceWindowBlocks()) ||
           (INNAnsForm && INNAnsForm->Resting) || QuizWindowShown();
  };

  // The trade security lock: its settings window says whether the server
  // offers it; the settings and status bar buttons open its windows.
  UsabilityLinks().LockFeatureOn = &TradeLockFeatureOn;
  SystemFormLinks().ToggleExchangeLock = [] {
    if (ExchangeLockForm) ExchangeLockForm->Toggle();
  };
  MainStatusLinks().ToggleUnlockWindow = [] {
    if (SaveTradeUnLockForm) SaveTradeUnLockForm->Toggle();
  };

  // A right click on an actor opens the main window's popup.
  TActorSetLinks& actors = ActorSetLinks();
  actors.OpenPlayerPopup = [](uint32_t id, uint8_t kind, int32_t x, int32_t y) {
    if (PlayerRBForm) PlayerRBForm->Open(id, kind, x, y);
  };
  actors.ClearMouseHeld = [] {
    if (fMouse) fMouse->Held = 0;
  };

  // Every router press closes the main popup unless it is on one of the
  // popups' buttons or the scene-EXP icon.
  GuiLinks().PressSeenByPlayerPopup = [](TFq_GrBasic* stop) {
    if (PlayerRBForm && !PopupKeptByPress(stop)) PlayerRBForm->Close();
  };
  // The chat logs and the chat window's resize close both at their next
  // paint.
  ChatLinks().HidePlayerPopup = [] {
    if (PlayerRBForm) PlayerRBForm->Active = false;
    if (PlayerRBForm2) PlayerRBForm2->Active = false;
  };

  // The chat window's own popup: a chat sender's menu at the mouse.
  ChatWindowLinks().OpenPlayerPopup = [](uint32_t id, int32_t x, int32_t y) {
    if (PlayerRBForm2) PlayerRBForm2->Open(id, 4, x, y);
  };
  ChatWindowLinks().HidePlayerPopup = [] {
    if (PlayerRBForm2 && PlayerRBForm2->Visible) PlayerRBForm2->Close();
  };

  // The blacklist: a chat sender clicked or a player double-clicked fills
  // the name box while it shows.
  ChatLinks().IsBlacklisted = [](uint32_t id, const std::string& name, bool byName) {
    return BlackNameListForm && BlackNameListForm->IsBlocked(id, name, byName);
  };
  ChatLinks().PutBlacklistName = [](const std::string& name) {
    if (BlackNameListForm) BlackNameListForm->PutName(name);
  };
  TPlayerTypeLinks& players = PlayerTypeLinks();
  players.BlacklistShown = [] { return BlackNameListForm && BlackNameListForm->Visible; };
  players.SetBlacklistName = [](const std::string& name) {
    if (BlackNameListForm) BlackNameListForm->PutName(name);
  };
  // The settings window's blacklist button.
  SystemFormLinks().ToggleBlacklist = [] {
    if (BlackNameListForm) BlackNameListForm->Toggle();
  };
}
