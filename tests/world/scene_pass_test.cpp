#include "world/scene_pass.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/companion_rules.h"
#include "data/map_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/world/flight_links.h"
#include "world/ground_obj.h"
#include "world/map.h"
#include "world/slanted_view.h"
#include "world/world_links.h"

namespace {

constexpr uint16_t kFlyerItem = 48001;  // a vehicle of weapon class 3

// Stands in for the animation sets: tells the test which figure a layer was
// drawn for. Every figure of the fixture takes a road of a single layer.
class FigureRecorder : public TRoleDrawer {
 public:
  std::function<void(THuman&)> OnFigure;
  bool DrawRole(std::string_view, int32_t, uint8_t, uint8_t&, uint8_t&, THuman& actor, uint8_t,
                uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    if (OnFigure) OnFigure(actor);
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
  bool LoadActionFrames(std::string_view, int32_t, uint8_t, uint8_t, int32_t&, int32_t&) override {
    return false;
  }
  void MarkHovered(std::string_view) override {}
};

// A scene with a local player, a map and a recording of what was drawn, in
// order, as "kind:id" (L local, P player, N NPC, T pet, G ground object, O
// overlay, C camp, S<step> after-steps). Figures are seen through their role
// layers; a ground object is seen painted by its animation clock.
class ScenePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    FrameTime = 5000;
    SetRoleDrawer(&recorder_);
    recorder_.OnFigure = [this](THuman& a) {
      const auto it = tags_.find(&a);
      Log(it == tags_.end() ? "?" : it->second);
    };
    map_ = std::make_unique<TMap>();
    map_->ViewY = 100;
    SceneMap = map_.get();
    set_ = std::make_unique<THumManage>();
    set_->SceneReady = 1;
    local_ = std::make_unique<TPlayer>(0);
    local_->CharId = 900000;
    local_->SceneNumber = 10001;
    LocalPlayer = local_.get();
    Drawable(*local_, "L0");
    for (int32_t j = 1; j <= kMaxPetSlot; ++j)
      Drawable(*local_->Pets[size_t(j)], "T" + std::to_string(j));
    WireFlightState();
    TScenePassLinks& l = ScenePassLinks();
    l.MarkMiniMapOverlay = [this](int32_t c, int32_t r) {
      Log("O" + std::to_string(r) + "." + std::to_string(c));
    };
    l.AfterStep = [this](int32_t s) {
      if (s == 4) Log("S4");
    };
  }
  void TearDown() override {
    MapRulesLinks() = {};
    LocalPlayer = nullptr;
    local_.reset();
    FreePlayersArray();
    ClearMapNpcs();
    set_.reset();
    SceneMap = nullptr;
    map_.reset();
    ResetScenePassLinks();
    ResetActorSetLinks();
    SetRoleDrawer(nullptr);
    FrameTime = 0;
    platform::SetClock(nullptr);
  }
  void Log(const std::string& s) {
    SeePaintedGround();
    drawn_.push_back(s);
  }
  // Ground objects painted since the last entry; a paint advances the
  // object's frame clock to the frame time.
  void SeePaintedGround() {
    for (int32_t j = 1; j <= map_->GroundObjCount; ++j) {
      TGroundObj& o = *map_->GroundObjs[size_t(j)];
      if (o.LastFrameTime != FrameTime) continue;
      o.LastFrameTime = FrameTime - 1;
      drawn_.push_back("G" + std::to_string(j));
    }
  }
  // Puts a figure where the drawing reaches its single layer and names it.
  void Drawable(THuman& a, const std::string& tag) {
    a.PosX = a.PosY = 1;
    a.ScreenX = 1;
    a.Vehicle.reset();                                // a rider is drawn on foot
    if (a.Kind == 1 || a.Kind == 2) a.PoseFlag8 = 1;  // one fixed pose
    if (a.Kind == 4) a.BattleState = 1;               // one fight picture
    if (a.Kind == 3) a.CharId = 19314;                // one special picture
    tags_[&a] = tag;
  }

