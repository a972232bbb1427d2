#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/tcp_socket.h"

// The game socket and the server-status socket, and the status tables the
// server list shows. The main window binds their events.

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
// The number of the server entered, from the last server-info reply; its
// last two decimal digits are the branch.
extern uint16_t ChosenServerNumber;
// The 0 to 2 bytes of a status record still incomplete.
extern std::string StatusPendingBytes;

namespace net {

// Makes both sockets (ports 6414 and 6416) with the given events bound, and
// zeroes the status tables; frees them again (without events).
void MakeGameSockets(platform::TcpSocket::Handlers game, platform::TcpSocket::Handlers status);
void FreeGameSockets();

// Runs the socket events that are due. The main loop calls it on every
// iteration, outside frames; an exception a handler lets escape is dropped.
void PollGameSockets();

// The local machine's address as dotted text (empty when unknown).
void GetIP(std::string& Text);

}  // namespace net
