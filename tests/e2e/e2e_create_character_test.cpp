// The client as the program builds it, headless, against the scripted
// server: an account with no character logs in, and an input script clicks
// create on the empty slot (63/2 with slot 1). The server opens the
// creation window (1/3) and the script walks its pages: the name page
// refuses an empty name here and "Taken" at the server (9/3 = 1), then
// "Ann2" passes (9/2, 9/3 = 0); five points go to the stats, the patron and
// colours stay as they are, both passwords are typed twice and OK sends the
// creation request (9/1). The server's new list shows Ann2 on slot 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "login/create_character.h"
#include "login/login_windows.h"
#include "login/password_window.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using e2e::B;
using e2e::CharacterRecord;
using e2e::kAccountNumber;

class E2eCreateCharacter : public e2e::InputClientFixture {
 protected:
  // Runs the script; the server's held answer is taken in once `requests`
  // bodies have come and the send queue is empty.
  bool Step(fixtures::FakeGameServer& server, const std::string& script, size_t requests,
            const std::function<bool()>& done) {
    bool answered = false;
    if (requests == 0) return Run(script, nullptr, done);
    return Run(script,
               AnswerWhenLeft(
                   server, [&] { return server.Received().size() >= requests; }, answered),
               [&] { return answered && done(); });
  }
  // The timed box keeps adding the texts it is given while it shows.
  static bool TimedText(const std::string& text) {
    return TimedMsgBox && TimedMsgBox->Text.ends_with(text);
  }
  static uint8_t Page() { return CreateCharacterForm ? CreateCharacterForm->Page : 255; }
};

TEST_F(E2eCreateCharacter, ANewCharacterWalksThePagesAndStandsInTheList) {
  // 63/2 with slot 1; the two name checks; the creation request: model 3,
  // style 0, colour codes 444,444,444 twice, element 3, the stats as
  // Strength 2, Agility 1, Wisdom 1, Intelligence 0, Constitution 1, no
  // personality, and both passwords.
  const std::string create = B({0x3F, 0x02, 0x01});
  const std::string taken = B({9, 2, 'T', 'a', 'k', 'e', 'n'});
  const std::string named = B({9, 2, 'A', 'n', 'n', '2'});
  const std::string request =
      B({9, 1, 3, 0, 0, 0,   0x1C, 0xAF, 0x7D, 0x1A, 0x1C, 0xAF, 0x7D, 0x1A, 3,   2,  1,
         1, 0, 1, 0, 4, 'a', 'b',  'c',  'd',  6,    's',  'e',  'c',  'o',  'n', 'd'});
  Start();
  ASSERT_TRUE(SelectServerForm && CreateCharacterForm && InputPwAndDarkPw);
  ProvideLoginWindows();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  server.ExpectBody(B({0}))
      .Expect(63, 1)
      .Send(fixtures::BodyWriter(63, 2).u32(kAccountNumber).take())
      .Send(fixtures::BodyWriter(63, 1).take())
      .ExpectBody(create)
      .Hold()
      .Send(B({1, 3, 0, 0}))
      .ExpectBody(taken)
      .Hold()
      .Send(B({9, 3, 1}))
      .ExpectBody(named)
      .Hold()
      .Send(B({9, 3, 0}))
      .ExpectBody(request)
      .Hold()
      .Send(fixtures::BodyWriter(63, 1).bytes(CharacterRecord(1, "Ann2", 1)).take());
  server.Start();

  SelectServerForm->Show();
  SelectServerForm->SelectGroup(0);
  ClientSocket1->Port = server.Port();
  SelectServerForm->ConnectServer(0);
  ASSERT_TRUE(Pump([&] { return server.Received().size() >= 1; }));
  IDPassoredForm->AccountText = "Xy5000";
  IDPassoredForm->PasswordText = "abcd";
  ASSERT_TRUE(IDPassoredForm->Login());
  ASSERT_TRUE(Pump([] {
    return SelectCharacterForm->Visible && SelectCharacterForm->Doors.Open &&
           SelectCharacterForm->CreateButtons[0]->Visible;
  }));
  EXPECT_TRUE(SelectCharacterForm->Characters[1].Name.empty());

  // Create on the empty slot (the list stands 25 pixels higher on the
  // screen); the server opens the creation window.
  ASSERT_TRUE(Step(server, "2 click 280 471\n", 3, [] {
    return CreateCharacterForm->Visible && CreateCharacterForm->DoorsOpened;
  })) << (server.Failures().empty() ? "" : server.Failures()[0]);
  EXPECT_EQ(Page(), 1);
  EXPECT_FALSE(SelectCharacterForm->Visible);

  // Page 1 to the name page, then the refusals and the accepted name.
  ASSERT_TRUE(Step(server, "2 click 450 530\n", 0,
                   [] { return Page() == 2 && CreateCharacterForm->IntroDone; }));
  ASSERT_TRUE(Step(server, "2 click 470 530\n", 0, [] { return TimedText("No name"); }));
  ASSERT_TRUE(Step(server, "2 click 450 371\n4 text Taken\n6 click 470 530\n", 4, [] {
    return TimedText("Name in use, enter another!");
  })) << (server.Failures().empty() ? "" : server.Failures()[0]);
  EXPECT_EQ(Page(), 2);
  ASSERT_TRUE(Step(server,
                   "2 click 450 371\n4 key 8\n5 key 8\n6 key 8\n7 key 8\n8 key 8\n10 text Ann2\n12 "
                   "click 470 530\n",
                   5, [] { return Page() == 3; }))
      << (server.Failures().empty() ? "" : server.Failures()[0]);

  // The stats: two on Strength, one each on Constitution, Wisdom and Agility.
  ASSERT_TRUE(Step(server,
                   "2 click 400 374\n4 click 400 374\n6 click 400 403\n8 click 400 461\n"
                   "10 click 400 490\n12 click 470 530\n",
                   0, [] { return Page() == 4; }));
  ASSERT_TRUE(Step(server, "2 click 470 530\n", 0, [] { return Page() == 5; }));
  int32_t frames = 0;
  ASSERT_TRUE(Step(server, "", 0, [&] { return ++frames >= 3; }));
  std::string failure = fixtures::CheckGolden("tests/e2e/golden/create_character_colours.png",
                                              ShownFrame(), 800, 600);
  EXPECT_TRUE(failure.empty()) << failure;

  // The password step, then OK.
  ASSERT_TRUE(Step(server, "2 click 470 530\n", 0, [] { return InputPwAndDarkPw->Visible; }));
  ASSERT_TRUE(Step(server,
                   "2 click 330 260\n4 text abcd\n6 click 330 292\n8 text abcd\n"
                   "10 click 330 336\n12 text second\n14 click 330 368\n16 text second\n"
                   "18 click 470 466\n",
                   6,
                   [] {
                     return SelectCharacterForm->Visible && SelectCharacterForm->Doors.Open &&
                            SelectCharacterForm->Characters[1].Name == "Ann2";
                   }))
      << (server.Failures().empty() ? "" : server.Failures()[0]);
  EXPECT_FALSE(CreateCharacterForm->Visible);
  EXPECT_FALSE(InputPwAndDarkPw->Visible);
  frames = 0;
  ASSERT_TRUE(Step(server, "", 0, [&] { return ++frames >= 3; }));
  failure =
      fixtures::CheckGolden("tests/e2e/golden/create_character_list.png", ShownFrame(), 800, 600);
  EXPECT_TRUE(failure.empty()) << failure;

  ASSERT_TRUE(Pump([&] { return server.Done(); }));
  EXPECT_TRUE(server.Wait()) << (server.Failures().empty() ? "" : server.Failures()[0]);
  const std::vector<std::string> received = server.Received();
  ASSERT_EQ(received.size(), 6u);
  EXPECT_EQ(received[2], create);
  EXPECT_EQ(received[3], taken);
  EXPECT_EQ(received[4], named);
  EXPECT_EQ(received[5], request);
}

