// The client as the program builds it, headless, against the demo server of
// --demo-maps (fixtures/demo_maps.h), played by requests written straight to
// the connection: the entry brings the GPS and the world-map item in the bag
// and the location list; a recorded point is answered with where Ann stands;
// the story guide walks her across the Meadow's east door into Old Town and
// beside its keeper; a teleport by the list moves her to the entry's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/travel/gps_form.h"
#include "features/travel/gps_list_form.h"
#include "features/travel/map_frame.h"
#include "features/travel/world_map.h"
#include "fixtures/demo_maps.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/queues.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::MapsScene;
using fixtures::BodyWriter;

bool EntryArrived() {
  return LocalPlayer && LocalPlayer->Inventory[Scene::kGpsSlot].ItemId == Scene::kGpsItem &&
         LocalPlayer->Inventory[Scene::kWorldMapSlot].ItemId == Scene::kWorldMapItem;
}

bool Holds(const std::vector<std::string>& bodies, const std::string& body) {
  return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

bool Near(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  return std::abs(x - tx) < 40 && std::abs(y - ty) < 40;
}

class E2eMaps : public e2e::InputClientFixture {
 protected:
  // The server has answered with this body.
  bool PumpUntilAnswered(const fixtures::FakeGameServer& server, const std::string& body) {
    return Pump([&] { return Holds(server.Answered(), body); });
  }
};

TEST_F(E2eMaps, TheDemoServerAnswersTheMapsRequests) {
  const ServerChoice choice("", true, {.Maps = true});
  const fixtures::DemoWorld world;
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the bag");
  if (!server) return;
  ASSERT_EQ(LocalPlayer->MapNo, Scene::kMeadow);

  // The location list came with the entry: six places, one with a level,
  // one the house.
  const std::string list = fixtures::MapsLocationListBody();
  EXPECT_TRUE(Holds(server->Answered(), list));
  EXPECT_EQ(uint8_t(list[2]), Scene::kLocations.size());
  EXPECT_NE(list.find("Old Town Lv10 Market"), std::string::npos);
  EXPECT_NE(list.find(std::string(Scene::kHouse) + std::string(4, '\0')), std::string::npos);

  // Point 2 recorded where she entered.
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(74, 1).u8(2).take()));
  ASSERT_TRUE(PumpUntilAnswered(
      *server, BodyWriter(74, 1).u16(world.Map).u16(world.X).u16(world.Y).u8(2).take()))
      << e2e::FirstFailure(*server);

  // The story guide: one step across scenes, to the place beside the
  // keeper of Old Town, through the Meadow's east door.
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(88, 1).u32(1).take()));
  ASSERT_TRUE(Pump([] { return LocalPlayer->GpsActive == 1 && LocalPlayer->GpsRouteCount == 1; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(LocalPlayer->SceneRouteMode, 1);
  EXPECT_EQ(LocalPlayer->GpsTargetMap, Scene::kOldTown);
  EXPECT_EQ(LocalPlayer->GpsTargetX, Scene::kGuideX);
  EXPECT_EQ(LocalPlayer->GpsRoute[1].NpcIndex, Scene::kKeeperRole);
  ASSERT_EQ(LocalPlayer->SceneRouteCount, 1);
  EXPECT_EQ(LocalPlayer->SceneRoute[1].Map, Scene::kMeadow);
  EXPECT_EQ(LocalPlayer->SceneRoute[1].X, 1'200);
  EXPECT_EQ(LocalPlayer->SceneRoute[1].Y, 640);

  // She walks into the door; the server ends its event and she arrives in
  // Old Town, where the walk goes on to the keeper and talks to him.
  ASSERT_TRUE(Pump([] { return LocalPlayer->MapNo == Scene::kOldTown; }))
      << e2e::FirstFailure(*server) << " at " << LocalPlayer->PosX << "," << LocalPlayer->PosY;
  EXPECT_TRUE(Holds(server->Received(), BodyWriter(20, 8).u16(Scene::kMeadowDoor).take()));
  ASSERT_TRUE(Pump([] { return LocalPlayer->GpsActive == 0; }))
      << e2e::FirstFailure(*server) << " at " << LocalPlayer->PosX << "," << LocalPlayer->PosY;
  EXPECT_TRUE(Near(LocalPlayer->PosX, LocalPlayer->PosY, Scene::kGuideX, Scene::kGuideY))
      << LocalPlayer->PosX << "," << LocalPlayer->PosY;
  ASSERT_TRUE(Pump([&] {
    return Holds(server->Received(), BodyWriter(20, 1).u16(Scene::kKeeperRole).take()) &&
           Holds(server->Received(), BodyWriter(88, 102).take());
  })) << e2e::FirstFailure(*server);

  // Teleports by the list: the Meadow's well is on a map the client
  // loads only at a world entry, the house entry goes home its own way, the
  // walk to a player is only taken; Old Town's gate is on this map.
  const size_t answeredBefore = server->Answered().size();
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(88, 16).u32(2).take()));
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(88, 16).u32(3).take()));
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(88, 103).u32(world.OtherId).take()));
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(88, 16).u32(4).take()));
  const Scene::Location& gate = Scene::kLocations[3];
  ASSERT_TRUE(Pump([&] {
    return LocalPlayer->MapNo == gate.Map && LocalPlayer->PosX == gate.X &&
           LocalPlayer->PosY == gate.Y;
  })) << e2e::FirstFailure(*server)
      << " at " << LocalPlayer->PosX << "," << LocalPlayer->PosY;
  EXPECT_EQ(e2e::Requests(*server, 88, 16).size(), 3u);
  EXPECT_EQ(e2e::Requests(*server, 88, 103).size(), 1u);
  std::vector<std::string> moves;
  const std::vector<std::string> answered = server->Answered();
  for (size_t i = answeredBefore; i < answered.size(); ++i)
    if (answered[i][0] == 7 || answered[i][0] == 12) moves.push_back(answered[i]);
  EXPECT_EQ(
      moves,
      std::vector<std::string>{
          BodyWriter(7).u32(world.AccountNumber).u16(gate.Map).u16(gate.X).u16(gate.Y).take()});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The same road by hand: the small map beside the scene, the GPS opened
