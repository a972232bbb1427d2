// The client as the program builds it, headless, against the scripted
// server: the local player's services, each step asked for by a word typed
// into the local chat and answered by the server as the demo server of
// --demo-money-flags answers it (fixtures::MoneyFlagsSteps): "gold" finds
// five gold (26/1), told for two seconds with the gain sound; "flags" writes
// flag bytes (24/7); "match" sets the flag of the PVP matchmaking mark
// (24/5), which shows "PVP matchmaking..." until replaced; "cancel" clears it
// (24/5), which shows a lasting "Cancel match"; "fish" and "reel" start and
// end fishing (23/123, 23/122); "capture" offers an NPC for capture (87/11),
// whose question's OK sends 87/11; "jump" makes the character stand (32/2),
// jump and throw a firework (23/249). The last frame, with the bottom lines,
// is the golden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/npc_skill_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "hud/chat_input_bar.h"
#include "net/queues.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/fireworks.h"

namespace {

using Bodies = std::vector<std::string>;
using Scene = fixtures::MoneyFlagsScene;

std::string LocalLine(const std::string& word) {
  return fixtures::BodyWriter(2, 2).bytes(word).take();
}

// The local chat lines the server received, in order.
Bodies ChatRequests(const fixtures::FakeGameServer& server) {
  Bodies out;
  for (const std::string& body : server.Received())
    if (body.size() >= 2 && body[0] == 2 && body[1] == 2) out.push_back(body);
  return out;
}

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

// The gain sounds started since the last call, each stopped once counted.
int32_t GainSounds() {
  int32_t n = 0;
  if (!SoundPlayer) return n;
  for (const auto& stream : SoundPlayer->Streams) {
    if (!stream || !stream->Playing()) continue;
    const std::string& name = stream->FileName();
    if (name.size() < 11 || name.compare(name.size() - 11, 11, "wav0152.wav") != 0) continue;
    ++n;
    stream->Stop();
  }
  return n;
}

bool Flag(uint32_t n) {
  return LocalPlayer && LocalPlayer->TestFlagBit(n) == 1;
}

// The timed message box is open with this text as its newest line.
bool Showing(const std::string& text) {
  const auto* box = dynamic_cast<const TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
  return box && box->Visible && box->Opened && box->QueueCount >= 1 &&
         box->Queue[box->QueueCount].Text == text;
}

// The lines the timed message box holds, oldest first.
std::vector<std::string> BoxLines() {
  std::vector<std::string> lines;
  const auto* box = dynamic_cast<const TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
  for (int32_t i = 1; box && i <= box->QueueCount; ++i)
    lines.push_back(box->Queue[size_t(i)].Text);
  return lines;
}

class E2eMoneyFlags : public e2e::InputClientFixture {
 protected:
  // Types the step's word into the local chat and presses Enter, once no
  // question box is open (the pointer rests on the text box for a frame
  // first, so the click is the box's wherever the pointer was); the server
  // holds until the line has left, then answers; done() within 60 frames.
  bool Say(fixtures::FakeGameServer& server, const std::string& word,
           const std::function<bool()>& done) {
    // A question box still closing keeps the other windows from being
    // drawn, so the click would land on the map: a person waits for it.
    if (!Run(
            "", nullptr, [] { return !MsgBox || !MsgBox->Visible; }, 60))
      return false;
    const size_t before = ChatRequests(server).size();
    bool answered = false;
    return Run(
        "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
            "\n4 text " + word + "\n5 key 13\n",
        AnswerWhenLeft(
            server, [&] { return ChatRequests(server).size() == before + 1; }, answered),
        [&] { return answered && done(); }, 60);
  }
  // The frame's pixels under the timed message box.
  std::vector<uint16_t> BoxPixels() const { return PixelsOf(*TimedMsgBox); }
  // How far the own figure's body rose between two of these frames of
  // FigurePixels: the largest k for which the rows of her chest in one come
  // back, pixel for pixel, k rows higher in a later one (0 when none do).
  static int32_t HighestRise(const std::vector<std::vector<uint16_t>>& frames) {
    constexpr int32_t kWidth = 80, kFeet = 120;
    const auto at = [](const std::vector<uint16_t>& f, int32_t x, int32_t y) {
      return f[size_t(y) * kWidth + size_t(x)];
    };
    int32_t highest = 0;
    for (size_t a = 0; a < frames.size(); ++a)
      for (size_t b = a + 1; b < frames.size(); ++b)
        for (int32_t k = 1; k <= 20; ++k) {
          if (frames[a].size() != frames[b].size() || frames[a].size() < size_t(kWidth) * 130)
            continue;
          bool same = true;
          for (int32_t y = kFeet - 44; y < kFeet - 34 && same; ++y)
            for (int32_t x = kWidth / 2 - 3; x <= kWidth / 2 + 3 && same; ++x)
              same = at(frames[a], x, y) == at(frames[b], x, y - k);
          if (same) highest = std::max(highest, k);
        }
    return highest;
  }
  // The frame's pixels around the own figure's feet point: 80 wide, 120 up.
  std::vector<uint16_t> FigurePixels() const {
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> out;
    const int32_t x0 = LocalPlayer->ScreenX - 40, y0 = LocalPlayer->ScreenY - 120;
    for (int32_t y = std::max(y0, 0); y < std::min(y0 + 130, 600); ++y)
      for (int32_t x = std::max(x0, 0); x < std::min(x0 + 80, 800); ++x)
        if (!frame.empty()) out.push_back(frame[size_t(y) * 800 + size_t(x)]);
    return out;
  }
};

TEST_F(E2eMoneyFlags, TheServersServicesReachThePlayerStepByStep) {
  fixtures::DemoWorld world;
  world.MoneyFlags = true;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  const std::vector<fixtures::MoneyFlagsStep> steps = fixtures::MoneyFlagsSteps(world);
  for (const fixtures::MoneyFlagsStep& step : steps) {
    server.ExpectBody(LocalLine(step.Word)).Hold();
    for (const std::string& body : step.Answers)
      server.Send(body);
    for (const std::string& reply : step.Replies)
      server.ExpectBody(reply);
  }
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && InputBar && TimedMsgBox);
  e2e::StartSessionClock(session_.Clock());
  for (int i = 0; i < 30; ++i)
    Frame();

