// The battle field's buildings: wall and fence joins on the sample
// installation's templates and pictures, gates as fighters walk, placement,
// the blast after a fatal hit and the hovered building's value point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor_context.h"
#include "actors/light.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/battle_ground.h"
#include "fixtures/building_writers.h"
#include "fixtures/swm_writers.h"
#include "fixtures/weather_writers.h"
#include "graphics/mouse_info.h"
#include "hud/system_form.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/player.h"
#include "sound/archive.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"
#include "world/scene_element.h"

namespace {

constexpr uint16_t kWall = 122;
constexpr uint16_t kFence = 120;
constexpr uint16_t kGate = 117;
// A test template whose only part lies one cell right of its anchor.
constexpr int32_t kShiftedPiece = 29999;

using Cell = std::pair<int32_t, int32_t>;

class FieldBuildingsTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.BattleRole = 1;
    platform::SetRng(&rng_);
    LightLinks() = TLightLinks{};
    NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
    BattleGround->FCameraY = Pv_TBattleGround::kStartY;
    FrameTime = 0;
  }
  void TearDown() override {
    CloseFightField();
    FreeBattleGround();
    SwmData = nullptr;
    delete SwmPack;
    SwmPack = nullptr;
    SystemForm = nullptr;
    LightLinks() = TLightLinks{};
    platform::SetRng(nullptr);
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    FrameTime = 0;
    PicDbTest::TearDown();
  }

  // The sample installation's buildings (with or without their pictures)
  // and one extra template, loaded once; a field whose every cell is in the
  // battle area.
  TFightField& Open(bool pictures = true) {
    if (!SwmData) {
      fixtures::WriteSampleBuildings(ExeDir);
      std::vector<fixtures::SwmRecord> records = fixtures::SampleSwmRecords();
      fixtures::SwmRecord shifted;
      shifted.Number = kShiftedPiece;
      shifted.Picture = 20300;
      shifted.Pairs = {{1, 0}};
      records.push_back(shifted);
      Write("Data/Swm.dat", fixtures::MakeSwmArchive(records));
      if (pictures) PicDB->OpenPack(ExeDir + "pic\\images_d01.Bmg");
      SwmPack = new TWk_WmgData("Data\\Swm.dat");
      swm_.LoadAll();
      SwmData = &swm_;
    }
    TFightField& f = builder_.Open();
    for (TFightCell& c : f.Cells)
      c.Kind = 1;
    return f;
  }
  static void ClearFb() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  // The next case starts on a fresh field.
  static void Reopen() { CloseFightField(); }
  void Place(TFightField& f, int32_t slot, int32_t number, Cell at, uint16_t id) {
    f.PlaceBuilding(slot, uint32_t(number), 0, at.first, at.second, 0, 1, 100, id, 0, 1);
    f.ElementCount = std::max<uint16_t>(f.ElementCount, uint16_t(slot));
  }
  // What the scene message does once its buildings are placed.
  static void Join(TFightField& f) {
    f.RebuildElementCells();
    f.RebuildElementMap();
    f.JoinWalls();
    f.JoinFences();
    f.RebuildElementMap();
  }
  static std::string Shows(const TFightField& f, int32_t slot) {
    return f.Elements[size_t(slot)]->PicName;
  }
  static std::string Fm(int32_t n) { return "FM" + std::to_string(n); }
  // Walks n diagonal steps by name from a cell.
  static Cell Step(Cell c, const char* side, int32_t n = 1) {
    const TBattleCell to = BattleCellStepByName(side, {c.first, c.second}, n);
    return {to.X, to.Y};
  }

  TMouseInfo mouse_;
  TPlayer player_;
  platform::ScriptedRng rng_;
  TSwmData swm_;
  fixtures::FightFieldBuilder builder_;
};

