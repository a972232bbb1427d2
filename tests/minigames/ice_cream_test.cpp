// The ice-cream counter: building cones from the materials, restocking,
// serving and trashing, patience and lives, the first orders, the intro and
// the end with its result.
#include <string>
#include <vector>

#include "minigames/ice_cream/ice_cream_form.h"
#include "minigames/ice_cream/ice_cream_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

using ice_cream::TIceCreamPattern;
using ice_cream::TMaterial;
using ice_cream::TNPC;

// Plays the ice-cream counter by mouse events at the places of the materials, the cone, the
// customers and the trash can. The constructor leaves the game in its intro, so tests of the
// counter call Play first. Customers can be put at the counter with Waiting instead of letting
// them walk in, and Step with Update moves the timed parts such as the cross, the clock and the
// final report.
class IceCreamTest : public MiniGameTest {
 protected:
  IceCreamTest() {
    // The global form has to be set before the game starts, because Start shows the counter
    // through it.
    IceCreamGameForm = &form_;
    EXPECT_TRUE(Receive(B({57, 1, 22, 0, 0, 0})));
    game_ = frame_.Game<TIceCreamGame>(22);
    start_.StartClick(1);
    net_.ClearSent();
  }
  ~IceCreamTest() override {
    // The game is ended while the global still points to the form; form_ itself is destroyed only
    // after this body.
    frame_.EndGame();
    IceCreamGameForm = nullptr;
  }
  // The intro run out: 3,400 ms of steps.
  void Play() {
    // The limit of 200 steps is 10 s, well above the intro's length. A failed ASSERT returns only
    // from this helper, and the calling test goes on.
    for (int i = 0; i < 200 && game_->State != TIceCreamGame::kPlaying; ++i) {
      Step(50);
      game_->Update();
    }
    ASSERT_EQ(game_->State, TIceCreamGame::kPlaying);
  }
  // Presses at the right edge and the top edge of the material, so a hit test that left out its
  // borders would fail in most tests here.
  void Click(int32_t kind) {
    const TMaterial& m = game_->Materials[size_t(kind)];
    game_->LeftButtonDown(m.X + m.W, m.Y);  // the edges count
    game_->LeftButtonUp(m.X + m.W, m.Y);
  }
  // Picks the cone up and lets it go over the point.
  void DropAt(int32_t x, int32_t y) {
    // The cone is picked up at (400, 550). The mouse is moved before the button is let go, so the
    // held cone is at the drop point when the release is handled.
    game_->LeftButtonDown(400, 550);
    ASSERT_TRUE(game_->Model.Held);
    game_->SetMouse(x, y);
    game_->LeftButtonUp(x, y);
  }
  // Customer i waiting at the counter with the order.
  TNPC& Waiting(int32_t i, const TIceCreamPattern& order) {
    // Skips the walk by writing the state directly. The bubble stays hidden while Servable is set,
    // which shows that serving does not depend on the bubble.
    TNPC& c = game_->Customers.NPCs[size_t(i)];
    c.State = ice_cream::kWaiting;
    c.X = 346;
    c.TargetX = -108;
    c.Servable = true;
    c.Query.Order = order;
    c.Query.Shown = false;
    return c;
  }
  // The values are the cone, then flavour, jam and candy for scoops 1 to 3. {1, 2} is a cone with
  // one yellow scoop; entries left out keep their default.
  static TIceCreamPattern Order(std::vector<int32_t> v) {
    TIceCreamPattern p;
    for (size_t i = 0; i < v.size(); ++i)
      p.V[i] = v[i];
    return p;
  }

  TIceCreamGameForm form_;
  TIceCreamGame* game_ = nullptr;
};

TEST_F(IceCreamTest, TheIntroShowsItsStepsThenPlays) {
  ASSERT_NE(game_, nullptr);
  EXPECT_TRUE(form_.Visible) << "Start on the rules page shows the counter";
  EXPECT_EQ(game_->State, TIceCreamGame::kIntro);
  // An intro step lasts 50 ms: at 40 ms the message is still at step 10, and the next 10 ms bring
  // it to 9.
  Step(40);
  game_->Update();
  EXPECT_EQ(game_->Message.Step, 10);
  Step(10);
  game_->Update();
  EXPECT_EQ(game_->Message.Step, 9);
  EXPECT_TRUE(game_->MusicStarted);
  Play();
}

