// The client as the program builds it, headless, against the scripted
// server, on a dressed map: Ann enters the world on the rain map of the
// sample installation, where rain falls; once the scene stands (20/48) six
// clouds drift (the random numbers seeded). Answering the scene-ready
// request that follows, the server
// lists the map's camps (65/3: Ben's tent and Dora's) and announces a new
// one (65/1: Eli's); they stand among the actors in depth order, each
// labelled with its owner's home. A click on
// Ben's tent asks to enter it (65/1 with his id and the tent item) and the
// server refuses (65/8). The demo server plays the same steps
// (fixtures/demo_rules.h, --demo-scene).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/camp_writers.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/weather_writers.h"
#include "graphics/cloud_manage.h"
#include "net/game_sockets.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"
#include "world/camp_manage.h"
#include "world/map.h"
#include "world/scene_element.h"
#include "world/weather.h"

namespace {

constexpr uint16_t kTent = 36'003;
constexpr uint32_t kSeed = 150;
constexpr uint8_t kRainKind = 3;  // the weather kind of the rain effect byte

// The game's random numbers from a fixed seed: the twister's sequence is
// the same on every platform.
class SeededRng : public platform::Rng {
 public:
  uint32_t Below(uint32_t range) override { return range == 0 ? 0 : twister_() % range; }
  void Reseed() { twister_.seed(kSeed); }

 private:
  std::mt19937 twister_{kSeed};
};

int32_t FallingDrops() {
  if (!EffectManage) return -1;
  return int32_t(std::count_if(EffectManage->Rain.begin() + 1, EffectManage->Rain.end(),
                               [](const TRain& drop) { return drop.Active; }));
}

// The owners of the camps in the order the scene draws them.
std::vector<uint32_t> CampOwnersInDepthOrder() {
  std::vector<uint32_t> owners;
  if (!HumManage || !CampManage) return owners;
  for (size_t i = 1; i <= HumManage->DepthCount; ++i) {
    const TDepthEntry& e = HumManage->DepthList[i];
    if (e.Kind != kDepthCamp) continue;
    if (const TGy_Camp* camp = CampManage->Camp(int32_t(e.Id))) owners.push_back(camp->OwnerId);
  }
  return owners;
}

const TGy_Camp* CampOf(uint32_t owner) {
  return CampManage ? CampManage->Camp(CampManage->SlotByOwnerAndItem(owner, kTent)) : nullptr;
}

class E2eSceneDressing : public e2e::InputClientFixture {
 protected:
  E2eSceneDressing() { platform::SetRng(&rng_); }
  ~E2eSceneDressing() override { platform::SetRng(nullptr); }

