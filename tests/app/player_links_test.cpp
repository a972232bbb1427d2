// The shared checks' questions to the guilds, as the program wires them.
#include <gtest/gtest.h>

#include "app/links.h"
#include "player/usability_checks.h"
#include "player/walk_requests.h"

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

}  // namespace
