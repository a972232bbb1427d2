#pragma once
// The world the map-presence tests share: the connection with the map
// families, the local player on a known map, a dispatch pause, the real actor
// set and world list, the monitor's hook recorded, and the player slots
// emptied afterwards. A test of a higher folder adds its own families and
// hooks on top.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "world/actor_set.h"
#include "world/enter_world_messages.h"
#include "world/map_enter_messages.h"
#include "world/map_requests.h"
#include "world/world_players.h"

namespace presence {

constexpr uint32_t kOwnId = 5'000;
constexpr uint16_t kHere = 10'001;
constexpr uint16_t kElsewhere = 10'002;
constexpr uint16_t kHouse = 63'501;
constexpr uint32_t kGmId = 150;  // account kind 105

// Little-endian bytes for message bodies.
class Bytes {
 public:
  explicit Bytes(uint8_t major) { s_.push_back(char(major)); }
  Bytes& u8(uint32_t v) {
    s_.push_back(char(uint8_t(v)));
    return *this;
  }
  Bytes& u16(uint32_t v) { return u8(v).u8(v >> 8); }
  Bytes& u32(uint32_t v) { return u16(v).u16(v >> 16); }
  Bytes& fill(size_t n, uint8_t v = 0) {
    s_.append(n, char(v));
    return *this;
  }
  const std::string& str() const { return s_; }
  // A length-prefixed text.
  Bytes& text(const std::string& t) {
    u8(uint32_t(t.size()));
    s_ += t;
    return *this;
  }
  operator std::string() const { return s_; }

 private:
  std::string s_;
};

// The connection, the local player and the pause the receive queue asks.
struct PresenceWorld : nettest::NetSession {
  explicit PresenceWorld(std::initializer_list<nettest::Family> families) : NetSession(families) {
    LocalPlayer = &Player;
  }
  ~PresenceWorld() { LocalPlayer = nullptr; }
  TPlayer Player;
  bool Paused = false;
};

class PresenceTest : public ::testing::Test {
 protected:
  PresenceTest() {
    RegisterEnterWorldMessages(w_.Connect.Handlers, w_.Connect.Builders);
    RegisterMapEnterMessages(w_.Connect.Handlers, w_.Connect.Builders);
    w_.Player.AccountNumber = kOwnId;
    w_.Player.Id = kOwnId;
    w_.Player.SceneNumber = kHere;
    // As the program: the receive queue holds back while paused.
    ReceiveQueueLinks().DispatchPaused = [this] { return w_.Paused; };
    WHumManage = &list_;
    MapPresenceLinks().ShowWatchedPlayer = [this](uint32_t id) {
      Note("Watch " + std::to_string(id));
    };
  }
  ~PresenceTest() override {
    list_.Clear();
    FreeWorldPlayers();
    WHumManage = nullptr;
    MapPresenceLinks() = {};
    EnterWorldLinks() = {};
    ReceiveQueueLinks() = {};
    FreePlayersArray();
    ClearMapNpcs();
  }

  // A hook's call, with the number of bodies sent before it.
  void Note(const std::string& what) {
    calls_.push_back(what + " @" + std::to_string(w_.Sent().size()));
  }
  bool Dispatch(const std::string& body) { return w_.Connect.DispatchBody(body); }

  // The world list's entry of an id; null when it has none.
  const TWorldPlayer* WorldEntry(uint32_t id) const { return list_.WorldPlayerById(id); }

  // The robot-form switch a scene change may ask for.
  PresenceWorld w_{
      [](net::Dispatcher&, net::Composer& builders) { RegisterMapRequests(builders); }};
  TWHumManage list_;
  THumManage actors_;
  std::vector<std::string> calls_;
};

// Another character's record (majors 3 and 4): id, body, type and level,
// map, x, y, figures, look numbers, nothing worn, no parts, the arena and
// job bytes, name and title, three values, then the state byte.
inline std::string CharacterRecord(uint8_t major, uint32_t id, uint16_t map, uint16_t x, uint16_t y,
                                   uint8_t state, const std::string& name = "Cid") {
  return Bytes(major)
      .u32(id)
      .u8(1)
      .u8(2)
      .u8(30)
      .u16(map)
      .u16(x)
      .u16(y)
      .fill(3)
      .u32(0)
      .u32(0)
      .u8(0)
      .u8(0)
      .fill(7)
      .text(name)
      .text("")
      .u8(0)
      .u32(1)
      .u32(2)
      .u32(3)
      .u8(state);
}

}  // namespace presence