// from the bag to turn its pages and record a point, the story guide's
// button walking Ann into Old Town (the Meadow's small map kept in its cache
// file), and the world-map item opening its window on the world-map scene.
class E2eMapsByHand : public E2eMaps {
 protected:
  E2eMapsByHand() { platform::SetRng(&rng_); }
  ~E2eMapsByHand() override { platform::SetRng(nullptr); }

  static bool SmallMapBuilt() {
    if (!MainMapFrame || !MainMapFrame->Visible || MainMapFrame->SmallMap->Parts.empty())
      return false;
    for (const TMapInfo& part : MainMapFrame->SmallMap->Parts)
      if (part.PictureIndex >= 0 && !part.Complete) return false;
    return true;
  }
  // Clicks a control and waits for what it brings.
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  bool OkOnQuestion(const std::string& text) {
    if (!Run("", nullptr, [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }))
      return false;
    EXPECT_EQ(MsgBox->Text, text);
    return Click(*MsgBox->OkButton, [] { return !MsgBox->Visible; });
  }
  // A small-map cache file under the installation folder (its folder names
  // are matched in any case).
  bool CacheWritten() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path()))
      if (entry.path().extension() == ".MapData" && entry.file_size() > 0) return true;
    return false;
  }

  platform::ScriptedRng rng_;
};

