/*
 * Ends the player's stay in the world and tells when a pending server switch is due. Logout and
 * ExitGame both hide the window and then run LeaveWorld, which ends the player's activities around
 * the leave request and goes back to the server list. Work that belongs to other layers is reached
 * through the hooks kept by QuitLinks, so these must be filled before a log-out or exit can take
 * full effect.
 */
#include "hud/system_form.h"

#include <cmath>

#include "gui/boxes/talk_msg_form.h"
#include "hud/quit_links.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"

TFq_SystemForm* SystemForm = nullptr;

void TFq_SystemForm::ReturnToSavePoint() {
  if (!FConnect) return;
  if (LocalPlayer && LocalPlayer->TeamRole != 0) FConnect->Send(13, 4, 0);
  FConnect->Send(5, 8, 0);
}

bool TFq_SystemForm::SwitchDue() const {
  if (SwitchState != 1) return false;
  // Rounded to whole milliseconds: a date-time difference of exactly the
  // delay may come out a hair short.
  const double elapsedMs = std::round((Now() - SwitchTime) * 86'400'000.0);
  // For a delay of 5, a measured 4999.9996 ms has been rounded to 5000 and passes.
  return elapsedMs >= double(SwitchDelaySeconds) * 1000.0;
}

namespace {

void SendQuitRequest(uint8_t minor) {
  if (FConnect) FConnect->Send(23, minor, 0);
}

void HideQuitBox(TFq_TalkMsgFormPlus* box) {
  if (box) box->Hide();
}

}  // namespace

void LeaveWorld(const TLeaveWorldSteps& Steps) {
  TQuitLinks& hooks = QuitLinks();
  if (LocalPlayer) LocalPlayer->ClearFishingState();
  HideQuitBox(SystemMsgBox);
  SendQuitRequest(54);
  if (Steps.StopDelivery) links::Call(hooks.StopDelivery);
  if (LocalPlayer) LocalPlayer->ClearGatheringState();
  if (Steps.DropReconnectRecord) links::Call(hooks.DeleteReconnectFile);
  links::Call(hooks.ReturnToServerSelect);
}

void TFq_SystemForm::Logout() {
  TQuitLinks& hooks = QuitLinks();
  Hide();
  Sleep(50);
  links::Call(hooks.ClearTransitionFlag);
  HideQuitBox(MsgBox);
  links::Call(hooks.StopDelivery);
  SendQuitRequest(52);
  LeaveWorld({.StopDelivery = false});  // stopped above, before 23/52
}

void TFq_SystemForm::ExitGame() {
  TQuitLinks& hooks = QuitLinks();
  Hide();
  LeaveWorld();
  // The close mode goes in first, so it is already set when the main window is told to close.
  links::Call(hooks.SetCloseMode, uint8_t(2));
  links::Call(hooks.CloseMainWindow);
}

TQuitLinks& QuitLinks() {
  static TQuitLinks hooks;
  return hooks;
}

void ResetQuitLinks() {
  // Assigns over the one shared object, so references taken earlier stay valid but find every hook
  // empty.
  QuitLinks() = {};
}
