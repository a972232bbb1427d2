// The developer menu's request bodies of other families, through the real
// composer.
#include "hud/menus/developer_requests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "world/actor_set.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

struct DeveloperRequestsTest : ::testing::Test {
  nettest::NetSession net{RegisterDeveloperRequests};
  TPlayer local;
  DeveloperRequestsTest() { LocalPlayer = &local; }
  ~DeveloperRequestsTest() override {
    for (auto& npc : MapNpcs)
      npc.reset();
    ResetActorSetLinks();
    LocalPlayer = nullptr;
  }
  void Npc(size_t slot, uint32_t id, uint8_t state) {
    MapNpcs[slot] = std::make_unique<TMapNpc>(int32_t(1500 + slot));
    MapNpcs[slot]->Id = id;
    MapNpcs[slot]->State = state;
  }
};

// Only switched-on NPCs of ids 20,000 to 20,999 are reported, one message
// each, and only up to the event manager's count.
TEST_F(DeveloperRequestsTest, TheNpcReportNamesEachSwitchedOnSwitchableNpc) {
  Npc(1, 20'000, 1);
  Npc(2, 20'999, 1);
  Npc(3, 20'500, 2);  // not switched on
  Npc(4, 21'000, 1);  // another group
  Npc(5, 19'999, 1);
  Npc(7, 20'001, 1);  // beyond the count
  ActorSetLinks().EventNpcCount = [] { return int32_t(6); };
  net.Connect.Send(22, 1, 0);
  EXPECT_EQ(net.Sent(), (Strings{B({22, 1, 1, 0, 0}), B({22, 1, 2, 0, 0})}));
}

TEST_F(DeveloperRequestsTest, FieldlessRequestsAndTheNickname) {
  local.Nickname = "Ann";
  net.Connect.Send(24, 4, 0);
  net.Connect.Send(45, 4, 0);
  net.Connect.Send(10, 1, 0);
  EXPECT_EQ(net.Sent(), (Strings{B({24, 4}), B({45, 4}), B({10, 1, 3, 'A', 'n', 'n'})}));
}

}  // namespace