  // --- The gold step (26/1). ---
  // Gold found: carried gold grows by it, told for two seconds with one
  // gain sound.
  const int32_t gold = LocalPlayer->Gold;
  GainSounds();
  ASSERT_TRUE(Say(server, "gold", [] { return Showing("Obtain 5Gold"); }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->Gold, gold + Scene::kGoldFound);
  EXPECT_EQ(GainSounds(), 1);
  const uint32_t told = session_.Clock().TickCount();
  while (TimedMsgBox->Visible && session_.Clock().TickCount() - told < 3'000)
    Frame();
  EXPECT_FALSE(TimedMsgBox->Visible) << "still told after 3 s";
  EXPECT_GE(session_.Clock().TickCount() - told, 1'900u) << "told for less than 2 s";

  // --- The flag steps. ---
  // Flag bytes: whole bytes of the flag set, the windows told to relist.
  // (The quest log takes the change marker in the same frame and relists.)
  ASSERT_TRUE(Say(server, "flags", [] { return Flag(80); })) << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->FlagSet[Scene::kFlagByteA - 1], Scene::kFlagValueA);
  EXPECT_EQ(LocalPlayer->FlagSet[Scene::kFlagByteB - 1], Scene::kFlagValueB);
  EXPECT_TRUE(Flag(9) && Flag(11) && Flag(80) && !Flag(10));
  EXPECT_FALSE(TimedMsgBox->Visible) << TimedMsgBox->Text;

  // Into the matchmaking queue: its flag and the prompt, which stays.
  ASSERT_TRUE(Say(server, "match", [] { return Showing("PVP matchmaking..."); }))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(Flag(fixtures::SampleMarks::kMatchFlag));
  for (int i = 0; i < 5; ++i)
    Frame();
  const std::vector<uint16_t> matching = BoxPixels();
  for (int i = 0; i < 100; ++i)
    Frame();
  EXPECT_TRUE(Showing("PVP matchmaking...")) << "no time limit";

  // Out of it, outside a battle and with no other queue running: a lasting
  // "Cancel match" in the prompt's place.
  ASSERT_TRUE(Say(server, "cancel", [] { return Showing("Cancel match"); }))
      << e2e::FirstFailure(server);
  EXPECT_FALSE(Flag(fixtures::SampleMarks::kMatchFlag));
  for (int i = 0; i < 100; ++i)
    Frame();
  EXPECT_TRUE(Showing("Cancel match")) << "no time limit";
  EXPECT_EQ(BoxLines(), std::vector<std::string>{"Cancel match"}) << "the prompt was replaced";
  EXPECT_NE(BoxPixels(), matching) << "the box still shows the queue's prompt";

  // --- The fishing steps. ---
  const std::vector<uint16_t> standing = FigurePixels();
  // The server has the character fishing: the rod's grade and the fishing
  // pose, which the client reports back; then fishing ends.
  ASSERT_TRUE(Say(server, "fish", [] { return LocalPlayer->Fishing == 1; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->FishingRodGrade, Scene::kRodGrade);
  EXPECT_EQ(LocalPlayer->Action, 46) << "the fishing pose";
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_NE(FigurePixels(), standing) << "the figure takes the fishing pose";
  ASSERT_TRUE(Say(server, "reel", [] { return LocalPlayer->Fishing == 0; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->FishingRodSlot, 0);

  // --- The capture question step (87/11). ---
  // The offer is kept; the battle field asks once the NPC shows up in a
  // fight (no fight on this road, so the test stands in for it); the
  // question's OK, clicked, accepts with 87/11.
  ASSERT_TRUE(Say(server, "capture", [] { return LocalPlayer->CaptureNpc == Scene::kCaptureNpc; }))
      << e2e::FirstFailure(server);
  LocalPlayer->AskCapture(Scene::kCaptureNpc);
  ASSERT_TRUE(Pump([] { return MsgBox && MsgBox->Opened && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(MsgBox->Text.substr(8), "Slime?");
  const size_t received = server.Received().size();
  ASSERT_TRUE(Run(
      "2 click " + Centre(*MsgBox->OkButton) + "\n", {},
      [&] { return server.Received().size() > received; }, 60))
      << e2e::FirstFailure(server);
  EXPECT_EQ(server.Received().back(), fixtures::BodyWriter(87, 11).take());
  EXPECT_EQ(LocalPlayer->CaptureAsked, Scene::kCaptureNpc);

  // --- The jump step (32/2, 23/249). ---
  // The server's pose makes her stand, so she jumps where she stands: her
  // figure rises off the ground from one frame of the jump to the next and
  // lands again; she throws a firework at her feet, and when it lands its
  // burst strikes her (action 30) for a frame, and she stands again.
  ASSERT_TRUE(Say(server, "jump", [] { return LocalPlayer->Action == 34; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->WaterPoseState, 2);
  ASSERT_TRUE(FireworksManage);
  EXPECT_EQ(FireworksManage->LightsInUse, 1);
  std::vector<std::vector<uint16_t>> inTheAir;
  bool struck = false;
  for (int i = 0; i < 60 && !struck; ++i) {
    if (LocalPlayer->Action == 34) inTheAir.push_back(FigurePixels());
    Frame();
    struck = LocalPlayer->Action == 30;
  }
  EXPECT_TRUE(struck) << "the burst never reached her";
  EXPECT_GT(HighestRise(inTheAir), 3) << "her figure never left the ground";

  // Every step's line left byte for byte, and nothing was refused.
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  Bodies lines;
  for (const fixtures::MoneyFlagsStep& step : steps)
    lines.push_back(LocalLine(step.Word));
  EXPECT_EQ(ChatRequests(server), lines);

  // The last frame: the map with the lasting prompt and the bottom lines.
  Play("2 move 700 100\n");
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/money_flags_frame.png", ShownFrame(), 800, 600),
            "");
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-money-flags, played by requests written straight
// to the connection (the typed lines are the first test's): each word is
// answered by its step.
TEST_F(E2eMoneyFlags, TheDemoServerAnswersEachWordWithItsStep) {
  const ServerChoice choice("", true, {.MoneyFlags = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && TimedMsgBox);

  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("gold")));
  ASSERT_TRUE(Pump([] { return Showing("Obtain 5Gold"); })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->Gold, int32_t(fixtures::ListFigures::Gold) + Scene::kGoldFound);
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("flags")));
  ASSERT_TRUE(Pump([] { return Flag(80); })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(Flag(9) && Flag(11));
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("match")));
  ASSERT_TRUE(Pump([] { return Showing("PVP matchmaking..."); })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(Flag(fixtures::SampleMarks::kMatchFlag));
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("cancel")));
  ASSERT_TRUE(Pump([] { return Showing("Cancel match"); })) << e2e::FirstFailure(*demo);
  EXPECT_FALSE(Flag(fixtures::SampleMarks::kMatchFlag));
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("fish")));
  ASSERT_TRUE(Pump([] { return LocalPlayer->Fishing == 1; })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("reel")));
  ASSERT_TRUE(Pump([] { return LocalPlayer->Fishing == 0; })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("capture")));
  ASSERT_TRUE(Pump([] { return LocalPlayer->CaptureNpc == Scene::kCaptureNpc; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(net::Wk_AddSedQueue(LocalLine("jump")));
  ASSERT_TRUE(Pump([] { return FireworksManage && FireworksManage->LightsInUse == 1; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->Action, 34);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
