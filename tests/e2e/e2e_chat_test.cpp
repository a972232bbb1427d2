// The client as the program builds it, headless, against the scripted
// server, chatting: Ann types a local line, switches to the world channel
// by the channel menu and types a world line, and whispers to Ben with
// "/msg Ben hi"; each leaves byte for byte. Ben's world and local lines show
// in the chat log and as his speech bubble, and his whispered answer in the
// log. A blacklist naming Ben (14/13) drops his next line; a mute (16/7)
// refuses the next line, which never leaves. Logging out takes the client
// back to the server list with the chat emptied. The demo server plays the
// same steps (fixtures/demo_rules.h, --demo-chat).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "panels/black_name_list_form.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"

namespace {

using Bodies = std::vector<std::string>;

TPlayers* Ben(uint32_t id) {
  const int32_t slot = HumManage ? HumManage->PlayerSlotById(id) : 0;
  return slot >= 1 ? PlayersArray[size_t(slot)].get() : nullptr;
}

// The chat log holds a line with this text.
bool ChatHolds(const std::string& text) {
  if (!TalkMsgForm || !TalkMsgForm->ChatList) return false;
  const auto& store = TalkMsgForm->ChatList->Store;
  return std::any_of(store.begin(), store.end(),
                     [&](const Tfq_MsgData& m) { return m.Text.find(text) != std::string::npos; });
}

// The line is echoed and its request has left: known in the frame it
// happens, whenever the server reads it.
bool Sent(const std::string& line) {
  return ChatHolds(line) && SendQueue->empty();
}

// The chat requests the server received (major 2), in order.
Bodies ChatRequests(const fixtures::FakeGameServer& server) {
  Bodies out;
  for (const std::string& body : server.Received())
    if (body.size() >= 2 && body[0] == 2) out.push_back(body);
  return out;
}

// Pixels of the shown frame in the rectangle that are much brighter than
// the dark box behind text.
int32_t TextPixels(const std::vector<uint16_t>& shown, int32_t x0, int32_t y0, int32_t w,
                   int32_t h) {
  int32_t n = 0;
  for (int32_t y = std::max(y0, 0); y < std::min(y0 + h, 600); ++y)
    for (int32_t x = std::max(x0, 0); x < std::min(x0 + w, 800); ++x) {
      const uint16_t p = shown[size_t(y) * 800 + size_t(x)];
      if (((p >> 11) & 31) + ((p >> 5) & 63) / 2 + (p & 31) > 60) ++n;
    }
  return n;
}

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

class E2eChat : public e2e::InputClientFixture {
 protected:
  // Types a line into the bar's text box and presses Enter; done() within
  // `frames` frames (a server's answer lands on the frame after the line
  // leaves, and lines leave one per send interval).
  bool Say(const std::string& line, const std::function<bool()>& done, int frames = 20) {
    return Run("2 click " + Centre(*InputBar->TextBox) + "\n3 text " + line + "\n4 key 13\n",
               nullptr, done, frames);
  }
};

TEST_F(E2eChat, ThreeChannelsBensLinesABlacklistAMuteAndTheWayOut) {
  fixtures::DemoWorld world;
  world.Chat = true;
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  for (const std::string& body : fixtures::BenChatBodies(world))
    server.Send(body);
  server.Hold();
  const std::string local = fixtures::BodyWriter(2, 2).bytes("hello all").take();
  const std::string worldLine = fixtures::BodyWriter(2, 1).bytes("hi world").take();
  const std::string whisper = fixtures::BodyWriter(2, 3).u32(world.OtherId).bytes("hi").take();
  server.ExpectBody(local)
      .ExpectBody(worldLine)
      .ExpectBody(whisper)
      .Send(fixtures::BenWhisperBody(world))
      .Hold()
      // The blacklist names Ben; his next line is dropped.
      .Send(fixtures::BodyWriter(14, 13).u8(0).u32(world.OtherId).pstr(world.OtherName).take())
      .Send(fixtures::BodyWriter(2, 2).u32(world.OtherId).bytes("can you hear me?").take())
      .Hold()
      .Send(fixtures::MuteBody());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SceneMap && LocalPlayer && HumManage && TalkMsgForm && InputBar);
  e2e::StartSessionClock(session_.Clock());

