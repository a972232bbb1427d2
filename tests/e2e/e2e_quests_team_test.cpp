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
#include "features/events/activity_form.h"
#include "features/events/door_lights.h"
#include "features/events/event_manage.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "features/events/mission_review.h"
#include "features/events/strategy_form.h"
#include "features/events/task_view.h"
#include "features/pets/pet_status_form.h"
#include "features/social/team_boxes.h"
#include "features/social/team_form.h"
#include "features/travel/map_frame.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_mission_page.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/team_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/lists/select_text_plus.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/main_buttons.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::QuestsTeamScene;

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

// The stage button opens the stage window on its missions, whose quest-tree
// button shows the quest list.
void OpenQuestList() {
  if (!StageForm || !StageForm->Visible) MainBtnForm->Buttons[5]->Press();
  if (StageMissionPage && StageMissionPage->Visible) StageMissionPage->QuestTreeButton->Press();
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

class E2eQuestsTeam : public e2e::InputClientFixture {
 protected:
  // The running event sets the map frame's event icon flashing; its click
  // shows that event once and stops the flash, so the calendar itself opens
  // afterwards.
  // A click on the flashing event icon of the small map opens the running
  // event's detail (not the calendar) and stops the flash; its close button
  // puts it away.
  void OpenFlashingEventIcon() {
    ASSERT_TRUE(MainMapFrame && MainMapFrame->ActivityBtn->Animating);
    ASSERT_TRUE(Run("2 click " + Centre(*MainMapFrame->ActivityBtn) + "\n4 move 700 560\n", nullptr,
                    [] { return !MainMapFrame->ActivityBtn->Animating; }));
    EXPECT_FALSE(Hv_ActivityForm->Visible);
    ASSERT_TRUE(Hv_ActivitySubInfo && Hv_ActivitySubInfo->Visible);
    ASSERT_TRUE(Run("2 click " + Centre(*Hv_ActivitySubInfo->CloseButton) + "\n4 move 700 560\n",
                    nullptr, [] { return !Hv_ActivitySubInfo->Visible; }));
  }
};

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
      [] { return StageMissionPage && StageMissionPage->Visible; }, 30));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*StageMissionPage->QuestTreeButton) + "\n", nullptr,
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

  // Clicking the open quest opens its detail; its close button puts it away.
  ASSERT_TRUE(Run(
      "2 click " + Centre(*Hv_MissionList->GridButton(1, 2)) + "\n", nullptr,
      [&] { return Hv_MissonSubInfo->Visible && Hv_MissonSubInfo->QuestId == next; }, 30));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*Hv_MissonSubInfo->CloseButton) + "\n", nullptr,
      [] { return !Hv_MissonSubInfo->Visible; }, 30));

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

