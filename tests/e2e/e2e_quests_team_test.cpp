// The client as the program builds it, headless, against the scripted
// server: quests, teams and events. After the world entry the server sends
// what the demo server of --demo-quests-team sends
// (fixtures::QuestsTeamEntryBodies): 24/5 marks the sample story quest done
// and 24/1 begins the next one. The player opens the quest list with the
// main bar's stage button; the story tab shows the first quest done and the
// second available. Each later window joins as a block of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "features/events/door_lights.h"
#include "features/events/event_manage.h"
#include "features/events/mission_list.h"
#include "features/events/task_view.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/npc_skill_writers.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text_plus.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/main_buttons.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::QuestsTeamScene;

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

bool QuestsMarked() {
  return LocalPlayer && LocalPlayer->TestFlagBit(fixtures::kSampleStoryQuestFlag) == 1 &&
         LocalPlayer->ProgressById(Scene::kOpenQuest) == 1;
}

// A quest button of the list's grid as the player sees it.
struct Shown {
  bool Visible;
  std::string Picture;
  std::string Caption;
  int32_t Tag;
  bool operator==(const Shown&) const = default;
};
Shown GridShown(int32_t c, int32_t r) {
  const TFq_FixedButton* b = Hv_MissionList->GridButton(c, r);
  return {b->Visible, b->PictureName, b->Caption, b->Tag};
}

class E2eQuestsTeam : public e2e::InputClientFixture {};

TEST_F(E2eQuestsTeam, TheQuestListShowsWhatTheServerMarked) {
  fixtures::DemoWorld world;
  world.QuestsTeam = true;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  for (const std::string& body : fixtures::QuestsTeamEntryBodies())
    server.Send(body);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(MainBtnForm && Hv_MissionList);
  e2e::StartSessionClock(session_.Clock());
  ASSERT_TRUE(Pump(QuestsMarked)) << e2e::FirstFailure(server);
  for (int i = 0; i < 30; ++i)
    Frame();

  // --- The quest list (stage button, story tab). ---
  ASSERT_FALSE(Hv_MissionList->Visible);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*MainBtnForm->Buttons[5]) + "\n", nullptr,
      [] { return Hv_MissionList->Visible; }, 30));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(Hv_MissionList->Tab, 1);
  EXPECT_EQ(Hv_MissionList->PageCount, 1);
  // The story column (column 1) and the story tab's layout rows (column 2).
  const uint16_t first = fixtures::kSampleStoryQuest, next = Scene::kOpenQuest;
  for (int32_t c : {1, 2}) {
    EXPECT_EQ(GridShown(c, 1), (Shown{true, "Btn_MissonList_2", "Lost Lamb", first})) << c;
    EXPECT_EQ(GridShown(c, 2), (Shown{true, "Btn_MissonList", "Wolf Den", next})) << c;
    EXPECT_FALSE(Hv_MissionList->GridButton(c, 3)->Visible) << c;
  }
  EXPECT_EQ(Hv_MissionList->GridButton(1, 1)->Hint, "(Quest finished)");
  EXPECT_FALSE(Hv_MissionList->ReviewButton->Visible) << "not every story quest is done";

  // Clicking the open quest asks for its detail.
  ASSERT_TRUE(Run(
      "2 click " + Centre(*Hv_MissionList->GridButton(1, 2)) + "\n", nullptr,
      [&] { return Hv_MissionList->DetailQuest == next; }, 30));

  // The mission tab is empty in the sample: no quest button stays.
  ASSERT_TRUE(Run(
      "2 click " + Centre(*Hv_MissionList->MissionTabUp) + "\n", nullptr,
      [] { return Hv_MissionList->Tab == 2; }, 30));
  Frame();
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t r = 1; r <= 9; ++r)
      EXPECT_FALSE(Hv_MissionList->GridButton(c, r)->Visible) << c << "," << r;
  ASSERT_TRUE(Run(
      "2 click " + Centre(*Hv_MissionList->StoryTab) + "\n", nullptr,
      [] { return Hv_MissionList->Tab == 1; }, 30));

  // The frame of the quest list, the pointer out of the way.
  Play("2 move 790 590\n");
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/quests_team_quest_list.png", ShownFrame(), 800, 600),
      "");

  // --- The quest log (Ctrl+M, with the quest book in the bag). ---
  // Rebuilt in the frames after 24/x while hidden: the finished quest grey
  // with a pass mark, the open one with a no-pass mark.
  ASSERT_TRUE(Ux_TaskView);
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 77\n4 key 17 up\n", nullptr, [] { return Ux_TaskView->Visible; }, 30));
  Frame();
  ASSERT_EQ(Ux_TaskView->States.size(), 2u);
  EXPECT_EQ(Ux_TaskView->Names->Lines, (std::vector<std::string>{"Lost Lamb", "Wolf Den"}));
  EXPECT_EQ(Ux_TaskView->Icons[0], "icon_pass_1");
  EXPECT_EQ(Ux_TaskView->Icons[1], "icon_nopass_1");
  EXPECT_EQ(Ux_TaskView->PageCounter->Lines[0], "1/1");
  // A click on the open quest shows its step-1 text.
  const TPoint names = Ux_TaskView->Names->AbsolutePos();
  ASSERT_TRUE(Run(
      "2 click " + std::to_string(names.X + 30) + " " + std::to_string(names.Y + 36) + "\n",
      nullptr, [] { return !Ux_TaskView->TextPanel->Messages.empty(); }, 30));
  EXPECT_EQ(Ux_TaskView->TextPanel->Messages, std::vector<std::string>{"Drive the wolves off"});
  EXPECT_EQ(Ux_TaskView->Title->Lines[0], "Wolf Den");
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 77\n4 key 17 up\n", nullptr, [] { return !Ux_TaskView->Visible; }, 30));

  // --- The quest detail's guide (88/11 or 88/15) joins here. ---

  // --- The event calendar (88/18, 88/19) joins here. ---

  // --- The team invitation left unanswered (13/9 -> 13/8) joins here. ---

  // --- The team window's partner "leave" (19/x) joins here. ---

  // --- The door light joins here. ---

  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// --- Event displays: a lit door, the notice of 20/42, the chest hop of 20/46.