// The demo server's creation rules (--demo-create-character) played by
// hand from the server list: create on the empty slot, "Taken" refused and
// "Cal" accepted on the name page, the pages by their Next button, both
// passwords typed twice and OK; the new character's login button is drawn
// where the create button was, and a click on it enters the world.
TEST_F(E2eCreateCharacter, TheDemoServerMakesTheCharacterAndEntersItByHand) {
  const ServerChoice choice("", true, {.CreateCharacter = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  ASSERT_TRUE(SelectServerForm && CreateCharacterForm && InputPwAndDarkPw);
  ASSERT_TRUE(Pump([] { return SelectServerForm->Visible && SelectServerForm->Doors.Open; }));
  Play("2 click 200 152\n");
  Play("2 click 500 170\n4 click 470 532\n");
  ASSERT_TRUE(Pump([] { return IDPassoredForm->Visible && IDPassoredForm->AnimDone; }));
  Play("2 click 400 187\n3 text Xy1\n4 key 13\n5 text secret\n7 click 331 305\n");
  ASSERT_TRUE(Pump([] {
    return SelectCharacterForm->Visible && SelectCharacterForm->Doors.Open &&
           SelectCharacterForm->CreateButtons[0]->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(SelectCharacterForm->Characters[1].Name.empty());
  const TFq_GrBasic& slot1 = *SelectCharacterForm->CreateButtons[0];
  Play("2 move 700 100\n");
  const std::vector<uint16_t> emptySlot = PixelsOf(slot1);

  ASSERT_TRUE(Run("2 click 280 471\n", nullptr, [] {
    return CreateCharacterForm->Visible && CreateCharacterForm->DoorsOpened && Page() == 1;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("2 click 450 530\n", nullptr,
                  [] { return Page() == 2 && CreateCharacterForm->IntroDone; }));
  ASSERT_TRUE(Run("2 click 450 371\n4 text Taken\n6 click 470 530\n", nullptr, [] {
    return TimedText("Name in use, enter another!");
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(
      Run("2 click 450 371\n4 key 8\n5 key 8\n6 key 8\n7 key 8\n8 key 8\n"
          "10 text Cal\n12 click 470 530\n",
          nullptr, [] { return Page() == 3; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(
      Run("2 click 400 374\n4 click 400 403\n6 click 400 432\n8 click 400 461\n"
          "10 click 400 490\n12 click 470 530\n",
          nullptr, [] { return Page() == 4; }));
  ASSERT_TRUE(Run("2 click 470 530\n", nullptr, [] { return Page() == 5; }));
  ASSERT_TRUE(Run("2 click 470 530\n", nullptr, [] { return InputPwAndDarkPw->Visible; }));
  ASSERT_TRUE(
      Run("2 click 330 260\n4 text abcd\n6 click 330 292\n8 text abcd\n"
          "10 click 330 336\n12 text second\n14 click 330 368\n16 text second\n"
          "18 click 470 466\n20 move 700 100\n",
          nullptr,
          [] {
            return SelectCharacterForm->Visible && SelectCharacterForm->Doors.Open &&
                   SelectCharacterForm->Characters[1].Name == "Cal" &&
                   SelectCharacterForm->EnterButtons[0]->Visible;
          }))
      << e2e::FirstFailure(*demo);
  Frame();
  EXPECT_NE(PixelsOf(slot1), emptySlot) << "the list still draws the empty slot";

  Play("2 click 235 470\n");
  ASSERT_TRUE(Pump([] { return FCtrl->InWorld == 1; })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->Name, "Cal");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
