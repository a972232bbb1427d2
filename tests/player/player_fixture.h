#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/player.h"
#include "tests/actors/actor_world.h"

// The actors' world with LocalPlayer as its local player, read as the
// player's own record.
inline void InstallLocalPlayer(actortest::ActorWorld& world) {
  world.Install();
  TActorContextLinks& c = ActorContextLinks();
  c.LocalActor = []() -> TBasePlayer* { return LocalPlayer; };
  c.LocalRecord = [] {
    TLocalRecord record;
    if (!LocalPlayer) return record;
    record.MapNo = LocalPlayer->SceneNumber;
    record.AccountNumber = LocalPlayer->AccountNumber;
    record.WorkingPetId = LocalPlayer->WorkingPetId;
    record.CampLightOn = LocalPlayer->CampLightOn;
    return record;
  };
}

// A stepped clock, no scene map (world_.View.HasMap turns on the fresh grid
// of world_), no local player and no other players; the requests the player
// sends are recorded as (major, minor).
class PlayerWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLocalPlayer(world_);
    platform::SetClock(&clock_);
    FConnect = &connect_;
    SocketOpenedFlag = 1;
    TFConnect::SetComposer([this](uint8_t major, uint8_t minor, int32_t) {
      sent_.emplace_back(major, minor);
      return std::string();
    });
  }

  void TearDown() override {
    TFConnect::SetComposer(nullptr);
    SocketOpenedFlag = 0;
    FConnect = nullptr;
    LocalPlayer = nullptr;
    actortest::ActorWorld::Remove();
    FreePlayersArray();
    PlayerTypeLinks() = {};
    PlayerLinks() = {};
    PlayerReferenceDrops().clear();
    platform::SetClock(nullptr);
  }

  // Puts another player into a slot of PlayersArray.
  TPlayers& AddPlayer(int32_t slot, uint32_t charId) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = charId;
    return *PlayersArray[size_t(slot)];
  }

  // Makes the pet of a slot a real pet with this id.
  static TFollowNpc& MakePet(TBasePlayer& owner, int32_t slot, uint32_t charId) {
    TFollowNpc& pet = *owner.Pets[size_t(slot)];
    pet.LookReady = 1;
    pet.CharId = charId;
    return pet;
  }

  // Stands the actor at (x, y) with nothing to walk.
  static void StandAt(THuman& actor, int32_t x, int32_t y) {
    actor.PosX = actor.DestX = x;
    actor.PosY = actor.DestY = y;
    actor.PathCount = actor.PathIndex = 0;
    actor.Idle = 1;
  }

  platform::SteppedClock clock_;
  actortest::ActorWorld world_;
  TFConnect connect_;
  std::vector<std::pair<int, int>> sent_;
};
