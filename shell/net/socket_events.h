#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "net/game_sockets.h"
#include "platform/tcp_socket.h"

namespace shell {
class StartupTables;
}

// The main window's events of the game socket and the server-status socket
// (net/game_sockets.h), and what they reach above the connection.

namespace shell {

// Windows of the login screens and the notice window that the socket
// handlers show, hide or look at, and that are not built yet.
enum class ConnectionWindow : uint8_t {
  CreateCharacter,   // TGY_CreateCharacter
  InputPwAndDarkPw,  // TGy_InputPwAndDarkPw
  CBAccChangePass,   // THv_CBAccChangePass
  PhoneLock,         // TPhoneLockForm
  WillClose,         // TQo_WillCloseForm1, the disconnect notice
};

// Calls the socket handlers make into the login screens and into subsystems
// that are not built yet. The program's wiring fills them; an empty hook
// does nothing (or answers false / 0).
struct TConnectionLinks {
  std::function<bool(ConnectionWindow)> IsVisible;
  std::function<void(ConnectionWindow)> Hide;
  // The notice window: its text set and the window shown, with both of its
  // buttons when Buttons is true.
  std::function<void(const std::string& Text, bool Buttons)> ShowNotice;
  // The timed text box TGy_TalkMsgFormPlus_1.
  std::function<void(const std::string& Text, int32_t DurationMs)> ShowTimedText;
  // The local player's character id and its saved copy cleared.
  std::function<void()> ClearCharacterId;
  std::function<void(uint8_t Kind)> StartTransition;
  // TFq_SystemForm.AutoReconnect and TPlayer.AutoPlayRunning.
  std::function<bool()> AutoReconnect;
  std::function<bool()> AutoPlayRunning;
  // TFq_IDPassored.AutoReconnecting.
  std::function<bool()> AutoReconnecting;
  std::function<void(bool)> SetAutoReconnecting;
  // TFq_SelectServer.ReconnectStarted and ContinueAutoReconnect.
  std::function<bool()> ReconnectStarted;
  std::function<void()> SetReconnectStarted;
  std::function<void()> ContinueAutoReconnect;
  // The server list: the group shown (from 1), the server count of a group,
  // and a row's status (rows from 1).
  std::function<int32_t()> ShownGroup;
  std::function<int32_t(int32_t Group)> GroupCount;
  std::function<void(int32_t Row, uint8_t Status)> SetServerStatus;
};

TConnectionLinks& ConnectionLinks();
void ResetConnectionLinks();

// Makes both sockets (ports 6414 and 6416) with these handlers bound, and
// zeroes the status tables.
void CreateGameSockets();
// Fills the start-up row "ClientSocket3" (the program's registration list
// calls it).
void RegisterStartup_connection(StartupTables& tables);

// Handlers of the game socket.
void ClientSocket1Connect(platform::TcpSocket& Socket);
void ClientSocket1Read(platform::TcpSocket& Socket);
void ClientSocket1Disconnect(platform::TcpSocket& Socket);
void ClientSocket1Error(platform::TcpSocket& Socket, platform::SocketErrorEvent ErrorEvent,
                        int32_t& ErrorCode);

// Handlers of the status socket.
void ClientSocket3Connect(platform::TcpSocket& Socket);
void ClientSocket3Read(platform::TcpSocket& Socket);
void ClientSocket3Error(platform::TcpSocket& Socket, platform::SocketErrorEvent ErrorEvent,
                        int32_t& ErrorCode);

// Status bytes as they came: 3-byte records (u16 server number, status)
// stored in ServerStatusTable, numbers above 9,999 skipped, an incomplete
// record kept for the next call; then the shown group's rows are updated.
void ReceiveStatusBytes(std::string_view bytes);

}  // namespace shell
