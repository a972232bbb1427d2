/*
 * Binds handlers to the game and status sockets and turns their events into window changes,
 * connection flags and table updates. Received game bytes go straight on to net::ReceiveGameBytes,
 * while connect, disconnect and error steer the login windows, the notice and the automatic
 * re-login through flags on the window objects. Status bytes are cut into records, stored by
 * server number and then copied to the rows on show. Window pointers may be null, so they are
 * tested before use.
 */
#include "shell/net/socket_events.h"

#include <algorithm>
#include <utility>

#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "login/create_character.h"
#include "login/login_windows.h"
#include "login/password_window.h"
#include "login/test_account_windows.h"
#include "net/queues.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/start/startup_tables.h"
#include "shell/world/game_control.h"

namespace shell {
namespace {

constexpr size_t kStatusRecordSize = 3;
// The status reader tries this many reads while nothing comes.
constexpr int kStatusReadTries = 51;
constexpr int32_t kAccountCancelMs = 2'000;

// The windows of the login screens and the notice window.
bool Visible(const TFq_FixedForm* form) {
  return form && form->Visible;
}

void Hide(TFq_FixedForm* form) {
  if (form) form->Hide();
}

bool ChangePassVisible() {
  return CBAccChangePass && CBAccChangePass->Visible;
}

bool NoticeVisible() {
  return WillCloseForm1 && WillCloseForm1->Visible;
}

// The notice window with Text, and with its back and exit buttons shown
// when Buttons (else they stay as they were).
void ShowNotice(const std::string& Text, bool Buttons) {
  if (!WillCloseForm1) return;
  WillCloseForm1->Text = Text;
  if (Buttons) {
    WillCloseForm1->BackButton.Visible = true;
    WillCloseForm1->ExitButton.Visible = true;
  }
  WillCloseForm1->Show();
}

bool AutoReconnect() {
  return SystemForm && SystemForm->AutoReconnect != 0;
}

bool AutoReconnecting() {
  return IDPassoredForm && IDPassoredForm->AutoLogin;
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
  Hide(CreateCharacterForm);
}

// A move between servers whose new connection failed or ended before the
// world was entered is over; otherwise the frame would stay on the loading
// screen for good, the notice hidden behind it. True when one was ended.
bool EndFailedServerMove() {
  if (!SystemForm || SystemForm->SwitchState != 2) return false;
  SystemForm->ClearServerHop();
  SystemForm->ResetReconnect();
  return true;
}

}  // namespace

void CreateGameSockets() {
  net::MakeGameSockets(
      {ClientSocket1Connect, ClientSocket1Read, ClientSocket1Disconnect, ClientSocket1Error},
      {ClientSocket3Connect, ClientSocket3Read, {}, ClientSocket3Error});
}

void RegisterStartup_connection(StartupTables& tables) {
  tables.RegisterCreate("ClientSocket3", CreateGameSockets);
}

void ClientSocket1Connect(platform::TcpSocket& Socket) {
  const bool autoReconnect = AutoReconnect();
  // A re-login is already running on this connection.
  if (autoReconnect && SelectServerForm && SelectServerForm->AutoReconnectDone &&
      AutoReconnecting())
    return;
  DeveloperLog("Use Server Port");
  DeveloperLog(Socket.LocalAddress());
  net::Connection().ServerAddress = Socket.RemoteAddress();
  net::Connection().LocalAddress = Socket.LocalAddress();
  // AutoReconnectDone makes the early return above catch later connects while both flags stay set,
  // so TryAutoReconnect is not repeated.
  if (autoReconnect && AutoReconnecting() && SelectServerForm) {
    SelectServerForm->TryAutoReconnect();
    SelectServerForm->AutoReconnectDone = true;
  }
}

void ClientSocket1Read(platform::TcpSocket& Socket) {
  net::ReceiveGameBytes(Socket.ReceiveText());
}

void ClientSocket1Disconnect(platform::TcpSocket& Socket) {
  (void)Socket;
  if (Form1) Form1->Memo1.Clear();
  if (FCtrl) FCtrl->LoggedIn = 0;
  // Kept for the condition below: a failed move raises the notice even when no login window is
  // open and the world was not entered.
  const bool moveFailed = EndFailedServerMove();

  const bool loginShown = (IDPassoredForm && IDPassoredForm->Visible) ||
                          (SelectCharacterForm && SelectCharacterForm->Visible) ||
                          Visible(CreateCharacterForm) || Visible(InputPwAndDarkPw) ||
                          ChangePassVisible();
  // With the notice already up, being in the world does not raise it again; a login window on show
  // or a failed move still does.
  const bool inWorld = !NoticeVisible() && FCtrl && FCtrl->InWorld == 1;
  if (loginShown || inWorld || moveFailed) {
    HideLoginWindows();
    Hide(InputPwAndDarkPw);
    // HideLoginWindows leaves this window alone. Closing it here also zeroes the local player's
    // two numbers, if there is a player, and shows a message for 2 seconds.
    if (ChangePassVisible()) {
      if (LocalPlayer) {
        LocalPlayer->Id = 0;
        LocalPlayer->AccountNumber = 0;
      }
      CBAccChangePass->Hide();
      if (TimedMsgBox) TimedMsgBox->ShowMessage("Account cancel", kAccountCancelMs, false, false);
    }
    // A reference, so the default text is also stored in the connection; a reason set earlier is
    // kept and shown instead.
    std::string& reason = net::Connection().DisconnectReason;
    if (reason.empty()) reason = "Unable to connect";
    ShowNotice(reason, true);
    if (FCtrl) FCtrl->ConnectionLost = 1;
    if (Form1) Form1->StartTransition(1);
  } else if (AutoReconnect() &&
             ((LocalPlayer && LocalPlayer->AutoPlayRunning) || AutoReconnecting()) &&
             !ServerListVisible()) {
    // No notice on this path: the server list opens with AutoLogin set, which ClientSocket1Connect
    // checks before calling TryAutoReconnect.
    HideLoginWindows();
    if (IDPassoredForm) IDPassoredForm->AutoLogin = true;
    if (SelectServerForm) SelectServerForm->Show();
  }
  // Frames not yet sent are dropped; what was received stays.
  net::DropUnsentFrames();
}

void ClientSocket1Error(platform::TcpSocket& Socket, platform::SocketErrorEvent ErrorEvent,
                        int32_t& ErrorCode) {
  Socket.Close();
  ErrorCode = 0;
  EndFailedServerMove();
  // A chosen server that cannot be reached: back to the list, as the notice
  // does not belong over it.
  const bool connecting = ErrorEvent == platform::SocketErrorEvent::Connect ||
                          ErrorEvent == platform::SocketErrorEvent::Lookup;
  if (connecting && SelectServerForm && SelectServerForm->ConnectSentTime != 0 &&
      !ServerListVisible()) {
    SelectServerForm->GiveUpConnecting();
    return;
  }
  if (!ServerListVisible()) {
    ShowNotice("Server unavailable", false);
    // An exception from hiding the phone lock is dropped, so it cannot escape the handler; the
    // notice call has already been made.
    try {
      if (PhoneLockForm && PhoneLockForm->Visible) PhoneLockForm->Hide();
    } catch (...) {
    }
  }
}

void ClientSocket3Connect(platform::TcpSocket& Socket) {
  (void)Socket;
}

void ClientSocket3Read(platform::TcpSocket& Socket) {
  std::string data;
  // Tries follow each other without a wait and stop at the first text. If all 51 are empty, the
  // call below changes no table entry but still refreshes the rows.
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
  // With 1 byte left over and 6 new ones, records start at 0 and 3, at ends as 6 and the seventh
  // byte is kept.
  for (; data.size() - at >= kStatusRecordSize; at += kStatusRecordSize) {
    // Low byte first: 0x10 0x27 gives 10,000, which is skipped. The uint8_t casts keep bytes from
    // 0x80 up from turning negative.
    const uint16_t number = uint16_t(uint8_t(data[at]) | uint8_t(data[at + 1]) << 8);
    if (number < kServerTableSize) ServerStatusTable[number] = uint8_t(data[at + 2]);
  }
  StatusPendingBytes = data.substr(at);

  if (!SelectServerForm) return;
  TServerListRows& list = SelectServerForm->Rows;
  const int32_t group = list.ShownGroup;
  const auto& groups = list.List().Groups;
  if (group < 1 || size_t(group) > groups.size()) return;
  int64_t before = 0;
  // ServerNumberTable runs on over all groups: if groups 1 and 2 hold 4 and 6 servers and group 3
  // is shown, before is 10 and row 1 reads index 10.
  for (int32_t g = 1; g < group; ++g)
    before += int64_t(groups[size_t(g) - 1].Servers.size());
  const int32_t rows = int32_t(groups[size_t(group) - 1].Servers.size());
  for (int32_t row = 1; row <= rows; ++row) {
    const int64_t index = before + row - 1;
    if (index >= int64_t(kServerTableSize)) break;
    const uint16_t number = ServerNumberTable[size_t(index)];
    // A number beyond the status table shows as status 0 instead of reading past its end.
    list.SetServerState(row, number < kServerTableSize ? ServerStatusTable[number] : 0);
  }
}

}  // namespace shell
