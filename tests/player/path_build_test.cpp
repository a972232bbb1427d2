// Path building: the flood, the trace and its smoothing, the refusals, and
// the remote path with its random tie-breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "actors/path_build.h"
#include "actors/traffic_tool.h"
#include "platform/random.h"
#include "tests/player/player_fixture.h"

namespace {

using namespace pathbuild;

// A map whose origin (7, 3) is not a multiple of the cell size, so cells
// counted from the wrong origin show; the view (0, 0) keeps cells 0..40 x
// 0..30 on the screen.
class PathBuild : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    world_.View.NpcOffsetX = 7;
    world_.View.NpcOffsetY = 3;
    // A fresh map blocks every cell; open a field around the screen.
    for (int32_t c = 0; c <= 100; ++c)
      for (int32_t r = 0; r <= 100; ++r)
        world_.Cells().SetCell(c, r, 0);
    world_.View.HasMap = true;
    player_ = std::make_unique<TPlayer>(0);
    player_->CharId = 5;
    LocalPlayer = player_.get();
  }
  void TearDown() override {
    player_.reset();
    PathBuildLinks() = {};
    platform::SetRng(nullptr);
    PlayerWorldTest::TearDown();
  }

  static int32_t PixelX(int32_t c) { return c * 20 + 2 + 7; }
  static int32_t PixelY(int32_t r) { return r * 20 + 15 + 3; }
  // The byte of cell (c, r) lives at grid index (c + 1, r + 1).
  void Put(int32_t c, int32_t r, uint8_t b) { world_.Cells().SetCell(c + 1, r + 1, b); }
  void WallColumn(int32_t c, int32_t r0, int32_t r1, uint8_t b = 0x01) {
    for (int32_t r = r0; r <= r1; ++r)
      Put(c, r, b);
  }

  // Walks from cell (sc, sr) toward cell (ec, er); the path's points in cells.
  std::vector<std::pair<int32_t, int32_t>> Walk(int32_t sc, int32_t sr, int32_t ec, int32_t er) {
    TPlayer& p = *player_;
    p.CellX = sc;
    p.CellY = sr;
    p.PosX = PixelX(sc);
    p.PosY = PixelY(sr);
    p.DestX = PixelX(ec);
    p.DestY = PixelY(er);
    p.BuildPath();
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int32_t n = 1; n <= p.PathCount; ++n) {
      const auto& pt = p.PathPoints[size_t(n)];
      EXPECT_EQ((pt.X - 9) % 20, 0);
      EXPECT_EQ((pt.Y - 18) % 20, 0);
      cells.emplace_back((pt.X - 9) / 20, (pt.Y - 18) / 20);
    }
    return cells;
  }

  // Every segment of a path stays on cells a walker may enter.
  bool SegmentsFree(const std::vector<std::pair<int32_t, int32_t>>& cells) {
    for (size_t n = 1; n < cells.size(); ++n)
      if (!player_->LineWalkable(cells[n - 1].first + 1, cells[n - 1].second + 1,
                                 cells[n].first + 1, cells[n].second + 1))
        return false;
    return true;
  }

  std::unique_ptr<TPlayer> player_;
};

TEST_F(PathBuild, RefusalsLeaveThePlayerWhereItIs) {
  struct Case {
    const char* name;
    int32_t ec, er;
  };
  for (const Case& c : {Case{"41 cells away", 51, 10}, Case{"41 rows away", 10, 51},
                        Case{"the same cell", 10, 10}}) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Walk(10, 10, c.ec, c.er).empty());
    EXPECT_EQ(player_->DestX, player_->PosX);
    EXPECT_EQ(player_->DestY, player_->PosY);
  }
  // An end enclosed by walls: the flood from the end cannot reach the start.
  for (int32_t c = 19; c <= 21; ++c) {
    Put(c, 9, 0x01);
    Put(c, 11, 0x01);
  }
  Put(19, 10, 0x01);
  Put(21, 10, 0x01);
  Put(20, 10, 0x01);  // the end itself is a wall: it moves to the nearest free cell
  EXPECT_FALSE(Walk(10, 10, 20, 10).empty());
}

