/*
 * Owns the two client sockets and the status tables as globals. MakeGameSockets builds both
 * sockets with their handlers, PollGameSockets runs their events, and FreeGameSockets deletes them
 * and leaves null pointers, which polling skips.
 */
#include "net/game_sockets.h"

#include <utility>

#include "platform/singletons.h"

platform::TcpSocket* ClientSocket1 = nullptr;
platform::TcpSocket* ClientSocket3 = nullptr;
[[maybe_unused]] const bool kTrackedClientSocket1 =
    platform::TrackSingleton("ClientSocket1", ClientSocket1);
[[maybe_unused]] const bool kTrackedClientSocket3 =
    platform::TrackSingleton("ClientSocket3", ClientSocket3);
std::array<uint8_t, kServerTableSize> ServerStatusTable{};
std::array<uint16_t, kServerTableSize> ServerNumberTable{};
uint16_t ChosenServerNumber = 0;
std::string StatusPendingBytes;

namespace net {

void MakeGameSockets(platform::TcpSocket::Handlers game, platform::TcpSocket::Handlers status) {
  // Frees any earlier pair first, so a second call does not leak it.
  FreeGameSockets();
  ClientSocket1 = new platform::TcpSocket(kGamePort);
  ClientSocket1->SetHandlers(std::move(game));
  ClientSocket3 = new platform::TcpSocket(kStatusPort);
  ClientSocket3->SetHandlers(std::move(status));
  ServerStatusTable.fill(0);
  ServerNumberTable.fill(0);
  // A partial record left from the earlier socket must not be joined to the first bytes of the new
  // one.
  StatusPendingBytes.clear();
}

void FreeGameSockets() {
  delete ClientSocket1;
  ClientSocket1 = nullptr;
  delete ClientSocket3;
  ClientSocket3 = nullptr;
}

void PollGameSockets() {
  for (platform::TcpSocket* socket : {ClientSocket1, ClientSocket3}) {
    if (!socket) continue;
    // The try block is inside the loop, so an exception from one socket does not keep the other
    // from being polled.
    try {
      socket->Poll();
    } catch (...) {
      // As the main window drops what escapes an event handler.
    }
  }
}

void GetIP(std::string& Text) {
  Text = platform::LocalHostAddress();
}

}  // namespace net