// Every shape of wall neighbours picks its piece, on even and odd rows.
TEST_F(FieldBuildingsTest, AWallTakesThePieceOfItsWallNeighbours) {
  struct Case {
    std::vector<const char*> walls;
    int32_t piece;
  };
  const Case cases[] = {
      {{}, 20241},
      {{"LT"}, 20281},
      {{"RB"}, 20270},
      {{"LB"}, 20271},
      {{"RT"}, 20280},
      {{"LT", "RB"}, 20240},
      {{"LB", "RT"}, 20241},
      {{"RT", "RB"}, 20290},
      {{"LB", "RB"}, 20292},
      {{"LT", "LB"}, 20291},
      {{"LT", "RT"}, 20293},
      {{"LT", "RT", "RB"}, 20300},
      {{"LT", "LB", "RT", "RB"}, 20300},
  };
  for (const Cell& centre : {Cell{20, 40}, Cell{21, 41}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "row " << centre.second << ", walls at "
                                        << ::testing::PrintToString(c.walls));
      TFightField& f = Open();
      Place(f, 1, 20241, centre, kWall);
      int32_t slot = 1;
      for (const char* side : c.walls)
        Place(f, ++slot, 20241, Step(centre, side), kWall);
      // A gate and a fence beside it are not walls.
      Place(f, ++slot, 21150, Step(centre, "T"), kGate);
      Join(f);
      EXPECT_EQ(Shows(f, 1), Fm(c.piece));
      EXPECT_EQ(f.Elements[1]->Name, "20241") << "the number text stays the one placed";
      Reopen();
    }
  }
}

// A wall beside exactly one junction ends toward it; between two it keeps
// its straight piece.
TEST_F(FieldBuildingsTest, WallsBesideOneJunctionBecomeEndPieces) {
  const Cell j{20, 40};
  {
    TFightField& f = Open();
    Place(f, 1, 20241, j, kWall);
    Place(f, 2, 20241, Step(j, "LT"), kWall);
    Place(f, 3, 20241, Step(j, "RT"), kWall);
    Place(f, 4, 20241, Step(j, "RB"), kWall);
    Join(f);
    EXPECT_EQ(Shows(f, 1), Fm(20300));
    EXPECT_EQ(Shows(f, 2), Fm(20261)) << "junction down-right";
    EXPECT_EQ(Shows(f, 3), Fm(20260)) << "junction down-left";
    EXPECT_EQ(Shows(f, 4), Fm(20250)) << "junction up-left";
  }
  Reopen();
  {
    // Two junctions on a line with one piece between them.
    TFightField& f = Open();
    const Cell between = Step(j, "RT");
    const Cell k = Step(between, "RT");
    Place(f, 1, 20241, j, kWall);
    Place(f, 2, 20241, Step(j, "LT"), kWall);
    Place(f, 3, 20241, Step(j, "RB"), kWall);
    Place(f, 4, 20241, between, kWall);
    Place(f, 5, 20241, k, kWall);
    Place(f, 6, 20241, Step(k, "LT"), kWall);
    Place(f, 7, 20241, Step(k, "RB"), kWall);
    Join(f);
    EXPECT_EQ(std::pair(Shows(f, 1), Shows(f, 5)), std::pair(Fm(20300), Fm(20300)));
    EXPECT_EQ(Shows(f, 4), Fm(20241)) << "between two junctions";
  }
}

TEST_F(FieldBuildingsTest, WithoutAJunctionPictureNoEndPiecesAreMade) {
  const Cell j{20, 40};
  TFightField& f = Open(false);
  Place(f, 1, 20241, j, kWall);
  Place(f, 2, 20241, Step(j, "LT"), kWall);
  Place(f, 3, 20241, Step(j, "RT"), kWall);
  Place(f, 4, 20241, Step(j, "RB"), kWall);
  Join(f);
  EXPECT_EQ(Shows(f, 1), Fm(20300));
  EXPECT_EQ(Shows(f, 2), Fm(20270)) << "the first pass stands";
}

