// The click walk: its refusals in order, the walking request it sends, the
// slanted view's rows, and the city, house, arrow-key and reachability
// variants.
#include <gtest/gtest.h>

#include <stdexcept>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "data/scene_table.h"
#include "net/queues.h"
#include "player/player_messages.h"
#include "tests/player/walk_fixture.h"

namespace {

constexpr uint16_t kCityMap = 61001;
constexpr uint16_t kCastleMap = 10504;
constexpr uint16_t kSlantedMap = 58002;
constexpr uint16_t kFieldMap = 10001;

TEST_F(WalkTest, ClickWalksToThePathEndAndReportsIt) {
  clock_.SetTicks(77'000);
  player_->CharId = 0x01020304;
  player_->SetAttribute(35, 7);
  ClickCell(15, 5);

  TPlayer& p = *player_;
  ASSERT_EQ(p.PathCount, 2);
  EXPECT_EQ(p.Idle, 0);
  // The end of the path, not the clicked pixel.
  EXPECT_EQ(p.DestX, PixelX(15));
  EXPECT_EQ(p.DestY, PixelY(5));
  EXPECT_EQ(p.WalkFacing, 6);  // to the right
  EXPECT_EQ(WalkClickTime, 77'000);
  // Check: the id's bytes 1 + 2 + 3 + 4 and level 7 x 1; marker 0x90.
  EXPECT_EQ(LastBody(6, 1), Bytes({6, 1, 6, 302 & 255, 302 >> 8, 115, 0, 17, 0x90}));
  EXPECT_EQ(p.SentDestX, PixelX(15));
  EXPECT_EQ(p.SentDestY, PixelY(5));
}

// The two address texts of the connection choose the marker's range.
TEST_F(WalkTest, MarkerIsDrawnFromTheRangeTheAddressesChoose) {
  platform::ClientSettings().Set("walk.marker", "0x80,0x8F");
  platform::ClientSettings().Set("walk.marker_same_address", "0x10,0x13");
  struct Row {
    const char* Server;
    const char* Local;
    uint8_t Marker;  // the low end + 21 mod the range's size
  };
  const Row rows[] = {
      {"10.0.0.1", "10.0.0.2", 0x85},
      {"127.0.0.1", "127.0.0.1", 0x11},
      {"", "", 0x11},  // not connected: both empty
      {"10.0.0.1", "", 0x85},
  };
  int32_t column = 15;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.Server) + " / " + row.Local);
    net::Connection().ServerAddress = row.Server;
    net::Connection().LocalAddress = row.Local;
    rng_.Set({21});
    ClickCell(column++, 5);
    EXPECT_EQ(uint8_t(LastBody(6, 1).back()), row.Marker);
  }
  net::Connection().ServerAddress.clear();
  net::Connection().LocalAddress.clear();
}

TEST_F(WalkTest, CheckByteFollowsItsSetting) {
  EXPECT_EQ(WalkCheckByte(0x01020304, 7), 17);
  platform::ClientSettings().Set("walk.check", "0xFF,2");
  EXPECT_EQ(WalkCheckByte(0, 3), uint8_t(0xFF + 6));
}

TEST_F(WalkTest, SameEndTwiceSendsOneRequestAndWeddingSendsNone) {
  ClickCell(15, 5);
  ClickCell(15, 5);
  EXPECT_EQ(Count(6, 1), 1);
  EXPECT_EQ(player_->PathCount, 2);

  player_->WeddingInProgress = 1;
  ClickCell(20, 8);
  EXPECT_EQ(Count(6, 1), 1);  // the server hears nothing
  EXPECT_EQ(player_->DestX, PixelX(20));
  EXPECT_EQ(player_->Idle, 0);  // but the player walks locally
}

TEST_F(WalkTest, ClickOnOwnCellGivesNoPathAndNoRequest) {
  ClickCell(5, 5);
  EXPECT_EQ(player_->PathCount, 0);
  EXPECT_EQ(Count(6, 1), 0);
}