  TPlayers& Player(int32_t slot, int32_t screenY) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = uint32_t(800000 + slot);
    p.ScreenY = screenY;
    set_->HighestSlot = std::max(set_->HighestSlot, slot);
    set_->ReindexPlayers();
    Drawable(p, "P" + std::to_string(slot));
    Drawable(*p.Pets[1], "T" + std::to_string(slot + kMaxPetSlot));
    return p;
  }
  TMapNpc& Npc(int32_t j, int32_t screenY, uint8_t kind = 1) {
    MapNpcs[size_t(j)] = std::make_unique<TMapNpc>(1500 + j);
    MapNpcs[size_t(j)]->ScreenY = screenY;
    MapNpcs[size_t(j)]->NpcType = kind;
    MapNpcs[size_t(j)]->Id = 20000;
    Drawable(*MapNpcs[size_t(j)], "N" + std::to_string(j));
    return *MapNpcs[size_t(j)];
  }
  void GroundObj(int32_t j, uint8_t level, int16_t y, int32_t depthOffset = 0) {
    TGroundObj& o = map_->GroundObjAt(j);
    o.Level = level;
    o.Y = y;
    o.DepthOffset = depthOffset;
    o.PictureIndex = 0;  // loaded: painted (with no picture database, nothing shows)
    o.Frames = 2;
    o.LastFrameTime = FrameTime - 1;
    map_->GroundObjCount = std::max(map_->GroundObjCount, j);
  }
  void Overlay(int32_t j, uint8_t row, uint8_t column, int32_t depth) {
    map_->TileOverlays[size_t(j)] = TTileOverlay{int16_t(j), -1, row, column};
    if (row <= MaxTileRows && column <= MaxTileRows)
      map_->TileSlots[row][column].OverlayDepth = depth;
    map_->TileOverlayCount = uint8_t(std::max<int32_t>(map_->TileOverlayCount, j));
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= set_->DepthCount; ++i) {
      const TDepthEntry& e = set_->DepthList[size_t(i)];
      out.push_back(std::to_string(e.Kind) + ":" + std::to_string(e.Id) + "@" +
                    std::to_string(e.Key));
    }
    return out;
  }
  void Pass() {
    drawn_.clear();
    GatherDepthList(*set_);
    DrawActorsByDepth(*set_);
    SeePaintedGround();
  }

  platform::SteppedClock clock_;
  std::unique_ptr<TMap> map_;
  std::unique_ptr<THumManage> set_;
  std::unique_ptr<TPlayer> local_;
  std::vector<std::string> drawn_;
  FigureRecorder recorder_;
  std::map<const THuman*, std::string> tags_;
};

TEST_F(ScenePassTest, EqualKeysKeepTheGatheringOrder) {
  local_->ScreenY = 200;
  Player(2, 200);
  Player(1, 250);
  Npc(1, 180);
  MapNpcs[1]->Id = 18083;  // these NPCs stand 50 higher
  Npc(2, 200);
  GroundObj(1, 3, 290, 10);  // 290 - 100 + 10
  GroundObj(2, 2, 0);        // below the actors: painted first, not listed
  GroundObj(3, 4, 0);        // above the actors: painted after the list
  Overlay(1, 2, 3, 300);
  Overlay(2, 40, 3, 0);  // cell bytes outside the grid: depth 0
  GatherDepthList(*set_);
  const std::vector<std::string> want{"17:2@-100", "3:1@130", "1:0@200",  "2:2@200",
                                      "3:2@200",   "5:1@200", "17:1@200", "2:1@250"};
  EXPECT_EQ(Entries(), want);
}