// The sample scene: every piece takes the piece the scene promises.
TEST_F(FieldBuildingsTest, TheSampleSiegeSceneJoinsAsDescribed) {
  TFightField& f = Open();
  for (const fixtures::ElementEntry& e : fixtures::SampleBuildingSceneEntries())
    f.PlaceBuilding(e.Slot, e.Number, e.NpcId, e.X, e.Y, e.Damage, e.Side, e.MaxDurability,
                    e.BuildingId, e.Sunk, e.Shown);
  f.ElementCount = uint16_t(fixtures::SampleBuildingScene().size());
  Join(f);
  for (const fixtures::BuildingScenePiece& p : fixtures::SampleBuildingScene()) {
    EXPECT_EQ(Shows(f, p.Slot), Fm(p.Joined)) << p.What;
    EXPECT_EQ(f.BuildingAt(p.X, p.Y, false), p.Slot) << p.What;
  }
}

// What a player sees of the scene: the joined walls drawn flat meet at the
// wider junction; the gate at the run's upper end stands open, only its
// pillars left; the fence runs down-right to its corner. Golden.
TEST_F(FieldBuildingsTest, TheJoinedSceneAsDrawn) {
  TFightField& f = Open();
  for (const fixtures::ElementEntry& e : fixtures::SampleBuildingSceneEntries())
    f.PlaceBuilding(e.Slot, e.Number, e.NpcId, e.X, e.Y, e.Damage, e.Side, e.MaxDurability,
                    e.BuildingId, e.Sunk, e.Shown);
  f.ElementCount = uint16_t(fixtures::SampleBuildingScene().size());
  Join(f);
  f.Elements[7]->GateState = 3;
  f.CameraX = 1140;
  f.CameraY = 420;
  ClearFb();
  f.DrawFlatBuildings();
  f.BuildDrawList();
  f.DrawList();
  constexpr int32_t kRows = 240;
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/siege_scene_joined.png",
                                  std::vector<uint16_t>(FrameBuffer, FrameBuffer + 800 * kRows),
                                  800, kRows),
            "");
}

// Fence posts stand beside three gates in a row (the first side of RT, LB,
// RB, LT); otherwise the fence neighbours pick the piece.
TEST_F(FieldBuildingsTest, FencesJoinAndStandBesideThreeGates) {
  struct Case {
    const char* what;
    std::vector<const char*> fences;
    std::vector<const char*> gateRows;  // three gates in a row on these sides
    const char* twoGates;               // only two gates on this side
    int32_t piece;
  };
  const Case cases[] = {
      {"alone", {}, {}, nullptr, 20201},
      {"LT only", {"LT"}, {}, nullptr, 20200},
      {"RB only", {"RB"}, {}, nullptr, 20200},
      {"LB only", {"LB"}, {}, nullptr, 20201},
      {"RT only", {"RT"}, {}, nullptr, 20201},
      {"LT and RB", {"LT", "RB"}, {}, nullptr, 20200},
      {"LB and RT", {"LB", "RT"}, {}, nullptr, 20201},
      {"a corner", {"LT", "RT"}, {}, nullptr, 20210},
      {"three", {"LT", "LB", "RT"}, {}, nullptr, 20210},
      {"gates up-right win over fences", {"LT", "RB"}, {"RT"}, nullptr, 20191},
      {"gates down-left", {}, {"LB"}, nullptr, 20180},
      {"gates down-right", {}, {"RB"}, nullptr, 20181},
      {"gates up-left", {}, {"LT"}, nullptr, 20190},
      {"up-right before down-left", {}, {"LB", "RT"}, nullptr, 20191},
      {"two gates are no post", {"LT"}, {}, "RT", 20200},
  };
  const Cell centre{20, 40};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFightField& f = Open();
    Place(f, 1, 20201, centre, kFence);
    int32_t slot = 1;
    for (const char* side : c.fences)
      Place(f, ++slot, 20201, Step(centre, side), kFence);
    for (const char* side : c.gateRows)
      for (int32_t n = 1; n <= 3; ++n)
        Place(f, ++slot, 21150, Step(centre, side, n), kGate);
    if (c.twoGates)
      for (int32_t n = 1; n <= 2; ++n)
        Place(f, ++slot, 21150, Step(centre, c.twoGates, n), kGate);
    Join(f);
    EXPECT_EQ(Shows(f, 1), Fm(c.piece));
    Reopen();
  }
}

