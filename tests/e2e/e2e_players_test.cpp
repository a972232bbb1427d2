// The client as the program builds it, headless, against the scripted
// server: after world entry the server brings two other players onto the
// map and moves a map NPC; the scene is reported entered, the actors take
// their slots and target ids and are drawn back to front. Later the server
// moves the player to a second map: the client answers that the scene is
// ready, and a scene load that fails still leaves the dispatching running.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "features/events/event_links.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "platform/arith_errors.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "world/actor_set.h"
#include "world/scene_pass.h"
#include "world/world_players.h"

namespace {

using e2e::B;
using e2e::kAccountNumber;

constexpr uint16_t kFirstMap = 100;
constexpr uint16_t kSecondMap = 12'003;
constexpr uint32_t kAda = 7'001;
constexpr uint32_t kBen = 7'002;
constexpr uint32_t kCid = 7'003;

// Another character on a map (major 4): id, looks, map, position, the world
// list's part with name and title, and the state byte last.
std::string OtherPlayer(uint32_t id, uint16_t map, uint16_t x, uint16_t y,
                        const std::string& name) {
  fixtures::BodyWriter w(4);
  w.u32(id).u8(1).u8(2).u8(12).u16(map).u16(x).u16(y);
  w.u8(3).u8(4).u8(5).u32(0).u32(0);            // figure bytes, look numbers
  w.u8(0).u8(0);                                // nothing worn, no parts
  w.u8(0).u8(0).u8(0).u8(1).u8(0).u8(2).u8(0);  // arena, presence, group, job
  w.pstr(name).pstr("").u8(0).i32(0).i32(0).i32(0);
  w.u8(0);  // state
  return w.take();
}

// The local player's arrival on a map (major 12).
std::string Arrival(uint16_t map, uint16_t x, uint16_t y) {
  return fixtures::BodyWriter(12).u32(kAccountNumber).u16(map).u16(x).u16(y).u16(0).take();
}

const std::string kSceneEntered = B({5, 4});
const std::string kSceneReady = B({12, 1});

class E2ePlayers : public e2e::ClientFixture {
 protected:
  ~E2ePlayers() override { FigureLinks().IsWarEnemy = nullptr; }

  // Records each figure the frame draws, by the id the figure drawing asks
  // the castle war about, answering as the program does.
  void RecordDrawing() {
    TFigureLinks& figures = FigureLinks();
    figures.IsWarEnemy = [this, ask = figures.IsWarEnemy](uint32_t id) {
      drawn_.push_back(id);
      return ask && ask(id);
    };
  }

  // One frame, keeping only what it drew, by target id (-1 for an actor
  // not found).
  std::vector<int32_t> DrawnInFrame() {
    drawn_.clear();
    Frame();
    std::vector<int32_t> out;
    for (uint32_t id : drawn_)
      out.push_back(TargetOf(id));
    return out;
  }
  static int32_t TargetOf(uint32_t id) {
    if (LocalPlayer && LocalPlayer->CharId == id) return LocalPlayer->TargetId;
    for (const auto& p : PlayersArray)
      if (p && p->CharId == id) return p->TargetId;
    for (const auto& n : MapNpcs)
      if (n && n->CharId == id) return n->TargetId;
    return -1;
  }