TEST_F(PathBuild, FreeStraightLineIsTwoPoints) {
  WallColumn(15, 0, 8);  // a wall off the line changes nothing
  const auto cells = Walk(10, 10, 30, 14);
  EXPECT_EQ(cells, (std::vector<std::pair<int32_t, int32_t>>{{10, 10}, {30, 14}}));
  EXPECT_EQ(player_->PathIndex, 0);
}

TEST_F(PathBuild, AroundAWallWithSmoothedCorners) {
  WallColumn(15, 5, 15);
  const auto cells = Walk(10, 10, 20, 10);
  ASSERT_GE(cells.size(), 3u);  // first and last are never joined directly
  EXPECT_EQ(cells.front(), std::make_pair(10, 10));
  EXPECT_EQ(cells.back(), std::make_pair(20, 10));
  EXPECT_LE(cells.size(), 5u);  // the staircase is gone
  EXPECT_TRUE(SegmentsFree(cells));
  EXPECT_EQ(player_->DestCellX, 20);
  EXPECT_EQ(player_->DestCellY, 10);
}

TEST_F(PathBuild, WallDestinationMovesTowardThePlayer) {
  WallColumn(15, 5, 15);
  for (int32_t c = 20; c <= 24; ++c)
    WallColumn(c, 5, 15);
  const auto cells = Walk(10, 10, 24, 10);
  ASSERT_FALSE(cells.empty());
  // The first reached cell on the line from (24, 10) toward the player.
  EXPECT_EQ(cells.back(), std::make_pair(19, 10));
  EXPECT_TRUE(SegmentsFree(cells));
}

TEST_F(PathBuild, GameMasterCrossesAllButNpcAndBit16Cells) {
  WallColumn(15, 0, 30, 0x01);  // across the whole screen
  player_->CharId = 150;        // a game-master account
  EXPECT_EQ(Walk(10, 10, 20, 10).size(), 2u);
  EXPECT_FALSE(CellBlockedFor(*player_, 0x01 | 0x02 | 0x08));
  EXPECT_TRUE(CellBlockedFor(*player_, 0x04));
  EXPECT_TRUE(CellBlockedFor(*player_, 0x10));
  // Behind a wall across the screen the path ends at the last reached cell.
  WallColumn(15, 0, 30, 0x10);
  EXPECT_EQ(Walk(10, 10, 20, 10).back(), std::make_pair(14, 10));
  player_->CharId = 5;
  player_->VehicleState = 0;
  WallColumn(15, 0, 30, 0x01);
  EXPECT_EQ(Walk(10, 10, 20, 10).back(), std::make_pair(14, 10));
  EXPECT_TRUE(CellBlockedFor(*player_, 0x04));  // the NPC bit blocks walkers too
}

TEST_F(PathBuild, BoatsMoveAtMostEightCellsFromOpenWater) {
  for (int32_t c = 0; c <= 40; ++c)
    WallColumn(c, 0, 30, 2);  // water
  player_->VehicleState = 2;
  player_->VehicleItemId = 48003;  // a boat
  auto& boat = dynamic_cast<Pv_TTrafficTool&>(*player_->Vehicle);
  boat.MoveClass = 2;
  Put(9, 9, 0x20);  // the cell up and left of the start is not 2 or 8
  EXPECT_TRUE(Walk(10, 10, 19, 10).empty());
  EXPECT_EQ(Walk(10, 10, 18, 10).size(), 2u);
  Put(9, 9, 8);
  EXPECT_EQ(Walk(10, 10, 19, 10).size(), 2u);
}

TEST_F(PathBuild, TraceIsCutAtSeventyPoints) {
  // An open field: the diagonal descent turns at every step.
  world_.View.HasMap = false;  // no map: every cell byte is 0
  player_->PathCount = 0;
  FillSearchGrid(*player_, 100, 100, false);
  TracePath(*player_, 41 + 38, 41 + 38, 100 - 41, 100 - 41, false);
  EXPECT_EQ(player_->PathCount, 70);
  EXPECT_EQ(player_->PathPoints[1].X, 138);
  EXPECT_EQ(player_->PathPoints[1].Y, 138);
}