TEST_F(FieldBuildingsTest, AReplacedTemplateKeepsStateAndFirstCell) {
  TFightField& f = Open();
  f.PlaceBuilding(1, 20241, 0, 20, 40, 30, 2, 100, kWall, 0, 1);
  f.ElementCount = 1;
  TFieldElement& e = *f.Elements[1];
  e.Destroyed = 1;
  e.ShownDamage = 25;
  f.ReplaceBuildingTemplate(1, kShiftedPiece);
  EXPECT_EQ(e.PicName, Fm(20300));
  EXPECT_EQ(std::tuple(e.Name, e.Damage, e.ShownDamage, e.Destroyed, e.Side, e.MaxDurability,
                       e.BuildingId, e.Shown, e.Sunk),
            std::tuple(std::string("20241"), uint16_t(30), uint16_t(25), uint8_t(1), uint8_t(2),
                       uint16_t(100), kWall, uint8_t(1), uint8_t(0)));
  // Its part lies right of the anchor: the anchor moves left.
  EXPECT_EQ(e.Cells[0], (std::array<int16_t, 2>{20, 40}));
  EXPECT_EQ(std::pair(e.AnchorX, e.AnchorY), std::pair(int16_t(19), int16_t(40)));
  // No number and an unknown one change nothing.
  for (const int32_t none : {0, 12345}) {
    f.ReplaceBuildingTemplate(1, none);
    EXPECT_EQ(e.PicName, Fm(20300)) << none;
  }
  for (const int32_t slot : {0, -1, 201})
    EXPECT_NO_THROW(f.ReplaceBuildingTemplate(slot, 20241));
}

// Gates open as a fighter's path crosses them, are held while one stands
// in them and close when the walk ends, only when the path search listed
// them.
TEST_F(FieldBuildingsTest, GatesOpenHoldAndCloseAsFightersWalk) {
  struct Case {
    const char* what;
    uint8_t state;
    bool onGate;
    uint8_t after;
    uint8_t occupied;
  };
  const Case cases[] = {
      {"closed opens", 1, true, 2, 0},        {"opening stays", 2, true, 2, 0},
      {"open is held", 3, true, 3, 1},        {"closing stays", 4, true, 4, 0},
      {"off the gate: free", 3, false, 3, 0},
  };
  TFightField& f = Open();
  Place(f, 1, 21150, {20, 40}, kGate);
  Place(f, 2, 23036, {25, 40}, 130);
  f.Elements[2]->BaseTemplate = 23036;  // the gate family
  Place(f, 3, 21090, {30, 40}, 130);    // not a gate
  Join(f);
  TFieldElement& gate = *f.Elements[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gate.GateState = c.state;
    gate.GateOccupied = 1;
    f.UpdateGatesAt(c.onGate ? 20 : 21, 40);
    EXPECT_EQ(std::pair(gate.GateState, gate.GateOccupied), std::pair(c.after, c.occupied));
  }
  f.UpdateGatesAt(25, 40);
  f.UpdateGatesAt(30, 40);
  EXPECT_EQ(f.Elements[2]->GateState, 2) << "the gate family opens too";
  EXPECT_EQ(f.Elements[3]->GateState, 1) << "another building has no gate";

  // The walk's end closes the listed open gates that nobody holds, through
  // the fighters' view of the field.
  TFighterField* view = FighterField();
  ASSERT_NE(view, nullptr);
  gate.GateState = 3;
  f.Elements[2]->GateState = 3;
  EXPECT_FALSE(view->IsGateCell(20, 40)) << "not listed yet";
  view->UpdateGatesAt(20, 40);
  f.GateCount = 2;
  f.GateList[1] = 1;
  f.GateList[2] = 2;
  view->CloseFreeGates();
  EXPECT_EQ(gate.GateState, 3) << "a fighter stands in it";
  EXPECT_EQ(f.Elements[2]->GateState, 4);
  view->UpdateGatesAt(21, 40);  // the fighter has left
  view->CloseFreeGates();
  EXPECT_EQ(gate.GateState, 4);
  EXPECT_TRUE(view->IsGateCell(20, 40));
  EXPECT_TRUE(view->IsGateCell(25, 40));
  EXPECT_FALSE(view->IsGateCell(30, 40));
  f.GateList[2] = 250;  // a slot past the field's buildings
  EXPECT_FALSE(f.IsGateCell(25, 40));
  EXPECT_NO_THROW(f.CloseFreeGates());
}