TEST_F(IceCreamTest, TheMaterialsBuildTheConeByTheirRules) {
  Play();
  // A reference into the model, so the checks below see the cone as it changes.
  const auto& v = game_->Model.Values;
  Click(ice_cream::kRed);
  EXPECT_EQ(v.Flavour(1), 0) << "no scoop before the cone";
  Click(ice_cream::kCone);
  Click(ice_cream::kCone);
  EXPECT_EQ(game_->Model.Total, 12) << "one cone only";
  Click(ice_cream::kRed);
  Click(ice_cream::kCandy);
  Click(ice_cream::kJam);
  EXPECT_EQ(v.Jam(1), 0) << "jam does not follow candy";
  Click(ice_cream::kYellow);
  Click(ice_cream::kJam);
  Click(ice_cream::kCandy);
  EXPECT_EQ(v.Jam(2), 1);
  EXPECT_EQ(v.Candy(2), 1) << "candy may follow jam";
  Click(ice_cream::kBrown);
  Click(ice_cream::kBrown);
  EXPECT_EQ(v, Order({1, 1, 0, 1, 2, 1, 1, 3, 0, 0})) << "a fourth scoop does nothing";
  // In click order: cone 12, red 15, candy 27, yellow 18, jam 24, candy 27, brown 21, together
  // 144. The refused clicks (a second cone, jam after candy, a fourth scoop) add nothing.
  EXPECT_EQ(game_->Model.Total, 12 + 15 + 27 + 18 + 24 + 27 + 21);
  Click(ice_cream::kJam);
  Click(ice_cream::kCandy);
  EXPECT_EQ(v, Order({1, 1, 0, 1, 2, 1, 1, 3, 1, 1})) << "the top scoop takes both";
}

TEST_F(IceCreamTest, AnEmptyMaterialRestocksForTenTimesItsPrice) {
  Play();
  TMaterial& cone = game_->Materials[ice_cream::kCone];
  for (int32_t k = 0; k < 10; ++k) {
    // A second cone is refused while one is there, so the model is emptied before each click to
    // let it take from the stock.
    game_->Model.Clear();
    Click(ice_cream::kCone);
  }
  EXPECT_EQ(cone.Stock, 0);
  EXPECT_EQ(cone.Current, 6) << "the empty look";
  // Emptied once more, so that the missing cone checked below comes from the restocking click and
  // not from the one-cone rule. That click costs 10 x 12 = 120 and puts nothing in the model.
  game_->Model.Clear();
  Click(ice_cream::kCone);
  EXPECT_EQ(game_->Score, -120) << "even into a negative score";
  EXPECT_EQ(cone.Stock, 10);
  EXPECT_EQ(game_->Popup.Value, -120);
  EXPECT_EQ(game_->Model.Values.Cone(), 0);
  Click(ice_cream::kCone);
  EXPECT_EQ(cone.Stock, 9) << "the next click takes from the new stock";
}

TEST_F(IceCreamTest, AWrongConeCrossesARightOneServesAndTheTrashLosesIt) {
  Play();
  // The order is yellow (2), so the red cone is wrong by its flavour alone.
  TNPC& c = Waiting(2, Order({1, 2}));
  Click(ice_cream::kCone);
  Click(ice_cream::kRed);
  DropAt(c.X + 10, c.Y + 10);
  EXPECT_TRUE(game_->Cross);
  EXPECT_FALSE(game_->Model.Held);
  EXPECT_EQ(game_->Model.Total, 27) << "the wrong cone keeps what it has";
  Step(500);
  game_->Update();
  EXPECT_FALSE(game_->Cross) << "the cross shows 500 ms";
  // The cone thrown away costs nothing: the score after the later sale is 30, just the new cone's
  // 12 + 18.
  DropAt(ice_cream::TTrashCan::kX + 5, 400);
  EXPECT_EQ(game_->Model.Total, 0);
  EXPECT_EQ(game_->Model.Values.Cone(), 0);
  EXPECT_TRUE(game_->Trash.Using);
  Click(ice_cream::kCone);
  Click(ice_cream::kYellow);
  DropAt(c.X + 10, c.Y + 10);
  EXPECT_EQ(c.State, ice_cream::kHappy) << "served with its bubble hidden";
  EXPECT_EQ(game_->Score, 30);
  EXPECT_EQ(game_->Popup.Value, 30);
  EXPECT_EQ(game_->Model.Values.Cone(), 0);
}

