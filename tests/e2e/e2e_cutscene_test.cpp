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
//
// The CG scene: a click on the elder whose event brings up the CG picture
// (25/1) and then a scene of the CG pack (result 31): his line in the story
// box, his question as a list answered by a click on its second line, his
// thanks; then the scene leaves, which lets the event ask for its next step,
// whose answer takes the picture away (25/2) before the event ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "data/mark_table.h"
#include "features/events/avg_manage.h"
#include "features/events/event_manage.h"
#include "features/events/mission_list.h"
#include "features/events/movie.h"
#include "fixtures/cg_writers.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/sample_movies.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/lists/select_text.h"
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

  // Frames until the elder can be aimed at: map NPCs are drawn, and so hit,
  // only once the scene's arrival is taken in, which the server sends after
  // the last of the world entry's requests; those leave one per send interval,
  // so it lands some frames into the world.
  void WaitForTheElder(fixtures::FakeGameServer& server) {
    ASSERT_TRUE(Run(
        "", nullptr,
        [] { return MapNpcs[Scene::kRole] != nullptr && HumManage && HumManage->SceneReady != 0; }))
        << "the scene never arrived " << e2e::FirstFailure(server);
    ASSERT_TRUE(WaitForViewAtRest());
    // The scene arrives after a varying number of frames; the elder's stride
    // starting over anchors his animation (and the talk box's copy of him)
    // at the same phase on every run.
    int32_t previous = -1, frames = 0;
    Run(
        "", nullptr,
        [&] {
          const int32_t now = MapNpcs[Scene::kRole]->FrameIndex;
          const bool anchored = previous > 0 && now == 0;
          previous = now;
          return anchored || ++frames > 200;
        },
        240);
  }

  // The click on the elder, up to the movie's start.
  void ClickTheElder(fixtures::FakeGameServer& server, bool answerOnFrame) {
    WaitForTheElder(server);
    if (HasFatalFailure()) return;
    TMapNpc& elder = *MapNpcs[Scene::kRole];
    const std::optional<e2e::ScreenPoint> onElder = PointOver(
        elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY,
        [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Scene::kRole; });
    ASSERT_TRUE(onElder) << "no point of the screen hovers the elder";
    bool answered = !answerOnFrame;
    const auto sync = answerOnFrame
                          ? AnswerWhenLeft(
                                server, [] { return EventManage->Waiting == 1; }, answered)
                          : std::function<void()>();
    ASSERT_TRUE(Run(Click(onElder->X, onElder->Y), sync, [&] {
      return answered && ViewMode() == 4 && Movie;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(CountReceived(server, kElderClick), 1);
  }

  // The movie to its talk, the click that reads it, and the movie's end.
  void PlayTheMovie(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(StoryMsgBox);
    ASSERT_TRUE(Run("", nullptr, [] { return StoryMsgBox->Visible; })) << e2e::FirstFailure(server);
    // The balloon holds the movie past its minimum time while it is shown.
    for (int i = 0; i < 30; ++i)
      Frame();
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

  // --- The CG scene ------------------------------------------------------------

  // A click on the elder whose answer brings up the CG picture; `sync`
  // answers a held request (none for the demo server).
  void ClickTheElderForTheCgPicture(fixtures::FakeGameServer& server, bool held) {
    WaitForTheElder(server);
    if (HasFatalFailure()) return;
    TMapNpc& elder = *MapNpcs[Scene::kRole];
    const std::optional<e2e::ScreenPoint> onElder = PointOver(
        elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY,
        [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Scene::kRole; });
    ASSERT_TRUE(onElder) << "no point of the screen hovers the elder";
    bool answered = !held;
    const auto sync = held ? AnswerWhenLeft(
                                 server, [] { return EventManage->Waiting == 1; }, answered)
                           : std::function<void()>();
    ASSERT_TRUE(Run(Click(onElder->X, onElder->Y), sync, [&] {
      return answered && CgPresentationOn();
    })) << e2e::FirstFailure(server);
  }

  // The next-step request answered (when held) and frames run until done.
  bool AnswerNextStepUntil(fixtures::FakeGameServer& server, bool held,
                           const std::function<bool()>& done) {
    bool answered = !held;
    const auto sync = held ? AnswerWhenLeft(
                                 server, [] { return EventManage->Waiting == 1; }, answered)
                           : std::function<void()>();
    return Run("", sync, [&] { return answered && done(); });
  }

  // Clicks the story box once it has opened with this line.
  void ReadStoryLine(fixtures::FakeGameServer& server, const std::string& line) {
    ASSERT_TRUE(StoryMsgBox);
    ASSERT_TRUE(Run("", nullptr, [] { return StoryMsgBox->Visible && StoryMsgBox->Opened; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(StoryMsgBox->Text, line);
    EXPECT_EQ(EventManage->Continue, 0) << "the line holds the event";
    for (int i = 0; i < 30; ++i)
      Frame();
    const TPoint box = StoryMsgBox->AbsolutePos();
    // The script goes on in the frame of the click.
    ASSERT_TRUE(Run(Click(box.X + 300, box.Y + 90), nullptr, [&] {
      return !StoryMsgBox->Visible || StoryMsgBox->Text != line;
    })) << e2e::FirstFailure(server);
  }

  // The scene from its picture to its end: the line, the question answered
  // by a click on its second line, the thanks, the leaving and the event's
  // end.
  void PlayTheCgScene(fixtures::FakeGameServer& server, bool held, bool golden) {
    const int32_t askedBefore = CountReceived(server, kNextStep);
    ASSERT_TRUE(AnswerNextStepUntil(server, held, [] { return CgSceneActive(); }))
        << e2e::FirstFailure(server);
    ReadStoryLine(server, "The well has run dry again. Will you help us?");
    if (HasFatalFailure()) return;

    ASSERT_TRUE(ChoiceMsgBox);
    ASSERT_TRUE(Run("", nullptr, [] {
      return ChoiceMsgBox->Visible && ChoiceMsgBox->Opened && ChoiceMsgBox->ChoiceList &&
             ChoiceMsgBox->ChoiceList->Visible && ChoiceMsgBox->ChoiceList->Count() == 3;
    })) << e2e::FirstFailure(server);
    for (int i = 0; i < 5; ++i)
      Frame();
    const std::vector<uint16_t> shown = ShownFrame();
    // The CG picture, not the map: the sky's blue above the box.
    EXPECT_EQ(shown[size_t(40) * 800 + 300], 0x298B) << std::hex << shown[size_t(40) * 800 + 300];
    if (golden) {
      EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/cutscene_cg_choice.png", shown, 800, 600),
                "");
    }
    const TFq_SelectText& list = *ChoiceMsgBox->ChoiceList;
    const TPoint at = list.AbsolutePos();
    ASSERT_TRUE(
        Run(Click(at.X + 40, at.Y + list.LineHeight + list.LineSpacing + list.LineHeight / 2),
            nullptr, [] { return AvgManage->Answer != 0; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(AvgManage->Answer, 31);

    ReadStoryLine(server, "I will help.");
    if (HasFatalFailure()) return;
    // Leaving the scene sets the event's continue flag: it asks once.
    ASSERT_TRUE(Run("", nullptr, [] { return !CgSceneActive(); })) << e2e::FirstFailure(server);
    ASSERT_TRUE(AnswerNextStepUntil(server, held, [] { return !CgPresentationOn(); }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(CountReceived(server, kNextStep), askedBefore + 2);
    ASSERT_TRUE(AnswerNextStepUntil(server, held, [] { return EventManage->Running == 0; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(CountReceived(server, kNextStep), askedBefore + 3);
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_NE(ShownFrame(), shown) << "the map is back";
  }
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
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(ShownFrame(), still);
  EXPECT_EQ(CountReceived(server, kNextStep), 1);

  // The end of the event lets the still go: the map is back.
  server.Release();
  ASSERT_TRUE(Run("", nullptr, [] { return ViewMode() == 0 && EventManage->Running == 0; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(form_->MovieFrozen, 0);
  EXPECT_EQ(Movie, nullptr);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_NE(ShownFrame(), still);
  EXPECT_EQ(CountReceived(server, kNextStep), 1);
  EXPECT_EQ(e2e::FirstFailure(server), "");
}

TEST_F(E2eCutscene, AResult31PlaysACgSceneAnsweredByAClickAndLeavingItLetsTheEventGoOn) {
  const fixtures::DemoWorld world = fixtures::CutsceneWorld();
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  server.ExpectBody(kElderClick).Hold().Send(fixtures::CgSceneStepBody(0));
  for (int n = 1; n <= 2; ++n)
    server.ExpectBody(kNextStep).Hold().Send(fixtures::CgSceneStepBody(n));
  server.ExpectBody(kNextStep).Hold().Send(BodyWriter(20, 8).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  e2e::StartSessionClock(session_.Clock());
  ASSERT_TRUE(Run("", nullptr, [] { return MapNpcs[Scene::kRole] != nullptr; }))
      << e2e::FirstFailure(server);
  ClickTheElderForTheCgPicture(server, true);
  if (HasFatalFailure()) return;
  PlayTheCgScene(server, true, true);
  EXPECT_EQ(e2e::FirstFailure(server), "");
}

// The server's quest mark (24/5) completes the sample's story quest: the
// quest list's model, built at start from the installation's layout files,
// answers it done and has nothing left in the story chain.
TEST_F(E2eCutscene, AQuestMarkedByTheServerIsDone) {
  const fixtures::DemoWorld world = fixtures::CutsceneWorld();
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  server.Send(BodyWriter(24, 5).u16(fixtures::kSampleStoryQuestFlag).u8(1).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_NE(Hv_MissionList, nullptr);
  ASSERT_NE(MarkTable, nullptr);
  const uint16_t header = MarkTable->IndexOf(fixtures::kSampleStoryQuest);
  EXPECT_EQ(Hv_MissionList->MissionList.Row(1).QuestId, fixtures::kSampleStoryQuest);
  EXPECT_EQ(Hv_MissionList->StoryCount, 2) << "Lost Lamb and Wolf Den";
  ASSERT_TRUE(Run("", nullptr, [&] { return Hv_MissionList->QuestIsDone(header); }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(Hv_MissionList->RowState(Hv_MissionList->MissionList.Row(1)), TQuestState::Done);
  // The next story quest is still open, so the story is not all done.
  EXPECT_NE(Hv_MissionList->RowState(Hv_MissionList->MissionList.Row(2)), TQuestState::Done);
  EXPECT_FALSE(Hv_MissionList->AllGroupQuestsDone());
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
  // The second click plays the CG scene.
  ASSERT_TRUE(Run("", nullptr, [] { return EventManage->Running == 0; }));
  ClickTheElderForTheCgPicture(*demo, false);
  if (HasFatalFailure()) return;
  PlayTheCgScene(*demo, false, false);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