// The flood as first written: depth first, lowering a cell whenever a
// shorter way reaches it.
void LiteralFlood(TBasePlayer& a, std::array<uint8_t, 82 * 82>& g, int32_t oc, int32_t orr,
                  int32_t c, int32_t r, int32_t d, bool clip) {
  if (clip && (c < 0 || r < 0 || c > 40 || r > 30)) return;
  if (c < 0 || r < 0 || c > 900 || r > 900) return;
  if (std::abs(c - oc) > 40 || std::abs(r - orr) > 40) return;
  if (CellBlockedFor(a, CellByte(c, r))) return;
  uint8_t& v = g[size_t(c - oc + 41) * 82 + size_t(r - orr + 41)];
  if (d >= v) return;
  v = uint8_t(d);
  LiteralFlood(a, g, oc, orr, c, r - 1, d + 1, clip);
  LiteralFlood(a, g, oc, orr, c, r + 1, d + 1, clip);
  LiteralFlood(a, g, oc, orr, c - 1, r, d + 1, clip);
  LiteralFlood(a, g, oc, orr, c + 1, r, d + 1, clip);
}

TEST_F(PathBuild, FloodEqualsTheDepthFirstFlood) {
  std::mt19937 gen(7);
  for (int32_t round = 0; round < 200; ++round) {
    for (int32_t c = 0; c < 62; ++c)
      for (int32_t r = 0; r < 62; ++r)
        world_.Cells().SetCell(c, r, 0);
    const int32_t density = int32_t(gen() % 45);
    for (int32_t c = 0; c < 60; ++c)
      for (int32_t r = 0; r < 60; ++r)
        if (int32_t(gen() % 100) < density) Put(c, r, uint8_t(1u << (gen() % 8)));
    const int32_t oc = int32_t(gen() % 50), orr = int32_t(gen() % 30);
    const bool clip = round % 2 == 0;
    FillSearchGrid(*player_, oc, orr, clip);
    std::array<uint8_t, 82 * 82> expected;
    expected.fill(99);
    LiteralFlood(*player_, expected, oc, orr, oc, orr, 0, clip);
    ASSERT_EQ(player_->SearchGrid(), expected) << "round " << round;
  }
}

// Floods at the map's far edge, where the window meets columns and rows 899
// and 900 (which read 0 whatever the map holds), and under every walker's
// blocking rule, boats included (for whom 0, open land, blocks).
TEST_F(PathBuild, FloodEqualsTheDepthFirstFloodAtTheFarEdgeForEveryWalker) {
  std::mt19937 gen(41);
  player_->VehicleItemId = 48003;
  dynamic_cast<Pv_TTrafficTool&>(*player_->Vehicle).MoveClass = 2;
  struct Origin {
    int32_t c, r;
  };
  // Windows ending at column or row 898 (the last read in place), 899 and
  // 900, and past the map.
  const std::vector<Origin> origins = {{858, 858}, {859, 840}, {840, 859}, {860, 860}, {880, 899},
                                       {899, 880}, {899, 899}, {900, 900}, {870, 857}, {898, 898}};
  for (int32_t round = 0; round < 12; ++round) {
    const int32_t density = 10 + int32_t(gen() % 40);
    for (int32_t c = 780; c <= MaxCells; ++c)
      for (int32_t r = 780; r <= MaxCells; ++r) {
        uint8_t b = 0;
        if (round % 4 == 3) {
          // A winding lane of water, far longer than 98 cells.
          b = c % 2 == 0 && r != (c % 4 == 0 ? 780 : MaxCells) ? 0x01 : 0x02;
        } else {
          if (int32_t(gen() % 100) < density) b = uint8_t(1u << (gen() % 8));
          if (gen() % 3 == 0) b |= 2;  // water, open to boats
        }
        world_.Cells().SetCell(c, r, b);
      }
    for (const Origin& o : origins)
      for (const uint8_t state : {0, 2}) {
        player_->VehicleState = state;
        FillSearchGrid(*player_, o.c, o.r, false);
        std::array<uint8_t, 82 * 82> expected;
        expected.fill(99);
        LiteralFlood(*player_, expected, o.c, o.r, o.c, o.r, 0, false);
        ASSERT_EQ(player_->SearchGrid(), expected)
            << "round " << round << " origin " << o.c << "," << o.r << " state " << int(state);
      }
  }
}

