// The client as the program builds it, headless, against the scripted
// server, with things on the ground: after the world entry the server lists
// an apple, a potion, the chest and a pile of gold around the character
// (23/4). The pointer over the potion brightens it and shows its name
// beside the pointer. A click on the apple asks to pick it up (23/2 with
// its ground index); the server removes it with the flight to the
// character (23/2) and grants it (23/6). Then the server sends a route
// (88/13) and starts its step (88/14): the character walks to its point by
// herself and tells the server the walk has ended (88/102). The demo server
// lays out the same things, answers pick-ups and sends the route after a
// drop (fixtures/demo_rules.h, --demo-ground-items).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/item_record_writers.h"
#include "fixtures/route_walk_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/ground_items.h"
#include "items/item_icon.h"
#include "items/throw_num_menu.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::GroundItemScene;

std::string PickUp(uint16_t index) {
  return fixtures::BodyWriter(23, 2).u16(index).take();
}

std::string GrantOf(uint16_t id) {
  return fixtures::BodyWriter(23, 6).bytes(fixtures::GrantRecordBytes({.ItemId = id})).take();
}

// The requests of major 88 (the route walk's).
std::vector<std::string> RouteRequests(const std::vector<std::string>& received) {
  std::vector<std::string> out;
  for (const std::string& body : received)
    if (!body.empty() && uint8_t(body[0]) == 88) out.push_back(body);
  return out;
}

std::string Bytes88(uint8_t minor) {
  return fixtures::BodyWriter(88, minor).take();
}

bool ListIn() {
  return GdThingManage && GdThingManage->Count == 4 && GdThingManage->At(Scene::kGoldIndex);
}

// Where the script points at a ground entry: its centre on the screen.
std::string At(uint16_t index) {
  const TGdThing* item = GdThingManage ? GdThingManage->At(index) : nullptr;
  if (!item) return "0 0";
  return std::to_string(item->ScreenX) + " " + std::to_string(item->ScreenY);
}

std::string ClickScript(uint16_t index) {
  const std::string p = At(index);
  return "2 move " + p + "\n3 press " + p + " left\n4 release " + p + " left\n";
}

std::vector<std::string> GroundRequests(const std::vector<std::string>& received) {
  std::vector<std::string> out;
  for (const std::string& body : received)
    if (body.size() >= 2 && uint8_t(body[0]) == 23 && (body[1] == 1 || body[1] == 2))
      out.push_back(body);
  return out;
}

class E2eGroundItems : public e2e::InputClientFixture {
 protected:
  // Items start their sparkle and figures their idle moves at random: fixed
  // numbers keep the frame the same every run.
  E2eGroundItems() { platform::SetRng(&rng_); }
  ~E2eGroundItems() override { platform::SetRng(nullptr); }
  platform::ScriptedRng rng_;
};

