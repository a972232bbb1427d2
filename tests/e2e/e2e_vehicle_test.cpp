// The client as the program builds it, headless, against the scripted
// server, with a vehicle: after the world entry the server lists the bag
// with the hover sled (23/5). Ctrl+I opens the bag and a double click on the
// sled asks to use it (15/9); the server parks it beside Ann (15/12), whose
// bag closes while the sled's picture flies to its place. A click on the
// parked sled asks to board it (15/7); the server seats her (15/10) and she
// rides it, drawn between its hull and its front part. The server then opens
// Ben's item stall (23/31): his booth and name plate show beside the sled. A
// double click on the plate asks for his goods (23/32 with his id) and the
// server closes his stall (23/32). The demo server
// plays the same steps, and parks the sled again where she stands when she
// right-clicks open ground (fixtures/demo_rules.h, --demo-vehicle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "actors/stall_sign.h"
#include "actors/traffic_tool.h"
#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_stalls.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::VehicleScene;

// The requests of the sled in bag slot 1: its slot, then its item id.
std::string SledRequest(uint8_t minor) {
  return fixtures::BodyWriter(15, minor).u8(Scene::kSledSlot).u16(Scene::kSled).take();
}

const Pv_TTrafficTool* Parked() {
  if (!TrafficManage) return nullptr;
  for (int32_t i = 1; i <= Pv_TTrafficManage::kMaxVehicles; ++i)
    if (const Pv_TTrafficTool* v = TrafficManage->Vehicle(i); v->Deployed == 1) return v;
  return nullptr;
}

// Parked and drawn: its deploy light has reached it.
bool ParkedAndShown() {
  const Pv_TTrafficTool* v = Parked();
  return v && v->DeployLight && v->DeployLight->Number == 0;
}

bool Riding() {
  return LocalPlayer && LocalPlayer->VehicleState == 2 && RiddenVehicle(*LocalPlayer);
}

size_t CountRequests(const fixtures::FakeGameServer& server, const std::string& body) {
  const std::vector<std::string> received = server.Received();
  return size_t(std::count(received.begin(), received.end(), body));
}

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

// Ben's stall sign while his stall is open.
const TVenderItem* BenSign(const fixtures::DemoWorld& world) {
  const TPlayers* ben = PlayerInSlot(PlayerSlotById(world.OtherId));
  return ben && ben->ItemStallOpen == 1 ? ben->StallSign.get() : nullptr;
}

class E2eVehicle : public e2e::InputClientFixture {
 protected:
  // Ctrl+I opens the bag; a double click on the sled's cell uses it.
  bool UseSledFromTheBag(const std::function<void()>& sync, const std::function<bool()>& done) {
    if (!Run(
            "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
            [] { return EquipForm && EquipForm->Visible; }, 20))
      return false;
    const std::string at = Centre(*EquipForm->Icons[Scene::kSledSlot]);
    return Run("2 move " + at + "\n3 dblclick " + at + "\n", sync, done);
  }

  // The pointer over the parked sled, found as the frame hovers it.
  std::optional<e2e::ScreenPoint> PointOverSled() {
    const Pv_TTrafficTool* v = Parked();
    if (!v || !SceneMap) return std::nullopt;
    return PointOver(v->MapX - SceneMap->ViewX, v->MapY - SceneMap->ViewY,
                     [](const TTargetRecord& t) { return t.Active && t.Kind == 19; });
  }

  // Ann's model once aboard: the driver of the sled of bag slot 1, which
  // has left the map.
  void ExpectAboard() {
    ASSERT_TRUE(Riding());
    const Pv_TTrafficTool& sled = *RiddenVehicle(*LocalPlayer);
    EXPECT_EQ(LocalPlayer->VehicleSeat, 1);
    EXPECT_EQ(LocalPlayer->VehicleItemId, Scene::kSled);
    EXPECT_EQ(LocalPlayer->VehicleSlot, Scene::kSledSlot);
    EXPECT_EQ(sled.TrafficKind, 6);
    EXPECT_EQ(sled.HasFrontPart, 1);
    EXPECT_EQ(LocalPlayer->Inventory[Scene::kSledSlot].VehicleState, 2);
    EXPECT_EQ(EquipForm->Icons[Scene::kSledSlot]->VehicleState, 2);
    EXPECT_EQ(TrafficManage->DeployedCount, 0);
    EXPECT_EQ(Parked(), nullptr);
  }
};

