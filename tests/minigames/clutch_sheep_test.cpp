// The clutch sheep game: grabbing only after the countdown, drops into the
// pens, off the meadow and between pens, the escape, the line step, the
// levels, the verdicts and their one result.
#include <string>
#include <vector>

#include "minigames/clutch_sheep/clutch_sheep.h"
#include "minigames/clutch_sheep/clutch_sheep_form.h"
#include "tests/minigames/game_pictures.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// Runs the game against a form that belongs to the fixture and so outlives each single game.
// Several tests end a game and start another on the same form, after which game_ has to be fetched
// again.
class ClutchTest : public MiniGameTest {
 protected:
  ClutchTest() {
    ClutchsheepForm = &form_;
    EXPECT_TRUE(Receive(B({57, 1, 21, 0, 0, 0})));
    game_ = RunningClutchsheep();
  }
  ~ClutchTest() override { ClutchsheepForm = nullptr; }
  void Frame(uint32_t ms = 30) {
    Step(ms);
    game_->Update();
    game_->Draw();
  }
  // Takes the game from the start page into play. Five frames of one second run the countdown
  // down, and one more frame brings the state to kPlaying. The sent list is emptied last, so
  // Results holds just what the test itself causes.
  void Play() {
    start_.StartClick(1);
    for (int i = 0; i < 5; ++i)
      Frame(1000);
    Frame();
    ASSERT_EQ(game_->State, TSport_Clutchsheep::kPlaying);
    net_.ClearSent();
  }
  // Drags sheep i to (x, y) and lets it go.
  void DragTo(int32_t i, int32_t x, int32_t y) {
    // Goes through the same calls as a mouse drag. The Update between grab and drop is what
    // carries the sheep to the pointer; without it the drop would be judged at the old place. No
    // time passes on the test clock.
    form_.GrabSheep(i);
    mouse_.x = x;
    mouse_.y = y;
    game_->Update();
    form_.DropSheep(i);
  }
  // The drop point of pen j for a sheep (15, 30 from its corner).
  static int32_t PenX(int32_t j) { return j * 148 + 100 + 70; }
  // Picks out the three-byte messages 57, 1, r. The last byte is the result: 1 for a win, 0 for a
  // loss or for leaving.
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.size() == 3 && uint8_t(s[0]) == 57 && uint8_t(s[1]) == 1) out.push_back(s);
    return out;
  }

  GamePictures pictures_;
  TClutchsheepForm form_;
  TSport_Clutchsheep* game_ = nullptr;
};

TEST_F(ClutchTest, ASheepIsGrabbedOnlyAfterTheCountdown) {
  ASSERT_NE(game_, nullptr);
  EXPECT_EQ(start_.PageType, 21);
  start_.StartClick(1);
  EXPECT_TRUE(form_.Visible);
  // Level 1 plays with four sheep; the form has more, and the fifth must stay hidden.
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(form_.Sheep[size_t(i)]->Visible);
  EXPECT_FALSE(form_.Sheep[5]->Visible);
  form_.GrabSheep(1);
  EXPECT_FALSE(form_.Sheep[1]->Dragging) << "the countdown runs";
  for (int i = 0; i < 5; ++i)
    Frame(1000);
  form_.GrabSheep(1);
  EXPECT_TRUE(form_.Sheep[1]->Dragging);
  mouse_.x = 300;
  mouse_.y = 200;
  Frame();
  // The pointer holds the sheep 15 pixels from its left and 30 from its top, so 300, 200 gives
  // 285, 170.
  EXPECT_EQ(form_.Sheep[1]->X, 285);
  EXPECT_EQ(form_.Sheep[1]->Y, 170);
}