// Whole remote paths on random maps, from random starts to random ends,
// against the path the trace and the smoothing give on the depth-first
// flood's grid: the search reads its flood only as far as it needs, and
// must still take every turn, random tie-break and smoothed corner of the
// whole flood.
TEST_F(PathBuild, RemotePathsEqualThoseOnTheDepthFirstFlood) {
  std::mt19937 gen(29);
  platform::ScriptedRng rng;
  platform::SetRng(&rng);
  TPlayers fast(1), slow(2);
  int32_t traced = 0;
  for (int32_t round = 0; round < 160; ++round) {
    // The last rounds walk at the map's far edge, up to column and row 899.
    const int32_t base = round < 120 ? 0 : 800;
    for (int32_t c = base; c < base + 102; ++c)
      for (int32_t r = base; r < base + 102; ++r)
        world_.Cells().SetCell(c, r, 0);
    // Scattered blocks of every bit, or walls with a few gaps.
    const int32_t density = int32_t(gen() % 40);
    for (int32_t c = 0; c < 100; ++c)
      for (int32_t r = 0; r < 100; ++r) {
        const bool wall =
            round % 3 == 0 ? (c % 7 == 3 && gen() % 9 != 0) : int32_t(gen() % 100) < density;
        if (wall) Put(base + c, base + r, round % 3 == 0 ? 0x01 : uint8_t(1u << (gen() % 8)));
      }
    const int32_t sc = base + int32_t(gen() % 100), sr = base + int32_t(gen() % 100);
    const int32_t ec = std::clamp(sc + int32_t(gen() % 81) - 40, base, base + 99);
    const int32_t er = std::clamp(sr + int32_t(gen() % 81) - 40, base, base + 99);
    std::vector<uint32_t> script;
    for (int32_t n = 0; n < 32; ++n)
      script.push_back(gen());

    fast.PosX = PixelX(sc);
    fast.PosY = PixelY(sr);
    fast.DestX = PixelX(ec);
    fast.DestY = PixelY(er);
    rng.Set(script);
    fast.BuildRemotePath();

    // The same steps by hand on the depth-first grid.
    rng.Set(script);
    auto& grid = slow.SearchGrid();
    grid.fill(99);
    LiteralFlood(slow, grid, ec, er, ec, er, 0, false);
    std::vector<std::pair<int32_t, int32_t>> expected;
    int32_t c = sc, r = sr;
    if (CellBlockedFor(slow, CellByte(c, r))) NearestReachedOnLine(slow, ec, er, c, r);
    if (slow.LineWalkable(c + 1, r + 1, ec + 1, er + 1)) {
      expected = {{c, r}, {ec, er}};
    } else if (grid[size_t(41 - (ec - c)) * 82 + size_t(41 - (er - r))] != 99) {
      slow.PathCount = 0;
      TracePath(slow, 41 - (ec - c), 41 - (er - r), ec - 41, er - 41, true);
      for (int32_t n = 0; n < 101 && SmoothPathOnce(slow, ec, er); ++n) {
      }
      for (int32_t n = 1; n <= slow.PathCount; ++n)
        expected.emplace_back(slow.PathPoints[size_t(n)].X, slow.PathPoints[size_t(n)].Y);
    }
    std::vector<std::pair<int32_t, int32_t>> got;
    for (int32_t n = 1; n <= fast.PathCount; ++n)
      got.emplace_back((fast.PathPoints[size_t(n)].X - 9) / 20,
                       (fast.PathPoints[size_t(n)].Y - 18) / 20);
    ASSERT_EQ(got, expected) << "round " << round;
    traced += got.size() > 2;
  }
  // Most walks must reach the trace, not stop at a straight line.
  EXPECT_GT(traced, 40);
}

