// The dodge missile: the falls and hits, the stun, the walk to the pointer,
// the two ends with the result sent once, and the server's 57/12.
#include <string>
#include <vector>

#include "minigames/dodge_missile/dodge_missile.h"
#include "minigames/dodge_missile/dodge_missile_form.h"
#include "net/body_writer.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

constexpr uint8_t kDodge = 27;

class DodgeMissileTest : public MiniGameTest {
 protected:
  DodgeMissileTest() { DodgeMissileForm = &list_; }
  ~DodgeMissileTest() override {
    frame_.EndGame();
    DodgeMissileForm = nullptr;
  }
  TSport_DodgeMissile& Playing() {
    EXPECT_TRUE(Receive(B({57, 1, kDodge, 0, 0, 0})));
    start_.Visible = false;
    frame_.Running()->PageStart();
    TSport_DodgeMissile& g = *RunningDodgeMissile();
    g.Countdown.Ended = true;
    g.PlayStart = g.LastMove = double(GetTickCount());
    return g;
  }
  void Frame(TSport_DodgeMissile& g) {
    Step(30);
    g.Draw();
  }
  size_t Results(uint8_t r) const {
    size_t n = 0;
    for (const std::string& s : Sent())
      n += s == std::string{57, 1, char(r)};
    return n;
  }
  TSport_DodgeMissile_Form list_;
  // A missile right over the figure's head, about to fall onto it.
  static void Over(TSport_DodgeMissile& g, int32_t slot) {
    const int32_t x = g.Figure->ScreenX, y = g.Figure->ScreenY;
    g.Missiles[size_t(slot)].Box = TRect{x - 26, y - 100, x + 26, y - 48};
    g.Missiles[size_t(slot)].Step = 3;
  }
};

TEST_F(DodgeMissileTest, MissilesStartAboveTheScreenAndEachHitCostsAHeartAndStuns) {
  TSport_DodgeMissile& g = Playing();
  rng_.Set({100, 200, 2});
  g.MoveMissiles();
  // Left 100, 200 above the top, step 3 + 2; then one step down.
  EXPECT_EQ(g.Missiles[1].Box, (TRect{100, -252 + 5, 152, -200 + 5}));
  EXPECT_EQ(g.Missiles[1].Step, 5);
  // Two at once over the head: two hearts, then both start again.
  Over(g, 3);
  Over(g, 4);
  g.TargetX = 700;
  g.MoveMissiles();
  EXPECT_EQ(g.Figure->Hearts, 3);
  EXPECT_EQ(g.Figure->FrameSet, 44);
  EXPECT_TRUE(g.Missiles[3].Exploding);
  const int32_t x = g.Figure->ScreenX;
  for (int i = 0; i < 16; ++i)
    Frame(g);
  EXPECT_EQ(g.Figure->ScreenX, x) << "stunned for 500 ms";
  EXPECT_FALSE(g.Missiles[3].Exploding) << "replaced at the next move";
  Frame(g);
  Frame(g);
  EXPECT_EQ(g.Figure->ScreenX, x + 8);
  EXPECT_EQ(g.Figure->FrameSet, 6);
  // Walking left stops on the pointer, not past it.
  g.TargetX = x + 6;
  Frame(g);
  EXPECT_EQ(g.Figure->ScreenX, x + 6);
  Frame(g);
  EXPECT_EQ(g.Figure->FrameSet, 12);
}

TEST_F(DodgeMissileTest, TheLastHeartLosesAndThirtySecondsWinEachReportedOnce) {
  struct Case {
    bool Hit;
    uint8_t Result;
  };
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    TSport_DodgeMissile& g = Playing();
    if (c.Hit) {
      g.Figure->Hearts = 1;
      Over(g, 1);
      g.MoveMissiles();
      EXPECT_TRUE(g.Figure->Dead);
    } else {
      g.PlayStart -= 29600;
    }
    Frame(g);
    EXPECT_TRUE(g.Over);
    g.Quit(0);
    EXPECT_EQ(Results(0) + Results(1), 0u) << "leaving in the pause reports nothing";
    for (int i = 0; i < 98; ++i)
      Frame(g);
    EXPECT_EQ(Results(c.Result), 0u);
    for (int i = 0; i < 5; ++i)
      Frame(g);
    EXPECT_EQ(Results(c.Result), 1u);
    EXPECT_EQ(g.Started, 0) << "the draw routine stops after the result";
    for (int i = 0; i < 50; ++i)
      Frame(g);
    EXPECT_EQ(Results(0) + Results(1), 1u);
    frame_.EndGame();
    net_.ClearSent();
  }
}