TEST_F(FieldBuildingsTest, PlacementTakesTheGateFamilyAndTheInterserverLooks) {
  TFightField& f = Open();
  f.PlaceBuilding(1, 23036, 23036, 20, 40, 0, 1, 100, 130, 0, 1);
  EXPECT_TRUE(TFightField::IsGate(*f.Elements[1])) << "the word names the gate family";
  f.PlaceBuilding(1, 23036, 4444, 20, 40, 0, 1, 100, 130, 0, 1);
  EXPECT_EQ(f.Elements[1]->BaseTemplate, 23036) << "a family once named stays";

  struct Case {
    const char* what;
    bool interserver;
    uint16_t map;
    const char* shows;
  };
  const Case cases[] = {
      {"at home", false, 10127, "13557"},
      {"interserver, a PK map", true, 10209, "20870"},
      {"interserver, maps 10507..10511", true, 10511, "21490"},
      {"interserver, another map", true, 10300, "13557"},
  };
  TFq_SystemForm system;
  SystemForm = &system;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    system.OnInterserver = c.interserver;
    ActorContextLinks().LocalRecord = [&] {
      TLocalRecord r;
      r.MapNo = c.map;
      return r;
    };
    f.PlaceBuilding(2, 13557, 0, 22, 40, 0, 1, 100, 130, 0, 1);
    EXPECT_EQ(f.Elements[2]->Name, c.shows);
    // The damage report names the same swapped number.
    f.SetBuildingDamage(2, 13557, 40);
    EXPECT_EQ(f.Elements[2]->Damage, 40);
  }
  ActorContextLinks().LocalRecord = nullptr;
}

// A sunk building that is not shown takes its cells out of the battle area
// and blocks them; shown, it leaves them alone.
TEST_F(FieldBuildingsTest, ASunkHiddenBuildingTakesItsCellsOutOfTheBattleArea) {
  TFightField& f = Open();
  f.CellAt(20, 40)->Kind = 5;
  f.CellAt(22, 40)->Kind = 5;
  f.PlaceBuilding(1, 21010, 0, 20, 40, 0, 1, 100, 130, 1, 0);
  f.PlaceBuilding(2, 21010, 0, 22, 40, 0, 1, 100, 130, 1, 1);
  EXPECT_EQ(std::tuple(f.CellAt(20, 40)->Kind, f.CellAt(20, 40)->SavedKind,
                       f.PassMap[size_t(BattleCellIndex(20, 40))]),
            std::tuple(uint8_t(0), uint8_t(5), uint8_t(255)));
  EXPECT_EQ(std::tuple(f.CellAt(22, 40)->Kind, f.PassMap[size_t(BattleCellIndex(22, 40))]),
            std::tuple(uint8_t(5), uint8_t(0)));
}

