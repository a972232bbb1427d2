// The mini-game frame: starts by the type table, the ends, the routing of the
// frame's calls, the result, and the rules page's and exit panel's buttons.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "minigames/frame/sport_table.h"
#include "minigames/hit_mouse/hit_mouse_game.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "tests/minigames/minigame_fixture.h"

namespace minitest {
namespace {

// A game that records what reaches it.
struct TProbe : TBaseSport {
  // The log outlives the fixture: the frame frees its games after it.
  TProbe(std::shared_ptr<std::vector<std::string>> Log, const TSportArgs& A)
      : logged(std::move(Log)), log(*logged), args(A) {
    log.push_back("create " + std::to_string(A.Type));
  }
  ~TProbe() override { log.push_back("free " + std::to_string(args.Type)); }
  void Prepare() override { log.push_back("prepare"); }
  void Update() override { log.push_back("update " + std::to_string(args.Type)); }
  void Draw() override { log.push_back("draw " + std::to_string(args.Type)); }
  void MouseUp(uint8_t, uint8_t, int32_t X, int32_t) override {
    log.push_back("up " + std::to_string(X));
  }
  void KeyPress(uint16_t Key) override {
    log.push_back("key " + std::to_string(Key) + " to " + std::to_string(args.Type));
  }
  void Quit(uint8_t R) override { log.push_back("quit " + std::to_string(R)); }
  std::shared_ptr<std::vector<std::string>> logged;
  std::vector<std::string>& log;
  TSportArgs args;
};

class FrameTest : public MiniGameTest {
 protected:
  FrameTest() {
    // Type 31 is the only other type with the throw game's start fields: the
    // probe stands in for the snowball fight.
    SportTable().Row(31).Create = nullptr;
    // The probe takes the brawl's type too: the frame's key route to type 2
    // is what it shows.
    SportTable().Row(2).Create = nullptr;
    // The probe stands in for the telescope too: it records the start fields.
    SportTable().Row(24).Create = nullptr;
    // Type 42 is the one whose exit button keeps its panel: the probe stands
    // in for the cat-and-dog duel.
    SportTable().Row(42).Create = nullptr;
    // Type 35 is the one made prepared after creation: the probe stands in
    // for the boxing game.
    SportTable().Row(35).Create = nullptr;
    // The probe stands in for the boating game too: the frame routes its
    // ticks, draws and mouse to the running type alone.
    SportTable().Row(45).Create = nullptr;
    for (uint8_t type : {2, 24, 31, 35, 42, 45})
      RegisterSportGame(type, [this](const TSportArgs& a) -> std::unique_ptr<TBaseSport> {
        auto p = std::make_unique<TProbe>(logged_, a);
        last_ = p.get();
        return p;
      });
  }
  void Start(std::initializer_list<int> bytes) { ASSERT_TRUE(Receive(B(bytes))); }

