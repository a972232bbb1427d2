#pragma once
// The world around the actors answered from plain values in place of the
// program's local player, scene map, main window and game control: the
// tests of actors (and of the floors above that walk actors) fill the
// actors' context slots from it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/scene_grid.h"
#include "net/game_sockets.h"
#include "platform/tcp_socket.h"
#include "tests/support/loopback_listener.h"

namespace actortest {

// The local player as the actor code sees it: a player-type actor with its
// own skill record and its pet slots, target id 0.
class LocalStandIn : public TBasePlayer, public TSkillBook {
 public:
  LocalStandIn() : TBasePlayer(0) {
    Kind = 1;
    for (auto& pet : Pets) {
      pet = std::make_unique<TFollowNpc>(-1, 0);
      pet->LookReady = 0;
    }
  }
};

struct ActorWorld {
  TBasePlayer* Local = nullptr;  // nullptr: no local player
  TLocalRecord Record;           // read only while there is a local player
  TViewFrame View;               // HasMap false: no scene map
  // A fresh map's grid: every cell 1 (blocked).
  std::vector<uint8_t> Grid = std::vector<uint8_t>(size_t(MaxCells + 1) * (MaxCells + 1), 1);
  bool HoldWalk = false;
  bool ViewMode = false;
  bool BattleStarting = false;
  bool DispatchPause = false;
  uint8_t Scroll = 0;  // what the view's follow scroll answers
  // CenterView calls; each puts the point in the middle of the view, the
  // origin never below 0 (the map's far edges are not kept).
  std::vector<std::pair<int32_t, int32_t>> Centred;

  // The game connection the actors see: ClientSocket1 connected to a
  // loopback listener, or no socket at all.
  void SetConnected(bool up) {
    if (!up) {
      ClientSocket1 = nullptr;
      return;
    }
    if (!socket_) {
      listener_ = std::make_unique<fixtures::Listener>();
      socket_ = std::make_unique<platform::TcpSocket>();
      socket_->Open("127.0.0.1", listener_->Port());
      listener_->Accept();
      for (int spin = 0; spin < 2000 && !socket_->Connected(); ++spin)
        socket_->Poll();
    }
    ClientSocket1 = socket_.get();
  }

  // The grid as the scene map shows it, offset like the NPCs.
  TSceneCells Cells() { return {Grid.data(), View.NpcOffsetX, View.NpcOffsetY}; }

  void Install() {
    TActorContextLinks& c = ActorContextLinks();
    c.LocalActor = [this] { return Local; };
    c.LocalRecord = [this] { return Local ? Record : TLocalRecord{}; };
    c.ViewFrame = [this] { return View.HasMap ? View : TViewFrame{}; };
    c.SceneCells = [this] { return View.HasMap ? Cells() : TSceneCells{}; };
    c.CenterView = [this](int32_t x, int32_t y) {
      if (!View.HasMap) return;
      Centred.emplace_back(x, y);
      View.ViewX = std::max(x - ViewWidth / 2, 0);
      View.ViewY = std::max(y - ViewHeight / 2, 0);
    };
    c.HoldWalkActive = [this] { return HoldWalk; };
    c.ViewModeActive = [this] { return ViewMode; };
    c.BattleStarting = [this] { return BattleStarting; };
    c.DispatchPause = [this] { return DispatchPause; };
    ActorLinks().ScrollWithPlayer = [this] { return View.HasMap ? Scroll : uint8_t(0); };
  }

  static void Remove() {
    ActorContextLinks() = TActorContextLinks{};
    ActorLinks().ScrollWithPlayer = nullptr;
  }

  ~ActorWorld() {
    if (socket_ && ClientSocket1 == socket_.get()) ClientSocket1 = nullptr;
  }

 private:
  std::unique_ptr<fixtures::Listener> listener_;
  std::unique_ptr<platform::TcpSocket> socket_;
};

}  // namespace actortest
