// The memory game: the deal's rules, the clicks in and out of order, the
// time running out, the twelve turns and the result sent once.
#include <cstdlib>
#include <string>
#include <vector>

#include "minigames/memory/memory_game.h"
#include "minigames/memory/memory_game_form.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// The type byte of the 57/1 start message that Begin sends.
constexpr uint8_t kMemory = 15;

class MemoryGameTest : public MiniGameTest {
 protected:
  // The base fixture has already installed the frame and its windows when this body runs, so only
  // this game's own window and the random source are left to set.
  MemoryGameTest() {
    MemoryGameForm = &window_;
    // A varied source: the deal needs numbers and places apart.
    std::vector<uint32_t> values;
    // A fixed seed makes each run deal the same boards. The product wraps modulo 2^32, x keeps the
    // full state, and only the shifted value is stored: the first state is 3554416254 and the
    // first entry 13884438. The shift drops the low bits, which repeat quickly in a generator of
    // this kind.
    uint32_t x = 12'345;
    for (int i = 0; i < 997; ++i)
      values.push_back((x = x * 1'103'515'245u + 12'345u) >> 8);
    rng_.Set(values);
  }
  ~MemoryGameTest() override {
    // The game ends before the global pointer is cleared. A derived destructor's body runs before
    // its members go, so window_ is still alive here too.
    frame_.EndGame();
    MemoryGameForm = nullptr;
  }
  // Starts a game without the start window's button: the message creates it, then PageStart is
  // called directly. The frame holds the game, so the reference must not be used after
  // frame_.EndGame().
  TSport_MemoryGame& Begin() {
    EXPECT_TRUE(Receive(B({57, 1, kMemory, 0, 0, 0})));
    start_.Visible = false;
    frame_.Running()->PageStart();
    return *RunningMemoryGame();
  }
  // 30 ms frames, update then draw as the frame runs them, until done.
  template <class Done>
  void Frames(TSport_MemoryGame& g, Done done, int limit = 1000) {
    // The condition is tested before each step, so one that already holds takes no time. The
    // default limit is 1000 * 30 ms, or 30 s of game time. The ASSERT below leaves only this
    // helper, which is why looping tests check HasFatalFailure afterwards.
    for (int i = 0; i < limit && !done(); ++i) {
      Step(30);
      g.Update();
      g.Draw();
    }
    ASSERT_TRUE(done());
  }
  void ToCovered(TSport_MemoryGame& g) {
    Frames(g, [&] { return g.Phase == TSport_MemoryGame::kPlaying && !g.NumbersShown; });
  }
  // Aims 10 pixels inside the cell's top left corner. Slots count from 1, and button 0 is the left
  // one.
  static void Click(TSport_MemoryGame& g, int32_t slot, uint8_t button = 0) {
    const TSport_UnitMemoryGame& c = g.Cells[size_t(slot)];
    g.MouseDown(button, 0, c.X + 10, c.Y + 10);
  }
  // Slots hold their numbers in rising order, so clicking them by index is the right order.
  // NumbersCount is one above the numbers dealt: at 4 the clicks go to slots 1, 2 and 3.
  static void WinTurn(TSport_MemoryGame& g) {
    for (int32_t s = 1; s < g.NumbersCount; ++s)
      Click(g, s);
  }
  // Counts only bodies of exactly three bytes, 57, 1 and the result: 1 for a win, 0 for a loss.
  // The braces build the string byte by byte, so a zero result does not cut it short.
  size_t Results(uint8_t r) const {
    size_t n = 0;
    for (const std::string& s : Sent())
      n += s == std::string{57, 1, char(r)};
    return n;
  }
  TMemoryGameForm window_;
};

