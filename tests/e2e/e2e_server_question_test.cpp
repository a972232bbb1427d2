// The client as the program builds it, headless, against the scripted
// server: in the world the server puts a question with four answers; it is
// asked in the system box, and a click on the third answer sends 16/1 with
// the quiz byte and answer 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/character_record_writer.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"

namespace {

using e2e::B;
using e2e::kAccountNumber;

class E2eServerQuestion : public e2e::InputClientFixture {};

TEST_F(E2eServerQuestion, AClickOnAnAnswerSendsItBack) {
  fixtures::CharacterRecordBuilder own;
  own.Id = kAccountNumber;
  own.Map = 100;
  own.X = 420;
  own.Y = 330;
  own.Name = "Ann";
  Start();

  const std::string answer = B({16, 1, 1, 3, 0, 0, 0});
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptRoadIntoWorld(server, own.Body());
  server.Send(B({5, 4}))
      .Send(fixtures::BodyWriter(16, 1)
                .u8(1)
                .pstr("Which way?")
                .pstr("North")
                .pstr("East")
                .pstr("South")
                .take() +
            "West")
      .Hold();
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;

  // Asked in the system box, its four answers listed once it has opened.
  ASSERT_TRUE(Run("", nullptr, [] {
    return SystemMsgBox && SystemMsgBox->Visible && SystemMsgBox->ChoiceList &&
           SystemMsgBox->ChoiceList->Visible && SystemMsgBox->ChoiceList->Count() == 4;
  })) << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->QuestionKind, 1);
  const TFq_SelectText& list = *SystemMsgBox->ChoiceList;
  const TPoint at = list.AbsolutePos();
  const std::string third = std::to_string(at.X + list.Width / 2) + " " +
                            std::to_string(at.Y + 2 * list.LineHeight + list.LineHeight / 2);
  ASSERT_TRUE(Run("2 move " + third + "\n3 click " + third + "\n5 move 700 100\n", nullptr,
                  [] { return LocalPlayer->QuestionKind == 0; }));
  server.Release();
  ASSERT_TRUE(Pump([&] {
    const auto got = server.Received();
    return std::find(got.begin(), got.end(), answer) != got.end();
  })) << e2e::FirstFailure(server);
  ASSERT_TRUE(Pump([&] { return server.Done(); }));
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
}

}  // namespace
