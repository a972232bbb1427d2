// The two quiz events as the program builds them, headless, against the
// demo server of --demo-quiz (fixtures::QuizAnswers): "quiz" typed into the
// local chat moves the character to the quiz hall, where the full-screen
// quiz opens with the demo's question; a click on an answer sends it once,
// the result, the ranking (an unknown id drawn as "(Initiator left)") and
// the winners follow; the exit button moves her off the map, from where the
// window asks to leave once and then at most once a second until the
// server closes it. "zone" opens the quiz zone's overlay and question box,
// "judge" tells its result and "leave" closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_maps.h"
#include "fixtures/demo_quiz.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/frame_msg_box.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/water_melon_game.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Demo = fixtures::QuizDemo;

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

size_t Count(const fixtures::FakeGameServer& server, const std::string& body) {
  const auto& got = server.Received();
  return size_t(std::count(got.begin(), got.end(), body));
}

std::string Quiz(std::initializer_list<uint8_t> fields, uint8_t minor = 8) {
  fixtures::BodyWriter b(57, minor);
  for (const uint8_t f : fields)
    b.u8(f);
  return b.take();
}

bool ChatHas(const std::string& text) {
  if (!TalkMsgForm) return false;
  for (const Tfq_MsgData& m : TalkMsgForm->ChatList->Store)
    if (m.Text.find(text) != std::string::npos) return true;
  return false;
}

class E2eQuiz : public e2e::InputClientFixture {
 protected:
  // Types a word into the local chat line and sends it.
  bool Say(std::string_view word, const std::function<bool()>& done) {
    return Run("2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
                   "\n4 text " + std::string(word) + "\n5 key 13\n",
               nullptr, done, 200);
  }
};

