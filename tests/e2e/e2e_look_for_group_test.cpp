// The look-for-group queue against the demo server of --demo-quests-team
// (fixtures/demo_look_for_group.h), played by hand: the stage button, the
// quest tree and the open quest's detail, whose group button opens the
// recruitment window; a level and a message typed, the team size raised,
// OK opens the recruitment (96/2) and the queue asks for its list (96/1);
// the own recruitment's line shows its members with the leader's buttons
// (golden); Start sends the party to the preparation room, which closes the
// queue. A second test plays the demo rules by requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_mission_page.h"
#include "fixtures/demo_look_for_group.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "panels/look_for_group_form.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::LookForGroupScene;
using Bodies = std::vector<std::string>;

bool InWorld() {
  return LocalPlayer && MainBtnForm && Hv_MissionList && Hv_MissonSubInfo && Hv_LookForGroupForm &&
         Hv_LFGMsgForm && LocalPlayer->ProgressById(fixtures::QuestsTeamScene::kOpenQuest) == 1;
}

class E2eLookForGroup : public e2e::InputClientFixture {
 protected:
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
};

TEST_F(E2eLookForGroup, TheDemoRulesKeepTheQueue) {
  const ServerChoice choice("", true, {.QuestsTeam = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(choice.Demo(), InWorld, "the world");
  if (!server) return;
  const fixtures::DemoWorld world;
  const std::string open =
      fixtures::BodyWriter(96, 2).u16(Scene::kQuest).u8(9).u8(3).bytes("Come along").take();
  const auto result = [](uint8_t code) { return fixtures::BodyWriter(96, 2).u8(code).take(); };
  struct Case {
    const char* What;
    std::string Request;
    Bodies Answers;
  };
  const Case cases[] = {
      {"the queue",
       fixtures::BodyWriter(96, 1).take(),
       {fixtures::LfgListBody({fixtures::OtherRecruitment(world)})}},
      {"a recruitment opened", open, {result(4)}},
      {"the queue with it",
       fixtures::BodyWriter(96, 1).take(),
       {fixtures::LfgListBody(
           {fixtures::OtherRecruitment(world), fixtures::OwnRecruitment(world, open)})}},
      {"join", fixtures::BodyWriter(96, 3).u8(Scene::kOtherKey).take(), {result(6)}},
      {"leave", fixtures::BodyWriter(96, 7).u8(Scene::kOtherKey).take(), {result(26)}},
      {"disband", fixtures::BodyWriter(96, 5).u8(Scene::kOwnKey).take(), {result(28)}},
      {"start", fixtures::BodyWriter(96, 4).u8(Scene::kOwnKey).take(), {result(18)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectAnswers(*server, c.Request, c.Answers);
  }
  EXPECT_EQ(fixtures::OwnRecruitment(world, open).Message, "Come along");
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eLookForGroup, ARecruitmentOpenedFromTheQuestDetailLeadsTheQueue) {
  const ServerChoice choice("", true, {.QuestsTeam = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(choice.Demo(), InWorld, "the world");
  if (!server) return;
  Settle(*server);

  ASSERT_TRUE(Click(*MainBtnForm->Buttons[5],
                    [] { return StageMissionPage && StageMissionPage->Visible; }));
  ASSERT_TRUE(Click(*StageMissionPage->QuestTreeButton, [] {
    return Hv_MissionList->Visible && Hv_MissionList->GridButton(1, 2)->Visible;
  }));
  ASSERT_TRUE(Click(*Hv_MissionList->GridButton(1, 2), [] { return Hv_MissonSubInfo->Visible; }));
  ASSERT_TRUE(Hv_MissonSubInfo->LfgButton->Visible);
  THv_LFGMsgForm& input = *Hv_LFGMsgForm;
  ASSERT_TRUE(Click(*Hv_MissonSubInfo->LfgButton, [&] { return input.Visible; }));
  EXPECT_EQ(input.QuestNumber, Scene::kQuest);

  // Level 9 in place of 1, a team of three, a message; OK.
  const std::string typing = "2 click " + e2e::Centre(*input.LevelEdit) +
                             "\n3 key 35\n4 key 8\n5 text 9\n6 click " +
                             e2e::Centre(*input.MessageMemo) + "\n7 text Come along\n";
  ASSERT_TRUE(Run(typing, nullptr, [&] { return input.MessageMemo->Text == "Come along"; }));
  ASSERT_TRUE(Click(*input.RaiseButton, [&] { return input.TeamSize == 3; }));
  THv_LookForGroupForm& queue = *Hv_LookForGroupForm;
  ASSERT_TRUE(Click(*input.OkButton, [&] {
    return queue.Visible && queue.RecruitList->Count() == 2;
  })) << e2e::FirstFailure(*server);
  EXPECT_FALSE(input.Visible);
  EXPECT_EQ(
      e2e::Requests(*server, 96, 2),
      Bodies{
          fixtures::BodyWriter(96, 2).u16(Scene::kQuest).u8(9).u8(3).bytes("Come along").take()});
  EXPECT_EQ(queue.RecruitList->Lines, (Bodies{"Wolf Den", "Wolf Den"}));

  // The own line: its members and the leader's buttons.
  const TPoint at = queue.RecruitList->AbsolutePos();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(at.X + 60, at.Y + 21 + 10)), nullptr,
                  [&] { return queue.Selected == 2; }));
  EXPECT_EQ(queue.MemberList->Lines, (Bodies{"Ann", "Ben"}));
  EXPECT_TRUE(queue.StartButton->Visible);
  EXPECT_FALSE(queue.LeaveButton->Visible);
  // Once the result's timed message has gone.
  ASSERT_TRUE(Run(
      "2 move 700 590\n", nullptr, [] { return !TimedMsgBox || !TimedMsgBox->Visible; }, 200));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/look_for_group_queue.png", PixelsOf(queue),
                                  queue.Width, queue.Height),
            "");

  ASSERT_TRUE(Click(*queue.StartButton, [&] { return !queue.Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 96, 4),
            Bodies{fixtures::BodyWriter(96, 4).u8(Scene::kOwnKey).take()});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
