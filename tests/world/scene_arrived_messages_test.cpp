/*
 * Dispatches the 5/4 arrival message to the registered handlers and checks what it changes in the
 * actor set and the local player, and what it sends. The fixture points the LocalPlayer and
 * HumManage globals at its own members, so a test sets up local_, dispatches a body and reads the
 * result from local_, actors_ and the sent frames.
 */
#include "world/scene_arrived_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "net/body_writer.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "world/actor_set.h"
#include "world/world_links.h"

namespace {

using fixtures::BodyWriter;

class SceneArrived : public ::testing::Test {
 protected:
  SceneArrived() {
    RegisterSceneArrivedMessages(net_.Connect.Handlers);
    // The stop request as the world entry's family builds it.
    net_.Connect.Builders.on(
        23, 54, [](uint8_t, uint32_t, net::BodyList& out) { out.add(std::string("\x17\x36", 2)); },
        "test");
    LocalPlayer = &local_;
    HumManage = &actors_;
  }
  // The actor set clears its own globals (the set and the player slot
  // lookup) when it goes.
  ~SceneArrived() override { LocalPlayer = nullptr; }

  nettest::NetSession net_;
  TPlayer local_;
  THumManage actors_;
};

TEST_F(SceneArrived, ArrivalNotesTheFishingMapAndEndsFishing) {
  local_.MapNo = 11034;
  ASSERT_TRUE(net_.Connect.DispatchBody(BodyWriter(5, 4).take()));
  EXPECT_EQ(actors_.SceneReady, 1);
  EXPECT_EQ(local_.FishingMap, 1);
  EXPECT_TRUE(net_.Sent().empty()) << "no rod out: nothing to stop";

  // A second arrival, now on a map that is not for fishing and with a rod out: FishingMap goes
  // back from 1 to 0, the rod state is cleared and exactly one stop request is sent.
  local_.MapNo = 10001;
  local_.Fishing = 1;
  local_.FishingRodSlot = 4;
  ASSERT_TRUE(net_.Connect.DispatchBody(BodyWriter(5, 4).take()));
  EXPECT_EQ(local_.FishingMap, 0);
  EXPECT_EQ(local_.Fishing, 0);
  EXPECT_EQ(local_.FishingRodSlot, 0);
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{std::string("\x17\x36", 2)}));
}

TEST_F(SceneArrived, TheSceneTitleFollowsTheArrival) {
  local_.MapNo = 10001;
  local_.Fishing = 1;
  std::vector<std::string> seen;
  // The link notes the state at the moment it is called, so the text proves the order: SceneReady
  // is already 1 and Fishing already 0 when the title is shown.
  world::WorldLinks().ShowSceneTitle = [&] {
    seen.push_back("title ready " + std::to_string(actors_.SceneReady) + " fishing " +
                   std::to_string(local_.Fishing));
  };
  ASSERT_TRUE(net_.Connect.DispatchBody(BodyWriter(5, 4).take()));
  EXPECT_EQ(seen, std::vector<std::string>{"title ready 1 fishing 0"});
  world::ResetWorldLinks();
}

}  // namespace
