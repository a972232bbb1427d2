#include "app/links.h"

#include <cstdint>

#include "hud/system_form.h"
#include "login/login_windows.h"
#include "shell/net/socket_events.h"

void WireShellLinks() {
  shell::TConnectionLinks& hooks = shell::ConnectionLinks();
  // The status socket's reader refreshes the rows of the group shown.
  hooks.ShownGroup = [] { return SelectServerForm ? SelectServerForm->Rows.ShownGroup : 0; };
  hooks.GroupCount = [](int32_t Group) {
    if (!SelectServerForm || Group < 1) return 0;
    const auto& groups = SelectServerForm->Rows.List().Groups;
    return size_t(Group) <= groups.size() ? int32_t(groups[size_t(Group) - 1].Servers.size()) : 0;
  };
  hooks.SetServerStatus = [](int32_t Row, uint8_t Status) {
    if (SelectServerForm) SelectServerForm->Rows.SetServerState(Row, Status);
  };
  // The automatic reconnection's flags, read by the game socket's events.
  hooks.AutoReconnect = [] { return SystemForm && SystemForm->AutoReconnect != 0; };
  hooks.AutoReconnecting = [] { return IDPassoredForm && IDPassoredForm->AutoLogin; };
  hooks.SetAutoReconnecting = [](bool On) {
    if (IDPassoredForm) IDPassoredForm->AutoLogin = On;
  };
  hooks.ReconnectStarted = [] { return SelectServerForm && SelectServerForm->AutoReconnectDone; };
  hooks.SetReconnectStarted = [] {
    if (SelectServerForm) SelectServerForm->AutoReconnectDone = true;
  };
  hooks.ContinueAutoReconnect = [] {
    if (SelectServerForm) SelectServerForm->TryAutoReconnect();
  };
}