TEST_F(MemoryGameTest, EachTurnDealsDifferentSortedNumbersOnPlacesApartFromTheLastTurns) {
  TSport_MemoryGame& g = Begin();
  // Turns 1-4 deal three numbers, 5-8 four, 9-12 five.
  const std::vector<int32_t> dealt{3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
  for (size_t turn = 0; turn < dealt.size(); ++turn) {
    ToCovered(g);
    if (HasFatalFailure()) return;
    const int32_t n = g.NumbersCount - 1;
    ASSERT_EQ(n, dealt[turn]) << "turn " << turn + 1;
    for (int32_t s = 1; s < n; ++s)
      EXPECT_LT(g.Cells[size_t(s)].Number, g.Cells[size_t(s + 1)].Number);
    for (int32_t a = 1; a <= n; ++a) {
      EXPECT_GE(g.Cells[size_t(a)].X, 201);
      EXPECT_LE(g.Cells[size_t(a)].X, 562);
      EXPECT_GE(g.Cells[size_t(a)].Y, 101);
      EXPECT_LE(g.Cells[size_t(a)].Y, 363);
      // Two cells collide only when they are close on both axes: 38 pixels apart across is enough,
      // whatever the distance down.
      for (int32_t b = 1; b < a; ++b)
        EXPECT_FALSE(std::abs(g.Cells[size_t(a)].X - g.Cells[size_t(b)].X) <= 37 &&
                     std::abs(g.Cells[size_t(a)].Y - g.Cells[size_t(b)].Y) <= 36)
            << a << " and " << b;
    }
    // Kept by value, because the next deal overwrites the cells.
    const auto before = g.Cells;
    WinTurn(g);
    EXPECT_EQ(g.Turns, int32_t(turn + 1));
    if (turn + 1 == dealt.size()) break;
    Frames(g, [&] { return g.Phase == TSport_MemoryGame::kCountdown; });
    // Runs over the previous turn's count, since the next deal may have a slot more: after turn 4
    // the slots 1 to 3 are compared and the new slot 4 has no last place.
    for (int32_t s = 1; s <= dealt[turn]; ++s) {
      EXPECT_NE(g.Cells[size_t(s)].Number, 0);
      const bool samePlace = std::abs(g.Cells[size_t(s)].X - before[size_t(s)].X) <= 37 &&
                             std::abs(g.Cells[size_t(s)].Y - before[size_t(s)].Y) <= 36;
      EXPECT_FALSE(samePlace) << "slot " << s << " keeps away from its last place";
    }
  }
}

TEST_F(MemoryGameTest, OnlyALeftClickOnACoverCountsAndOutOfOrderIsAMiss) {
  TSport_MemoryGame& g = Begin();
  ToCovered(g);
  Click(g, 2, 1);  // the right button
  EXPECT_EQ(g.Cells[2].Revealed, 0);
  g.MouseDown(0, 0, 10, 10);  // no cell
  EXPECT_EQ(g.Lives, 3);
  Click(g, 1);
  EXPECT_EQ(g.Cells[1].Revealed, 1);
  EXPECT_EQ(g.NextExpected, 2);
  Click(g, 1);  // revealed: nothing
  EXPECT_EQ(g.NextExpected, 2);
  // Slot 3 is clicked while slot 2 is expected, which costs the life.
  Click(g, 3);
  EXPECT_EQ(g.Lives, 2);
  EXPECT_TRUE(g.Miss);
  Click(g, 2);  // while the miss shows
  EXPECT_EQ(g.Cells[2].Revealed, 0);
  // The cross, the answer uncovered, then the next turn.
  Frames(g, [&] { return g.Cells[2].Revealed == 1; });
  Frames(g, [&] { return g.Phase == TSport_MemoryGame::kCountdown; });
  EXPECT_FALSE(g.Miss);
  // A missed turn is not counted as played.
  EXPECT_EQ(g.Turns, 0);
}

TEST_F(MemoryGameTest, TheTimeRunsOnlyInPlayAndRunningOutIsAMiss) {
  TSport_MemoryGame& g = Begin();
  Frames(g, [&] { return g.Phase == TSport_MemoryGame::kPlaying; });
  EXPECT_EQ(g.TurnTime, 10) << "the countdown took no time off";
  // 400 frames are 12 s, a little more than the ten seconds of a turn, so a clock that ran slow
  // would fail here.
  Frames(
      g, [&] { return g.Miss; }, 400);
  EXPECT_EQ(g.TurnTime, 0);
  EXPECT_EQ(g.Lives, 2);
  Frames(g, [&] { return g.Phase == TSport_MemoryGame::kCountdown; });
  EXPECT_EQ(g.TurnTime, 10);
  EXPECT_EQ(g.Lives, 2) << "one life for one time-out";
}

TEST_F(MemoryGameTest, TwelveTurnsWinAndTheResultGoesOutOnceFiveSecondsAfterTheLastClick) {
  TSport_MemoryGame& g = Begin();
  for (int turn = 0; turn < 12; ++turn) {
    ToCovered(g);
    if (HasFatalFailure()) return;
    WinTurn(g);
    // No countdown follows the twelfth win, so waiting for one would run into the limit.
    if (turn < 11) Frames(g, [&] { return g.Phase == TSport_MemoryGame::kCountdown; });
  }
  EXPECT_TRUE(g.Won) << g.Turns << " turns, " << g.Lives << " lives";
  Frames(g, [&] { return g.Phase == TSport_MemoryGame::kOver; });
  g.MouseDown(0, 0, 0, 0);  // a click after the twelfth turn restarts the end pause
  // 4.9 s after the click nothing may go out. The next 200 ms make it 5.1 s, and five draws must
  // still send a single result.
  Step(4900);
  g.Draw();
  EXPECT_EQ(Results(1), 0u);
  Step(200);
  for (int i = 0; i < 5; ++i)
    g.Draw();
  EXPECT_EQ(Results(1), 1u);
  g.MouseDown(0, 0, 0, 0);
  Step(6000);
  g.Draw();
  EXPECT_EQ(Results(1), 1u) << "once";
  g.Quit(0);
  EXPECT_EQ(Results(0), 0u) << "leaving after the result sends nothing more";
}

TEST_F(MemoryGameTest, ThreeMissesLoseAndLeavingReportsALossOnce) {
  TSport_MemoryGame& g = Begin();
  for (int miss = 0; miss < 3; ++miss) {
    ToCovered(g);
    if (HasFatalFailure()) return;
    // Slot 2 comes before slot 1, so each round is a miss at its first click.
    Click(g, 2);
    Frames(g, [&] { return !g.Miss; });
  }
  EXPECT_EQ(g.Phase, TSport_MemoryGame::kOver);
  // The third miss leaves -1, not 0.
  EXPECT_EQ(g.Lives, -1);
  EXPECT_FALSE(g.Won);
  Step(5000);
  g.Draw();
  g.Draw();
  EXPECT_EQ(Results(0), 1u);

  frame_.EndGame();
  // The sent bodies are not cleared between the games, so the count goes from 1 to 2. Two Quits
  // and a later pause may add only that one.
  TSport_MemoryGame& again = Begin();
  again.Quit(0);
  again.Quit(0);
  Step(6000);
  again.Update();
  again.Draw();
  EXPECT_EQ(Results(0), 2u) << "one more for the second game's leaving";
  EXPECT_FALSE(start_.Visible);
}

}  // namespace
}  // namespace minitest
