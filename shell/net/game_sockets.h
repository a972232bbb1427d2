#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/tcp_socket.h"

namespace shell {
class StartupTables;
}

// The game socket and the server-status socket of the main window, their
// event handlers, and the status tables the server list shows.

inline constexpr uint16_t kGamePort = 6414;
inline constexpr uint16_t kStatusPort = 6416;
inline constexpr size_t kServerTableSize = 10'000;

extern platform::TcpSocket* ClientSocket1;  // the game connection
extern platform::TcpSocket* ClientSocket3;  // server status, 3-byte records

// The last status byte of each server number 0..9999.
extern std::array<uint8_t, kServerTableSize> ServerStatusTable;
// The server number of each row of the server list over all groups, in list
// order (filled by the server list).
extern std::array<uint16_t, kServerTableSize> ServerNumberTable;
// The 0 to 2 bytes of a status record still incomplete.
extern std::string StatusPendingBytes;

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

// Calls the socket handlers make into subsystems that are not built yet.
// Each owner fills its hooks when it lands; an empty hook does nothing (or
// answers false / 0).
struct ConnectionHooks {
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

ConnectionHooks& NetHooks();
void ResetNetHooks();

// Makes both sockets (ports 6414 and 6416) with their handlers bound, and
// zeroes the status tables; frees them again (without events).
void CreateGameSockets();
void FreeGameSockets();
// Fills the start-up row "ClientSocket3" (the program's registration list
// calls it).
void RegisterStartup_connection(StartupTables& tables);

// Runs the socket events that are due. The main loop calls it on every
// iteration, outside frames; an exception a handler lets escape is dropped.
void PollGameSockets();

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

// The local machine's address as dotted text (empty when unknown).
void GetIP(std::string& Text);

}  // namespace shell
