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