  std::vector<uint32_t> drawn_;
};

TEST_F(E2ePlayers, OtherPlayersAndNpcsAreSetDrawnInDepthOrderAndSurviveSceneChanges) {
  fixtures::CharacterRecordBuilder own;
  own.Id = kAccountNumber;
  own.Map = kFirstMap;
  own.X = 420;
  own.Y = 330;
  own.Name = "Ann";
  Start();
  ASSERT_TRUE(HumManage);
  ASSERT_TRUE(WHumManage);
  RecordDrawing();

  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptRoadIntoWorld(server, own.Body());
  // Two players come, one above and one below the local player on the
  // screen; the guard (map NPC 1) is moved between them; the scene is
  // reported entered.
  server.Send(OtherPlayer(kAda, kFirstMap, 500, 450, "Ada"))
      .Send(OtherPlayer(kBen, kFirstMap, 380, 280, "Ben"))
      .Send(fixtures::BodyWriter(22, 5).u16(1).u16(470).u16(390).take())
      .Send(kSceneEntered)
      .Hold()
      // The move to the second map, answered with the scene-ready request.
      .Send(Arrival(kSecondMap, 200, 200))
      .ExpectBody(kSceneReady)
      .Send(kSceneEntered)
      .Hold()
      // Back to the first map with a load that fails, and a player right
      // behind it that must still reach the world list.
      .Send(Arrival(kFirstMap, 420, 330))
      .Send(OtherPlayer(kCid, kFirstMap, 300, 300, "Cid"))
      .ExpectBody(kSceneReady);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;

  ASSERT_TRUE(Pump([&] { return HumManage->SceneReady == 1; })) << e2e::FirstFailure(server);
  // Both players hold slots, are counted and carry their slot as target id;
  // the world list knows them by name.
  const int32_t ada = HumManage->PlayerSlotById(kAda);
  const int32_t ben = HumManage->PlayerSlotById(kBen);
  ASSERT_GE(ada, 1);
  ASSERT_GE(ben, 1);
  EXPECT_NE(ada, ben);
  EXPECT_EQ(HumManage->PlayerCount, 2);
  EXPECT_EQ(HumManage->HighestSlot, std::max(ada, ben));
  EXPECT_EQ(PlayersArray[size_t(ada)]->TargetId, ada);
  EXPECT_EQ(PlayersArray[size_t(ben)]->TargetId, ben);
  EXPECT_EQ(PlayersArray[size_t(ada)]->PosX, 500);
  EXPECT_EQ(PlayersArray[size_t(ada)]->PosY, 450);
  EXPECT_NE(WHumManage->WorldSlotByName("Ben"), 0);
  ASSERT_TRUE(MapNpcs[1]);
  EXPECT_EQ(MapNpcs[1]->TargetId, 1'501);
  EXPECT_EQ(MapNpcs[1]->PosX, 470);
  EXPECT_EQ(MapNpcs[1]->PosY, 390);
  EXPECT_EQ(LocalPlayer->TargetId, 0);

  // The pass draws back to front: Ben (y 280), the local player (330), the
  // guard (390), Ada (450); the merchant walks its path and falls in by its
  // own place. The drawn order follows the sorted depth list.
  const std::vector<int32_t> drawn = DrawnInFrame();
  auto at = [&drawn](int32_t id) {
    return std::find(drawn.begin(), drawn.end(), id) - drawn.begin();
  };
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_LT(at(ben), at(0));
  EXPECT_LT(at(0), at(1'501));
  EXPECT_LT(at(1'501), at(ada));
  EXPECT_LT(at(1'502), 5);
  for (uint16_t i = 2; i <= HumManage->DepthCount; ++i)
    EXPECT_LE(HumManage->DepthList[i - 1].Key, HumManage->DepthList[i].Key) << i;

  // The move to the second map: the old scene's players go, the scene waits
  // for the server's word before its actors are drawn, 12/1 goes out.
  server.Release();
  ASSERT_TRUE(Pump([&] { return LocalPlayer->SceneNumber == kSecondMap; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(HumManage->PlayerSlotById(kAda), 0);
  EXPECT_EQ(HumManage->PlayerCount, 0);
  EXPECT_EQ(FCtrl->DispatchPause, 0);
  ASSERT_TRUE(Pump([&] { return HumManage->SceneReady == 1; })) << e2e::FirstFailure(server);
  EXPECT_EQ(HumManage->MapNumber, kSecondMap);

  // The way back fails to load; dispatching goes on all the same.
  EventLinks().BeforeSceneChange = [] { throw ERangeError(); };
  server.Release();
  ASSERT_TRUE(Pump([&] { return WHumManage->WorldSlotById(kCid) != 0; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(FCtrl->DispatchPause, 0);

  ASSERT_TRUE(Pump([&] { return server.Done(); }));
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  const std::vector<std::string> received = server.Received();
  EXPECT_EQ(std::count(received.begin(), received.end(), kSceneReady), 2);
}

}  // namespace