TEST_F(ScenePassTest, DrawOrderAndAfterPasses) {
  local_->ScreenY = 300;
  Player(1, 100);
  Player(2, 250).VehicleItemId = kFlyerItem;  // key 850: last, drawn after the loop
  Npc(1, 200);
  Npc(2, 150, 10);  // a listed NPC never enters
  GroundObj(1, 3, 320);
  GroundObj(2, 2, 0);
  GroundObj(3, 5, 0);
  Pass();
  // (The camps' places in this order are the camp tests'.)
  const std::vector<std::string> want{"G2", "P1", "N1", "G1", "L0", "S4", "G3", "P2"};
  EXPECT_EQ(drawn_, want);
  EXPECT_EQ(set_->DepthList[set_->DepthCount].Key, 850);
}

TEST_F(ScenePassTest, PetsEnterByOwnerWithTheFlightRule) {
  local_->Pets[2]->LookReady = 1;
  local_->Pets[2]->ScreenY = 40;
  local_->Pets[5]->ScreenY = 30;  // no pet in this slot
  TPlayers& p = Player(3, 90);
  p.CurrentPetId = 77;
  p.Pets[1]->ScreenY = 20;
  Player(4, 95).Pets[1]->ScreenY = 10;  // no current pet
  GatherDepthList(*set_);
  const std::vector<std::string> want{"1:0@0", "4:13@20", "4:2@40", "2:3@90", "2:4@95"};
  EXPECT_EQ(Entries(), want);

  // Flying in robot style: a robot-style owner without the robot costume or
  // weapon leaves its pet behind, unless the pet is a main companion; the
  // second style flag leaves every other pet behind.
  local_->SceneNumber = FlightMaps[1];
  local_->RobotStyle = 1;
  local_->Pets[2]->CharId = 5000;
  p.RobotStyle = 1;
  p.Pets[1]->CharId = CompanionIdOfIndex(1);
  TPlayers& armed = Player(5, 100);
  armed.RobotStyle = 1;
  armed.EquipLooks[6].ItemId = 25002;
  armed.CurrentPetId = 1;
  armed.Pets[1]->ScreenY = 50;
  TPlayers& second = Player(6, 110);
  second.CurrentPetId = 1;
  second.Pets[1]->ScreenY = 60;
  ScenePassLinks().SecondStyle = [](const THuman& owner) { return owner.TargetId == 6; };
  GatherDepthList(*set_);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"1:0@0", "4:13@20", "4:15@50", "2:3@90", "2:4@95",
                                                 "2:5@100", "2:6@110"}));
}

TEST_F(ScenePassTest, ListedPetsAreDrawnWithTheirOwnersOnFoot) {
  local_->ScreenY = 500;
  local_->PetCount = 1;
  local_->Pets[2]->LookReady = 1;
  local_->Pets[2]->ScreenY = 10;
  TPlayers& owner = Player(3, 400);
  owner.CurrentPetId = 77;
  owner.Pets[1]->ScreenY = 20;
  owner.FightShown = 1;
  TPlayers& fighting = Player(4, 450);
  fighting.BattleState = 2;
  fighting.FightShown = 1;
  Pass();
  EXPECT_EQ(drawn_, (std::vector<std::string>{"T2", "T13", "P3", "P4", "L0", "S4"}));
  // Only players outside a battle lose the fight mark.
  EXPECT_EQ(std::tuple(owner.FightShown, fighting.FightShown), std::tuple(0, 1));

  // Riders leave their pets undrawn; without pets the slot draws nothing.
  local_->VehicleState = 2;
  owner.VehicleState = 2;
  Pass();
  EXPECT_EQ(drawn_, (std::vector<std::string>{"P3", "P4", "L0", "S4"}));
  local_->VehicleState = owner.VehicleState = 0;
  local_->PetCount = 0;
  Pass();
  EXPECT_EQ(drawn_.front(), "T13");
}