  std::shared_ptr<std::vector<std::string>> logged_ = std::make_shared<std::vector<std::string>>();
  std::vector<std::string>& log_ = *logged_;
  TProbe* last_ = nullptr;
};

TEST_F(FrameTest, TheStartCreatesTheTypesGameOnceAndShowsItsPage) {
  struct Case {
    const char* Name;
    std::string Body;
    uint8_t Type;    // GameType afterwards
    uint8_t Page;    // the rules page's PageType
    bool PageShown;  // the rules page is up
    std::vector<std::string> Log;
  };
  const Case cases[] = {
      {"second boxing machine", B({57, 1, 35, 1, 0, 0}), 35, 35, true, {"create 35", "prepare"}},
      {"snow game, pillow page", B({57, 1, 31, 0xF8, 0x2A, 0, 0}), 31, 32, true, {"create 31"}},
      {"snow game", B({57, 1, 31, 0xF9, 0x2A, 0, 0}), 31, 31, true, {"create 31"}},
      {"no game", B({57, 1, 32, 0, 0}), 32, 0, true, {}},
      {"above the table", B({57, 1, 46}), 46, 0, true, {}},
      {"telescope, page hidden", B({57, 1, 24, 5, 0, 9, 0}), 24, 24, false, {"create 24"}},
      // Nothing switches: the HUD would stay hidden until a later end.
      {"type 0", B({57, 1, 0, 1, 0}), 0, 0, false, {}},
      {"no type byte", B({57, 1}), 0, 0, false, {}},
      {"snow game without Extra2", B({57, 1, 31, 1, 0, 0}), 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    frame_.EndGame();
    frame_.GameType = 0;
    start_.PageType = 0;
    start_.Visible = false;
    log_.clear();
    ASSERT_TRUE(Receive(c.Body));
    EXPECT_EQ(frame_.GameType, c.Type);
    EXPECT_EQ(start_.PageType, c.Page);
    EXPECT_EQ(start_.Visible, c.PageShown);
    EXPECT_EQ(log_, c.Log);
  }
  // The telescope reads its picture number and kind where the others have
  // Param and Extra1.
  frame_.EndGame();
  Start({57, 1, 24, 0x34, 0x12, 7, 0});
  EXPECT_EQ(last_->args.N, 0x1234);
  EXPECT_EQ(last_->args.Kind, 7);
  EXPECT_EQ(last_->args.Param, 0);
}

TEST_F(FrameTest, ASecondStartOfARunningTypeCreatesNothingAndKeepsThePage) {
  Start({57, 1, 35, 0, 0, 0});
  start_.Hide();
  Start({57, 1, 35, 0, 0, 0});
  EXPECT_EQ(log_, (std::vector<std::string>{"create 35", "prepare"}));
  EXPECT_TRUE(start_.Visible);
  EXPECT_EQ(start_.PageType, 35);
}

TEST_F(FrameTest, TheRunningTypeAloneIsTickedDrawnAndGivenTheMouse) {
  frame_.UpdateGame();
  frame_.MouseUp(0, 0, 5, 5);
  EXPECT_TRUE(log_.empty()) << "no game runs";
  Start({57, 1, 35, 0, 0, 0});
  Start({57, 1, 45, 0, 0, 0});
  log_.clear();
  frame_.UpdateGame();
  frame_.DrawGame();
  frame_.MouseUp(0, 0, 9, 9);
  EXPECT_EQ(log_, (std::vector<std::string>{"update 45", "draw 45", "up 9"}));
  // The end frees only the running type's object; the old one stays.
  log_.clear();
  frame_.EndGame();
  EXPECT_EQ(log_, (std::vector<std::string>{"free 45"}));
  EXPECT_EQ(frame_.GameType, 0);
  ASSERT_NE(frame_.Instance(35), nullptr);
  log_.clear();
  frame_.UpdateGame();
  EXPECT_TRUE(log_.empty());
}

TEST_F(FrameTest, TheFramesDestructionFreesEveryObjectStillHeld) {
  std::vector<std::string> freed;
  {
    TSportManage other;
    SportManage = &other;
    Start({57, 1, 35, 0, 0, 0});
    Start({57, 1, 42, 0, 0, 0});
    log_.clear();
    SportManage = &frame_;
  }
  EXPECT_EQ(log_.size(), 2u);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "free 35"), log_.end());
  EXPECT_NE(std::find(log_.begin(), log_.end(), "free 42"), log_.end());
}

TEST_F(FrameTest, AnEndHidesTheTypesWindowsAndResetsTypeAndCursor) {
  frame_.EndGame();
  EXPECT_TRUE(Sent().empty()) << "nothing runs, nothing happens";
  Start({57, 1, 3, 0x5F, 0x4A, 0});
  ASSERT_NE(frame_.Game<Pv_THitMouseGame>(3), nullptr);
  explain_.Show();
  EXPECT_EQ(mouse_.NormalKind, 13);
  ASSERT_TRUE(Receive(B({57, 2})));
  EXPECT_EQ(frame_.Instance(3), nullptr);
  EXPECT_FALSE(explain_.Visible);
  EXPECT_TRUE(start_.Visible) << "type 3 leaves the rules page to Leave";
  EXPECT_EQ(frame_.GameType, 0);
  EXPECT_EQ(mouse_.NormalKind, 0);
  EXPECT_TRUE(Sent().empty()) << "the end is not told to the server";
}

TEST_F(FrameTest, AReportedResultGoesOutAtOnceAndTheGameRuns) {
  Start({57, 1, 35, 0, 0, 0});
  frame_.ReportResult(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({57, 1, 2})});
  EXPECT_EQ(frame_.GameType, 35);
  EXPECT_NE(frame_.Instance(35), nullptr);
}