// A hit that leaves a building at its maximum damage ends in one blast:
// the light plays its frames over the building, then the building is down
// and the light is not drawn again.
TEST_F(FieldBuildingsTest, AFatalHitEndsInOneBlast) {
  TFightField& f = Open();
  LightLinks().BattleShake = [](TLightPoint& s) {
    s = {0, 0};
    return true;
  };
  LightLinks().BattleElement = [&f](int32_t i, bool& destroyed, bool& exploding) {
    destroyed = f.Elements[size_t(i)]->Destroyed != 0;
    exploding = f.Elements[size_t(i)]->ExplosionStarted != 0;
    return true;
  };
  f.CameraX = 0;
  f.CameraY = 0;
  f.PlaceBuilding(1, 21090, 0, 4, 10, 0, 1, 100, 130, 0, 1);
  f.PlaceBuilding(2, 21090, 0, 8, 10, 0, 1, 100, 130, 0, 1);
  f.ElementCount = 2;
  f.SetBuildingDamage(1, 21090, 100);
  f.SetBuildingDamage(2, 21090, 99);
  for (const int32_t b : {1, 2}) {
    f.Elements[size_t(b)]->HitReaction = 1;
    f.Elements[size_t(b)]->HitStart = 0;
    f.Elements[size_t(b)]->HitWait = 0;
  }
  FrameTime = 1;
  f.StepBuildingHits();
  FrameTime = 501;
  f.StepBuildingHits();
  EXPECT_EQ(f.Elements[1]->BlastPending, 1);
  EXPECT_EQ(f.Elements[2]->BlastPending, 0) << "one point of durability left";
  EXPECT_EQ(f.Elements[1]->Destroyed, 0) << "it falls with the blast";

  // The burst stands over the building's middle, above its first cell.
  const TFieldPixel cell = BattleCellToScreen(4, 10);
  const int32_t centreX = cell.X + f.Elements[1]->PicW / 2;
  int32_t frames = 0;
  for (FrameTime = 600; f.Elements[1]->Destroyed == 0 && frames < 40; FrameTime += 101) {
    ClearFb();
    f.DrawBlasts();
    ++frames;
    if (frames == 3) {
      EXPECT_NE(Fb(centreX, cell.Y - 32), 0) << "the burst is drawn";
    }
  }
  EXPECT_EQ(f.Elements[1]->Destroyed, 1);
  EXPECT_GE(frames, 12);
  EXPECT_LE(frames, 13);
  ClearFb();
  FrameTime += 1000;
  f.DrawBlasts();
  EXPECT_EQ(Fb(centreX, cell.Y - 32), 0) << "played once";
  EXPECT_EQ(f.BuildingAt(4, 10, false), 0) << "a fallen building stands nowhere";
}

TEST_F(FieldBuildingsTest, TheHoveredBuildingsValueStandsOverItsPicture) {
  TFightField& f = Open();
  // The durability bar's rail and fill, as the skins give them.
  PicDB->AddPicture(Bmp(40, 4, {30, 25, 25}), "icon_rail2", "", 0, true);
  PicDB->AddPicture(Bmp(40, 4, {220, 40, 40}), "icon_HP2", "", 0, true);
  f.PlaceBuilding(1, 21090, 0, 10, 20, 0, 1, 100, 130, 0, 1);
  f.ElementCount = 1;
  Join(f);
  f.CameraX = 400;  // the building on the screen
  const auto hover = [&](int32_t x, int32_t y) {
    f.SnapMap[size_t(BattleCellIndex(x, y))] = {uint8_t(x), uint8_t(y)};
    const TFightCell& at = *f.CellAt(x, y);
    mouse_.x = at.ScreenX - f.CameraX;
    mouse_.y = at.ScreenY - f.CameraY;
  };
  hover(10, 20);
  TPoint at;
  ASSERT_EQ(f.HoveredBuildingInfoAt(at), 1);
  const TFieldPixel p = BattleCellToScreen(10, 20);
  EXPECT_EQ(std::pair(at.X, at.Y), std::pair(p.X - f.CameraX, p.Y - f.CameraY - 50));
  // Its value is its durability bar, centred over the picture.
  ClearFb();
  f.DrawHoveredBuildingInfo();
  const TFieldElement& keep = *f.Elements[1];
  ASSERT_TRUE(at.X >= 0 && at.X + keep.PicW <= 800 && at.Y >= 0 && at.Y < 590);
  EXPECT_NE(Fb(at.X + keep.PicW / 2, at.Y + keep.BarOffsetY + 1), 0) << "the bar is drawn";
  f.SpeakerMode = 1;
  EXPECT_EQ(f.HoveredBuildingInfoAt(at), 0) << "not in the speaker's close-up";
  f.SpeakerMode = 0;
  hover(12, 20);
  EXPECT_EQ(f.HoveredBuildingInfoAt(at), 0) << "no building under the mouse";
}

}  // namespace