TEST_F(ScenePassTest, SceneNotReadyDrawsOnlyTheScenery) {
  local_->ScreenY = 300;
  Player(1, 100);
  Npc(1, 200);
  GroundObj(1, 3, 320);
  Overlay(1, 1, 1, 150);
  set_->SceneReady = 0;
  Pass();
  const std::vector<std::string> want{"O1.1", "G1", "S4"};
  EXPECT_EQ(drawn_, want);
}

TEST_F(ScenePassTest, MapOfNpcsOnlyDrawsNpcsAndStopsAtTheEnsign) {
  local_->SceneNumber = 10136;
  local_->ScreenY = 300;
  Player(1, 100);
  Npc(1, 200);
  GroundObj(1, 3, 320);
  GroundObj(2, 5, 0);
  Pass();
  EXPECT_EQ(drawn_, (std::vector<std::string>{"N1", "S4"}));
}

TEST_F(ScenePassTest, LaterDrawnActorTakesTheHoverAndTheClick) {
  world::WorldLinks().InWorld = [] { return true; };
  Player(1, 260);
  Player(2, 240);
  local_->ScreenY = 500;
  // Both pictures lie under the mouse: each reports it while drawn.
  recorder_.OnFigure = [this](THuman& a) {
    if (a.Kind == 2) set_->SetHoverTarget(a.TargetId);
  };
  set_->SetHoverTarget(-1);
  Pass();
  EXPECT_EQ(set_->HoverTarget.Id, 1);  // nearer (lower) player 1 is drawn last
  set_->ClickHovered();
  EXPECT_EQ(set_->SelectedTarget.Kind, 2);
  EXPECT_EQ(set_->SelectedTarget.Index, 1);
  world::ResetWorldLinks();
}

TEST_F(ScenePassTest, BadBoundsNeverReadPastTheTables) {
  Player(3, 10);
  set_->HighestSlot = 40000;  // a corrupted counter
  Overlay(1, 200, 200, 0);
  ActorSetLinks().EventNpcCount = [] { return 1 << 30; };
  Npc(100, 5);
  Pass();
  EXPECT_GT(set_->DepthCount, 0);
  EXPECT_LT(size_t(set_->DepthCount), kDepthListSize);
}

TEST_F(ScenePassTest, HouseAndCityMapsKeepThePreviousList) {
  local_->ScreenY = 10;
  GatherDepthList(*set_);
  ASSERT_EQ(set_->DepthCount, 1);
  Player(1, 20);
  local_->SceneNumber = 63501;  // a house, on its ground floor
  Pass();
  EXPECT_EQ(set_->DepthCount, 1);
  EXPECT_TRUE(drawn_.empty());
}

TEST_F(ScenePassTest, PassengersInTheirHostsSeatsAreDrawnWithTheVehicle) {
  TPlayers& host = Player(1, 100);
  host.VehicleState = 2;
  host.VehicleSeat = 1;
  TPlayers& rider = Player(2, 110);
  TPlayers& stranger = Player(3, 120);  // seat 3 of the table holds someone else
  for (THuman* a : {static_cast<THuman*>(&rider), static_cast<THuman*>(&stranger),
                    static_cast<THuman*>(local_.get())}) {
    a->VehicleState = 2;
    static_cast<TBasePlayer*>(a)->TeamLeaderId = host.CharId;
  }
  rider.VehicleSeat = 2;
  stranger.VehicleSeat = 3;
  local_->VehicleSeat = 4;
  local_->ScreenY = 130;
  // The host's team entries are its seat table: seat n + 1 holds member n.
  host.TeamMembers[1].CharId = rider.CharId;
  host.TeamMembers[2].CharId = 1;
  host.TeamMembers[3].CharId = local_->CharId;
  Pass();
  // The seated local player counts as drawn: no fall-back drawing either.
  EXPECT_EQ(drawn_, (std::vector<std::string>{"P1", "P3", "S4"}));

  host.VehicleSeat = 3;  // a host that does not drive hides nobody
  Pass();
  EXPECT_EQ(drawn_, (std::vector<std::string>{"P1", "P2", "P3", "L0", "S4"}));
}