TEST_F(WalkTest, RefusalsInOrderKeepWhatEarlierStepsChanged) {
  struct Row {
    const char* Name;
    std::function<void(WalkTest&, TPlayer&)> Setup;
    bool EndsFishing;
    const char* Shown;
  };
  TFSceneData scenes;
  scenes.AddScene(kFieldMap, 14);
  const std::vector<Row> rows = {
      {"pet windows", [](WalkTest&, TPlayer&) { WalkLinks().PetChoiceShown = [] { return true; }; },
       false, nullptr},
      {"event running", [this](WalkTest&, TPlayer&) { eventRunning_ = true; }, true, nullptr},
      {"walk blocked", [](WalkTest&, TPlayer& p) { p.WalkBlocked = 1; }, true, nullptr},
      {"stop code", [](WalkTest&, TPlayer& p) { p.StopCode = 3; }, true, nullptr},
      {"item stall", [](WalkTest&, TPlayer& p) { p.ItemStallOpen = 1; }, true,
       "Can't move right now 1500"},
      {"second stall", [](WalkTest&, TPlayer& p) { p.SecondStallOpen = 1; }, true,
       "Can't move right now 1500"},
      {"city switch off", [](WalkTest&, TPlayer& p) { p.MapNo = kCityMap; }, true, nullptr},
      {"castle switch off", [](WalkTest&, TPlayer& p) { p.MapNo = kCastleMap; }, true, nullptr},
      {"scene type 14 on foot",
       [&](WalkTest&, TPlayer& p) {
         p.MapNo = kFieldMap;
         SceneTable = &scenes;
       },
       true, "Use transport 1500"},
      {"star sky", [](WalkTest&, TPlayer&) { WalkLinks().StarSkyShown = [] { return true; }; },
       true, nullptr},
      {"mouse right of the screen", [this](WalkTest&, TPlayer&) { input_.SetMousePos(800, 10); },
       true, nullptr},
      {"mouse above the screen", [this](WalkTest&, TPlayer&) { input_.SetMousePos(10, -1); }, true,
       nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    cityActorsHidden_ = castleActorsHidden_ = true;
    TPlayer& p = *player_;
    p.Fishing = 1;
    p.FishingRodSlot = 4;
    p.GpsWalking = 1;
    p.Gathering = 1;
    p.HouseSpotEmote = 1;
    input_.SetMousePos(15 * 20 + 5, 5 * 20 + 5);
    row.Setup(*this, p);
    p.WalkTo();
    p.WalkTo();

    EXPECT_EQ(p.PathCount, 0);
    EXPECT_EQ(p.DestX, PixelX(5));
    EXPECT_EQ(Count(6, 1), 0);
    EXPECT_EQ(p.HouseSpotEmote, 0);
    EXPECT_EQ(Count(23, 54), row.EndsFishing ? 1 : 0);
    EXPECT_EQ(p.Fishing, row.EndsFishing ? 0 : 1);
    EXPECT_EQ(p.GpsWalking, row.EndsFishing ? 0 : 1);
    // A refusal with a text shows it for every click.
    const std::vector<std::string> expected =
        row.Shown ? std::vector<std::string>{row.Shown, row.Shown} : std::vector<std::string>{};
    EXPECT_EQ(shown_, expected);
    SceneTable = nullptr;
  }
}

TEST_F(WalkTest, SwitchesOnAndTransportLetTheWalkThrough) {
  TFSceneData scenes;
  scenes.AddScene(kFieldMap, 14);
  SceneTable = &scenes;
  player_->MapNo = kFieldMap;
  player_->VehicleState = 2;  // in a vehicle scene 14 is open
  ClickCell(8, 5);
  EXPECT_EQ(player_->PathCount, 2);
  SceneTable = nullptr;

  // The city and castle switches are on.
  StandOnCell(5, 5);
  player_->VehicleState = 0;
  player_->MapNo = kCastleMap;
  ClickCell(9, 5);
  EXPECT_EQ(player_->PathCount, 2);
  EXPECT_EQ(Count(6, 1), 2);
}

TEST_F(WalkTest, ExpansionNoticeOncePerRunAndTheWalkGoesOn) {
  const auto names = MapNpcLinks().ExpansionNames;
  MapNpcLinks().ExpansionNames = {"Level4", "Level5", "Level6"};
  ExpansionLevel = 4;
  ClickCell(15, 5);
  ClickCell(16, 5);
  EXPECT_EQ(shown_, std::vector<std::string>{"Level5 expansion not installed! 3000"});
  EXPECT_EQ(Count(6, 1), 2);

  ExpansionLevel = 6;
  WalkExpansionNoticeShown = 0;
  ClickCell(17, 5);
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_EQ(WalkExpansionNoticeShown, 1);
  MapNpcLinks().ExpansionNames = names;
}

TEST_F(WalkTest, FishingRodIconOnlyForBagSlots) {
  std::vector<int> cleared;
  WalkLinks().ClearRodBusy = [&](uint8_t slot) { cleared.push_back(slot); };
  for (const int slot : {0, 1, 60, 75, 76, 200}) {
    player_->Fishing = 1;
    player_->FishingRodSlot = uint8_t(slot);
    player_->FishingRodGrade = 3;
    player_->WalkTo();
    EXPECT_EQ(player_->FishingRodSlot, 0);
    EXPECT_EQ(player_->FishingRodGrade, 0);
  }
  EXPECT_EQ(cleared, (std::vector<int>{1, 60, 75}));
  EXPECT_EQ(Count(23, 54), 6);

  player_->ToolAction = 2;
  player_->ToolActionArg = 9;
  player_->WalkTo();
  EXPECT_EQ(LastBody(23, 73), Bytes({23, 73, 0}));  // the argument is cleared first
}

TEST_F(WalkTest, ClickWhileWalkingFromABlockedCellIsIgnored) {
  TPlayer& p = *player_;
  Put(5, 5, 0x01);
  p.Idle = 0;
  p.PathCount = 3;
  p.PathIndex = 1;
  p.PathPoints[1] = {77, 88};
  ClickCell(15, 5);
  EXPECT_EQ(p.DestX, 77);
  EXPECT_EQ(p.DestY, 88);
  EXPECT_EQ(p.PathCount, 3);
  EXPECT_EQ(Count(6, 1), 0);

  p.Idle = 1;  // standing, the walk starts from the nearest free cell
  ClickCell(15, 5);
  EXPECT_GT(p.PathCount, 0);
}

TEST_F(WalkTest, MarriageActionEndsOnAnOrdinaryMap) {
  player_->InMarriageAction = 1;
  ClickCell(15, 5);
  EXPECT_EQ(player_->InMarriageAction, 0);
  EXPECT_EQ(Count(45, 8), 0);  // no marriage action value: nothing goes out
  player_->InMarriageAction = 1;
  WalkLinks().MarriageActionValue = [] { return uint8_t(2); };
  ClickCell(16, 5);
  EXPECT_EQ(LastBody(45, 8), Bytes({45, 8, 5, 0, 0, 0}));
  // Only the first walk after the ceremony reports it.
  ClickCell(17, 5);
  EXPECT_EQ(Count(45, 8), 1);
}

// The slanted view maps screen rows to map rows through ten bands; a row is
// checked through the destination cell with the map origin moved so that
// the cell edge falls on the tie.
TEST_F(WalkTest, SlantedViewBands) {
  struct Row {
    int32_t MouseY;
    int32_t OriginY;
    int32_t Cell;
  };
  const Row rows[] = {
      {80, 0, 46},   // view y - 80 = 920
      {110, 0, 49},  // view y - 5 = 995, the end of the first band
      {81, 3, 45},   // 2.5 rounds to 2: 922 lies below the edge at 923
      {83, 8, 46},   // 7.5 rounds to 8: 928 is on the edge
      {150, 0, 53},  // the end of the second band: 1000 - 80 + 150
      {111, 0, 49},  // the second band's first row: 76.875 rounds to 77
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.MouseY);
    TPlayer& p = *player_;
    world_.View.NpcOffsetY = row.OriginY;
    world_.View.ViewY = 1000;
    p.MapNo = kSlantedMap;
    p.RobotStyle = 1;
    p.SentDestX = p.SentDestY = -1;
    StandAt(p, PixelX(10), 45 * 20 + 15 + row.OriginY);
    input_.SetMousePos(12 * 20 + 5, row.MouseY);
    p.WalkTo();
    EXPECT_EQ(p.DestCellY, row.Cell);
  }
}