TEST_F(E2eMapsByHand, TheGpsRecordsAPointAndTheStoryButtonWalksIntoOldTown) {
  const ServerChoice choice("", true, {.Maps = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the bag");
  if (!server) return;

  // The small map of the Meadow stands at the top right once it is built.
  ASSERT_TRUE(Run("", nullptr, SmallMapBuilt));
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/maps_small_map.png", ShownFrame(), 800, 600),
            "");

  // The GPS from the bag: a double click opens the list; its GPS tab
  // records point 1 once asked.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  const TFq_GrBasic& gps = *EquipForm->Icons[Scene::kGpsSlot];
  Play("2 move " + e2e::Centre(gps) + "\n3 dblclick " + e2e::Centre(gps) + "\n5 move 700 560\n");
  ASSERT_TRUE(Run("", nullptr, [] { return GPS2Form->Visible; }));
  // The bag goes away again: it covers the list.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return !EquipForm->Visible; }, 20));
  // The house entry's name is drawn in full-width glyphs.
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), GPS2Form->AbsoluteRect(), Scene::kHouse), "");
  // Six places: the arrow turns to the second page and back.
  ASSERT_TRUE(Click(*GPS2Form->NextButton, [] { return GPS2Form->Page == 2; }));
  ASSERT_TRUE(Click(*GPS2Form->PrevButton, [] { return GPS2Form->Page == 1; }));
  // Teleport on the first place asks first, naming the whole map of the
  // place; Cancel keeps her where she stands.
  ASSERT_TRUE(Click(*GPS2Form->TeleportButtons[1], [] { return MsgBox->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Port to Old Town Consumes 1 Point. Are you sure?");
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), MsgBox->AbsoluteRect(), "Port to Old Town", 12), "");
  ASSERT_TRUE(Click(*MsgBox->CancelButton, [] { return !MsgBox->Visible; }));
  EXPECT_EQ(LocalPlayer->MapNo, Scene::kMeadow);
  // The tabs overlap: each shows its label on its first 40 pixels.
  const TRect tab = GPS2Form->Tabs[gps::kGpsTab]->AbsoluteRect();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(tab.Left + 20, (tab.Top + tab.Bottom) / 2)), nullptr,
                  [] { return GPSForm->Visible; }));
  ASSERT_TRUE(Click(*GPSForm->RecordButtons[1], [] { return MsgBox->Visible; }));
  ASSERT_TRUE(OkOnQuestion("Want to record point here?"));
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(*server, 74, 1).empty(); }));
  EXPECT_EQ(e2e::Requests(*server, 74, 1),
            std::vector<std::string>{BodyWriter(74, 1).u8(1).take()});
  ASSERT_TRUE(Pump([] { return LocalPlayer->GpsPoint1.Scene == Scene::kMeadow; }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(Click(*GPSForm->CloseButton, [] { return !GPSForm->Visible; }));

  // The story guide's button of the small map: asked, then 88/1 and the
  // walk through the east door into Old Town.
  TFq_FixedButton* guide = MainMapFrame->GuideStoryBtn->Visible ? MainMapFrame->GuideStoryBtn
                                                                : MainMapFrame->GuideStory2Btn;
  ASSERT_TRUE(guide->Visible);
  ASSERT_TRUE(Click(*guide, [] { return MsgBox->Visible; }));
  ASSERT_TRUE(OkOnQuestion("Go to next story quest?"));
  ASSERT_TRUE(Pump([] { return LocalPlayer->MapNo == Scene::kOldTown; }))
      << e2e::FirstFailure(*server) << " at " << LocalPlayer->PosX << "," << LocalPlayer->PosY;
  EXPECT_EQ(e2e::Requests(*server, 88, 1).size(), 1u);
  // Leaving the Meadow kept its small map for the next visit.
  EXPECT_TRUE(Pump([this] { return CacheWritten(); }));
  // The small map stays through the keeper's talk and after his line.
  ASSERT_TRUE(Run("", nullptr, [] { return StoryMsgBox->Visible && MainMapFrame->Visible; }))
      << e2e::FirstFailure(*server);
  const TRect box = StoryMsgBox->AbsoluteRect();
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::PointText((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2)),
          nullptr, [] { return !StoryMsgBox->Visible && MainMapFrame->Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(MainMapFrame->SmallMap->MapNumber, Scene::kOldTown);

  // On the world-map scene the world-map item opens its window.
  ASSERT_TRUE(net::Wk_AddSedQueue(BodyWriter(88, 16).u32(Scene::kLocations.size()).take()));
  ASSERT_TRUE(Pump([] { return LocalPlayer->MapNo == Scene::kWorld; }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  const TFq_GrBasic& worldMap = *EquipForm->Icons[Scene::kWorldMapSlot];
  Play("2 move " + e2e::Centre(worldMap) + "\n3 dblclick " + e2e::Centre(worldMap) +
       "\n5 move 700 560\n");
  ASSERT_TRUE(Run("", nullptr, [] { return WorldMapForm->Visible; }));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