// The opponent list fills from sub-code 6 ten bytes a name, and every new
// game empties it again.
TEST_F(DodgeMissileTest, TheOpponentListFillsByNamesAndANewGameEmptiesIt) {
  Playing();
  using net::Body;
  EXPECT_TRUE(Receive(Body(57, 12).u8(6).bytes("Ann.......Bob.......Cy").take()));
  EXPECT_EQ(list_.NameAt(1), "Ann.......");
  EXPECT_EQ(list_.NameAt(2), "Bob.......");
  EXPECT_EQ(list_.NameAt(3), "....") << "a short tail names nobody";
  EXPECT_TRUE(Receive(Body(57, 12).u8(0).u8(20).bytes("Zed.......").take()));
  EXPECT_EQ(list_.NameAt(20), "Zed.......");
  EXPECT_EQ(list_.Count, 20);
  EXPECT_FALSE(list_.Visible);
  frame_.EndGame();
  Playing();
  EXPECT_EQ(list_.Count, 0);
  for (int32_t slot : {1, 2, 20})
    EXPECT_EQ(list_.NameAt(slot), "....") << slot;
}

// A missile the server places at the 32-bit bounds stays off the field: it
// falls, explodes and is drawn without its box overflowing.
TEST_F(DodgeMissileTest, AMissilePlacedAtTheBoundsStaysOffTheField) {
  TSport_DodgeMissile& g = Playing();
  using net::Body;
  for (const uint32_t corner : {0x7FFFFFFFu, 0x80000000u, 0x54534F2Cu}) {
    ASSERT_TRUE(
        Receive(Body(57, 12).u8(1).u8(5).u32(corner).u32(corner).u8(255).u8(4).u8(17).take()));
    const TRect box = g.Missiles[5].Box;
    EXPECT_TRUE(box.Left > 800 || box.Right < 0) << corner;
    EXPECT_EQ(box.Right - box.Left, 52) << corner;
    ASSERT_TRUE(Receive(Body(57, 12).u8(5).take()));
    EXPECT_EQ(g.Missiles[5].Box.Top, box.Top + 255) << corner;
    ASSERT_TRUE(Receive(Body(57, 12).u8(4).u8(5).u8(4).take()));
    Frame(g);
    EXPECT_TRUE(g.Missiles[5].CentreX > 800 || g.Missiles[5].CentreX < 0) << corner;
  }
}

TEST_F(DodgeMissileTest, TheServersMovesPlaceMissilesAndSetHeartsAndTime) {
  TSport_DodgeMissile& g = Playing();
  using net::Body;
  EXPECT_TRUE(Receive(Body(57, 12).u8(1).u8(5).u32(300).u32(40).u8(6).u8(4).u8(17).take()));
  EXPECT_EQ(g.Missiles[5].Box, (TRect{300, 40, 352, 92}));
  EXPECT_EQ(g.Missiles[5].Step, 6);
  EXPECT_EQ(g.Figure->Hearts, 4);
  EXPECT_EQ(g.TimeLeft, 17);
  EXPECT_TRUE(Receive(Body(57, 12).u8(5).take()));
  EXPECT_EQ(g.Missiles[5].Box.Top, 46);
  g.Missiles[6].Exploding = true;
  EXPECT_TRUE(Receive(Body(57, 12).u8(3).u8(6).u32(10).u32(20).u8(3).take()));
  EXPECT_FALSE(g.Missiles[6].Exploding);
  EXPECT_TRUE(Receive(Body(57, 12).u8(0).u8(2).bytes("Ann.......").take()));
  EXPECT_EQ(list_.NameAt(2), "Ann.......");
  EXPECT_EQ(list_.Count, 2);
  EXPECT_TRUE(Receive(Body(57, 12).u8(7).u8(2).take()));
  EXPECT_EQ(list_.NameAt(2), "....");
  EXPECT_TRUE(Receive(Body(57, 12).u8(4).u8(5).u8(2).take()));
  EXPECT_EQ(g.Figure->Hearts, 2);
  EXPECT_TRUE(g.Missiles[5].Exploding);
  EXPECT_FALSE(g.Figure->Dead);
  // Refused: a slot above 20 and bodies too short for their fields.
  for (const std::string& bad :
       {Body(57, 12).u8(1).u8(21).u32(1).u32(1).u8(1).u8(1).u8(1).take(),
        Body(57, 12).u8(1).u8(5).u32(1).u32(1).u8(1).take(), Body(57, 12).u8(3).u8(5).take(),
        Body(57, 12).u8(0).u8(3).bytes("Bo").take(), Body(57, 12).u8(4).u8(21).u8(0).take(),
        Body(57, 12).take()}) {
    EXPECT_FALSE(Receive(bad)) << bad.size();
  }
  EXPECT_EQ(g.Figure->Hearts, 2);
  EXPECT_EQ(list_.NameAt(3), "....");
  // No hearts from the server ends the game lost.
  EXPECT_TRUE(Receive(Body(57, 12).u8(4).u8(1).u8(0).take()));
  EXPECT_TRUE(g.Figure->Dead);
  Frame(g);
  EXPECT_TRUE(g.Over);
  frame_.EndGame();
  EXPECT_TRUE(Receive(Body(57, 12).u8(2).u8(9).take())) << "no game: nothing";
}

}  // namespace
}  // namespace minitest