TEST_F(ClutchTest, ADropIsPennedByItsColourElseTheSheepRunsOrGoesBackOnTheMeadow) {
  struct TCase {
    const char* What;
    int32_t Sheep, MouseX, MouseY;
    bool Penned, Escaping;
    int32_t X, Y;  // where it stands after a drop that keeps it out
  };
  // Sheep 1 is colour 1, sheep 3 colour 0; the mouse is the drop point.
  const TCase cases[] = {
      {"its pen", 1, PenX(1), 480, true, false, 0, 0},
      {"another colour's pen", 3, PenX(1), 480, false, true, 0, 0},
      {"between two pens", 3, 248, 480, false, true, 0, 0},
      {"left of the meadow", 1, 90, 200, false, false, 100, 170},
      {"right of the meadow", 1, 560, 200, false, false, 542, 170},
      {"above the meadow", 1, 300, 90, false, false, 285, 100},
  };
  for (const TCase& c : cases) {
    Play();
    DragTo(c.Sheep, c.MouseX, c.MouseY);
    const Tmaterial& m = *form_.Sheep[size_t(c.Sheep)];
    EXPECT_EQ(m.Penned != 0, c.Penned) << c.What;
    EXPECT_EQ(m.Escaping != 0, c.Escaping) << c.What;
    EXPECT_EQ(game_->Penned, c.Penned ? 1 : 0) << c.What;
    // X and Y are compared just for a sheep that was put back; the zeros in the other cases are
    // fillers.
    if (!c.Penned && !c.Escaping) {
      EXPECT_EQ(m.X, c.X) << c.What;
      EXPECT_EQ(m.Y, c.Y) << c.What;
      EXPECT_TRUE(m.Grabbable);
    }
    if (c.Penned) {
      EXPECT_FALSE(m.Visible);
      EXPECT_FALSE(m.Grabbable);
    }
    // Each case needs a fresh game, since a penned or running sheep would change the count and the
    // state of the next. The old pointer is invalid after EndGame.
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 21, 0, 0, 0})));
    game_ = RunningClutchsheep();
  }
}

TEST_F(ClutchTest, AnEscapingSheepRunsAlongTheMiddleUntilTheSharedCounterEnds) {
  Play();
  DragTo(3, PenX(1), 480);
  Tmaterial& m = *form_.Sheep[3];
  ASSERT_TRUE(m.Escaping);
  // A known start in the open, so that one update shows the step: 300 - 5 = 295.
  m.X = 300;
  game_->Update();
  EXPECT_EQ(m.X, 295) << "direction 1 runs left";
  EXPECT_GE(m.Y, 250);
  EXPECT_LE(m.Y, 259);
  // Together with the update above this makes at most 200. The counter belongs to the form and not
  // to one sheep; when it is back at 0 the sheep stops escaping and wanders again.
  for (int i = 0; i < 199 && m.Escaping; ++i)
    game_->Update();
  EXPECT_FALSE(m.Escaping);
  EXPECT_TRUE(m.Wandering);
  EXPECT_EQ(form_.EscapeCounter, 0);
}

TEST_F(ClutchTest, TheLineStepMovesOnePixelAcrossAndCarriesTheSlope) {
  struct TCase {
    int32_t X0, X1, Y0, Y1;
    double Rest;
    int32_t X, Y;
    double Remainder;
  };
  // The first two cases have a slope of 5 / 10 = 0.5. With no rest Y stays at 10 and 0.5 is
  // carried; with 0.6 the sum is 1.1, so Y goes to 11 and 0.1 is left. In the third the slope is
  // 3, yet Y still moves by just one pixel and nothing is carried. The fourth is vertical: X stays
  // and Y moves one pixel.
  const TCase cases[] = {
      {10, 20, 10, 15, 0, 11, 10, 0.5}, {10, 20, 10, 15, 0.6, 11, 11, 0.1},
      {10, 20, 10, 40, 0, 11, 11, 0},   {10, 10, 10, 40, 0, 10, 11, 0},
      {20, 10, 10, 10, 0, 19, 10, 0},   {20, 10, 10, 0, 0, 19, 9, 0},
  };
  for (const TCase& c : cases) {
    form_.LineStep(c.X0, c.X1, c.Y0, c.Y1, c.Rest);
    EXPECT_EQ(form_.LineX, c.X) << c.X0 << "," << c.Y1;
    EXPECT_EQ(form_.LineY, c.Y) << c.X0 << "," << c.Y1;
    // A vertical line has no slope to carry, so its remainder is not checked.
    if (c.X0 != c.X1) {
      EXPECT_NEAR(form_.LineRemainder, c.Remainder, 1e-9);
    }
  }
}

