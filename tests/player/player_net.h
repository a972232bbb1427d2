#pragma once
// The connection the player's message families talk through, set up for one
// test: a stepped clock, the real dispatcher and composer behind an opened
// socket, the local player, the actors' world around it and the timed
// message box; everything is put back afterwards.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "player/player.h"
#include "tests/player/player_fixture.h"

class PlayerNet {
 public:
  PlayerNet() {
    platform::SetClock(&Clock);
    net::ResetConnection();
    SendQueue = &sendQueue_;
    ReceiveQueue = &receiveQueue_;
    FConnect = &Connect;
    LocalPlayer = &Player;
    TimedMsgBox = &Timed;
    SocketOpenedFlag = 1;
    InstallLocalPlayer(World);
  }
  ~PlayerNet() {
    actortest::ActorWorld::Remove();
    SocketOpenedFlag = 0;
    TimedMsgBox = nullptr;
    LocalPlayer = nullptr;
    FConnect = nullptr;
    ReceiveQueue = nullptr;
    SendQueue = nullptr;
    net::ResetConnection();
    CapturedProtocolBody.clear();
    platform::SetClock(nullptr);
  }
  PlayerNet(const PlayerNet&) = delete;
  PlayerNet& operator=(const PlayerNet&) = delete;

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

  platform::SteppedClock Clock;
  TFConnect Connect;
  TPlayer Player;
  TFq_TalkMsgFormPlus Timed;
  actortest::ActorWorld World;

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