TEST_F(ScenePassTest, FurnitureInTheGatheringAndTheSeatedLocalPlayer) {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 39012).U8(tables::item_field::PlaceByte1, 2).U8(tables::item_field::PlaceByte2, 3);
  tables::ListNoticeSink notices;
  std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  TScenePassLinks& l = ScenePassLinks();
  l.FurnitureCount = [] { return 3; };
  l.FurnitureSlot = [](int32_t j) { return j == 2 ? 0 : j + 10; };
  l.FurnitureState = [](int32_t slot) -> uint8_t { return slot == 13 ? 100 : 0; };
  l.FurnitureOfRecord = [](uint16_t record, int32_t& y, uint16_t& item) {
    y = 400;
    item = 39012;
    return record == 7;
  };
  local_->ScreenY = 500;
  local_->FurnitureInUse = 7;
  GatherDepthList(*set_);
  // In front of the piece: 400 + 15 x 2 + (15 x 3) div 2 - 100 + 1.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"18:11@0", "1:0@353"}));
  local_->FurnitureInUse = 8;  // no object for that record: the screen y
  GatherDepthList(*set_);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"18:11@0", "1:0@500"}));
  ItemTable = nullptr;
}

TEST_F(ScenePassTest, CastleAndFightingMapsRedrawOnTop) {
  TScenePassLinks& l = ScenePassLinks();
  l.AfterStep = [this](int32_t s) { Log("S" + std::to_string(s)); };
  bool castle = true;
  l.OnCastleScene = [&] { return castle; };
  l.CastleStateActive = [] { return true; };
  l.CastleNpcs = [] { return std::array<int32_t, 4>{3, 0, 99, 2}; };
  local_->ScreenY = 10;
  local_->CountdownOn = 1;
  local_->CountdownValue = 5;  // seconds left: the frame keeps it on
  Player(1, 20).BattleState = 1;
  Player(2, 30).BattleState = 4;  // watching: not redrawn
  Npc(1, 40).Id = 12085;
  Npc(2, 50);
  Npc(3, 60);
  Pass();
  const std::vector<std::string> want{"L0", "P1",  "P2", "N1", "N2", "N3", "S4",
                                      "S7", "S12", "N1", "N3", "N2", "P1", "S15"};
  EXPECT_EQ(drawn_, want);

  castle = false;
  local_->SceneNumber = 10065;  // a fighting map: only the fighters again
  Pass();
  EXPECT_EQ(std::vector<std::string>(drawn_.begin() + 8, drawn_.end()),
            (std::vector<std::string>{"S12", "P1", "S15"}));
}

TEST_F(ScenePassTest, FlyingInRobotStyleSlantsTheNpcsAndAddsTheSky) {
  local_->SceneNumber = FlightMaps[1];
  local_->RobotStyle = 1;
  local_->ScreenY = 650;
  TMapNpc& near = Npc(1, 300);
  near.ScreenX = 400;
  Npc(2, -50);  // above the screen: not drawn at all
  TPoint at;
  int32_t scale = -1;
  recorder_.OnFigure = [&](THuman& a) {
    if (&a == &near) {
      at = TPoint{a.ScreenX, a.ScreenY};
      scale = a.FigureScaleX;
    }
    Log(tags_[&a]);
  };
  Pass();
  EXPECT_EQ(scale, 71);  // Round(599 x 100 / 841)
  const TPoint want = SlantedViewPoint(TPoint{400, 300});
  EXPECT_EQ(at, (TPoint{want.X, want.Y - 20}));
  EXPECT_EQ(drawn_, (std::vector<std::string>{"N1", "L0", "S4"}));
  EXPECT_EQ(near.ScreenX, 400);  // put back after the drawing
  EXPECT_EQ(near.ScreenY, 300);
}