TEST_F(E2eVehicle, TheSledIsUsedFromTheBagParkedAndBoarded) {
  fixtures::DemoWorld world;
  world.Vehicle = true;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  const int32_t parkX = world.X + Scene::kParkRight, parkY = world.Y;
  server.Send(fixtures::VehicleListBody())
      .ExpectBody(SledRequest(9))
      .Hold()
      .Send(fixtures::VehicleParkedBody(world.AccountNumber, Scene::kSledSlot, Scene::kSled, parkX,
                                        parkY))
      .ExpectBody(SledRequest(7))
      .Hold()
      .Send(fixtures::VehicleBoardBody(world.AccountNumber, Scene::kSledSlot, Scene::kSled))
      .Send(fixtures::StallSignsBody(31, {{world.OtherId, "Ben's Wares", 1}}));
  const std::string view = fixtures::StallViewRequest(32, world.OtherId);
  server.ExpectBody(view).Hold().Send(fixtures::StallClosedBody(32, world.OtherId));
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  e2e::StartSessionClock(session_.Clock());
  ASSERT_TRUE(Pump([] { return LocalPlayer && LocalPlayer->Inventory[1].ItemId == Scene::kSled; }))
      << e2e::FirstFailure(server);

  // The double click sends 15/9 byte for byte; the answer parks the sled
  // 60 px right of Ann and closes the bag.
  bool answered = false;
  ASSERT_TRUE(UseSledFromTheBag(
      AnswerWhenLeft(
          server, [&] { return CountRequests(server, SledRequest(9)) == 1; }, answered),
      [&] { return answered && ParkedAndShown(); }))
      << e2e::FirstFailure(server);
  const Pv_TTrafficTool& parked = *Parked();
  EXPECT_EQ(parked.MapX, parkX);
  EXPECT_EQ(parked.MapY, parkY);
  EXPECT_EQ(parked.OwnerCharId, int32_t(world.AccountNumber));
  EXPECT_EQ(parked.BagSlot, Scene::kSledSlot);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kSledSlot].VehicleState, 1);
  EXPECT_FALSE(EquipForm->Visible);

  // A click on the sled boards it (15/7); the server seats Ann.
  const std::optional<e2e::ScreenPoint> at = PointOverSled();
  ASSERT_TRUE(at) << "the parked sled is never hovered";
  ASSERT_TRUE(Run("2 click " + std::to_string(at->X) + " " + std::to_string(at->Y) + "\n",
                  AnswerWhenLeft(
                      server, [&] { return CountRequests(server, SledRequest(7)) == 1; }, answered),
                  [&] { return answered && Riding() && BenSign(world); }))
      << e2e::FirstFailure(server);
  ExpectAboard();
  if (HasFatalFailure()) return;
  EXPECT_EQ(BenSign(world)->OwnerId, uint32_t(world.OtherId));

  // Ann aboard: the hull under her, the front part over her.
  ASSERT_TRUE(Run("2 move 700 100\n", nullptr, [] { return true; }));
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/vehicle_aboard.png", ShownFrame(), 800, 600),
            "");
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;

  // A double click on Ben's plate asks for his goods; the server closes his
  // stall and the plate goes, while Ann stays aboard.
  const TVenderItem& sign = *BenSign(world);
  const std::string point =
      std::to_string(sign.Left + sign.Width / 2) + " " + std::to_string(sign.Top + sign.Height / 2);
  ASSERT_TRUE(Run("2 move " + point + "\n3 dblclick " + point + "\n",
                  AnswerWhenLeft(
                      server, [&] { return CountRequests(server, view) == 1; }, answered),
                  [&] { return answered && !BenSign(world); }))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(Riding());
}

// The demo server of --demo-vehicle played by hand: the sled used from the
// bag, boarded, then parked again where Ann stands by a right click on open
// ground (15/8), which the server answers by her getting out (15/11) and
// the sled parked (15/12).
TEST_F(E2eVehicle, TheDemoServerParksBoardsAndParksAgainByHand) {
  const ServerChoice choice("", true, {.Vehicle = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([] { return LocalPlayer && LocalPlayer->Inventory[1].ItemId == Scene::kSled; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(UseSledFromTheBag(nullptr, ParkedAndShown))
      << e2e::FirstFailure(*demo) << " [" << (TimedMsgBox ? TimedMsgBox->Text : "") << "]";
  const std::optional<e2e::ScreenPoint> at = PointOverSled();
  ASSERT_TRUE(at) << "the parked sled is never hovered";
  ASSERT_TRUE(
      Run("2 click " + std::to_string(at->X) + " " + std::to_string(at->Y) + "\n", nullptr, Riding))
      << e2e::FirstFailure(*demo);
  ExpectAboard();
  if (HasFatalFailure()) return;

  const int32_t x = LocalPlayer->PosX, y = LocalPlayer->PosY;
  ASSERT_TRUE(Run("2 rclick " + ScreenText(x + 150, y + 80) + "\n", nullptr, [] {
    return !Riding() && Parked();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->VehicleState, 0);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kSledSlot].VehicleState, 1);
  const std::vector<std::string> received = demo->Received();
  for (const uint8_t minor : {9, 7, 8})
    EXPECT_EQ(std::count(received.begin(), received.end(), SledRequest(minor)), 1) << int(minor);
}

}  // namespace