  // The dressing every session on the rain map shows.
  void ExpectDressedRainMap() {
    ASSERT_TRUE(LocalPlayer && SceneMap && SwmData && CloudManage && EffectManage);
    EXPECT_EQ(LocalPlayer->SceneNumber, fixtures::kRainMap);
    EXPECT_EQ(SceneMap->Width, 1'800);
    EXPECT_EQ(SceneMap->Height, 1'200);
    EXPECT_TRUE(TKq_EffectManage::MapHasEffect(kRainKind, fixtures::kRainMap));
    for (const fixtures::SwmRecord& r : fixtures::SampleSwmRecords())
      EXPECT_NE(SwmData->IndexOfNumber(r.Number), 0) << r.Number;
  }

  SeededRng rng_;
};

TEST_F(E2eSceneDressing, RainCloudsCampsInDepthOrderAndAClickOnATent) {
  const fixtures::DemoWorld world = fixtures::SceneWorld();
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold().Send(fixtures::SceneStandsBody()).ExpectBody(e2e::B({12, 1})).Hold();
  for (const std::string& body : fixtures::SceneCampBodies(world))
    server.Send(body);
  const std::string enter = fixtures::EnterCampRequestBody(world.OtherId, kTent);
  server.ExpectBody(enter).Hold().Send(fixtures::CampRefusedBody());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ExpectDressedRainMap();
  if (HasFatalFailure()) return;
  e2e::StartSessionClock(session_.Clock());
  std::vector<std::string> shown;
  const fixtures::RecordingTimedMsgBox timedBox(
      [&](const std::string& text, int32_t) { shown.push_back(text); });

  // The scene stands once the world entry's requests have left; from then
  // on every frame and random number is the same on every run.
  int32_t frame = 0;
  ASSERT_TRUE(Run(
      "",
      [&] {
        if (++frame != 25) return;
        ASSERT_TRUE(e2e::WaitFor([&server] { return server.Holding(); }));
        rng_.Reseed();
        server.Release();
        e2e::TakeInMessages();
      },
      [&] { return frame > 25 && CloudManage->Count != 0; }));
  // The scene-ready request is answered by the scene, Ben and the camps.
  bool answered = false;
  ASSERT_TRUE(Run("",
                  AnswerWhenLeft(
                      server, [] { return true; }, answered),
                  [&] { return answered && CampManage->Count == 3; }))
      << e2e::FirstFailure(server);
  ASSERT_TRUE(WaitForViewAtRest());
  for (int i = 0; i < 40; ++i)
    Frame();

  const TGy_Camp* ben = CampOf(world.OtherId);
  const TGy_Camp* dora = CampOf(fixtures::kDoraId);
  const TGy_Camp* eli = CampOf(fixtures::kEliId);
  ASSERT_TRUE(ben && dora && eli);
  // Listed first, Ben's and Dora's tents hold slots 1 and 2, Eli's the next.
  EXPECT_EQ(ben->TargetId, kCampTargetBase + 1);
  EXPECT_EQ(dora->TargetId, kCampTargetBase + 2);
  EXPECT_EQ(eli->TargetId, kCampTargetBase + 3);
  EXPECT_EQ(CampOwnersInDepthOrder(),
            (std::vector<uint32_t>{fixtures::kEliId, fixtures::kDoraId, world.OtherId}));
  EXPECT_EQ(CampLabelOf(*ben).Text, "Ben's Home ");
  EXPECT_EQ(CampLabelOf(*dora).Text, "Dora's Home ");
  EXPECT_EQ(CampLabelOf(*eli).Text, "Eli's Home ");
  // Others' tents stand plain, the tent's foot 70 pixels below its point.
  EXPECT_EQ(ben->ScreenX, ben->PosX - SceneMap->ViewX);
  EXPECT_EQ(ben->ScreenY, ben->PosY - SceneMap->ViewY + 70);
  // The rain's pool fills towards its 200 drops; one cloud for each of the
  // map's six 600-pixel blocks drifts down and to the right.
  // How full it is depends on how many frames the scene-ready answer took.
  EXPECT_GE(FallingDrops(), 150);
  EXPECT_LE(FallingDrops(), 200);
  EXPECT_EQ(CloudManage->Count, 6);
  EXPECT_EQ(CloudManage->Direction, 32);
  for (const TCloud& cloud : CloudManage->Clouds) {
    EXPECT_GE(cloud.Picture, 0);
    EXPECT_GE(cloud.Speed, 1);
    EXPECT_LE(cloud.Speed, 3);
  }

  // The picture starts from an empty pool and the seed, so the drops in it
  // are the same on every run.
  for (TRain& drop : EffectManage->Rain)
    drop.Active = false;
  rng_.Reseed();
  Play("2 move 790 590\n");
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/scene_dressing_frame.png", ShownFrame(), 800, 600),
      "");

  // A click on Ben's tent asks to enter it; the server refuses.
  const std::optional<e2e::ScreenPoint> onTent = PointOver(
      ben->ScreenX, ben->ScreenY,
      [](const TTargetRecord& t) { return t.Active && t.Kind == kDepthCamp && t.Index == 1; });
  ASSERT_TRUE(onTent) << "no point of the screen hovers Ben's tent";
  ASSERT_TRUE(Run(
      "2 click " + std::to_string(onTent->X) + " " + std::to_string(onTent->Y) + "\n",
      AnswerWhenLeft(
          server,
          [&] {
            const auto got = server.Received();
            return std::find(got.begin(), got.end(), enter) != got.end();
          },
          answered),
      [&] { return answered && !shown.empty(); }, 60))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_EQ(shown, (std::vector<std::string>{"Forbidden to enter tent"}));
  EXPECT_EQ(CampManage->OpenOwnerId, world.OtherId);
  EXPECT_EQ(CampManage->OpenItemId, kTent);
  // The enter request, byte for byte, is the only camp request.
  std::vector<std::string> campRequests;
  for (const std::string& body : server.Received())
    if (body.size() >= 2 && body[0] == 65) campRequests.push_back(body);
  EXPECT_EQ(campRequests, (std::vector<std::string>{enter}));
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-scene: the first character enters the rain
// map among the camps, and a request to enter one is refused.
TEST_F(E2eSceneDressing, TheDemoServerSetsUpTheCampsAndRefusesEntry) {
  const fixtures::DemoWorld world = fixtures::SceneWorld();
  const ServerChoice choice("", true, {.Scene = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([] { return CampManage && CampManage->Count == 3; }))
      << e2e::FirstFailure(*demo);
  ExpectDressedRainMap();
  EXPECT_EQ(LocalPlayer->PosX, world.X);
  EXPECT_EQ(LocalPlayer->PosY, world.Y);
  for (const auto& [owner, x, y] :
       {std::tuple{world.OtherId, 760, 560}, std::tuple{fixtures::kDoraId, 1'060, 500},
        std::tuple{fixtures::kEliId, 900, 440}}) {
    const TGy_Camp* camp = CampOf(owner);
    ASSERT_TRUE(camp) << owner;
    EXPECT_EQ(camp->PosX, x);
    EXPECT_EQ(camp->PosY, y);
  }

  // The request written straight to the connection (the click that sends
  // it is the scripted test's).
  std::vector<std::string> shown;
  const fixtures::RecordingTimedMsgBox timedBox(
      [&](const std::string& text, int32_t) { shown.push_back(text); });
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::EnterCampRequestBody(fixtures::kDoraId, kTent)));
  ASSERT_TRUE(Pump([&] { return !shown.empty(); })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(shown, (std::vector<std::string>{"Forbidden to enter tent"}));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
