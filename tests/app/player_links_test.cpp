// The shared checks' questions to the guilds and the ride messages' world
// list, as the program wires them.
#include <gtest/gtest.h>

#include <memory>

#include "app/links.h"
#include "player/ride_pet_messages.h"
#include "player/usability_checks.h"
#include "player/walk_requests.h"
#include "world/world_players.h"

namespace {

TEST(PlayerLinks, TeleportsAreRefusedOnTheBattleRoyaleSceneOnly) {
  WirePlayerLinks();
  EXPECT_TRUE(IsTeleportBlockedMap(10072));
  EXPECT_FALSE(IsTeleportBlockedMap(10071));
  EXPECT_FALSE(IsTeleportBlockedMap(10001)) << "the castle war vetoes no scene";
  UsabilityLinks() = {};
  WalkLinks() = {};
  EXPECT_FALSE(IsTeleportBlockedMap(10072));
}

TEST(PlayerLinks, TheRideMessagesKeepCompanionColoursInTheWorldList) {
  WirePlayerLinks();
  const TRidePetLinks& ride = RidePetLinks();
  int32_t number = 5;
  EXPECT_FALSE(ride.WorldCompanionColour(900, number)) << "no world list";
  ride.SetWorldCompanionColour(900, 1);

  TWHumManage list;
  WHumManage = &list;
  CreateWorldPlayers();
  const int32_t slot = list.FindWorldSlot(900);
  WorldPlayers[size_t(slot)] = std::make_unique<TWorldPlayer>();
  WorldPlayers[size_t(slot)]->Id = 900;
  ASSERT_TRUE(ride.WorldCompanionColour(900, number));
  EXPECT_EQ(number, int32_t(kUnshiftedColours));
  ride.SetWorldCompanionColour(900, 123'456'789);
  ride.SetWorldCompanionColour(901, 7);  // not listed: nothing
  ASSERT_TRUE(ride.WorldCompanionColour(900, number));
  EXPECT_EQ(number, 123'456'789);
  EXPECT_FALSE(ride.WorldCompanionColour(901, number));

  FreeWorldPlayers();
  WHumManage = nullptr;
  RidePetLinks() = {};
  UsabilityLinks() = {};
  WalkLinks() = {};
}

}  // namespace