  // Ben and his two lines come in once the world entry's requests have
  // left.
  ASSERT_TRUE(RunUntilReleased(server, [&] { return ChatHolds("Hi Ann, welcome"); }));
  EXPECT_TRUE(ChatHolds("Hello, world!"));
  TPlayers* ben = Ben(world.OtherId);
  ASSERT_TRUE(ben);
  EXPECT_EQ(ben->BubbleText, "Hi Ann, welcome");

  // A local line (the bar starts on the local channel), then the world
  // channel from the channel menu and a world line.
  ASSERT_TRUE(Say("hello all", [] { return Sent("hello all"); }));
  ASSERT_TRUE(e2e::WaitFor([&] { return ChatRequests(server).size() == 1; }))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(ChatHolds("hello all"));
  ASSERT_TRUE(Run(
      "2 rclick " + Centre(*InputBar->ChannelButton) + "\n", nullptr,
      [] { return InputBar->ChannelMenuOpen(); }, 10));
  ASSERT_TRUE(InputBar->MenuButtons[1] && InputBar->MenuButtons[1]->Visible);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*InputBar->MenuButtons[1]) + "\n", nullptr,
      [] { return InputBar->Channel == 1; }, 10));
  ASSERT_TRUE(Say("hi world", [] { return Sent("hi world"); }));
  ASSERT_TRUE(e2e::WaitFor([&] { return ChatRequests(server).size() == 2; }))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(ChatHolds("hi world"));

  // The frame with the bar, the log of both sides' lines and Ben's bubble.
  Play("2 move 700 100\n");
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/chat_frame.png", ShownFrame(), 800, 600), "");

  // The whisper channel from the menu puts the name box in front; Ben's
  // name and Enter make him the partner. "/msg Ben hi" then whispers to
  // him, and his answer shows.
  ASSERT_TRUE(Run(
      "2 rclick " + Centre(*InputBar->ChannelButton) + "\n", nullptr,
      [] { return InputBar->ChannelMenuOpen(); }, 10));
  size_t whisperEntry = 0;
  for (size_t i = 1; i <= 5; ++i)
    if (InputBar->MenuChannel[i] == 3) whisperEntry = i;
  ASSERT_NE(whisperEntry, 0u);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*InputBar->MenuButtons[whisperEntry]) + "\n3 text Ben\n4 key 13\n",
      nullptr, [&] { return InputBar->WhisperTarget == world.OtherId; }, 10));
  EXPECT_TRUE(ChatHolds("Whisper <<Ben>>"));
  ASSERT_TRUE(Say("/msg Ben hi", [&] { return ChatHolds("hi yourself"); }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(InputBar->Channel, 3);
  EXPECT_TRUE(ChatHolds("Whisper to Ben"));

  // The blacklist with Ben: his next line is dropped.
  ASSERT_TRUE(BlackNameListForm);
  ASSERT_TRUE(e2e::WaitFor([&server] { return server.Holding(); }));
  server.Release();
  ASSERT_TRUE(Pump([] { return BlackNameListForm->IsBlocked(7'002, "Ben", true); }));
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_FALSE(ChatHolds("can you hear me?"));

  // Muted: the next line is refused and nothing more leaves.
  ASSERT_TRUE(e2e::WaitFor([&server] { return server.Holding(); }));
  server.Release();
  ASSERT_TRUE(Pump([] { return LocalPlayer->ChatBlocked != 0; }));
  EXPECT_TRUE(ChatHolds("System muted1min"));
  EXPECT_FALSE(Say("anyone?", [] { return ChatHolds("anyone?"); }));
  EXPECT_EQ(ChatRequests(server).size(), 3u);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_EQ(ChatRequests(server), (Bodies{local, worldLine, whisper}));

  // Logging out: back to the server list, the chat log and the bar empty.
  ASSERT_TRUE(SystemForm && SelectServerForm && ClientSocket1);
  SystemForm->Logout();
  EXPECT_FALSE(ClientSocket1->Active());
  EXPECT_EQ(FCtrl->InWorld, 0);
  EXPECT_TRUE(SelectServerForm->Visible);
  EXPECT_FALSE(ChatHolds("hello all"));
  EXPECT_EQ(LocalPlayer->ChatBlocked, 0);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-chat, played as a person plays it: Ben greets
// on entry, answers a whisper given through the channel menu and the name
// box, is confirmed on the blacklist and mutes a world line saying "mute
// me"; the next line is refused and stays in the box as drawn.
TEST_F(E2eChat, TheDemoServerChatsWithBen) {
  fixtures::DemoWorld world;
  const ServerChoice choice("", true, {.Chat = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([&] { return ChatHolds("Hi Ann, welcome"); })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(ChatHolds("Hello, world!"));

  // A whisper as a person gives it: the whisper channel from the channel
  // menu, Ben's name in the name box, then the line; Ben answers.
  ASSERT_TRUE(Run(
      "2 rclick " + Centre(*InputBar->ChannelButton) + "\n", nullptr,
      [] { return InputBar->ChannelMenuOpen(); }, 10));
  size_t whisperEntry = 0;
  for (size_t i = 1; i <= 5; ++i)
    if (InputBar->MenuChannel[i] == 3) whisperEntry = i;
  ASSERT_NE(whisperEntry, 0u);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*InputBar->MenuButtons[whisperEntry]) + "\n3 text Ben\n4 key 13\n",
      nullptr, [&] { return InputBar->WhisperTarget == world.OtherId; }, 10));
  ASSERT_TRUE(Say(
      "hi", [] { return ChatHolds("hi yourself"); }, 300))
      << e2e::FirstFailure(*demo);
  // Ben on the blacklist, asked straight on the connection (the list's
  // window is the scripted test's).
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(14, 5).u8(4).pstr("Ben").take()));
  ASSERT_TRUE(Pump([] {
    return BlackNameListForm && BlackNameListForm->IsBlocked(7'002, "Ben", true);
  })) << e2e::FirstFailure(*demo);

  // The world channel from the channel menu, "mute me" typed there: the
  // server mutes, and the next line is refused and stays in the box.
  ASSERT_TRUE(Run(
      "2 rclick " + Centre(*InputBar->ChannelButton) + "\n", nullptr,
      [] { return InputBar->ChannelMenuOpen(); }, 10));
  size_t worldEntry = 0;
  for (size_t i = 1; i <= 5; ++i)
    if (InputBar->MenuChannel[i] == 1 && InputBar->MenuButtons[i]->Visible) worldEntry = i;
  ASSERT_NE(worldEntry, 0u);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*InputBar->MenuButtons[worldEntry]) + "\n", nullptr,
      [] { return InputBar->Channel == 1; }, 10));
  ASSERT_TRUE(Say(
      "mute me", [] { return LocalPlayer->ChatBlocked != 0; }, 300))
      << e2e::FirstFailure(*demo);
  EXPECT_TRUE(ChatHolds("System muted1min"));
  const size_t sent = demo->Received().size();
  EXPECT_FALSE(Say("anyone?", [] { return ChatHolds("anyone?"); }));
  EXPECT_EQ(InputBar->TextBox->Text, "anyone?");
  e2e::TakeInMessages();
  EXPECT_EQ(demo->Received().size(), sent);
  // As drawn: the refused line's letters in the box.
  ASSERT_TRUE(Run("2 move 700 100\n", nullptr, [] { return true; }));
  const TPoint box = InputBar->TextBox->AbsolutePos();
  EXPECT_GT(TextPixels(ShownFrame(), box.X, box.Y, 7 * 8, InputBar->TextBox->Height), 20);
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_FALSE(ChatHolds("can you hear me?"));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