TEST_F(WalkTest, CityWalkBeyondTheScreenReportsPointByPoint) {
  TPlayer& p = *player_;
  p.MapNo = kCityMap;
  int32_t endX = 0;
  pathbuild::PathBuildLinks().CityWalkPath = [&](TBasePlayer& a) {
    a.PathCount = 2;
    a.PathPoints[1] = {a.PosX, a.PosY};
    a.PathPoints[2] = {endX, a.PosY};
  };
  endX = p.PosX + 701;
  ClickCell(15, 5);
  EXPECT_EQ(p.CityWalkTarget, 1);
  EXPECT_EQ(p.DestX, endX);
  EXPECT_EQ(Count(6, 1), 0);

  endX = p.PosX + 700;
  ClickCell(15, 5);
  EXPECT_EQ(p.CityWalkTarget, 0);
  EXPECT_EQ(Count(6, 1), 1);

  // No path and no city cell placement: the player stays.
  pathbuild::PathBuildLinks().CityWalkPath = nullptr;
  ClickCell(20, 5);
  EXPECT_EQ(p.DestX, p.PosX);
}

TEST_F(WalkTest, HouseWalkLeavesFurnitureOnlyWithAPath) {
  TPlayer& p = *player_;
  p.MapNo = 63501;
  p.FloorKind = 1;
  p.FurnitureInUse = 12;
  p.PianoPlaying = 1;
  p.GuildStateA = 1;
  int stops = 0;
  WalkLinks().StopPiano = [&] { ++stops; };
  ClickCell(15, 5);  // no house path
  EXPECT_EQ(p.FurnitureInUse, 12);
  EXPECT_EQ(p.GuildStateA, 0);  // guild states end either way
  EXPECT_EQ(p.DestX, p.PosX);

  pathbuild::PathBuildLinks().HouseWalkPath = [](TBasePlayer& a) {
    a.PathCount = 1;
    a.PathPoints[1] = {a.PosX + 40, a.PosY};
  };
  ClickCell(15, 5);
  EXPECT_EQ(p.FurnitureInUse, 0);
  EXPECT_EQ(p.PianoPlaying, 0);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(Count(23, 72), 1);
  EXPECT_EQ(Count(6, 1), 1);
  EXPECT_EQ(p.WalkFacing, 6);
}

