// The client as the program builds it, headless, against the scripted
// server, playing a cut-scene: the character stands beside the elder; a
// click on him starts his event (20/1), whose step is a movie of result kind
// 5 and type 2. The movie plays in the elder's yard: the viewer walks up to
// him while the view glides, and his line shows in the story box, which
// holds the movie until a click reads it. At its end the movie's last
// picture stays as the still picture and the event asks for its next step
// (20/6) once; the still holds until the server's next event message (20/8)
// lets it go, and the map is back. The demo server plays the same steps
// (fixtures/demo_rules.h, --demo-cutscene).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_movies.h"
#include "gui/boxes/story_msg_box.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::NpcTalkScene;
using fixtures::BodyWriter;

const std::string kElderClick = BodyWriter(20, 1).u16(Scene::kRole).take();
const std::string kNextStep = BodyWriter(20, 6).take();

std::string Click(int32_t x, int32_t y) {
  const std::string p = std::to_string(x) + " " + std::to_string(y);
  return "2 move " + p + "\n3 press " + p + " left\n4 release " + p + " left\n";
}

int32_t CountReceived(const fixtures::FakeGameServer& server, const std::string& body) {
  const std::vector<std::string> all = server.Received();
  return int32_t(std::count(all.begin(), all.end(), body));
}

uint8_t ViewMode() {
  return FCtrl ? FCtrl->ViewMode : 0;
}

class E2eCutscene : public e2e::InputClientFixture {
 protected:
  E2eCutscene() { platform::SetRng(&rng_); }
  ~E2eCutscene() override { platform::SetRng(nullptr); }

  // The click on the elder, up to the movie's start.
  void ClickTheElder(fixtures::FakeGameServer& server, bool answerOnFrame) {
    ASSERT_TRUE(Run("", nullptr, [] { return MapNpcs[Scene::kRole] != nullptr; }))
        << e2e::FirstFailure(server);
    ASSERT_TRUE(WaitForViewAtRest());
    TMapNpc& elder = *MapNpcs[Scene::kRole];
    const std::optional<e2e::ScreenPoint> onElder = PointOver(
        elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY,
        [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Scene::kRole; });
    ASSERT_TRUE(onElder) << "no point of the screen hovers the elder";
    bool answered = !answerOnFrame;
    const auto sync = answerOnFrame ? AnswerWhenLeft(
                                          server, [] { return EventManage->Waiting == 1; }, answered)
                                    : std::function<void()>();
    ASSERT_TRUE(Run(Click(onElder->X, onElder->Y), sync,
                    [&] { return answered && ViewMode() == 4 && Movie; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(CountReceived(server, kElderClick), 1);
  }

  // The movie to its talk, the click that reads it, and the movie's end.
  void PlayTheMovie(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(StoryMsgBox);
    ASSERT_TRUE(Run("", nullptr, [] { return StoryMsgBox->Visible; })) << e2e::FirstFailure(server);
    // The balloon holds the movie past its minimum time while it is shown.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(StoryMsgBox->Visible);
    EXPECT_EQ(ViewMode(), 4);
    EXPECT_EQ(CountReceived(server, kNextStep), 0) << "the event waits for the movie";
    if (golden) {
      const std::vector<uint16_t> shown = ShownFrame();
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/cutscene_talk_frame.png", shown, 800, 600),
                "");
    }
    const TPoint box = StoryMsgBox->AbsolutePos();
    ASSERT_TRUE(Run(Click(box.X + 300, box.Y + 90), nullptr, [] { return ViewMode() == 2; }))
        << e2e::FirstFailure(server);
  }

  platform::ScriptedRng rng_;
};

TEST_F(E2eCutscene, AMovieStepPlaysToItsEndAndItsStillHoldsUntilTheNextEventMessage) {
  const fixtures::DemoWorld world = fixtures::CutsceneWorld();
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  server.ExpectBody(kElderClick)
      .Hold()
      .Send(fixtures::CutsceneStepBody())
      .ExpectBody(kNextStep)
      .Hold()
      .Send(BodyWriter(20, 8).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  e2e::StartSessionClock(session_.Clock());
  ClickTheElder(server, true);
  if (HasFatalFailure()) return;
  PlayTheMovie(server, true);
  if (HasFatalFailure()) return;

  // The still picture: the movie's last frame, held while the event asks
  // for its next step once.
  ASSERT_TRUE(Run("", nullptr, [&] { return server.Holding(); })) << e2e::FirstFailure(server);
  EXPECT_EQ(form_->MovieFrozen, 1);
  const std::vector<uint16_t> still = ShownFrame();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(ShownFrame(), still);
  EXPECT_EQ(CountReceived(server, kNextStep), 1);

  // The end of the event lets the still go: the map is back.
  server.Release();
  ASSERT_TRUE(Run("", nullptr, [] { return ViewMode() == 0 && EventManage->Running == 0; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(form_->MovieFrozen, 0);
  EXPECT_EQ(Movie, nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_NE(ShownFrame(), still);
  EXPECT_EQ(CountReceived(server, kNextStep), 1);
  EXPECT_EQ(e2e::FirstFailure(server), "");
}

// The demo server of --demo-cutscene played by the same requests.
TEST_F(E2eCutscene, TheDemoServerPlaysTheCutsceneByRequests) {
  DemoPlay play;
  play.Cutscene = true;
  const ServerChoice choice("", true, play);
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ClickTheElder(*demo, false);
  if (HasFatalFailure()) return;
  PlayTheMovie(*demo, false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] { return ViewMode() == 0 && Movie == nullptr; }));
  EXPECT_EQ(CountReceived(*demo, kNextStep), 1);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