// The event calendar: the entry's 88/18 and 88/19 list one running event;
// "events" in the local chat has the server show the calendar (88/26 4).
// The player picks the event (its level limit and description show), then
// double-clicks it and answers the question with OK: a route walk is
// stopped (88/102) and 88/14 asks to enter it, and the server's 88/20 starts the walk to it, which
// ends at once on the event's own map (the event names no NPC).
TEST_F(E2eQuestsTeam, TheCalendarListsTheRunningEventAndEntersIt) {
  using Calendar = fixtures::QuestsTeamCalendar;
  fixtures::DemoWorld world;
  world.QuestsTeam = true;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  for (const std::string& body : fixtures::QuestsTeamEntryBodies())
    server.Send(body);
  server.ExpectBody(fixtures::BodyWriter(2, 2).bytes(Calendar::kWord).take()).Hold();
  server.Send(fixtures::BodyWriter(88, 26).u8(4).take());
  // The route walk is stopped first (88/102), then the event asked for.
  server.ExpectBody(fixtures::BodyWriter(88, 102).take());
  server.ExpectBody(fixtures::BodyWriter(88, 14).u8(Calendar::kSlot).take());
  server.Send(fixtures::BodyWriter(88, 20).u8(Calendar::kSlot).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Hv_ActivityForm && InputBar && MsgBox);
  e2e::StartSessionClock(session_.Clock());
  ASSERT_TRUE(Pump([] { return Hv_ActivityForm->EventList->Count() == 1; }))
      << e2e::FirstFailure(server);
  for (int i = 0; i < 30; ++i)
    Frame();
  EXPECT_FALSE(Hv_ActivityForm->Visible);
  OpenFlashingEventIcon();

  // "events" typed into the local chat; the server answers once it left.
  bool answered = false;
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text " + Calendar::kWord + "\n5 key 13\n",
      AnswerWhenLeft(
          server,
          [&] {
            const std::string said = fixtures::BodyWriter(2, 2).bytes(Calendar::kWord).take();
            for (const std::string& body : server.Received())
              if (body == said) return true;
            return false;
          },
          answered),
      [&] { return answered && Hv_ActivityForm->Visible; }, 60))
      << e2e::FirstFailure(server);
  EXPECT_EQ(Hv_ActivityForm->EventList->Lines,
            std::vector<std::string>{"Harvest Fair 19:30     20:15    Ongoing"});
  EXPECT_EQ(Hv_ActivityForm->DayNumber, Calendar::kDay);
  EXPECT_EQ(Hv_ActivityForm->PageCount, 1);

  // A click on the line picks it: the level limit and the description show.
  const TPoint list = Hv_ActivityForm->EventList->AbsolutePos();
  const std::string line = std::to_string(list.X + 60) + " " + std::to_string(list.Y + 12);
  ASSERT_TRUE(Run(
      "2 click " + line + "\n4 move 790 590\n", nullptr,
      [] { return Hv_ActivityForm->SelectedLine == 1; }, 30));
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/quests_team_calendar.png", ShownFrame(), 800, 600),
      "");

  // A double click on it asks to go; OK enters the event.
  ASSERT_TRUE(Run(
      "2 move " + line + "\n3 dblclick " + line + "\n", nullptr,
      [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }, 30));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*MsgBox->OkButton) + "\n", nullptr,
      [&] {
        for (const std::string& body : server.Received())
          if (body.size() >= 2 && uint8_t(body[0]) == 88 && body[1] == 14) return true;
        return false;
      },
      60))
      << e2e::FirstFailure(server);
  EXPECT_EQ(Hv_ActivityForm->SelectedSlotText, std::string(1, char(Calendar::kSlot)));
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  // The walk to the event: on its own map without an NPC it ends at once.
  for (int i = 0; i < 10; ++i)
    Frame();
  EXPECT_EQ(Hv_ActivityForm->PendingWalkSlot, Calendar::kSlot);
  EXPECT_EQ(Hv_ActivityForm->PendingWalk, 0);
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
  OpenQuestList();
  ASSERT_TRUE(
      Pump([] { return Hv_MissionList->Visible && Hv_MissionList->GridButton(1, 2)->Visible; }));
  EXPECT_EQ(GridShown(1, 2).Picture, "Btn_MissonList");
  EXPECT_EQ(GridShown(1, 1).Picture, "Btn_MissonList_2");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-quests-team lists the same event after the
// entry, shows the calendar on "events" and answers the entry into the
// event with the walk to it.
TEST_F(E2eQuestsTeam, TheDemoServerShowsTheCalendarAndAnswersTheEntry) {
  using Calendar = fixtures::QuestsTeamCalendar;
  const ServerChoice choice("", true, {.QuestsTeam = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Hv_ActivityForm);
  ASSERT_TRUE(Pump([] { return Hv_ActivityForm->EventList->Count() == 1; }))
      << e2e::FirstFailure(*demo);
  // The running event's icon flashes: a click on it shows the event's
  // detail and stops the flash; then "events" typed shows the calendar with
  // the event's line.
  OpenFlashingEventIcon();
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text " + Calendar::kWord + "\n5 key 13\n",
      nullptr, [] { return Hv_ActivityForm->Visible; }, 120))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(Hv_ActivitySubInfo->Visible);
  for (int i = 0; i < 3; ++i)
    Frame();
  const TFq_SelectText& events = *Hv_ActivityForm->EventList;
  EXPECT_TRUE(e2e::TextShown(ShownFrame(), events.AbsoluteRect(), "Harvest Fair 19:30",
                             events.LineColors[0], events.StyledText ? 2 : 0, events.ShadowColor,
                             events.LargeFont ? 16 : 12));
  ASSERT_TRUE(net::Wk_AddSedQueue(fixtures::BodyWriter(88, 14).u8(Calendar::kSlot).take()));
  ASSERT_TRUE(Pump([] { return Hv_ActivityForm->PendingWalkSlot == Calendar::kSlot; }))
      << e2e::FirstFailure(*demo);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The quest detail: the stage button opens the quest list, a click on the
