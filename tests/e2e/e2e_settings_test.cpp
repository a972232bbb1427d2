// The client as the program builds it, headless, against the demo server's
// rules on 127.0.0.1, played by clicks: in the world the settings button
// opens the settings window; its blacklist button opens and closes the
// blacklist; its arrows raise the music volume and change the local chat
// colour, its PK switch turns off (33/1); its channel window turns World
// off (33/3) and the player-information window hides other players' names;
// its log-out button asks "Want to log out?", and OK sends 23/52 and 23/54
// and shows the server list. Logged in again, the settings file and the
// server's stored switches give back the same values and the window draws
// them. Typed "quiz" brings the server's question, whose clicked answer
// goes back (16/1); typed "hop" the move to the interserver (103/1): logged
// out, 3 s of the clock, then in again by itself at the second server the
// local list names. There the points button's answer, a server notice,
// shows the disconnect notice. The demo server of --demo-settings keeps the
// server switches across entries and plays the same question and move
// (fixtures/demo_rules.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/server_ini_writer.h"
#include "graphics/ensign.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/channel_forms.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/chat_messages.h"
#include "hud/huminfo_form.h"
#include "hud/main_buttons.h"
#include "hud/option_form.h"
#include "hud/system_form.h"
#include "hud/talk_settings.h"
#include "hud/will_close_form.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "panels/black_name_list_form.h"
#include "platform/clock.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Bodies = std::vector<std::string>;
using e2e::B;

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

// A click on a control, the pointer then moved off it.
std::string Click(const TFq_GrBasic& control) {
  return "2 move " + Centre(control) + "\n3 click " + Centre(control) + "\n5 move 780 20\n";
}

// The music stream plays the file (the end of its name).
bool MusicPlaying(const std::string& file) {
  if (!SoundPlayer || !SoundPlayer->Streams[kMusicStream]) return false;
  const sound::Tju_AudioFileStream& s = *SoundPlayer->Streams[kMusicStream];
  const std::string& name = s.FileName();
  return s.Playing() && name.size() >= file.size() &&
         name.compare(name.size() - file.size(), file.size(), file) == 0;
}

// The volume of the effect stream playing the file; 1 when none plays it.
int32_t EffectPlayingAt(const std::string& file) {
  if (!SoundPlayer) return 1;
  for (size_t i = 1; i < SoundPlayer->Streams.size(); ++i) {
    const auto& s = SoundPlayer->Streams[i];
    if (!s || !s->Playing()) continue;
    const std::string& name = s->FileName();
    if (name.size() >= file.size() &&
        name.compare(name.size() - file.size(), file.size(), file) == 0)
      return s->Volume();
  }
  return 1;
}

bool Has(const fixtures::FakeGameServer& server, const std::string& body) {
  const Bodies got = server.Received();
  return std::find(got.begin(), got.end(), body) != got.end();
}

// The requests without the keep-alive, which comes whenever it is due.
Bodies Requests(const fixtures::FakeGameServer& server) {
  Bodies out;
  for (const std::string& body : server.Received())
    if (body.empty() || uint8_t(body[0]) != 201) out.push_back(body);
  return out;
}

class E2eSettings : public e2e::InputClientFixture {
 protected:
  // Types a line into the chat bar and presses Enter, until done() holds.
  bool Say(const std::string& line, const std::function<bool()>& done) {
    return Run("2 click " + Centre(*InputBar->TextBox) + "\n3 text " + line + "\n4 key 13\n",
               nullptr, done);
  }