class E2eEventDisplays : public e2e::InputClientFixture {
 protected:
  static std::string ChatLine(const std::string& word) {
    return fixtures::BodyWriter(2, 2).bytes(word).take();
  }
  static size_t ChatLines(const fixtures::FakeGameServer& server) {
    size_t n = 0;
    for (const std::string& body : server.Received())
      n += body.size() >= 2 && body[0] == 2 && body[1] == 2;
    return n;
  }
  // Types the word into the local chat and presses Enter; the server holds
  // until the line has left, then answers; done() within 60 frames.
  bool Say(fixtures::FakeGameServer& server, const std::string& word,
           const std::function<bool()>& done) {
    const size_t before = ChatLines(server);
    bool answered = false;
    return Run(
        "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
            "\n4 text " + word + "\n5 key 13\n",
        AnswerWhenLeft(
            server, [&] { return ChatLines(server) == before + 1; }, answered),
        [&] { return answered && done(); }, 60);
  }
  // The newest line of the timed message box, while it shows.
  static std::string Notice() {
    const auto* box = dynamic_cast<const TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
    if (!box || !box->Visible || box->QueueCount < 1) return "";
    return box->Queue[box->QueueCount].Text;
  }
  // w x h pixels of the last frame shown from (x, y).
  std::vector<uint16_t> Crop(int32_t x, int32_t y, int32_t w, int32_t h) const {
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> out;
    for (int32_t r = y; r < y + h; ++r)
      for (int32_t c = x; c < x + w; ++c)
        out.push_back(r >= 0 && r < 600 && c >= 0 && c < 800 && !frame.empty()
                          ? frame[size_t(r) * 800 + size_t(c)]
                          : uint16_t(0));
    return out;
  }
};

TEST_F(E2eEventDisplays, ALitDoorGlowsAndTheServersNoticeAndChestLightShow) {
  using Scene = fixtures::QuestsTeamScene;
  fixtures::DemoWorld world;
  world.QuestsTeam = true;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  server.ExpectBody(ChatLine("notice")).Hold();
  for (const std::string& body : fixtures::QuestsTeamEventDisplayAnswers(ChatLine("notice")))
    server.Send(body);
  server.ExpectBody(ChatLine("chest")).Hold();
  for (const std::string& body : fixtures::QuestsTeamEventDisplayAnswers(ChatLine("chest")))
    server.Send(body);
  server.Expect(20, 6).Send(fixtures::BodyWriter(20, 8).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && InputBar && TimedMsgBox && DoorLights && EventManage);
  e2e::StartSessionClock(session_.Clock());
  for (int i = 0; i < 30; ++i)
    Frame();

  // --- The scene's lit door glows over the map. ---
  ASSERT_EQ(DoorLights->Count, 1);
  const TWk_DoorLight& light = *DoorLights->Lights[1];
  const int32_t lx = light.X - SceneMap->ViewX, ly = light.Y - SceneMap->ViewY;
  ASSERT_TRUE(lx >= 40 && lx < 760 && ly >= 60 && ly < 560) << lx << "," << ly;
  Play("2 move 790 590\n");
  Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/quests_team_door_light.png",
                                  Crop(lx - 40, ly - 50, 80, 60), 80, 60),
            "");

  // --- "notice": the EXP notice shows in the timed box and is drawn. ---
  const std::vector<uint16_t> before = PixelsOf(*TimedMsgBox);
  ASSERT_TRUE(Say(server, "notice", [] { return Notice() == "EXP gained 120pts"; }))
      << e2e::FirstFailure(server);
  Frame();
  EXPECT_NE(PixelsOf(*TimedMsgBox), before);
  EXPECT_EQ(LocalPlayer->RisingText, "ExpUP");

  // --- "chest": the guard hops, the event goes on (20/6) under the chest
  // light, and the server ends it. ---
  TMapNpc* guard = MapNpcs[Scene::kChestNpc].get();
  ASSERT_TRUE(guard);
  int32_t highest = 0;
  ASSERT_TRUE(Say(server, "chest", [&] {
    highest = std::max<int32_t>(highest, guard->Lift);
    return EventManage->TreasureLights[1].Running();
  })) << e2e::FirstFailure(server);
  EXPECT_EQ(highest, 50);
  EXPECT_EQ(guard->Lift, 0);
  ASSERT_TRUE(Pump([] { return EventManage->Running == 0 && EventManage->Waiting == 0; }));
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-quests-team: after the entry it marks the quests
// as the first test's server does, and the stage button shows them.
TEST_F(E2eQuestsTeam, TheDemoServerMarksTheQuestsAfterTheEntry) {
  const ServerChoice choice("", true, {.QuestsTeam = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(QuestsMarked)) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(MainBtnForm && Hv_MissionList);
  MainBtnForm->Buttons[5]->Press();
  ASSERT_TRUE(
      Pump([] { return Hv_MissionList->Visible && Hv_MissionList->GridButton(1, 2)->Visible; }));
  EXPECT_EQ(GridShown(1, 2).Picture, "Btn_MissonList");
  EXPECT_EQ(GridShown(1, 1).Picture, "Btn_MissonList_2");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
