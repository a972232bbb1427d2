// The server-info reply (1/9): the chosen server's number, flag and name,
// then the login window.
#include "hud/system_form.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/start/login_background.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"

namespace {

constexpr size_t kMinPayload = 4;  // minor, server number, flag
constexpr uint16_t kNamedAccountMaxHundreds = 10;

bool FitsByte(int32_t value) {
  return value >= 0 && value <= 255;
}

}  // namespace

void TForm1::RecvServerInfo(std::string_view Payload) {
  // A short reply, or a server-list choice that does not fit the settings
  // window's bytes, is ignored whole.
  if (Payload.size() < kMinPayload) return;
  const int32_t group = SelectServerForm ? SelectServerForm->Rows.ShownGroup : 0;
  const int32_t row = SelectServerForm ? SelectServerForm->Rows.ChosenServer : 0;
  if (!FitsByte(group) || !FitsByte(row)) return;

  const auto byte = [Payload](size_t n) { return uint8_t(Payload[n - 1]); };  // n from 1
  ChosenServerNumber = uint16_t(byte(2) | byte(3) << 8);
  if (SelectServerForm) SelectServerForm->Hide();
  ChosenServerFlag = byte(4) == 1 ? 1 : 0;
  ChosenServerName = std::string(Payload.substr(4));
  if (LocalPlayer) LocalPlayer->WelcomeLine = 1;
  if (SystemForm) {
    SystemForm->ChosenGroup = uint8_t(group);
    SystemForm->ChosenRow = uint8_t(row);
  }
  if (IDPassoredForm) IDPassoredForm->Show();
  if (Ground) ++GroundStage;
  if (FCtrl && !(SystemForm && SystemForm->ReconnectSameServer)) {
    FCtrl->NamedAccountLogin = ChosenServerNumber / 100 <= kNamedAccountMaxHundreds ? 1 : 0;
  }
  // The login window asks for the account kind the flag selects.
  if (IDPassoredForm && FCtrl) IDPassoredForm->NamedMode = FCtrl->NamedAccountLogin != 0;
}