TEST_F(E2eGroundItems, TheListALabelUnderThePointerAndAPickUp) {
  fixtures::DemoWorld world;
  world.GroundItems = true;
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold()
      .Send(fixtures::GroundListBody())
      .ExpectBody(PickUp(Scene::kAppleIndex))
      .Hold()
      .Send(fixtures::GroundRemoveBody(Scene::kAppleIndex))
      .Send(GrantOf(Scene::kApple))
      .Hold();
  for (const std::string& body : fixtures::GroundRouteBodies(world))
    server.Send(body);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && GdThingManage);
  e2e::StartSessionClock(session_.Clock());

  ASSERT_TRUE(RunUntilReleased(server, ListIn)) << e2e::FirstFailure(server);
  ASSERT_TRUE(WaitForViewAtRest());
  for (uint16_t index = 1; index <= 4; ++index) {
    const fixtures::GroundRecord r = fixtures::GroundSceneRecord(index);
    const TGdThing& item = *GdThingManage->At(index);
    EXPECT_TRUE(item.Shown) << index;
    EXPECT_EQ(item.MapX, r.MapX) << index;
    EXPECT_EQ(item.ScreenX, r.MapX - SceneMap->ViewX) << index;
  }
  EXPECT_EQ(GdThingManage->At(Scene::kGoldIndex)->LabelText(), "1200 gold");

  // The pointer over the potion: it is the control under the mouse and its
  // name is drawn beside the pointer.
  ASSERT_TRUE(Run("2 move " + At(Scene::kPotionIndex) + "\n", nullptr, [] {
    return InputDevice && InputDevice->FStopObject == GdThingManage->At(Scene::kPotionIndex);
  }));
  // The sparkle follows the count of frames drawn, which the server's timing
  // moves: take the picture where no item sparkles for the next frames.
  ASSERT_TRUE(Pump([] {
    for (uint16_t index = 1; index <= 4; ++index) {
      const TGdThing& item = *GdThingManage->At(index);
      if (item.Blinks() && (item.BlinkPhase <= TGdThing::kBlinkLastFrame ||
                            item.BlinkPhase + 4 >= TGdThing::kBlinkPeriod))
        return false;
    }
    return true;
  }));
  for (int i = 0; i < 2; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/ground_items.png", ShownFrame(), 800, 600), "");

  // A click on the apple asks for it; the answer takes it off the ground
  // with its flight to Ann and puts it into the bag.
  bool answered = false;
  ASSERT_TRUE(
      Run(ClickScript(Scene::kAppleIndex),
          AnswerWhenLeft(
              server, [&] { return GroundRequests(server.Received()).size() == 1; }, answered),
          [&] { return answered && !GdThingManage->At(Scene::kAppleIndex); }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(GroundRequests(server.Received()),
            std::vector<std::string>{PickUp(Scene::kAppleIndex)});
  EXPECT_EQ(GdThingManage->Count, 3);
  EXPECT_EQ(GdThingManage->FlyingLights.size(), 1u);
  ASSERT_TRUE(Pump([] { return LocalPlayer->CountItems(Scene::kApple) == 1; }))
      << e2e::FirstFailure(server);
  ASSERT_TRUE(Run("", nullptr, [] { return GdThingManage->FlyingLights.empty(); }));

  // The route: one point, walked to without a click; standing there ends
  // the walk, and the server hears it.
  ASSERT_TRUE(RunUntilReleased(server, [] { return LocalPlayer->GpsActive != 0; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->GpsRouteCount, 1);
  ASSERT_TRUE(Run(
      "", nullptr, [] { return LocalPlayer->GpsActive == 0; }, 900))
      << e2e::FirstFailure(server);
  EXPECT_LT(std::abs(LocalPlayer->PosX - Scene::kRouteX), 40);
  EXPECT_LT(std::abs(LocalPlayer->PosY - Scene::kRouteY), 40);
  ASSERT_TRUE(Run("", nullptr, [&] { return !RouteRequests(server.Received()).empty(); }));
  EXPECT_EQ(RouteRequests(server.Received()), std::vector<std::string>{Bytes88(102)});
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
}

// The demo server of --demo-ground-items played by hand: the gold, the
// chest and the apple clicked are asked for and taken off the ground, the
// gold into her purse (the GOLD figure grows by 1200); a second click on
// the gold's old place asks nothing; the chest dragged out of the bag onto
// the map goes down again once the count dialog's OK takes the one piece,
// and lies where it lay, the chest (its label says so), not the apple.
TEST_F(E2eGroundItems, TheDemoServerLaysOutTheGroundAndAnswersPickUpsByHand) {
  const ServerChoice choice("", true, {.GroundItems = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(ListIn)) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(WaitForViewAtRest());
  const int32_t gold = LocalPlayer->Gold;
  // The GOLD row of the status panel at the top left.
  const auto goldFigure = [this] {
    std::vector<uint16_t> row;
    const std::vector<uint16_t> frame = ShownFrame();
    for (int32_t y = 118; y < 132; ++y)
      for (int32_t x = 40; x < 140; ++x)
        row.push_back(frame[size_t(y) * 800 + size_t(x)]);
    return row;
  };
  const std::vector<uint16_t> before = goldFigure();
  const std::string goldAt = At(Scene::kGoldIndex);
  ASSERT_TRUE(Run(ClickScript(Scene::kGoldIndex), nullptr, [] {
    return !GdThingManage->At(Scene::kGoldIndex);
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("", nullptr, [&] { return LocalPlayer->Gold == gold + int32_t(Scene::kGold); }))
      << e2e::FirstFailure(*demo);
  Frame();
  EXPECT_NE(goldFigure(), before) << "the GOLD figure is drawn anew";
  ASSERT_TRUE(WaitForViewAtRest());
  ASSERT_TRUE(Run(ClickScript(Scene::kChestIndex), nullptr, [] {
    return !GdThingManage->At(Scene::kChestIndex) && LocalPlayer->CountItems(Scene::kChest) == 1;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("", nullptr, [] { return GdThingManage->FlyingLights.empty(); }));
  ASSERT_TRUE(WaitForViewAtRest());
  // The note of what was obtained lies over the apple until it goes.
  ASSERT_TRUE(Run("2 move " + At(Scene::kAppleIndex) + "\n", nullptr, [] {
    return InputDevice->FStopObject == GdThingManage->At(Scene::kAppleIndex);
  }));
  ASSERT_TRUE(Run(ClickScript(Scene::kAppleIndex), nullptr, [] {
    return !GdThingManage->At(Scene::kAppleIndex) && LocalPlayer->CountItems(Scene::kApple) == 1;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(WaitForViewAtRest());
  ASSERT_TRUE(
      Run("2 move " + goldAt + "\n3 press " + goldAt + " left\n4 release " + goldAt + " left\n",
          nullptr, [] { return true; }));
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(GroundRequests(demo->Received()),
            (std::vector<std::string>{PickUp(Scene::kGoldIndex), PickUp(Scene::kChestIndex),
                                      PickUp(Scene::kAppleIndex)}));
  EXPECT_EQ(GdThingManage->Count, 1);

  // Ctrl+I, and the chest (not the apple picked last) dragged out of the bag
  // onto the map: it is asked to go down (23/3), leaves the bag and lands on
  // the ground again, where the player's own drop is expected.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return EquipForm && EquipForm->Visible; }, 20));
  Frame();
  const uint8_t slot = LocalPlayer->FindItemSlot(Scene::kChest, 0);
  ASSERT_NE(slot, 0);
  const TFq_GrBasic& icon = *EquipForm->Icons[slot];
  const TPoint from = icon.AbsolutePos();
  const std::string a = std::to_string(from.X + 12) + " " + std::to_string(from.Y + 12);
  const std::string ground = "700 500";
  ASSERT_TRUE(Run("2 move " + a + "\n3 press " + a + " left\n5 move " + ground + "\n6 move " +
                      ground + "\n8 release " + ground + " left\n",
                  nullptr, [] { return ThrowNumMenu->Visible; }));
  // The count dialog asks how many go down; the one chest it offers is OK.
  const TPoint ok = ThrowNumMenu->OkButton->AbsolutePos();
  const std::string okAt = std::to_string(ok.X + 10) + " " + std::to_string(ok.Y + 10);
  ASSERT_TRUE(Run("2 click " + okAt + "\n4 move 700 100\n", nullptr, [] {
    return GdThingManage->Count == 2 && LocalPlayer->CountItems(Scene::kChest) == 0;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("", nullptr, [] { return GdThingManage->FlyingLights.empty(); }));
  EXPECT_EQ(LocalPlayer->CountItems(Scene::kApple), 1) << "the apple stays in the bag";
  const std::string drop = fixtures::BodyWriter(23, 3).u8(slot).u8(1).u8(0).u16(0).take();
  const std::vector<std::string> received = demo->Received();
  EXPECT_EQ(std::count(received.begin(), received.end(), drop), 1);
  EXPECT_EQ(GroundRequests(received).size(), 3u) << "the landing was not the player's drop";
  EXPECT_EQ(LocalPlayer->DropQueue[1].Count, 0);
  // The drop's answer also sends the character on the demo's route: she
  // walks to its point and the walk ends with 88/102.
  ASSERT_TRUE(Run(
      "", nullptr,
      [] {
        return LocalPlayer->GpsRouteCount == 1 && LocalPlayer->GpsActive == 0 &&
               std::abs(LocalPlayer->PosX - Scene::kRouteX) < 40 &&
               std::abs(LocalPlayer->PosY - Scene::kRouteY) < 40;
      },
      900))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("", nullptr, [&] { return !RouteRequests(demo->Received()).empty(); }));
  EXPECT_EQ(RouteRequests(demo->Received()), std::vector<std::string>{Bytes88(102)});
  // The chest lies on its old place (in the first free entry, as the client
  // fills it); the pointer over it reads its name.
  uint16_t landed = 0;
  for (uint16_t index = 1; index <= Scene::kGoldIndex; ++index)
    if (GdThingManage->At(index) && GdThingManage->At(index)->ItemId == Scene::kChest)
      landed = index;
  ASSERT_NE(landed, 0) << "no chest on the ground";
  EXPECT_EQ(GdThingManage->At(landed)->MapX, fixtures::GroundSceneRecord(Scene::kChestIndex).MapX);
  EquipForm->Hide();
  ASSERT_TRUE(WaitForViewAtRest());
  ASSERT_TRUE(Run("2 move " + At(landed) + "\n", nullptr, [&] {
    return InputDevice && InputDevice->FStopObject == GdThingManage->At(landed);
  }));
  Frame();
  EXPECT_TRUE(e2e::TextShown(ShownFrame(), {0, 0, 800, 600}, "Travel Chest", 0xFFFFFF));
  EXPECT_FALSE(e2e::TextShown(ShownFrame(), {0, 0, 800, 600}, "Apple", 0xFFFFFF));

  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// A far walk as a pick on the mini map starts it (the mini-map window itself
// is not built yet, so the test picks the point): the point lies beyond the
// pond, on the far side from the character. The character goes round the
// water, the end of its walk reported to the server (6/1), and stops in the
// point's 40-pixel cell.
TEST_F(E2eGroundItems, AFarWalkGoesRoundThePondToThePickedPoint) {
  const ServerChoice choice("", true, {.GroundItems = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(ListIn)) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(WaitForViewAtRest());
  // The pond covers map pixels 500..699 across and 360..519 down: the point
  // mirrors the character through its middle.
  const int32_t destX = 1200 - LocalPlayer->PosX, destY = 880 - LocalPlayer->PosY;
  ASSERT_GT(std::abs(destX - LocalPlayer->PosX), 300);
  LocalPlayer->StartMapWalk(destX, destY);
  ASSERT_EQ(LocalPlayer->MapWalkActive, 1);
  ASSERT_GT(LocalPlayer->PathCount, 0);
  // Never on the water on the way: the walk goes round.
  int32_t wet = 0;
  ASSERT_TRUE(Run(
      "", nullptr,
      [&] {
        const int32_t x = LocalPlayer->PosX, y = LocalPlayer->PosY;
        wet += x >= 500 && x < 700 && y >= 360 && y < 520;
        return !LocalPlayer->MapWalkActive;
      },
      3000))
      << LocalPlayer->PosX << "," << LocalPlayer->PosY;
  EXPECT_EQ(wet, 0);
  EXPECT_EQ(LocalPlayer->PosX / 40, destX / 40);
  EXPECT_EQ(LocalPlayer->PosY / 40, destY / 40);
  std::vector<std::pair<int32_t, int32_t>> legs;
  for (const std::string& body : demo->Received())
    if (body.size() == 9 && body[0] == 6 && body[1] == 1)
      legs.emplace_back(uint8_t(body[3]) | uint8_t(body[4]) << 8,
                        uint8_t(body[5]) | uint8_t(body[6]) << 8);
  ASSERT_FALSE(legs.empty());
  EXPECT_EQ(legs.back(), std::pair(LocalPlayer->PosX, LocalPlayer->PosY));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