TEST_F(ClutchTest, FourSheepPennedEndTheLevelAndTheNextHasEight) {
  Play();
  // The colour of sheep i is i % 3, so sheep 4 goes into pen 1 together with sheep 1.
  for (const int32_t i : {1, 2, 3, 4})
    DragTo(i, PenX(i % 3), 480);
  EXPECT_TRUE(game_->LevelComplete);
  // The finished level is shown for a while: after 2400 ms it still stands, and 200 ms later the
  // next level has begun with its own countdown. The sheep penned before must then be free to grab
  // again.
  Frame(2400);
  EXPECT_EQ(game_->State, TSport_Clutchsheep::kLevelDone);
  Frame(200);
  EXPECT_EQ(game_->Level, 2);
  EXPECT_EQ(game_->Goal, 8);
  EXPECT_EQ(game_->Penned, 0);
  EXPECT_EQ(game_->State, TSport_Clutchsheep::kCountdown);
  EXPECT_TRUE(form_.Sheep[1]->Grabbable);
  EXPECT_TRUE(form_.Sheep[8]->Visible);
}

TEST_F(ClutchTest, TheVerdictsReportOnceThreeSecondsLater) {
  for (const bool win : {true, false}) {
    Play();
    if (win) {
      // Puts the game one sheep short of the end of level 5. Sheep 20 is not in play at level 1,
      // so it has to be made grabbable by hand, and its pen is 20 % 3 = 2.
      game_->Level = 5;
      game_->Penned = 19;
      form_.Sheep[20]->Grabbable = 1;
      DragTo(20, PenX(20 % 3), 480);
      EXPECT_TRUE(game_->Won);
    } else {
      // Time run out is the losing end; the next frame notices it.
      game_->Time = 0;
    }
    Frame();
    EXPECT_EQ(game_->State, TSport_Clutchsheep::kFinished);
    // The two steps lie on either side of three seconds: nothing may be sent at 2900 ms, and the
    // one result must be out at 3100 ms.
    Frame(2900);
    EXPECT_TRUE(Results().empty());
    Frame(200);
    EXPECT_EQ(Results(), std::vector<std::string>{B({57, 1, uint8_t(win ? 1 : 0)})});
    form_.CloseClick();
    EXPECT_EQ(Results().size(), 1u) << "a later Leave reports nothing";
    frame_.EndGame();
    ASSERT_TRUE(Receive(B({57, 1, 21, 0, 0, 0})));
    game_ = RunningClutchsheep();
  }
}

TEST_F(ClutchTest, LeavingReportsALossAtOnceAndScattersTheSheep) {
  Play();
  DragTo(1, PenX(1), 480);
  form_.CloseClick();
  // Leaving in the middle of play doesn't wait the three seconds that a verdict does.
  EXPECT_EQ(Results(), std::vector<std::string>{B({57, 1, 0})});
  // The sheep had been penned and hidden. Because the form is used again by the next game, leaving
  // has to bring it back.
  EXPECT_TRUE(form_.Sheep[1]->Visible);
  EXPECT_TRUE(form_.Sheep[1]->Grabbable);
}

TEST_F(ClutchTest, FromLevelFourThePensSlide) {
  Play();
  // Set directly, as the sliding depends on the level number alone here; each frame moves a pen
  // one pixel to the left.
  game_->Level = 4;
  const int32_t left = form_.Pens[0].LeftX;
  Frame();
  EXPECT_EQ(form_.Pens[0].LeftX, left - 1);
  // Puts the right edge just past the left border at 100, so that the next frame has to send the
  // pen round to the other end.
  form_.Pens[0].RightX = 99;
  Frame();
  EXPECT_EQ(form_.Pens[0].LeftX, 543) << "back at the right end";
}

}  // namespace
}  // namespace minitest