TEST_F(FrameTest, KeyPressReachesTheBrawlGameWhateverRuns) {
  Start({57, 1, 2, 0, 0, 0});
  Start({57, 1, 35, 0, 0, 0});
  log_.clear();
  frame_.KeyPress(37);
  EXPECT_EQ(log_, std::vector<std::string>{"key 37 to 2"});
}

TEST_F(FrameTest, TheRulesPageActsOnlyWhileItsGameExists) {
  // Page 8's slot machine has not landed: the click changes nothing.
  start_.Show();
  start_.ShowPage(8);
  start_.StartClick(1);
  EXPECT_TRUE(start_.Visible);
  EXPECT_TRUE(Sent().empty());
  // The egg machine: Start marks it started and asks for the balance once.
  Start({57, 1, 6, 0, 0, 0});
  auto* egg = frame_.Game<TTrunEggGame>(6);
  ASSERT_NE(egg, nullptr);
  start_.StartClick(1);
  EXPECT_EQ(egg->Started, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({34, 1, 0})});
  EXPECT_FALSE(start_.Visible);
  // Leave and the close button give the game up alike.
  for (int32_t tag : {2, 3}) {
    SCOPED_TRACE(tag);
    net_.ClearSent();
    start_.Show();
    Start({57, 1, 35, 0, 0, 0});
    log_.clear();
    start_.StartClick(tag);
    EXPECT_EQ(log_, std::vector<std::string>{"quit 0"});
    EXPECT_FALSE(start_.Visible);
  }
}

TEST_F(FrameTest, ThePagesLayOutByTheTable) {
  struct Case {
    uint8_t Page;
    int32_t Left, Top, Width, Height;
    int32_t StartLeft, CloseLeft, CloseSize;
  };
  const Case cases[] = {
      {1, 225, 60, 388, 507, 122, 338, 18},
      {6, 206, 44, 388, 512, 123, 366, 17},  // centred at 800 x 600
      {25, 206, 59, 388, 482, 123, 366, 17},
      {45, 206, 59, 388, 512, 123, 366, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Page));
    start_.ShowPage(c.Page);
    EXPECT_EQ(start_.PageType, c.Page);
    EXPECT_EQ(start_.Left, c.Left);
    EXPECT_EQ(start_.Top, c.Top);
    EXPECT_EQ(start_.Width, c.Width);
    EXPECT_EQ(start_.Height, c.Height);
    EXPECT_EQ(start_.StartButton->Left, c.StartLeft);
    EXPECT_EQ(start_.CloseButton->Left, c.CloseLeft);
    EXPECT_EQ(start_.CloseButton->Width, c.CloseSize);
  }
  // A type without a page changes only PageType.
  start_.ShowPage(33);
  EXPECT_EQ(start_.PageType, 33);
  EXPECT_EQ(start_.Left, 206);
}

TEST_F(FrameTest, TheExitButtonGivesUpAndKeepsThePanelForTheCatAndDogGame) {
  Start({57, 1, 42, 0, 0, 0});
  explain_.GameType = 42;
  explain_.SetExitButton();
  EXPECT_EQ(explain_.ExitButton->Left, 750);
  EXPECT_EQ(explain_.ExitButton->Top, 550);
  explain_.Show();
  log_.clear();
  explain_.LeaveClick();
  EXPECT_EQ(log_, std::vector<std::string>{"quit 0"});
  EXPECT_TRUE(explain_.Visible);
  Start({57, 1, 35, 0, 0, 0});
  explain_.GameType = 35;
  log_.clear();
  explain_.LeaveClick();
  EXPECT_EQ(log_, std::vector<std::string>{"quit 0"});
  EXPECT_FALSE(explain_.Visible);
}

TEST_F(FrameTest, TheTableHoldsOneClassPerTypeAndRefusesASecondGame) {
  const TSportTable& t = SportTable();
  EXPECT_EQ(t.Row(6).ClassSlot, t.Row(37).ClassSlot);
  EXPECT_NE(t.Row(11).ClassSlot, t.Row(12).ClassSlot);
  EXPECT_LT(t.Row(32).ClassSlot, 0);
  EXPECT_LT(t.Row(200).ClassSlot, 0);
  EXPECT_THROW(RegisterSportGame(7, [](const TSportArgs&) { return nullptr; }), std::logic_error);
  EXPECT_THROW(RegisterSportGame(33, [](const TSportArgs&) { return nullptr; }), std::logic_error);
}

}  // namespace
}  // namespace minitest
