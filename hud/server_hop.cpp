/*
 * Keeps the pending move to another server in the settings window, from its preparation until the
 * world is entered again.
 */
#include "hud/system_form.h"
#include "platform/clock.h"

void TFq_SystemForm::PrepareServerHop(const std::string& Address, uint32_t DelaySeconds) {
  SwitchAddress = Address;
  SwitchHasAddress = !Address.empty();
  SwitchDelaySeconds = DelaySeconds;
  SwitchTime = Now();
  SwitchState = 1;
}

void TFq_SystemForm::ClearServerHop() {
  SwitchState = 0;
  SwitchTime = 0;
  SwitchDelaySeconds = 3;
}

void TFq_SystemForm::EnteredAfterHop() {
  // Compared before the address is cleared below; an empty address never counts as the
  // interserver.
  OnInterserver = SwitchHasAddress && !SwitchAddress.empty() && SwitchAddress == InterserverAddress;
  SwitchAddress.clear();
  SwitchHasAddress = false;
}

bool PlayingOnInterserver() {
  return SystemForm && SystemForm->OnInterserver;
}