TEST_F(E2eQuiz, AnAnswerIsClickedOnceAndTheQuizIsLeftByItsExitButton) {
  const ServerChoice choice("", true, {.Quiz = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ConundrumGame && InputBar);
  ASSERT_TRUE(Say(Demo::kQuizWord, [] {
    return ConundrumGame->Visible && !ConundrumGame->QuestionText.empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->MapNo, fixtures::QuizSample::kQuizMap);
  EXPECT_EQ(ConundrumGame->QuestionNo, Demo::kQuestionNo);
  EXPECT_EQ(ConundrumGame->Lives, 6);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/quiz_question.png", ShownFrame(), 800, 600),
            "");

  // Row 2 ("Banana"), then row 3: one answer goes out.
  const std::string answer = Quiz({3, 2, Demo::kQuestionNo & 0xFF, Demo::kQuestionNo >> 8});
  ASSERT_TRUE(Run(
      "2 click 300 262\n3 click 300 330\n", nullptr,
      [&] { return Count(*demo, answer) == 1 && ConundrumGame->RankCount == 2; }, 200))
      << e2e::FirstFailure(*demo);
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(Count(*demo, answer), 1u);
  EXPECT_EQ(ConundrumGame->Correct, Demo::kCorrect);
  EXPECT_EQ(ConundrumGame->RankNames[1], "Ann");
  const std::vector<uint16_t> frame = ShownFrame();
  EXPECT_TRUE(e2e::TextShown(frame, TRect(40, 70, 220, 110), "(Initiator left)", 0xFFFFFF));
  EXPECT_TRUE(e2e::TextShown(frame, TRect(40, 70, 220, 90), "Ann", 0xFFFF)) << "the own name";

  // The exit button: the server tells the winners and moves her back to
  // Old Town; from there the window asks again, once a second, until it
  // is closed.
  const std::string leave = Quiz({2});
  ASSERT_TRUE(Run(
      "2 click " + Centre(*ConundrumGame->ExitButton) + "\n", nullptr,
      [&] { return Count(*demo, leave) >= 2; }, 300))
      << e2e::FirstFailure(*demo);
  int frames = 0;
  ASSERT_TRUE(Run(
      "", nullptr,
      [&] {
        ++frames;
        return !ConundrumGame->Visible;
      },
      300));
  // A second of 30 ms frames, less what the send queue and the server's
  // count lag behind the first request.
  EXPECT_GE(frames, 25) << "the second request waits a second";
  EXPECT_TRUE(ChatHas("Winners of [Quiz] event:"));
  EXPECT_TRUE(ChatHas("Rank1 : Ann"));
  EXPECT_TRUE(ChatHas("Rank2 : Mo"));
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_EQ(Count(*demo, leave), 3u) << "the click and two from off the map";
  // Old Town's ground, not the quiz hall's, lies around her.
  EXPECT_EQ(LocalPlayer->MapNo, fixtures::MapsScene::kOldTown);
  const std::vector<uint16_t> shown = ShownFrame();
  constexpr int32_t kLeft = 250, kTop = 200, kWidth = 350, kHeight = 100;
  std::vector<uint16_t> ground;
  for (int32_t y = kTop; y < kTop + kHeight; ++y)
    for (int32_t x = kLeft; x < kLeft + kWidth; ++x)
      ground.push_back(shown[size_t(y) * 800 + size_t(x)]);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/quiz_back_home.png", ground, kWidth, kHeight),
            "");
}

TEST_F(E2eQuiz, TheQuizZoneAsksInItsBoxAndClosesOffItsMap) {
  const ServerChoice choice("", true, {.Quiz = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaterMelonGame && QuizMsgBox && InputBar);
  ASSERT_TRUE(Say(Demo::kZoneWord, [] { return WaterMelonGame->Visible && QuizMsgBox->Visible; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(WaterMelonGame->QuestionText, Demo::kZoneQuestion);
  EXPECT_EQ(WaterMelonGame->Lives, 3);
  ASSERT_TRUE(Say(Demo::kJudgeWord, [] { return WaterMelonGame->Lives == 2; }));
  ASSERT_TRUE(Run(
      "", nullptr, [] { return WaterMelonGame->RankCount == 2; }, 100));
  EXPECT_EQ(WaterMelonGame->RankNames[2], "");
  ASSERT_TRUE(Say(Demo::kLeaveWord, [] { return !WaterMelonGame->Visible; }))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(QuizMsgBox->Visible);
  EXPECT_EQ(Count(*demo, Quiz({2}, 10)), 1u);
}

// The demo rules answer the quizzes' requests as a script would.
TEST(QuizDemo, TheRulesAnswerTheQuizRequests) {
  const fixtures::DemoWorld world;
  fixtures::QuizStage stage;
  stage.Place = {world.Map, world.X, world.Y};
  const auto say = [](std::string_view word) {
    return fixtures::BodyWriter(2, 2).bytes(word).take();
  };
  const auto answers = [&](const std::string& body) {
    return fixtures::QuizAnswers(body, world, stage);
  };
  ASSERT_EQ(answers(say("quiz")).size(), 1u);
  EXPECT_EQ(stage.Place.Map, fixtures::QuizSample::kQuizMap);
  const auto ready = answers(fixtures::BodyWriter(12, 1).take());
  ASSERT_GE(ready.size(), 2u);
  EXPECT_EQ(ready[ready.size() - 2], Quiz({3}));
  EXPECT_EQ(ready.back(), fixtures::QuizQuestionBody());
  const auto judged = answers(Quiz({3, Demo::kCorrect, 3, 2}));
  ASSERT_EQ(judged.size(), 2u) << "the result and the ranking";
  EXPECT_EQ(judged[0], Quiz({5, Demo::kCorrect, 6, 1}));
  EXPECT_EQ(answers(Quiz({3, 1, 3, 2}))[0], Quiz({5, Demo::kCorrect, 5, 2}));
  EXPECT_TRUE(answers(Quiz({3, 1})).empty()) << "a cut answer";
  ASSERT_EQ(answers(Quiz({2})).size(), 2u) << "the winners, and moved off the quiz map";
  EXPECT_EQ(stage.Place.Map, fixtures::MapsScene::kOldTown);
  EXPECT_TRUE(answers(Quiz({2})).empty());
  EXPECT_EQ(answers(Quiz({2})), std::vector<std::string>{Quiz({4})});

  answers(say("zone"));
  const auto zone = answers(fixtures::BodyWriter(12, 1).take());
  EXPECT_EQ(zone.back(), fixtures::QuizZoneQuestionBody());
  EXPECT_EQ(answers(say("judge")).size(), 3u);
  EXPECT_TRUE(answers(Quiz({2}, 10)).empty()) << "still on the zone's map";
  answers(say("leave"));
  EXPECT_EQ(answers(Quiz({2}, 10)), std::vector<std::string>{Quiz({2}, 10)});
  EXPECT_TRUE(answers(say("judge")).empty()) << "off the zone";
}

}  // namespace
