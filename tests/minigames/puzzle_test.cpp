// The picture puzzle: the shuffle into the trays, the tile sizes, the drag
// onto the board, the clock and the result repeated every 3 s.
#include <set>
#include <string>
#include <vector>

#include "minigames/puzzle/sport_puzzle.h"
#include "tests/minigames/game_pictures.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using puzzle::TSportPuzzle;

class PuzzleTest : public MiniGameTest {
 protected:
  PuzzleTest() {
    // Sizes that are no multiples of 5 and 4: the tiles are rounded up.
    for (int n = 1; n <= 7; ++n)
      pictures_.Add("Puzzle_" + std::to_string(n), 503, 402);
    EXPECT_TRUE(Receive(B({57, 1, 39, 0, 0, 0})));
    game_ = frame_.Game<TSportPuzzle>(39);
  }
  void Play() {
    start_.StartClick(1);
    game_->Update();
    net_.ClearSent();
  }
  // Drags the tile of tray slot s and drops it at (x, y).
  void Drag(int32_t s, int32_t x, int32_t y) {
    const TRect from = game_->SlotRect(s);
    game_->MouseDown(0, 0, from.Left + 1, from.Top + 1);
    game_->MouseMove(0, x, y);
    game_->MouseUp(0, 0, x, y);
  }
  int32_t SlotOf(uint8_t tile) const {
    for (int32_t s = 0; s < TSportPuzzle::kTiles; ++s)
      if (game_->Tray[size_t(s)].Tile == tile) return s;
    return -1;
  }
  TRect OwnCell(uint8_t tile) const { return game_->CellRect((tile - 1) % 5, (tile - 1) / 5); }
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }

  GamePictures pictures_;
  TSportPuzzle* game_ = nullptr;
};

TEST_F(PuzzleTest, TheTilesFillAllTwentySlotsOnceAndAreRoundedUp) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 39);
  EXPECT_EQ(explain_.GameType, 39);
  EXPECT_EQ(game_->Wt, 101);
  EXPECT_EQ(game_->Ht, 101);
  EXPECT_EQ(game_->TileRect(20), (TRect{404, 303, 505, 404}));
  // Every draw landing on slot 0 walks on by three.
  std::set<int> tiles;
  for (const auto& p : game_->Tray)
    tiles.insert(p.Tile);
  EXPECT_EQ(tiles.size(), 20u);
  EXPECT_EQ(*tiles.begin(), 1);
  EXPECT_EQ(game_->Tray[0].Tile, 1);
  EXPECT_EQ(game_->Tray[3].Tile, 6) << "column 0, row 1 walks from slot 0 to 3";
  EXPECT_EQ(game_->SlotRect(11), (TRect{680, 55, 781, 156}));
  EXPECT_EQ(game_->SlotRect(4), (TRect{5, 220, 106, 321}));
}

TEST_F(PuzzleTest, NothingMovesBeforeStartAndThePressTakesTheHighestSlot) {
  game_->MouseDown(0, 0, 30, 60);
  EXPECT_EQ(game_->Held, -1) << "before Start";
  Play();
  EXPECT_EQ(game_->TimeLeft, 60);
  EXPECT_TRUE(explain_.Visible) << "the exit panel during play";
  // Slots 0 (5, 0) and 1 (20, 55) overlap at (30, 60).
  game_->MouseDown(0, 0, 30, 60);
  EXPECT_EQ(game_->Held, 1);
  EXPECT_EQ(game_->Tray[1].State, TSportPuzzle::kHeld);
}

TEST_F(PuzzleTest, ATileGoesBackUnlessDroppedOnItsOwnEmptyCell) {
  Play();
  const uint8_t tile = 7;
  const int32_t s = SlotOf(tile);
  ASSERT_GE(s, 0);
  const TRect own = OwnCell(tile);
  const TRect other = OwnCell(8);
  struct TCase {
    int32_t X, Y;
    uint8_t State;
  };
  const TCase cases[] = {
      {other.Left + 5, other.Top + 5, TSportPuzzle::kInTray},  // another tile's cell
      {400, 580, TSportPuzzle::kInTray},                       // off the board
      {own.Right - 2, own.Top + 5, TSportPuzzle::kInTray},     // the 2 px shortened edge
      {own.Right - 3, own.Bottom - 3, TSportPuzzle::kPlaced},
  };
  for (const TCase& c : cases) {
    Drag(s, c.X, c.Y);
    EXPECT_EQ(game_->MouseX, c.X) << "the held tile follows the pointer";
    EXPECT_EQ(game_->Tray[size_t(s)].State, c.State) << c.X << "," << c.Y;
    EXPECT_EQ(game_->Held, -1);
  }
  EXPECT_EQ(game_->Board[1][1], 1);
  // A placed tile is no longer in the tray: a press there takes nothing.
  const TRect from = game_->SlotRect(s);
  game_->MouseDown(0, 0, from.Left + 1, from.Top + 1);
  EXPECT_NE(game_->Held, s);
}

TEST_F(PuzzleTest, TimeRunsOutToALossReportedEveryThreeSeconds) {
  Play();
  for (int i = 0; i < 59; ++i) {
    Step(1000);
    game_->Update();
  }
  EXPECT_EQ(game_->TimeLeft, 1);
  EXPECT_EQ(game_->State, TSportPuzzle::kPlaying);
  Step(1000);
  game_->Update();
  EXPECT_EQ(game_->State, TSportPuzzle::kOver);
  EXPECT_EQ(game_->Result, 0);
  game_->MouseDown(0, 0, 30, 60);
  EXPECT_EQ(game_->Held, -1) << "no drag once over";
  EXPECT_TRUE(Results().empty());
  // The end sound's 50 ms pause counts into the first 3 s, each report's
  // pause into the next.
  Step(2900);
  game_->Update();
  EXPECT_TRUE(Results().empty());
  Step(50);
  game_->Update();
  EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 0})}));
  Step(2900);
  game_->Update();
  EXPECT_EQ(Results().size(), 1u);
  Step(50);
  game_->Update();
  EXPECT_EQ(Results().size(), 2u);
}

TEST_F(PuzzleTest, TheLastTilePlacedAsTheTimeRunsOutWins) {
  Play();
  for (uint8_t t = 1; t <= 19; ++t) {
    const TRect own = OwnCell(t);
    Drag(SlotOf(t), own.Left + 10, own.Top + 10);
  }
  for (int i = 0; i < 59; ++i) {
    Step(1000);
    game_->Update();
  }
  EXPECT_EQ(game_->State, TSportPuzzle::kPlaying) << "19 tiles do not win";
  const TRect own = OwnCell(20);
  Drag(SlotOf(20), own.Left + 10, own.Top + 10);
  Step(1000);
  game_->Update();
  EXPECT_EQ(game_->TimeLeft, 0);
  EXPECT_EQ(game_->State, TSportPuzzle::kOver);
  EXPECT_EQ(game_->Result, 1);
  Step(3000);
  game_->Update();
  EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 1})}));
}

TEST_F(PuzzleTest, LeaveOnTheRulesPageReportsALossAtOnce) {
  start_.StartClick(2);
  EXPECT_EQ(Results(), (std::vector<std::string>{B({57, 1, 0})}));
}

}  // namespace
}  // namespace minitest
