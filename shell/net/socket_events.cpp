#include "shell/net/socket_events.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "login/login_windows.h"
#include "net/queues.h"
#include "platform/singletons.h"
#include "shell/main_form.h"
#include "shell/start/startup_tables.h"
#include "shell/world/game_control.h"

namespace shell {
namespace {

constexpr size_t kStatusRecordSize = 3;
// The status reader tries this many reads while nothing comes.
constexpr int kStatusReadTries = 51;
constexpr int32_t kAccountCancelMs = 2'000;

// Calls a hook when it is filled; an empty one answers R{}.
template <typename R = void, typename F, typename... A>
R Call(const F& hook, A&&... args) {
  if constexpr (std::is_void_v<R>) {
    if (hook) hook(std::forward<A>(args)...);
  } else {
    return hook ? R(hook(std::forward<A>(args)...)) : R{};
  }
}

bool Visible(ConnectionWindow w) {
  return Call<bool>(ConnectionLinks().IsVisible, w);
}

void DeveloperLog(const std::string& line) {
  if (Form1) Form1->Memo1.Add(line);
}

bool ServerListVisible() {
  return SelectServerForm && SelectServerForm->Visible;
}

void HideLoginWindows() {
  if (IDPassoredForm) IDPassoredForm->Visible = false;
  if (SelectCharacterForm) SelectCharacterForm->Visible = false;
  Call(ConnectionLinks().Hide, ConnectionWindow::CreateCharacter);
}

}  // namespace

TConnectionLinks& ConnectionLinks() {
  static TConnectionLinks hooks;
  return hooks;
}

void ResetConnectionLinks() {
  ConnectionLinks() = TConnectionLinks{};
}

void CreateGameSockets() {
  net::MakeGameSockets(
      {ClientSocket1Connect, ClientSocket1Read, ClientSocket1Disconnect, ClientSocket1Error},
      {ClientSocket3Connect, ClientSocket3Read, {}, ClientSocket3Error});
}

void RegisterStartup_connection(StartupTables& tables) {
  tables.RegisterCreate("ClientSocket3", CreateGameSockets);
}

void ClientSocket1Connect(platform::TcpSocket& Socket) {
  TConnectionLinks& hooks = ConnectionLinks();
  const bool autoReconnect = Call<bool>(hooks.AutoReconnect);
  // A re-login is already running on this connection.
  if (autoReconnect && Call<bool>(hooks.ReconnectStarted) && Call<bool>(hooks.AutoReconnecting))
    return;
  DeveloperLog("Use Server Port");
  DeveloperLog(Socket.LocalAddress());
  net::Connection().ServerAddress = Socket.RemoteAddress();
  net::Connection().LocalAddress = Socket.LocalAddress();
  if (autoReconnect && Call<bool>(hooks.AutoReconnecting)) {
    Call(hooks.ContinueAutoReconnect);
    Call(hooks.SetReconnectStarted);
  }
}

void ClientSocket1Read(platform::TcpSocket& Socket) {
  net::ReceiveGameBytes(Socket.ReceiveText());
}

void ClientSocket1Disconnect(platform::TcpSocket& Socket) {
  (void)Socket;
  TConnectionLinks& hooks = ConnectionLinks();
  if (Form1) Form1->Memo1.Clear();
  if (FCtrl) FCtrl->LoggedIn = 0;

  const bool loginShown = (IDPassoredForm && IDPassoredForm->Visible) ||
                          (SelectCharacterForm && SelectCharacterForm->Visible) ||
                          Visible(ConnectionWindow::CreateCharacter) ||
                          Visible(ConnectionWindow::InputPwAndDarkPw) ||
                          Visible(ConnectionWindow::CBAccChangePass);
  const bool inWorld = !Visible(ConnectionWindow::WillClose) && FCtrl && FCtrl->InWorld == 1;
  if (loginShown || inWorld) {
    HideLoginWindows();
    Call(hooks.Hide, ConnectionWindow::InputPwAndDarkPw);
    if (Visible(ConnectionWindow::CBAccChangePass)) {
      Call(hooks.ClearCharacterId);
      Call(hooks.Hide, ConnectionWindow::CBAccChangePass);
      Call(hooks.ShowTimedText, std::string("Account cancel"), kAccountCancelMs);
    }
    std::string& reason = net::Connection().DisconnectReason;
    if (reason.empty()) reason = "Unable to connect";
    Call(hooks.ShowNotice, reason, true);
    if (FCtrl) FCtrl->ConnectionLost = 1;
    Call(hooks.StartTransition, uint8_t{1});
  } else if (Call<bool>(hooks.AutoReconnect) &&
             (Call<bool>(hooks.AutoPlayRunning) || Call<bool>(hooks.AutoReconnecting)) &&
             !ServerListVisible()) {
    HideLoginWindows();
    Call(hooks.SetAutoReconnecting, true);
    if (SelectServerForm) SelectServerForm->Show();
  }
  // Frames not yet sent are dropped; what was received stays.
  net::DropUnsentFrames();
}

void ClientSocket1Error(platform::TcpSocket& Socket, platform::SocketErrorEvent ErrorEvent,
                        int32_t& ErrorCode) {
  (void)ErrorEvent;
  Socket.Close();
  if (!ServerListVisible()) {
    Call(ConnectionLinks().ShowNotice, std::string("Server unavailable"), false);
    try {
      if (Visible(ConnectionWindow::PhoneLock))
        Call(ConnectionLinks().Hide, ConnectionWindow::PhoneLock);
    } catch (...) {
    }
  }
  ErrorCode = 0;
}

void ClientSocket3Connect(platform::TcpSocket& Socket) {
  (void)Socket;
}

void ClientSocket3Read(platform::TcpSocket& Socket) {
  std::string data;
  for (int i = 0; i < kStatusReadTries && data.empty(); ++i)
    data = Socket.ReceiveText();
  ReceiveStatusBytes(data);
}

void ClientSocket3Error(platform::TcpSocket& Socket, platform::SocketErrorEvent ErrorEvent,
                        int32_t& ErrorCode) {
  (void)ErrorEvent;
  Socket.Close();
  ErrorCode = 0;
}

void ReceiveStatusBytes(std::string_view bytes) {
  std::string data = std::move(StatusPendingBytes);
  StatusPendingBytes.clear();
  data += bytes;
  size_t at = 0;
  for (; data.size() - at >= kStatusRecordSize; at += kStatusRecordSize) {
    const uint16_t number = uint16_t(uint8_t(data[at]) | uint8_t(data[at + 1]) << 8);
    if (number < kServerTableSize) ServerStatusTable[number] = uint8_t(data[at + 2]);
  }
  StatusPendingBytes = data.substr(at);

  TConnectionLinks& hooks = ConnectionLinks();
  if (!hooks.SetServerStatus || !hooks.GroupCount) return;
  const int32_t group = Call<int32_t>(hooks.ShownGroup);
  if (group < 1) return;
  int64_t before = 0;
  for (int32_t g = 1; g < group; ++g)
    before += std::max<int32_t>(0, hooks.GroupCount(g));
  const int32_t rows = hooks.GroupCount(group);
  for (int32_t row = 1; row <= rows; ++row) {
    const int64_t index = before + row - 1;
    if (index >= int64_t(kServerTableSize)) break;
    const uint16_t number = ServerNumberTable[size_t(index)];
    hooks.SetServerStatus(row, number < kServerTableSize ? ServerStatusTable[number] : 0);
  }
}

}  // namespace shell
