// The login window's widgets against the scripted server on 127.0.0.1, by
// input events only: the saved accounts' drop-down, the password, the login
// button; two refusals stack in the timed box, the third try gets in.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/select_text.h"
#include "login/login_window.h"
#include "platform/cursors.h"
#include "platform/sdl_input.h"
#include "shell/input/form_input.h"
#include "shell/input/input_script.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using E2eLoginWidgets = e2e::InputClientFixture;

int16_t ScreenCursor() {
  return platform::CurrentCursors().ScreenCursor();
}

TEST_F(E2eLoginWidgets, TwoRefusalsStackInTheTimedBoxAndTheThirdTryGetsIn) {
  dir_.Write("user/LoginSave.dat", std::string("Ann7\r\nXy5000\r\n"));
  Start();
  ASSERT_TRUE(SelectServerForm && IDPassoredForm && SelectCharacterForm && TimedMsgBox3);
  ASSERT_TRUE(LocalPlayer && ClientSocket1);
  auto* timed = dynamic_cast<TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
  ASSERT_TRUE(timed);

  // The request of "Xy5000" with the password "abcd", byte for byte.
  const std::string check = ItemFileCheck(ItemFileSize, e2e::kMask);
  const std::string login = e2e::B({0x3F, 0x01, 0x04, 0x88, 0x13, 0x00, 0x00, 'X', 'y', 0x8B, 0x04,
                                    'a', 'b', 'c', 'd', int(check.size()), e2e::kMask}) +
                            check;
  const std::string list =
      fixtures::BodyWriter(63, 1).bytes(e2e::CharacterRecord(1, "Ann", 10)).take();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  server.ExpectBody(e2e::B({0}))
      .Send(fixtures::BodyWriter(1, 9).u16(1'101).u8(0).bytes("Test").take())
      .ExpectBody(login)
      .Send(e2e::B({1, 5}))
      .ExpectBody(login)
      .Send(e2e::B({1, 6}))
      .ExpectBody(login)
      .Send(fixtures::BodyWriter(63, 2).u32(e2e::kAccountNumber).take())
      .Send(list);
  server.Start();
  SelectServerForm->Show();
  SelectServerForm->SelectGroup(0);
  ClientSocket1->Port = server.Port();
  SelectServerForm->ConnectServer(0);
  ASSERT_TRUE(Pump([] { return IDPassoredForm->Visible && IDPassoredForm->AnimDone; }));
  THv_ComboBox& accounts = *IDPassoredForm->AccountBox;
  ASSERT_EQ(accounts.List->Count(), 2);

  // The pointer over the login button shows the button cursor, elsewhere
  // the ordinary one.
  Play("2 move 331 306\n");
  EXPECT_EQ(ScreenCursor(), 2);
  Play("2 move 600 450\n");
  EXPECT_EQ(ScreenCursor(), 12);

  // The arrow opens the list of saved accounts below the box.
  Play("2 click 458 189\n3 move 600 450\n");
  ASSERT_TRUE(accounts.List->Visible);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/login_account_dropdown.png", ShownFrame(), 800, 600),
      "");

  // The second name, a password and the login button; twice refused.
  Play("2 click 400 233\n4 text abcd\n6 click 331 306\n");
  // A refusal shows the window anew, its controls once it has opened.
  const auto reopened = [&](int lines) {
    return timed->QueueCount >= lines && IDPassoredForm->Visible && IDPassoredForm->AnimDone;
  };
  ASSERT_TRUE(Pump([&] { return reopened(1); })) << e2e::FirstFailure(server);
  EXPECT_TRUE(IDPassoredForm->AccountText.empty());
  EXPECT_TRUE(IDPassoredForm->PasswordBox->Text.empty());
  const std::string_view tryLogin =
      "2 click 458 189\n4 click 400 233\n6 text abcd\n8 click 331 306\n";
  Play(tryLogin);
  ASSERT_TRUE(Pump([&] { return reopened(2); })) << e2e::FirstFailure(server);
  ASSERT_EQ(timed->Queue[1].Text, "Unable to connect, try again");
  ASSERT_EQ(timed->Queue[2].Text, "Wrong password");
  Play("2 move 600 450\n");
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/login_two_refusals.png", ShownFrame(), 800, 600), "");
  // The first line leaves first.
  ASSERT_TRUE(Pump([&] { return timed->QueueCount == 1; }));
  EXPECT_EQ(timed->Queue[1].Text, "Wrong password");

  // The third try reaches the character list.
  ASSERT_TRUE(Pump([&] { return reopened(1); }));
  Play(tryLogin);
  ASSERT_TRUE(Pump([] { return SelectCharacterForm->Visible; })) << e2e::FirstFailure(server);
  EXPECT_EQ(SelectCharacterForm->Characters[1].Name, "Ann");
  const std::vector<std::string> received = server.Received();
  ASSERT_EQ(received.size(), 4u);
  for (size_t i = 1; i < 4; ++i)
    EXPECT_EQ(received[i], login) << "try " << i;
  EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