TEST_F(WalkTest, ArrowWalkToASetDestination) {
  TPlayer& p = *player_;
  p.DestX = PixelX(9);
  p.DestY = PixelY(9);
  p.WalkToDest();
  EXPECT_EQ(p.PathCount, 2);
  EXPECT_EQ(Count(6, 1), 1);

  // Scene types 8 and 14 refuse a walker silently; a stall with a text.
  TFSceneData scenes;
  scenes.AddScene(kFieldMap, 8);
  SceneTable = &scenes;
  StandOnCell(5, 5);
  p.MapNo = kFieldMap;
  p.DestX = PixelX(12);
  p.WalkToDest();
  EXPECT_EQ(p.PathCount, 0);
  SceneTable = nullptr;
  p.ItemStallOpen = 1;
  p.WalkToDest();
  EXPECT_EQ(shown_, std::vector<std::string>{"Can't move right now 1500"});
  EXPECT_EQ(Count(6, 1), 1);
}

TEST_F(WalkTest, CanReachTellsWithoutWalking) {
  TPlayer& p = *player_;
  EXPECT_TRUE(p.CanReach(PixelX(12), PixelY(9)));
  EXPECT_EQ(p.PathCount, 0);
  EXPECT_EQ(p.DestX, p.PosX);
  EXPECT_EQ(p.PathPoints[2].X, 0);

  // A walled pen around cell (30, 20): the path ends outside it.
  for (int32_t c = 28; c <= 32; ++c)
    for (int32_t r = 18; r <= 22; ++r)
      if (c == 28 || c == 32 || r == 18 || r == 22) Put(c, r, 0x01);
  EXPECT_FALSE(p.CanReach(PixelX(30), PixelY(20)));
  EXPECT_EQ(Count(6, 1), 0);
}

