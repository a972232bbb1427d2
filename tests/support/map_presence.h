#pragma once
// The world the map-presence tests share: the connection with the map
// families, the local player on a known map, a dispatch pause, hooks that
// record what they are asked, and the player slots emptied afterwards. A test
// of a higher folder adds its own families and hooks on top.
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
#include "world/enter_world_messages.h"
#include "world/map_enter_messages.h"
#include "world/map_requests.h"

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
    TMapPresenceLinks& m = MapPresenceLinks();
    m.AddWorldPlayer = [this](std::string_view p) { Note("World " + std::to_string(p.size())); };
    m.ShowWatchedPlayer = [this](uint32_t id) { Note("Watch " + std::to_string(id)); };
    m.CountPlayer = [this](int32_t slot) { Note("Count " + std::to_string(slot)); };
    m.SetWorldPlayerMap = [this](uint32_t id, uint16_t map) {
      Note("WorldMap " + std::to_string(id) + " " + std::to_string(map));
    };
    m.AddPlayerFromWorld = [this](uint32_t id) {
      Note("AddFromWorld " + std::to_string(id));
      if (PlayerSlotById(id) != 0) return;
      for (int32_t s = 1; s <= kMaxPlayerSlot; ++s)
        if (!PlayersArray[size_t(s)]) {
          PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
          PlayersArray[size_t(s)]->CharId = id;
          return;
        }
    };
    m.RemovePlayer = [this](uint32_t id) { Note("Remove " + std::to_string(id)); };
  }
  ~PresenceTest() override {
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

  // The robot-form switch a scene change may ask for.
  PresenceWorld w_{
      [](net::Dispatcher&, net::Composer& builders) { RegisterMapRequests(builders); }};
  std::vector<std::string> calls_;
};

}  // namespace presence