// The band pass of map NPCs: from the top of the map down, stable for
// equal y; drawn as they stand outside the robot style.
TEST_F(ScenePassTest, MapNpcPassDrawsFromTheTopDownKeepingTheListOrderOnTies) {
  local_->SceneNumber = FlightMaps[1];  // a slanted map, but no robot style
  const int32_t ys[] = {400, 100, 250, 100};
  for (int32_t j = 1; j <= 4; ++j)
    Npc(j, 300).PosY = ys[j - 1];
  set_->DrawMapNpcPass({1, 2, 3, 4});
  EXPECT_EQ(drawn_, (std::vector<std::string>{"N2", "N4", "N3", "N1"}));
  EXPECT_EQ(MapNpcs[1]->FigureScaleX, 10);  // not scaled

  drawn_.clear();
  set_->DrawMapNpcPass({3, 0, 1});  // the first 0 ends the list
  set_->DrawMapNpcPass({});
  EXPECT_EQ(drawn_, (std::vector<std::string>{"N3"}));

  drawn_.clear();
  set_->DrawMapNpcPass({1, 101});  // a bad number ends the pass unsorted
  set_->DrawMapNpcPass({1, 9});    // an empty NPC slot too
  EXPECT_TRUE(drawn_.empty());
}

// In the robot style on a slanted map each NPC is moved, lifted by its
// record byte 93 and scaled for its saved screen y, then put back.
TEST_F(ScenePassTest, MapNpcPassSlantsAndScalesInTheRobotStyle) {
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  namespace f = tables::npc_field;
  npcs.Add().Str(f::Name, f::NameCapacity, "Lifted").U16(f::Id, 21001).U8(93, 1);
  npcs.Add().Str(f::Name, f::NameCapacity, "Keeps").U16(f::Id, 21002).U8(93, 7);
  TFNpc table;
  tables::ListNoticeSink notices;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  local_->SceneNumber = FlightMaps[1];
  local_->RobotStyle = 1;
  std::map<std::string, std::pair<TPoint, int32_t>> seen;
  recorder_.OnFigure = [&](THuman& a) {
    seen[tags_[&a]] = {TPoint{a.ScreenX, a.ScreenY}, a.FigureScaleX};
    Log(tags_[&a]);
  };
  struct Npcs {
    int32_t Y;  // saved screen y, D
    uint32_t Id;
  } rows[] = {{0, 20000}, {0, 21001}, {0, 21002}, {1001, 20000}, {-300, 20000}};
  for (int32_t j = 1; j <= 5; ++j) {
    TMapNpc& npc = Npc(j, rows[j - 1].Y);
    npc.Id = rows[j - 1].Id;
    npc.ScreenX = 400;
    npc.PosY = j;
  }
  set_->DrawMapNpcPass({1, 2, 3, 4, 5});
  // D = 1001 is beyond the view, D = -300 lands above the lifted line.
  EXPECT_EQ(drawn_, (std::vector<std::string>{"N1", "N2", "N3"}));
  const TPoint flat = SlantedViewPoint(TPoint{400, 0});
  EXPECT_EQ(seen["N1"], std::make_pair(flat, 36));  // R(299 / 29 x 100 / 29)
  EXPECT_EQ(seen["N2"].first, (TPoint{flat.X, flat.Y - 36}));
  EXPECT_EQ(seen["N3"].first, (TPoint{flat.X, flat.Y - 36}));  // keeps the lift before
  EXPECT_EQ(MapNpcs[2]->FigureStyle, 2);
  for (int32_t j = 1; j <= 5; ++j) {
    EXPECT_EQ(MapNpcs[size_t(j)]->ScreenX, 400) << j;  // put back
    EXPECT_EQ(MapNpcs[size_t(j)]->ScreenY, rows[j - 1].Y) << j;
  }
  NpcTable = nullptr;
}