TEST_F(PathBuild, RepeatedFloodsFollowTheMapAndTheWalker) {
  // Floods from one origin, with the map or the walker changed (or not)
  // between them: each grid is the one a first flood would give.
  WallColumn(12, 0, 30);
  player_->VehicleItemId = 48003;  // a boat, ridden from the step that boards it
  dynamic_cast<Pv_TTrafficTool&>(*player_->Vehicle).MoveClass = 2;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"first", [] {}},
      {"nothing changed", [] {}},
      {"nothing changed again", [] {}},
      {"a cell beside the origin closed", [&] { Put(11, 10, 0x01); }},
      {"nothing changed since it closed", [] {}},
      {"the cell opened again", [&] { Put(11, 10, 0); }},
      {"a far cell of the window closed", [&] { Put(49, 50, 0x01); }},
      {"a cell of the gap given the NPC bit", [&] { Put(12, 31, 0x04); }},
      {"in a boat", [&] { player_->VehicleState = 2; }},
      {"still in a boat", [] {}},
      {"on foot again", [&] { player_->VehicleState = 0; }},
      {"in a boat again", [&] { player_->VehicleState = 2; }},
  };
  for (const Step& step : steps) {
    step.change();
    FillSearchGrid(*player_, 10, 10, false);
    std::array<uint8_t, 82 * 82> expected;
    expected.fill(99);
    LiteralFlood(*player_, expected, 10, 10, 10, 10, 0, false);
    EXPECT_EQ(player_->SearchGrid(), expected) << step.what;
  }
}

TEST_F(PathBuild, RemotePathBreaksTiesAtRandomAndUsesLayouts) {
  WallColumn(15, 5, 15);
  TPlayers other(1);
  platform::ScriptedRng rng({1, 0, 1, 1, 0});
  platform::SetRng(&rng);
  other.PosX = PixelX(10);
  other.PosY = PixelY(10);
  other.DestX = PixelX(20);
  other.DestY = PixelY(10);
  other.BuildRemotePath();
  ASSERT_GE(other.PathCount, 3);
  EXPECT_EQ(other.PathPoints[1].X, PixelX(10));
  EXPECT_EQ(other.PathPoints[size_t(other.PathCount)].X, PixelX(20));
  EXPECT_EQ(other.CellX, 10);
  EXPECT_EQ(other.DestCellX, 20);

  // A city map asks the city layout and then stays.
  int32_t asked = 0;
  PathBuildLinks().CityWalkPath = [&](TBasePlayer& a) {
    ++asked;
    a.PathCount = 3;
  };
  player_->SceneNumber = 61001;
  other.BuildRemotePath();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(other.PathCount, 3);
  EXPECT_EQ(other.DestX, other.PosX);
}

TEST_F(PathBuild, RemotePathOfARiderKeepsToTheVehiclesCells) {
  // Cells with bit 0x08 let walkers through but stop a class-1 vehicle: a
  // rider goes round the wall where a walker would go straight.
  WallColumn(15, 5, 15, 0x08);
  TPlayer& rider = *player_;
  rider.VehicleItemId = 48003;
  ASSERT_NE(dynamic_cast<Pv_TTrafficTool*>(rider.Vehicle.get()), nullptr);
  dynamic_cast<Pv_TTrafficTool&>(*rider.Vehicle).MoveClass = 1;
  const auto remoteWalk = [&] {
    rider.PosX = PixelX(10);
    rider.PosY = PixelY(10);
    rider.DestX = PixelX(20);
    rider.DestY = PixelY(10);
    rider.BuildRemotePath();
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int32_t n = 1; n <= rider.PathCount; ++n)
      cells.emplace_back((rider.PathPoints[size_t(n)].X - 9) / 20,
                         (rider.PathPoints[size_t(n)].Y - 18) / 20);
    return cells;
  };

  EXPECT_EQ(remoteWalk(), (std::vector<std::pair<int32_t, int32_t>>{{10, 10}, {20, 10}}));
  rider.VehicleState = 2;
  const auto cells = remoteWalk();
  ASSERT_GE(cells.size(), 3u);
  EXPECT_EQ(cells.front(), std::make_pair(10, 10));
  EXPECT_EQ(cells.back(), std::make_pair(20, 10));
  for (size_t n = 1; n < cells.size(); ++n)
    EXPECT_TRUE(rider.LineWalkable(cells[n - 1].first + 1, cells[n - 1].second + 1,
                                   cells[n].first + 1, cells[n].second + 1))
        << "segment " << n;
}

}  // namespace