TEST_F(IceCreamTest, PatienceAtZeroCostsALifeAndTheLastLifeEndsTheGame) {
  Play();
  game_->Lives = 2;
  TNPC& a = Waiting(1, Order({1, 1}));
  TNPC& b = Waiting(3, Order({1, 1}));
  a.Patience = b.Patience = 4;
  // Called directly, one call standing for one second. Patience falls from 4 to 3 here and the
  // customer turns angry; the three calls below bring it to 0, and the two customers together take
  // both lives.
  game_->Customers.SecondTick(*game_);
  EXPECT_EQ(a.State, ice_cream::kAngry);
  for (int k = 0; k < 3; ++k)
    game_->Customers.SecondTick(*game_);
  EXPECT_EQ(game_->Lives, 0) << "angry customers still cost their lives";
  EXPECT_FALSE(a.Servable);
  // A customer whose patience has run out costs a life once, not on every later second.
  game_->Customers.SecondTick(*game_);
  EXPECT_EQ(game_->Lives, 0);
  game_->Update();
  EXPECT_EQ(game_->State, TIceCreamGame::kEnded);
  // The end takes two updates: the first switches the state, the second sets the message and the
  // result.
  game_->Update();
  EXPECT_EQ(game_->Message.Mode, 2) << "You Lose";
  EXPECT_EQ(game_->Result, 0);
}

TEST_F(IceCreamTest, TheTimeRunsOutWithLivesLeftForAWinReportedFiveSecondsLater) {
  Play();
  game_->TimeLeft = 1;
  Step(1000);
  game_->Update();
  EXPECT_EQ(game_->State, TIceCreamGame::kEnded);
  game_->Update();
  EXPECT_EQ(game_->Result, 1);
  EXPECT_EQ(game_->Message.Mode, 3);
  // 4900 ms after the end the form is still up; the 100 ms below complete the 5000, when it closes
  // and the result goes out.
  Step(4900);
  game_->Update();
  EXPECT_TRUE(form_.Visible);
  Step(100);
  game_->Update();
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, 1})});
}

TEST_F(IceCreamTest, TheFirstFiveOrdersArePlainWithOneOrTwoScoops) {
  // Several draw scripts are tried because the limits must hold whatever is drawn: a first scoop
  // is there, the second is optional, and the third, jam and candy stay off.
  for (const std::vector<uint32_t>& draws :
       {std::vector<uint32_t>{0}, {9}, {1, 1}, {2, 0, 2}, {5, 7, 3, 9, 1}}) {
    rng_.Set(draws);
    for (int32_t made = 0; made < 5; ++made) {
      TIceCreamPattern p;
      p.Generate(made, 60);
      EXPECT_EQ(p.Cone(), 1);
      EXPECT_NE(p.Flavour(1), 0);
      EXPECT_EQ(p.Flavour(3), 0);
      for (int32_t l = 1; l <= 3; ++l)
        EXPECT_EQ(p.Jam(l) + p.Candy(l), 0);
    }
  }
  rng_.Set({0, 0, 0, 0, 0, 0, 0, 0});
  TIceCreamPattern late;
  // The sixth order (five made before it) is free of these limits: draws of 0 give three red
  // scoops, each with jam and no candy.
  late.Generate(5, 30);
  EXPECT_EQ(late, Order({1, 1, 1, 0, 1, 1, 0, 1, 1, 0}));
}

TEST_F(IceCreamTest, CustomersWalkToTheCounterAndLeaveOnTheOtherSide) {
  Play();
  game_->Update();
  const TNPC& c = game_->Customers.NPCs[1];
  ASSERT_EQ(c.State, ice_cream::kWalkLeft) << "from the right";
  EXPECT_EQ(game_->Customers.InPlay, 3);
  // The clock is not moved, so the walk advances with the calls to Update.
  for (int i = 0; i < 200 && c.State != ice_cream::kWaiting; ++i)
    game_->Customers.Update(*game_);
  EXPECT_EQ(c.X, 119);
  // The customer came from the right, and a negative target lies past the left edge, so it leaves
  // on the other side.
  EXPECT_EQ(c.TargetX, -108);
}

}  // namespace
}  // namespace minitest