// open story quest its detail (its name, its step-1 text and its place, the
// caverns, with the guide and teleport buttons), and the guide asks the
// server to lead the player to the quest's place (88/11 with the quest id);
// the detail and the list make way.
TEST_F(E2eQuestsTeam, TheQuestDetailShowsTheStepAndGuides) {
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
  ASSERT_TRUE(MainBtnForm && Hv_MissionList && Hv_MissonSubInfo);
  e2e::StartSessionClock(session_.Clock());
  ASSERT_TRUE(Pump(QuestsMarked)) << e2e::FirstFailure(server);
  for (int i = 0; i < 30; ++i)
    Frame();

  ASSERT_TRUE(Run(
      "2 click " + Centre(*MainBtnForm->Buttons[5]) + "\n", nullptr,
      [] { return StageMissionPage && StageMissionPage->Visible; }, 30));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*StageMissionPage->QuestTreeButton) + "\n", nullptr,
      [] { return Hv_MissionList->Visible && Hv_MissionList->GridButton(1, 2)->Visible; }, 30));
  ASSERT_TRUE(Run(
      "2 click " + Centre(*Hv_MissionList->GridButton(1, 2)) + "\n", nullptr,
      [] { return Hv_MissonSubInfo->Visible; }, 30));
  EXPECT_EQ(Hv_MissonSubInfo->QuestId, Scene::kOpenQuest);
  EXPECT_EQ(Hv_MissonSubInfo->RouteId, 0);
  EXPECT_EQ(Hv_MissonSubInfo->Place().Name, "Caverns");
  EXPECT_TRUE(Hv_MissonSubInfo->LfgButton->Visible);
  Play("2 move 790 590\n");
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_TRUE(Hv_MissonSubInfo->GuideButton->Visible);
  EXPECT_TRUE(Hv_MissonSubInfo->TeleportButton->Visible);
  EXPECT_EQ(Hv_MissonSubInfo->GuideButton->Left, 36);
  // The detail over the quest list: "Wolf Den", "Drive the wolves off" and
  // "Caverns" on the window, the group, guide and teleport buttons.
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/quests_team_quest_detail.png", ShownFrame(),
                                  800, 600),
            "");

  ASSERT_TRUE(Run(
      "2 click " + Centre(*Hv_MissonSubInfo->GuideButton) + "\n", nullptr,
      [] { return !Hv_MissonSubInfo->Visible; }, 30));
  EXPECT_FALSE(Hv_MissionList->Visible);
  const std::string guide = fixtures::BodyWriter(88, 11).u32(Scene::kOpenQuest).take();
  const auto guided = [&] {
    for (const std::string& body : server.Received())
      if (body == guide) return true;
    return false;
  };
  ASSERT_TRUE(Pump(guided)) << "the guide's request reaches the server";

  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server's quest-window words, written straight to the connection:
// "strategy" opens the strategy window on the open quest's battle; "review"
// finishes the story, so the quest list offers the review window, whose
// request the server refuses for want of bag cells.
TEST_F(E2eQuestsTeam, TheDemoServerAnswersTheQuestWindowWords) {
  const ServerChoice choice("", true, {.QuestsTeam = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(QuestsMarked)) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(MainBtnForm && Hv_MissionList && Hv_MissionReviewForm && Hv_StrategyForm);
  const auto say = [](const std::string& word) {
    return net::Wk_AddSedQueue(fixtures::BodyWriter(2, 2).bytes(word).take());
  };

  ASSERT_TRUE(say("strategy"));
  ASSERT_TRUE(Pump([] { return Hv_StrategyForm->Visible; })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(Hv_StrategyForm->QuestId, Scene::kOpenQuest + 1);
  Hv_StrategyForm->OkButton->Press();
  EXPECT_FALSE(Hv_StrategyForm->Visible);

  ASSERT_TRUE(say("review"));
  ASSERT_TRUE(Pump([] { return LocalPlayer->TestFlagBit(Scene::kOpenQuestFlag) == 1; }))
      << e2e::FirstFailure(*demo);
  OpenQuestList();
  ASSERT_TRUE(
      Pump([] { return Hv_MissionList->Visible && Hv_MissionList->ReviewButton->Visible; }));
  Hv_MissionList->ReviewButton->Press();
  ASSERT_TRUE(
      Pump([] { return Hv_MissionReviewForm->Visible && Hv_MissionReviewForm->Rows[1]->Visible; }));
  EXPECT_EQ(Hv_MissionReviewForm->Rows[1]->Tag, fixtures::kSampleReviewQuest);
  Hv_MissionReviewForm->Rows[1]->Press();
  ASSERT_TRUE(Pump([] {
    const auto* box = dynamic_cast<const TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
    return box && box->Visible && box->QueueCount >= 1 &&
           box->Queue[box->QueueCount].Text == "Not enough space: 3 Inv Space needed";
  })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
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

// --- The team invitation and the team window ------------------------------------

class E2eTeam : public E2eQuestsTeam {
 protected:
  // The invitation answered "no answer in time" (13/8, answer 3).
  static std::string NoAnswer(uint32_t inviter) {
    return fixtures::BodyWriter(13, 8).u8(3).u32(inviter).take();
  }
  // How many requests of major 19 came so far.
  static size_t PartnerCommands(const fixtures::FakeGameServer& server) {
    size_t n = 0;
    for (const std::string& body : server.Received())
      if (!body.empty() && uint8_t(body[0]) == 19) ++n;
    return n;
  }
  // The invitation box is on the screen: drawn, with the inviter's words.
  void ExpectInvitationDrawn() {
    ASSERT_TRUE(InviteTeamBox && InviteTeamBox->Visible);
    EXPECT_EQ(InviteTeamBox->Text, "Would you please join my party?");
    const std::vector<uint16_t> box = PixelsOf(*InviteTeamBox);
    ASSERT_FALSE(box.empty());
    EXPECT_NE(std::count(box.begin(), box.end(), box.front()), std::ptrdiff_t(box.size()))
        << "the box is drawn, not a blank";
  }
  // Ctrl+T, the team window's command button of Mira's row, then Rest on
  // the partner state pop-up beside it.
  void RestMiraFromTheTeamWindow() {
    ASSERT_TRUE(HvTeamForm && PetStatusForm);
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 84\n4 key 17 up\n", nullptr, [] { return HvTeamForm->Visible; }, 30));
    ASSERT_TRUE(Run(
        "", nullptr, [] { return HvTeamForm->CommandButtons[1]->Visible; }, 30));
    EXPECT_EQ(HvTeamForm->NameEditors[1]->Text, "Mira");
    EXPECT_EQ(HvTeamForm->CommandButtons[1]->PictureName, "btn_MainPet");
    ASSERT_TRUE(Run(
        "2 move " + Centre(*HvTeamForm->CommandButtons[1]) + "\n3 click " +
            Centre(*HvTeamForm->CommandButtons[1]) + "\n",
        nullptr, [] { return PetStatusForm->Visible; }, 30));
    ASSERT_TRUE(Run(
        "", nullptr, [] { return PetStatusForm->StateButtons[1]->Visible; }, 5));
    ASSERT_TRUE(Run(
        "2 move " + Centre(*PetStatusForm->StateButtons[1]) + "\n3 click " +
            Centre(*PetStatusForm->StateButtons[1]) + "\n",
        nullptr, [] { return !PetStatusForm->Visible; }, 30));
  }
};

TEST_F(E2eTeam, AnInvitationLeftUnansweredIsAnsweredAfterFiveSeconds) {
  fixtures::DemoWorld world;
  world.QuestsTeam = true;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold().Send(fixtures::TeamInviteBody(world.OtherId)).ExpectBody(NoAnswer(world.OtherId));
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(InviteTeamBox);
  e2e::StartSessionClock(session_.Clock());
  ASSERT_TRUE(RunUntilReleased(server, [] { return InviteTeamBox->Visible; }))
      << e2e::FirstFailure(server);
  const uint32_t shown = InviteTeamBox->ShownTick;
  for (int i = 0; i < 10; ++i)
    Frame();
  ExpectInvitationDrawn();
  // Nobody answers: on the stepped clock the box goes after five seconds.
  ASSERT_TRUE(Pump([] { return !InviteTeamBox->Visible; }));
  const uint32_t waited = session_.Clock().TickCount() - shown;
  EXPECT_GE(waited, 5000u);
  EXPECT_LT(waited, 5000u + 2 * e2e::SessionClient::kFrameMs);
  ASSERT_TRUE(Pump([&server] { return server.Done(); })) << e2e::FirstFailure(server);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  for (int i = 0; i < 40; ++i)
    Frame();
  const std::vector<std::string> received = server.Received();
  EXPECT_EQ(std::count(received.begin(), received.end(), NoAnswer(world.OtherId)), 1);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

TEST_F(E2eTeam, CtrlTOpensTheTeamWindowWhoseRestSendsOneCommand) {
  fixtures::DemoWorld world;
  world.QuestsTeam = true;
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold();
  for (const std::string& body : fixtures::QuestsTeamPartnerBodies())
    server.Send(body);
  // Rest on the partner who follows withdraws her.
  server.ExpectBody(fixtures::BodyWriter(19, 2).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  e2e::StartSessionClock(session_.Clock());
  ASSERT_TRUE(RunUntilReleased(server, [] {
    return LocalPlayer && LocalPlayer->CurrentPetSlot == 1;
  })) << e2e::FirstFailure(server);
  RestMiraFromTheTeamWindow();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([&server] { return server.Done(); })) << e2e::FirstFailure(server);
  // The window with Mira's row, the pointer out of the way.
  Play("2 move 790 590\n");
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/quests_team_team_window.png",
                                  PixelsOf(*HvTeamForm), HvTeamForm->Width, HvTeamForm->Height),
            "");
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  for (int i = 0; i < 40; ++i)
    Frame();
  EXPECT_EQ(PartnerCommands(server), 1u);
  // Ctrl+T again closes it.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 84\n4 key 17 up\n", nullptr, [] { return !HvTeamForm->Visible; }, 30));
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-quests-team: "invite" in the chat brings the
// invitation, left to its time-out; Mira follows, and the team window's
// Rest withdraws her.
TEST_F(E2eTeam, TheDemoServerInvitesOnTheWordAndTakesTheTeamWindowsCommand) {
  const ServerChoice choice("", true, {.QuestsTeam = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([] { return LocalPlayer && LocalPlayer->CurrentPetSlot == 1; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(InputBar && InviteTeamBox);
  ASSERT_TRUE(Run(
      "2 move " + Centre(*InputBar->TextBox) + "\n3 click " + Centre(*InputBar->TextBox) +
          "\n4 text invite\n5 key 13\n",
      nullptr, [] { return InviteTeamBox->Visible; }, 120));
  ExpectInvitationDrawn();
  const uint32_t inviter = fixtures::DemoWorld{}.OtherId;
  ASSERT_TRUE(Pump([&] {
    const std::vector<std::string> r = demo->Received();
    return !r.empty() && r.back() == NoAnswer(inviter);
  }));
  // The time-out's notice goes first.
  ASSERT_TRUE(Pump([] { return !TimedMsgBox->Visible && !InviteTeamBox->Visible; }));
  RestMiraFromTheTeamWindow();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([&] { return PartnerCommands(*demo) == 1; }));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
