/*
 * The constructor connects at once and does not throw, so a test should ask Connected() before
 * relying on the link. Exchange writes one scrambled frame, then polls and reads until enough
 * bodies have been cut from pending_. An incomplete frame stays in pending_ and is finished by a
 * later Exchange.
 */
#pragma once
// One plain connection to a scripted or demo server on 127.0.0.1, speaking
// its framing and scrambling: a test sends a body and reads the answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"

namespace testsupport {

class DemoConnection {
 public:
  explicit DemoConnection(const fixtures::FakeGameServer& server) : key_(server.Key()) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(server.Port());
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
  }
  ~DemoConnection() {
    if (fd_ >= 0) close(fd_);
  }
  // The destructor closes fd_, so a copy would close the same descriptor twice.
  DemoConnection(const DemoConnection&) = delete;
  DemoConnection& operator=(const DemoConnection&) = delete;
  bool Connected() const { return connected_; }

  // Sends a body and collects `count` answer bodies (fewer after 3 s).
  std::vector<std::string> Exchange(const std::string& body, size_t count) {
    const std::string frame = fixtures::ScrambledFrame(body, key_);
    if (write(fd_, frame.data(), frame.size()) != ssize_t(frame.size())) return {};
    std::vector<std::string> got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (got.size() < count && std::chrono::steady_clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      // Waking every 50 ms lets the loop condition notice the three-second limit while the server
      // is silent.
      if (poll(&p, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      pending_ += fixtures::Xor(std::string_view(buffer, size_t(n)), key_);
      // One read may carry several frames and all complete ones are taken, so the result can
      // exceed count.
      while (pending_.size() >= 4) {
        // The length is little-endian and excludes the four header bytes: 2C 01 means 300, a frame
        // of 304 bytes.
        const size_t length = uint8_t(pending_[2]) | size_t(uint8_t(pending_[3])) << 8;
        if (pending_.size() < 4 + length) break;
        got.push_back(pending_.substr(4, length));
        pending_.erase(0, 4 + length);
      }
    }
    return got;
  }

 private:
  uint8_t key_;
  int fd_ = -1;
  bool connected_ = false;
  std::string pending_;
};

}  // namespace testsupport
