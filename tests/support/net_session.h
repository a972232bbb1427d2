#pragma once
// The connection's globals for one test, from the network floor only: a
// connection object with the families the test names registered, both queues,
// an opened socket, a stepped clock and a developer log; everything is put
// back afterwards. A test of a higher folder adds the objects its handlers
// reach in its own fixture.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/debug_log.h"

namespace nettest {

// A message family's registration, as the program's list makes it.
using Family = std::function<void(net::Dispatcher& handlers, net::Composer& builders)>;

class NetSession {
 public:
  explicit NetSession(std::initializer_list<Family> families = {}) {
    platform::SetClock(&Clock);
    platform::SetDeveloperLog(&Log);
    net::ResetConnection();
    SendQueue = &sendQueue_;
    ReceiveQueue = &receiveQueue_;
    for (const Family& family : families)
      family(Connect.Handlers, Connect.Builders);
    FConnect = &Connect;
    SocketOpenedFlag = 1;
  }
  ~NetSession() {
    SocketOpenedFlag = 0;
    FConnect = nullptr;
    ReceiveQueue = nullptr;
    SendQueue = nullptr;
    net::ResetConnection();
    CapturedProtocolBody.clear();
    platform::SetDeveloperLog(nullptr);
    platform::SetClock(nullptr);
  }
  NetSession(const NetSession&) = delete;
  NetSession& operator=(const NetSession&) = delete;

  // The bodies queued for sending so far, without their frames.
  std::vector<std::string> Sent() const {
    std::vector<std::string> bodies;
    for (const std::string& item : sendQueue_) {
      // A framed item: F4 44, the body's length (16-bit, low byte first), the body.
      if (item.size() >= 4 && uint8_t(item[0]) == 0xF4 && uint8_t(item[1]) == 0x44 &&
          size_t(uint8_t(item[2]) | (uint8_t(item[3]) << 8)) == item.size() - 4) {
        bodies.push_back(item.substr(4));
      } else {
        bodies.push_back(item);
      }
    }
    return bodies;
  }
  void ClearSent() { sendQueue_.clear(); }

  platform::SteppedClock Clock;
  platform::DebugLog Log;
  TFConnect Connect;

 private:
  StringQueue sendQueue_;
  StringQueue receiveQueue_;
};

// Bytes from a list of values (tests write bodies as numbers).
inline std::string B(std::initializer_list<int> bytes) {
  std::string out;
  for (const int b : bytes)
    out.push_back(char(uint8_t(b)));
  return out;
}

}  // namespace nettest