// A view depth of 0 or a scale beyond a byte ends the pass for this frame,
// the NPC's point put back.
TEST_F(ScenePassTest, MapNpcPassEndsOnAZeroDepthOrAnOversizedScale) {
  local_->SceneNumber = FlightMaps[1];
  local_->RobotStyle = 1;
  Npc(1, 1000).PosY = 1;
  Npc(2, 0).PosY = 2;
  for (const uint16_t depth : {uint16_t(0), uint16_t(100)}) {
    SlantedViewDepth = depth;
    drawn_.clear();
    set_->DrawMapNpcPass({1, 2});
    EXPECT_TRUE(drawn_.empty()) << depth;
    EXPECT_EQ(MapNpcs[1]->ScreenY, 1000) << depth;
  }
  SlantedViewDepth = 300;
  set_->DrawMapNpcPass({1, 2});
  EXPECT_EQ(drawn_, (std::vector<std::string>{"N1", "N2"}));
}

// The sky is added over the top band of the screen while flying in robot
// style, and only then.
class ScenePassSkyTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    SceneMap = &map_;
    local_.SceneNumber = FlightMaps[1];
    local_.RobotStyle = 1;
    LocalPlayer = &local_;
    WireFlightState();
    set_.SceneReady = 1;
    Db().AddPicture(Bmp(800, 600, {200, 200, 200}), "Sky_2", "", 0, true);
  }
  void TearDown() override {
    MapRulesLinks() = {};
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    PicDbTest::TearDown();
  }
  TMap map_;
  TPlayer local_{0};
  THumManage set_;
};

TEST_F(ScenePassSkyTest, SkyLightensOnlyTheTopBandOfTheFlight) {
  ASSERT_GE(Db().IndexOfName("Sky_2"), 0);
  DrawActorsByDepth(set_);
  EXPECT_NE(Fb(400, 0), 0);
  EXPECT_NE(Fb(10, 190), 0);
  EXPECT_EQ(Fb(400, 260), 0);

  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  local_.RobotStyle = 0;
  DrawActorsByDepth(set_);
  EXPECT_EQ(CountDrawn(), 0);
}

// The game's own sort: a bubble sort that swaps only on a strictly greater
// key.
void BubbleSort(std::vector<TDepthEntry>& v) {
  for (size_t p = 1; p < v.size(); ++p)
    for (size_t k = 0; k + p < v.size(); ++k)
      if (v[k].Key > v[k + 1].Key) std::swap(v[k], v[k + 1]);
}

TEST(DepthSortTest, SameOrderAsTheBubbleSort) {
  std::mt19937 rng(7);
  THumManage set;
  // Key spreads: crowded ties, a map's pixels (one and two bytes of counting),
  // just past what counting takes, and the whole range.
  constexpr std::array<int64_t, 6> kSpans = {40, 200, 5'000, 65'536, 70'000, int64_t(1) << 32};
  for (int round = 0; round < 60; ++round) {
    const int n = round % 10 == 0 ? int(rng() % 40) : int(rng() % 400);
    const int64_t span = kSpans[size_t(round) % kSpans.size()];
    const int64_t low = span > (int64_t(1) << 31) ? INT32_MIN : int64_t(rng() % 3'000) - 1'000;
    std::vector<TDepthEntry> ref;
    for (int i = 1; i <= n; ++i) {
      // Extremes of the span turn up often so both ends are exercised.
      const uint64_t r = rng() % 8;
      const int64_t key = r == 0 ? low : r == 1 ? low + span - 1 : low + int64_t(rng() % span);
      TDepthEntry e{uint32_t(i), uint8_t(rng() % 22), int32_t(key)};
      set.DepthList[size_t(i)] = e;
      ref.push_back(e);
    }
    set.DepthCount = uint16_t(n);
    SortDepthList(set);
    BubbleSort(ref);
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(set.DepthList[size_t(i + 1)].Id, ref[size_t(i)].Id) << "round " << round;
      ASSERT_EQ(set.DepthList[size_t(i + 1)].Kind, ref[size_t(i)].Kind);
    }
  }
}

}  // namespace