TEST_F(WalkTest, AutoRoamWalksTheCycleAroundWhereItStarted) {
  TPlayer& p = *player_;
  StandOnCell(30, 10);  // map point (602, 215)
  // The figure's screen point: the first walk goes 200 left and 100 up of it.
  p.ScreenX = 20 * 20 + 5 + 200;
  p.ScreenY = 20 * 20 + 5 + 100;
  input_.SetMousePos(7, 9);
  clock_.SetTicks(50'000);
  net::Dispatcher replies;
  RegisterPlayerMessages(replies);
  replies.DispatchMessage(23, std::string(1, char(39)));
  EXPECT_EQ(p.Roaming, 1);
  EXPECT_EQ(p.DestX, PixelX(20));
  EXPECT_EQ(p.DestY, PixelY(20));
  EXPECT_EQ(std::pair(input_.MouseX, input_.MouseY), std::pair(7, 9)) << "the mouse goes back";
  EXPECT_EQ(std::pair(p.RoamCentreX, p.RoamCentreY), std::pair(602, 215));
  EXPECT_EQ(p.RoamDeadline, 110'000u);
  p.StartAutoRoam();
  EXPECT_EQ(p.RoamDeadline, 170'000u) << "another minute, no new walk";
  EXPECT_EQ(p.RoamStepIndex, 2);

  // Each frame it stands with auto-battle on, the next point: entry 3 is
  // 200 left of the centre.
  p.RoamStep();
  EXPECT_EQ(p.RoamStepIndex, 2) << "auto-battle is off";
  p.AutoPlayRunning = 1;
  p.Idle = 0;
  p.RoamStep();
  EXPECT_EQ(p.RoamStepIndex, 2) << "still walking";
  p.Idle = 1;
  p.RoamStep();
  EXPECT_EQ(p.RoamStepIndex, 3);
  EXPECT_EQ(p.DestX, PixelX(20));
  EXPECT_EQ(p.DestY, PixelY(10));
  p.RoamStepIndex = 8;
  p.Idle = 1;
  p.TeamRole = 2;
  p.RoamStep();
  EXPECT_EQ(p.RoamStepIndex, 8) << "a team member follows its leader";
  p.TeamRole = 0;
  p.RoamStep();
  EXPECT_EQ(p.RoamStepIndex, 1) << "the cycle wraps";
  p.StopAutoRoam();
  p.Idle = 1;
  p.RoamStep();
  EXPECT_EQ(p.RoamStepIndex, 1);
}

// A walk that raises still leaves the mouse where the player had it.
TEST_F(WalkTest, AutoRoamPutsTheMouseBackWhenTheWalkRaises) {
  player_->AutoPlayRunning = 1;
  player_->Roaming = 1;
  input_.SetMousePos(7, 9);
  WalkLinks().EventRunning = []() -> bool { throw std::runtime_error("walk failed"); };
  EXPECT_THROW(player_->RoamStep(), std::runtime_error);
  EXPECT_EQ(std::pair(input_.MouseX, input_.MouseY), std::pair(7, 9));
}

}  // namespace
