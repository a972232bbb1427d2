// The client as the program builds it, headless, against two scripted
// servers: in the world the first one orders a move to the interserver
// (103/1); the client logs out there (23/52, 23/54), waits 3 s of the
// stepped clock on the loading screen, then connects to the interserver the
// local server list names, logs in with the kept account and enters the
// same slot by itself, now marked as on the interserver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/character_record_writer.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/server_ini_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/change_password_form.h"
#include "hud/account/refill_form.h"
#include "hud/main_buttons.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "platform/clock.h"
#include "platform/tcp_socket.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using e2e::B;
using e2e::kAccountNumber;

class E2eInterserver : public e2e::InputClientFixture {
 protected:
  static std::string Centre(const TFq_GrBasic& control) {
    const TPoint at = control.AbsolutePos();
    return std::to_string(at.X + control.Width / 2) + " " +
           std::to_string(at.Y + control.Height / 2);
  }
  // A click on a control, the pointer then moved off it, until done().
  bool ClickUntil(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run("2 move " + Centre(control) + "\n3 click " + Centre(control) + "\n5 move 780 20\n",
               nullptr, done);
  }
};

TEST_F(E2eInterserver, TheMoveLogsOutAndEntersTheListedInterserverAfterThreeSeconds) {
  fixtures::CharacterRecordBuilder own;
  own.Id = kAccountNumber;
  own.Map = 100;
  own.X = 420;
  own.Y = 330;
  own.Name = "Ann";
  Start();

  fixtures::FakeGameServer home(e2e::UnhurriedScript());
  e2e::ScriptRoadIntoWorld(home, own.Body());
  // Leaving stops any express delivery first (25/21).
  home.Send(B({103, 1, 1})).ExpectBody(B({25, 21})).ExpectBody(B({23, 52})).ExpectBody(B({23, 54}));
  fixtures::FakeGameServer inter(e2e::UnhurriedScript());
  e2e::ScriptRoadIntoWorld(inter, own.Body());
  home.Start();
  inter.Start();
  // The interserver is the list's group 95; the home server's row takes the
  // home server's port from the road.
  fixtures::WriteServerIni(dir_.Path(), {"01[Test]", "Local*127.0.0.1", "95[Inter]",
                                         "Inter*127.0.0.1:" + std::to_string(inter.Port())});
  WalkRoadIntoWorld(home);
  if (HasFatalFailure()) return;

  // The order comes: out of the world, the leave requests sent, the server
  // list kept hidden while the move waits.
  ASSERT_TRUE(Pump([] { return SystemForm->SwitchState == 1; })) << e2e::FirstFailure(home);
  const uint32_t orderedAt = GetTickCount();
  EXPECT_EQ(FCtrl->InWorld, 0);
  EXPECT_EQ(SystemForm->SwitchAddress, "127.0.0.1:" + std::to_string(inter.Port()));
  EXPECT_TRUE(SystemForm->OnInterserver);
  ASSERT_TRUE(Pump([&] { return home.Done(); })) << e2e::FirstFailure(home);
  EXPECT_TRUE(home.Wait()) << e2e::FirstFailure(home);
  EXPECT_FALSE(SelectServerForm->Visible);

  // Nothing is connected before the 3 s have passed on the clock.
  ASSERT_TRUE(Pump([] { return SystemForm->SwitchState == 2; }));
  const uint32_t waited = GetTickCount() - orderedAt;
  EXPECT_GE(waited, 3'000u);
  EXPECT_LT(waited, 3'000u + 2 * e2e::SessionClient::kFrameMs);
  EXPECT_EQ(ClientSocket1->Port, inter.Port());

  // The interserver: hello, the same login, the same slot, into the world.
  ASSERT_TRUE(Pump([] { return FCtrl->InWorld == 1; })) << e2e::FirstFailure(inter);
  EXPECT_EQ(SystemForm->SwitchState, 0);
  EXPECT_TRUE(SystemForm->OnInterserver);
  EXPECT_EQ(SystemForm->SwitchAddress, "");
  EXPECT_FALSE(SelectCharacterForm->Visible) << "entered by itself, the list goes";
  ASSERT_TRUE(Pump([&] { return inter.Done(); })) << e2e::FirstFailure(inter);
  EXPECT_TRUE(inter.Wait()) << e2e::FirstFailure(inter);
  EXPECT_EQ(inter.Connections(), 1);
}

// The account windows as the player reaches them: the settings window's
// Password button opens the change-password window, six typed entries (Tab
// between them) show as stars, Enter in the last asks, OK sends 35/1 and
// the server's "Updated " shows; its Top up button opens the top-up window.
TEST_F(E2eInterserver, AccountWindowsOpenFromTheSettingsWindowAndSendTheChange) {
  fixtures::CharacterRecordBuilder own;
  own.Id = kAccountNumber;
  own.Map = 100;
  own.X = 420;
  own.Y = 330;
  own.Name = "Ann";
  Start();
  const auto pstr = [](const std::string& text) {
    return std::string(1, char(text.size())) + text;
  };
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptRoadIntoWorld(server, own.Body());
  server.ExpectBody(B({35, 1}) + pstr("old1") + pstr("new1") + pstr("del123") + pstr("del456"))
      .Send(B({35, 1, 1}));
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;

  ASSERT_TRUE(MainBtnForm && MainBtnForm->Buttons[7] && ChangePassWordForm && ReFillForm);
  ASSERT_TRUE(FramesUntilTransitionEnds());
  ASSERT_TRUE(ClickUntil(*MainBtnForm->Buttons[7], [] { return SystemForm->Visible; }));
  ASSERT_TRUE(
      ClickUntil(*SystemForm->CommandButtons[5], [] { return ChangePassWordForm->Visible; }));
  ASSERT_TRUE(Run("2 click " + Centre(*ChangePassWordForm->Editors[1]) +
                      "\n3 text old1\n4 key 9\n5 text new1\n6 key 9\n7 text new1\n8 key 9\n"
                      "9 text del123\n10 key 9\n11 text del456\n12 key 9\n13 text del456\n"
                      "14 move 780 20\n",
                  nullptr, [] { return ChangePassWordForm->Editors[6]->Text == "del456"; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/change_password_window.png",
                                  PixelsOf(*ChangePassWordForm), ChangePassWordForm->Width,
                                  ChangePassWordForm->Height),
            "");

  ASSERT_TRUE(Run("2 key 13\n", nullptr, [] {
    return MsgBox->Visible && MsgBox->OkButton->Visible && MsgBox->Text == "Change passwords?";
  }));
  ASSERT_TRUE(ClickUntil(*MsgBox->OkButton, [] { return !ChangePassWordForm->Visible; }));
  ASSERT_TRUE(Pump([&] { return server.Done(); })) << e2e::FirstFailure(server);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  ASSERT_TRUE(Pump([] { return TimedMsgBox->Visible && TimedMsgBox->Text == "Updated "; }));

  ASSERT_TRUE(FramesUntilTransitionEnds());
  if (!SystemForm->Visible) {
    ASSERT_TRUE(ClickUntil(*MainBtnForm->Buttons[7], [] { return SystemForm->Visible; }));
  }
  ASSERT_TRUE(ClickUntil(*SystemForm->CommandButtons[10], [] { return ReFillForm->Visible; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/top_up_window.png", PixelsOf(*ReFillForm),
                                  ReFillForm->Width, ReFillForm->Height),
            "");
  // A card typed in: its number shows, its password only as masks.
  ASSERT_TRUE(Run("2 click " + Centre(*ReFillForm->NumberEditor) +
                      "\n3 text 1234\n4 key 9\n5 text secret\n6 move 780 20\n",
                  nullptr, [] { return ReFillForm->PasswordEditor->Text == "secret"; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  const std::vector<uint16_t> shown = ShownFrame();
  const TRect card = ReFillForm->AbsoluteRect();
  EXPECT_TRUE(e2e::TextShown(shown, card, "1234", 0xFFFFFF));
  EXPECT_FALSE(e2e::TextShown(shown, card, "secret", 0xFFFFFF));
  const TPoint masks = e2e::FindShownText(shown, card, "******", 0xFFFFFF);
  EXPECT_GE(masks.Y, ReFillForm->PasswordEditor->AbsoluteRect().Top - 4) << "on the pass field";
}

}  // namespace