  // The server's question, asked by typing "quiz": its third answer clicked
  // goes back as 16/1. Then "hop": the move to the interserver logs out at
  // this server and, after 3 s of the clock, enters the same slot at the
  // second server the local list names as the interserver.
  void QuestionThenMove(fixtures::FakeGameServer& server, fixtures::FakeGameServer& inter) {
    ASSERT_TRUE(Say("quiz", [] {
      return SystemMsgBox && SystemMsgBox->Visible && SystemMsgBox->ChoiceList &&
             SystemMsgBox->ChoiceList->Visible && SystemMsgBox->ChoiceList->Count() == 4;
    }));
    const TFq_SelectText& list = *SystemMsgBox->ChoiceList;
    const TPoint at = list.AbsolutePos();
    const std::string third = std::to_string(at.X + list.Width / 2) + " " +
                              std::to_string(at.Y + 2 * list.LineHeight + list.LineHeight / 2);
    ASSERT_TRUE(Run("2 move " + third + "\n3 click " + third + "\n5 move 780 20\n", nullptr,
                    [] { return LocalPlayer->QuestionKind == 0; }));
    ASSERT_TRUE(Pump([&] {
      const Bodies got = Requests(server);
      return std::find(got.begin(), got.end(), B({16, 1, 1, 3, 0, 0, 0})) != got.end();
    }));

    fixtures::WriteServerIni(dir_.Path(), {"01[Test]", "Local*127.0.0.1", "95[Inter]",
                                           "Inter*127.0.0.1:" + std::to_string(inter.Port())});
    const size_t before = Requests(server).size();
    ASSERT_TRUE(Say("hop", [] { return SystemForm->SwitchState == 1; }));
    const uint32_t orderedAt = GetTickCount();
    EXPECT_EQ(FCtrl->InWorld, 0);
    EXPECT_FALSE(SelectServerForm->Visible) << "the list stays hidden while the move waits";
    ASSERT_TRUE(Pump([&] { return Requests(server).size() >= before + 3; }));
    const Bodies all = Requests(server);
    EXPECT_EQ(Bodies(all.end() - 2, all.end()), (Bodies{B({23, 52}), B({23, 54})}));
    // Nothing connects before the 3 s; the frame they are up connects.
    ASSERT_TRUE(Pump([&] { return GetTickCount() - orderedAt >= 2'950; }));
    EXPECT_EQ(SystemForm->SwitchState, 1);
    EXPECT_EQ(inter.Connections(), 0);
    ASSERT_TRUE(Pump([] { return SystemForm->SwitchState == 2; }));
    EXPECT_GE(GetTickCount() - orderedAt, 3'000u);
    EXPECT_LT(GetTickCount() - orderedAt, 3'000u + 2 * e2e::SessionClient::kFrameMs);
    ASSERT_TRUE(Pump([&] { return FCtrl->InWorld == 1 && inter.Connections() == 1; }));
    EXPECT_TRUE(SystemForm->OnInterserver);
    EXPECT_EQ(LocalPlayer->Name, "Ann");
    EXPECT_FALSE(SelectCharacterForm->Visible) << "entered by itself, the list goes";
    EXPECT_TRUE(inter.Failures().empty()) << inter.Failures()[0];
  }

  // The settings button of the main button bar, clicked until the window
  // shows.
  void OpenByClick() {
    ASSERT_TRUE(MainBtnForm && MainBtnForm->Buttons[7]);
    ASSERT_TRUE(FramesUntilTransitionEnds());
    ASSERT_FALSE(SystemForm->Visible);
    ASSERT_TRUE(Run(Click(*MainBtnForm->Buttons[7]), nullptr, [] { return SystemForm->Visible; }));
  }
};

TEST_F(E2eSettings, ClicksSetTheWindowLogOutAndTheFileGivesThemBack) {
  fixtures::DemoWorld world;
  world.Settings = true;
  fixtures::FakeGameServer server;
  fixtures::AddDemoRules(server, world);
  server.Start();
  Start();
  ASSERT_TRUE(SystemForm && SelectServerForm && ClientSocket1);
  ASSERT_EQ(SoundReady, 1);
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  const uint32_t id = LocalPlayer->Id;

  OpenByClick();
  if (HasFatalFailure()) return;
  const uint8_t music = SystemForm->Levels[0];
  const uint8_t local = SystemForm->ChannelColors[0];
  ASSERT_LT(music, 10);
  // The blacklist button opens the blacklist and closes it again.
  ASSERT_TRUE(Run(Click(*SystemForm->SetupButtons[2]), nullptr,
                  [] { return BlackNameListForm && BlackNameListForm->Visible; }));
  ASSERT_TRUE(Run(Click(*SystemForm->SetupButtons[2]), nullptr,
                  [] { return !BlackNameListForm->Visible; }));
  // The music volume up: the Meadow's music, which plays, is heard louder
  // within the sound upkeep's half second.
  ASSERT_TRUE(Pump([] { return MusicPlaying("m100.wav"); }));
  ASSERT_TRUE(Run(Click(*SystemForm->ArrowButtons[2]), nullptr,
                  [&] { return SystemForm->Levels[0] == music + 1; }));
  EXPECT_EQ(SoundPlayer->MusicVolume, (music + 1) * 300 - 3000);
  ASSERT_TRUE(Run(
      "", nullptr,
      [&] { return SoundPlayer->Streams[kMusicStream]->Volume() == (music + 1) * 300 - 3000; },
      30));
  // The effect volume down three steps: the close button's sound plays at
  // it, then the window opens again.
  const uint8_t effects = SystemForm->Levels[1];
  ASSERT_GE(effects, 3);
  for (int step = 1; step <= 3; ++step)
    ASSERT_TRUE(Run(Click(*SystemForm->ArrowButtons[3]), nullptr,
                    [&] { return SystemForm->Levels[1] == effects - step; }));
  const TPoint window = SystemForm->AbsolutePos();
  ASSERT_TRUE(Run("2 move " + e2e::PointText(window.X + 199, window.Y + 443) + "\n3 click " +
                      e2e::PointText(window.X + 199, window.Y + 443) + "\n",
                  nullptr, [] { return !SystemForm->Visible; }));
  // (Hiding a window nudges the sounds playing by one.)
  EXPECT_NEAR(EffectPlayingAt("wav0154.wav"), (effects - 3) * 300 - 3000, 1);
  OpenByClick();
  if (HasFatalFailure()) return;
  // The local colour down twice, to red: the next local line shows in it.
  for (int step = 1; step <= 2; ++step)
    ASSERT_TRUE(Run(Click(*SystemForm->ArrowButtons[5]), nullptr,
                    [&] { return SystemForm->ChannelColors[0] == (local - step + 9) % 10 + 1; }));
  EXPECT_EQ(SystemForm->ChannelColors[0], 7) << "the default Local colour is 9";
  ASSERT_TRUE(Say("hello", [] { return TalkMsgForm->ChatList->Count() >= 2; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_TRUE(e2e::TextShown(
      ShownFrame(), TalkMsgForm->ChatList->AbsoluteRect(), "(Local)Ann:hello", TextColors[7],
      TalkMsgForm->ChatList->StyledText ? 2 : 0, TalkMsgForm->ChatList->ShadowColor));
  ASSERT_TRUE(Run(Click(*SystemForm->SwitchButtons[1]), nullptr,
                  [] { return SystemForm->Switches[1] == 2; }));
  EXPECT_EQ(SystemForm->SwitchButtons[1]->PictureName, "Btn_Off_1");
  ASSERT_TRUE(Pump([&] { return Has(server, B({33, 1, 2})); }));
  // The options window shows the same PK switch: off.
  const TPoint options = SystemForm->AbsolutePos();
  ASSERT_TRUE(Run("2 move " + e2e::PointText(options.X + 338, options.Y + 419) + "\n3 click " +
                      e2e::PointText(options.X + 338, options.Y + 419) + "\n5 move 780 20\n",
                  nullptr, [] { return Wk_OptionForm && Wk_OptionForm->Visible; }));
  EXPECT_EQ(Wk_OptionForm->OptionButtons[0]->PictureName, "btn_off");
  ASSERT_TRUE(Run(Click(*Wk_OptionForm->OptionButtons[0]), nullptr,
                  [] { return SystemForm->Switches[1] == 1; }));
  ASSERT_TRUE(Pump([&] { return Has(server, B({33, 1, 1})); }));
  EXPECT_EQ(SystemForm->SwitchButtons[1]->PictureName, "Btn_On_1");
  // Its small close button, then the settings window's switch off again.
  const TPoint close = Wk_OptionForm->AbsolutePos();
  ASSERT_TRUE(Run("2 move " + e2e::PointText(close.X + Wk_OptionForm->Width - 15, close.Y + 13) +
                      "\n3 click " +
                      e2e::PointText(close.X + Wk_OptionForm->Width - 15, close.Y + 13) + "\n",
                  nullptr, [] { return !Wk_OptionForm->Visible; }));
  ASSERT_TRUE(Run(Click(*SystemForm->SwitchButtons[1]), nullptr,
                  [] { return SystemForm->Switches[1] == 2; }));

  // The channel window: World off by a click, OK sends the channels (33/3)
  // and the chat follows at once.
  ASSERT_TRUE(
      Run(Click(*SystemForm->SetupButtons[0]), nullptr, [] { return Zi_channelForm->Visible; }));
  Frame();
  const std::vector<uint16_t> worldOn = PixelsOf(*Zi_channelForm->SwitchButtons[5]);
  ASSERT_TRUE(Run(Click(*Zi_channelForm->SwitchButtons[5]), nullptr,
                  [] { return Zi_channelForm->Edited[5] == 0; }));
  EXPECT_EQ(Zi_channelForm->SwitchButtons[5]->PictureName, "Btn_Off_1");
  Frame();
  EXPECT_NE(PixelsOf(*Zi_channelForm->SwitchButtons[5]), worldOn) << "World still drawn on";
  EXPECT_TRUE(ChatChannelSwitches().World);
  ASSERT_TRUE(
      Run(Click(*Zi_channelForm->OkButton), nullptr, [] { return !Zi_channelForm->Visible; }));
  EXPECT_FALSE(ChatChannelSwitches().World);
  ASSERT_TRUE(Pump([&] { return Has(server, B({33, 3, 63 - 16})); }));

  // The player-information window: box 6 hides other players' names at
  // once; its close button keeps the change.
  ASSERT_TRUE(
      Run(Click(*SystemForm->SetupButtons[1]), nullptr, [] { return Zi_HuminfoForm->Visible; }));
  Frame();
  const std::vector<uint16_t> ticked = PixelsOf(*Zi_HuminfoForm->Checks[6]);
  ASSERT_TRUE(Run(Click(*Zi_HuminfoForm->Checks[6]), nullptr, [] { return !PlayerInfoSwitch(6); }));
  EXPECT_EQ(Zi_HuminfoForm->Checks[6]->PictureName, "");
  Frame();
  EXPECT_NE(PixelsOf(*Zi_HuminfoForm->Checks[6]), ticked) << "box 6 still drawn ticked";
  ASSERT_TRUE(
      Run(Click(*Zi_HuminfoForm->CloseButton), nullptr, [] { return !Zi_HuminfoForm->Visible; }));
  EXPECT_FALSE(PlayerInfoSwitch(6));

  // The log-out button asks; OK logs out.
  ASSERT_TRUE(Run(Click(*SystemForm->CommandButtons[8]), nullptr,
                  [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Want to log out?");
  const size_t before = Requests(server).size();
  ASSERT_TRUE(Run(Click(*MsgBox->OkButton), nullptr, [] { return FCtrl->InWorld == 0; }));
  EXPECT_TRUE(SelectServerForm->Visible);
  EXPECT_FALSE(SystemForm->Visible);
  ASSERT_TRUE(Pump([&] { return Requests(server).size() >= before + 2; }));
  const Bodies all = Requests(server);
  EXPECT_EQ(Bodies(all.end() - 2, all.end()), (Bodies{B({23, 52}), B({23, 54})}));

  // The file holds the values; they come back from it on the next entry.
  SystemSettings kept;
  ASSERT_TRUE(ReadSystemSettings(id, false, kept));
  EXPECT_EQ(kept.MusicVolume, music + 1);
  EXPECT_EQ(kept.ChannelColor[0], SystemForm->ChannelColors[0]);
  EXPECT_FALSE(kept.HumInfo[5]);
  const uint8_t newLocal = SystemForm->ChannelColors[0];
  SystemForm->Levels = {0, 0};
  SystemForm->SetSwitch(1, 1);
  SystemForm->ChannelColors[0] = 1;
  SystemForm->HumInfo[5] = true;
  ChatChannelSwitches().World = true;
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(SelectCharacterForm->Visible);
  EXPECT_EQ(SystemForm->Levels[0], music + 1);
  EXPECT_EQ(SystemForm->ChannelColors[0], newLocal);
  // The player-information switch from the file, the channels from the
  // server's stored switches (33/2).
  EXPECT_FALSE(PlayerInfoSwitch(6));
  ASSERT_TRUE(Pump([] { return !ChatChannelSwitches().World; }));
  EXPECT_TRUE(ChatChannelSwitches().Local);
  EXPECT_EQ(SystemForm->Switches[1], 2);
  EXPECT_EQ(server.Connections(), 2);

  // As drawn: the window with the raised music bar and the local channel's
  // name in its new colour.
  OpenByClick();
  if (HasFatalFailure()) return;
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/settings_window.png", PixelsOf(*SystemForm),
                                  SystemForm->Width, SystemForm->Height),
            "");

  // The interserver the local list names: a second demo server.
  fixtures::FakeGameServer inter;
  fixtures::AddDemoRules(inter, world);
  // Its points query is answered by the notice that it kicked the player;
  // the hello that follows the notice gets no answer then.
  auto kicked = std::make_shared<std::atomic<bool>>(false);
  inter.On(34, 1, [kicked](const std::string&) {
    *kicked = true;
    return fixtures::FakeGameServer::Answers{B({0, 4})};
  });
  inter.On(0, fixtures::FakeGameServer::kAnyMinor, [kicked](const std::string&) {
    if (*kicked) return fixtures::FakeGameServer::Answers{};
    return fixtures::FakeGameServer::Answers{
        fixtures::BodyWriter(1, 9).u16(1'101).u8(0).bytes("Demo").take()};
  });
  inter.Start();
  QuestionThenMove(server, inter);
  if (HasFatalFailure()) return;

  // At the interserver the points button asks the server, whose notice
  // shows the disconnect notice with its reason and its back and exit
  // buttons.
  OpenByClick();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run(Click(*SystemForm->CommandButtons[7]), nullptr,
                  [] { return WillCloseForm1 && WillCloseForm1->Visible; }));
  EXPECT_EQ(WillCloseForm1->Text, "DC: 4");
  ASSERT_TRUE(FramesUntilTransitionEnds());
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_TRUE(WillCloseForm1->BackBtn->Visible);
  EXPECT_TRUE(WillCloseForm1->ExitBtn->Visible);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/settings_kicked_notice.png",
                                  PixelsOf(*WillCloseForm1), WillCloseForm1->Width,
                                  WillCloseForm1->Height),
            "");
  EXPECT_TRUE(inter.Failures().empty()) << inter.Failures()[0];
  EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
}

// The demo server of --demo-settings, played by requests: it tells the
// switches after the entry, keeps what the client sends and tells it back
// after the next entry.
TEST_F(E2eSettings, TheDemoServerKeepsTheServerSwitches) {
  const ServerChoice choice("", true, {.Settings = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  SystemForm->SetSwitch(1, 2);
  ASSERT_TRUE(Pump([] { return SystemForm->Switches[1] == 1; })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(ChatChannelSwitches().Whisper);

  for (const std::string& request : {B({33, 1, 2}), B({33, 4, 2}), B({33, 3, 5})})
    ASSERT_TRUE(net::Wk_AddSedQueue(request));
  ASSERT_TRUE(Pump([&] { return demo->Received().size() >= 3 && SendQueue->empty(); }));
  SystemForm->Logout();
  ASSERT_TRUE(SelectServerForm->Visible);
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([] { return SystemForm->Switches[1] == 2; })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(SystemForm->Switches[2], 1);
  EXPECT_EQ(SystemForm->Switches[6], 2);
  // Channel bits 5: Local and Team only.
  const TChatChannelSwitches& channels = ChatChannelSwitches();
  EXPECT_TRUE(channels.Local);
  EXPECT_FALSE(channels.Whisper);
  EXPECT_TRUE(channels.Team);
  EXPECT_FALSE(channels.Guild);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
