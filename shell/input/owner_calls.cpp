#include <string>

#include "gui/input/input_device.h"
#include "login/robot_style.h"
#include "panels/player_rb_form.h"
#include "platform/browser.h"
#include "platform/debug_log.h"
#include "platform/settings.h"
#include "shell/input/input_common.h"

namespace shell::input {

void OpenPlayerPopup(uint32_t id, int32_t x, int32_t y, uint8_t kind) {
  if (PlayerRBForm) PlayerRBForm->Open(id, kind, x, y);
}

void ClosePlayerPopup() {
  if (PlayerRBForm) PlayerRBForm->Close();
}

bool PlayerPopupOpen() {
  return PlayerRBForm && PlayerRBForm->Visible;
}

bool PlayerPopupKept() {
  return InputDevice && PopupKeptByPress(InputDevice->StopObject());
}

bool RobotStyleSelecting() {
  return RobotStyleForm && RobotStyleForm->EffectsPending;
}

// The web shop is a page in the user's browser, named by a setting (none by
// default); the developer log records each request.
void OpenWebShop() {
  const std::string url = platform::ClientSettings().Get("shop.url");
  platform::DeveloperLogLine("web shop: " + (url.empty() ? std::string("none") : url));
  OpenWebPage(url);
}

}  // namespace shell::input
