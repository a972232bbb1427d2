/*
 * Plays the remote end of a TCP connection for tests: it listens on loopback, accepts a peer, then
 * exchanges bytes with it or drops it. Accept has to succeed before Send, Receive, ClosePeer or
 * ResetPeer, which work on the descriptor it stores.
 */
#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace fixtures {

// A listening socket on an ephemeral loopback port, and the one connection
// it accepted.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(fd_, 4), 0);
    // The bind asked for port 0, so the system chose one; it is read back here.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~Listener() {
    if (peer_ >= 0) close(peer_);
    if (fd_ >= 0) close(fd_);
  }
  uint16_t Port() const { return port_; }
  // Accepts the pending connection (waits at most 2 s).
  int Accept() {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) return -1;
    peer_ = accept(fd_, nullptr, nullptr);
    return peer_;
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
  }
  // Returns what arrived before a close, an error or 2 s of silence. It may exceed want, since a
  // chunk is kept whole.
  std::string Receive(size_t want) {
    std::string got;
    while (got.size() < want) {
      pollfd p{peer_, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) break;
      char chunk[4096];
      const ssize_t n = recv(peer_, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      got.append(chunk, size_t(n));
    }
    return got;
  }
  void ClosePeer() {
    close(peer_);
    peer_ = -1;
  }
  // Closes with a reset instead of an orderly end.
  void ResetPeer() {
    // Lingering for zero seconds makes close discard unsent data and send a reset.
    linger l{1, 0};
    setsockopt(peer_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ClosePeer();
  }
  void Stop() {
    close(fd_);
    // Keeps the destructor from closing the same number again.
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  uint16_t port_ = 0;
};

}  // namespace fixtures
