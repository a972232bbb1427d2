// The rankings against the demo server of --demo-rankings
// (fixtures/demo_rankings.h), played by requests written straight to the
// connection as the window would send them, and played by hand: after the
// world entry a click on the map frame's rankings button opens the window,
// whose counts request (84/1 kind 0) brings the counts; they open the level
// tab, which asks for level page 1, and the page paints (golden); the
// forward arrow asks for page 2; the equipment tab and a row's look-up
// button queue the detail request (84/2 with the position) and the detail
// window shows the ranked player (golden); its close button lets it go.
// The guard's message board takes a typed line and deletes it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "features/travel/map_frame.h"
#include "fixtures/demo_rankings.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "panels/inn_forms.h"
#include "panels/leave_word_form.h"
#include "panels/role_img_list.h"
#include "panels/top100_detail.h"
#include "panels/top100_form.h"
#include "player/local_player.h"
#include "shell/world/game_control.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::RankingsScene;
using Bodies = std::vector<std::string>;

std::string Ask(uint8_t minor, std::initializer_list<uint8_t> fields) {
  fixtures::BodyWriter w(84, minor);
  for (const uint8_t f : fields)
    w.u8(f);
  return w.take();
}

bool InWorld() {
  return LocalPlayer && MainMapFrame && MainMapFrame->Top100Btn &&
         MainMapFrame->Top100Btn->Visible && Oq_Top100Form && Oq_Top100Form_IV;
}

class E2eRankings : public e2e::InputClientFixture {
 protected:
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  static Bodies Asked(const fixtures::FakeGameServer& server, uint8_t minor) {
    return e2e::Requests(server, 84, minor);
  }
  // A press on the map NPC once a frame drew it under the pointer.
  bool ClickWalkingNpc(uint16_t index, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 60; ++attempt) {
      const TMapNpc* npc = MapNpcs[index].get();
      if (!npc) return false;
      // Lower on the figure first; higher where the character stands in
      // front of it.
      const int32_t lift = attempt % 2 == 0 ? 30 : 60;
      const int32_t x = npc->X - SceneMap->ViewX, y = npc->Y - SceneMap->ViewY - lift;
      if (!Run("1 move " + e2e::PointText(x, y) + "\n", nullptr, [] { return true; })) return false;
      const TTargetRecord& t = HumManage->HoverTarget;
      if (!(t.Active && t.Kind == 3 && t.Index == index)) continue;
      const std::string p = e2e::PointText(x, y);
      return Run("1 press " + p + " left\n2 release " + p + " left\n4 move 700 560\n", nullptr,
                 done, 1'000);
    }
    ADD_FAILURE() << "no frame drew map NPC " << index << " under the pointer";
    return false;
  }
};

TEST_F(E2eRankings, TheDemoRulesAnswerEveryRankingRequest) {
  const ServerChoice choice("", true, {.Rankings = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(choice.Demo(), InWorld, "the world");
  if (!server) return;
  struct Case {
    const char* What;
    std::string Request;
    Bodies Answers;
    bool ThenMore = false;
  };
  const Case cases[] = {
      // The counts open the level tab, which asks for its first page.
      {"counts", Ask(1, {0, 1}), {fixtures::RankingCountsBody()}, true},
      {"gold page 2", Ask(1, {2, 2}), {fixtures::RankingPageBody(2, 2)}},
      {"PK list", Ask(1, {4, 1}), {fixtures::RankingPageBody(4, 1)}},
      {"guilds", Ask(1, {8, 1}), {fixtures::RankingPageBody(8, 1)}},
      {"cross-server list 1", Ask(1, {10, 1}), {fixtures::RankingPageBody(10, 1)}},
      {"player detail", Ask(2, {5}), {fixtures::RankingDetailBody(false, 5)}},
      {"partner detail", Ask(3, {2}), {fixtures::RankingDetailBody(true, 2)}},
      {"the guard's board",
       fixtures::BodyWriter(20, 1).u16(Scene::kBoardKeeper).take(),
       {fixtures::BoardLinesBody(fixtures::DemoBoardRecords(fixtures::DemoWorld())),
        fixtures::BodyWriter(36, 3).take()}},
      {"a post",
       fixtures::BodyWriter(36, 1).bytes("hi").take(),
       {fixtures::BodyWriter(36, 5).u32(5'000).f64(Scene::kBoardTime).bytes("hi").take()}},
      {"a delete",
       fixtures::BodyWriter(36, 2).u16(3).take(),
       {fixtures::BodyWriter(36, 6).u16(2).take()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectAnswers(*server, c.Request, c.Answers, c.ThenMore);
  }
  const TOq_Top100Form& form = *Oq_Top100Form;
  EXPECT_EQ(form.LevelCount, Scene::kLevelCount);
  EXPECT_EQ(form.Golds[14].Name, fixtures::RankedName(2, 14));
  EXPECT_EQ(form.PKs.size(), Scene::kPKCount);
  EXPECT_EQ(form.Guilds[1].Name, "Guild1");
  EXPECT_EQ(form.Wars[0].size(), Scene::kWarCounts[0]);
  EXPECT_EQ(form.Wars[0][0].Server, "Demo    ");
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eRankings, OpenedFromTheMapFramePagedAndLookedUpByHand) {
  const ServerChoice choice("", true, {.Rankings = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(choice.Demo(), InWorld, "the world");
  if (!server) return;
  Settle(*server);
  TOq_Top100Form& form = *Oq_Top100Form;

  ASSERT_TRUE(Click(*MainMapFrame->Top100Btn, [&] {
    return form.Visible && form.Levels[13].Level != 0 && form.OwnLevel == Scene::kOwnLevelRank;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(Asked(*server, 1), (Bodies{Ask(1, {0, 1}), Ask(1, {1, 1})}));
  EXPECT_EQ(form.Kind, kTopLevel);
  EXPECT_EQ(form.Note, Scene::kNote);
  Run("2 move 700 590\n", nullptr, [] { return true; });
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/rankings_level.png", PixelsOf(form), form.Width,
                                  form.Height),
            "");

  // The forward arrow asks for the rows of page 2 it lacks.
  ASSERT_TRUE(form.NextButton->Visible);
  ASSERT_TRUE(Click(*form.NextButton, [&] { return form.Levels[20].Level != 0; }));
  EXPECT_EQ(form.Page, 2);
  EXPECT_EQ(Asked(*server, 1).back(), Ask(1, {1, 2}));

  // The equipment tab, then the look-up button of its second row.
  ASSERT_TRUE(Click(*form.Tabs[4], [&] { return form.Equips[12].Score != 0; }));
  Frame();
  ASSERT_TRUE(form.LookUps[2]->Visible);
  ASSERT_TRUE(Click(*form.LookUps[2], [] { return Oq_Top100Form_IV->Visible; }));
  EXPECT_EQ(Asked(*server, 2), (Bodies{Ask(2, {2})}));
  EXPECT_EQ(form.OpenRow, 2);
  const TOq_Top100Form_IV& detail = *Oq_Top100Form_IV;
  EXPECT_EQ(detail.Slots[3].Item, Scene::kDetailItem);
  Run("2 move 700 590\n", nullptr, [] { return true; });
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/rankings_detail.png", PixelsOf(detail),
                                  detail.Width, detail.Height),
            "");

  // Its close button lets the row go; nothing more is asked.
  ASSERT_TRUE(Click(*detail.CloseButton, [] { return !Oq_Top100Form_IV->Visible; }));
  EXPECT_EQ(Asked(*server, 2).size(), 1u);
  EXPECT_EQ(form.OpenRow, 0);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace

namespace {

TEST_F(E2eRankings, TheMerchantsRestDarkensTheScreenForFiveSecondsAndBrightensIt) {
  const ServerChoice choice("", true, {.Rankings = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(
      choice.Demo(), [] { return InWorld() && MapNpcs[Scene::kInnKeeper] != nullptr; },
      "the merchant");
  if (!server) return;
  ASSERT_TRUE(WaitForViewAtRest());

  // The quote: a free stay, asked in the confirmation box.
  ASSERT_TRUE(ClickWalkingNpc(Scene::kInnKeeper, [] { return MsgBox && MsgBox->Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(MsgBox->Text, "Free accommodati, Stay?");
  ASSERT_TRUE(Run("", nullptr, [] { return MsgBox->OkButton->Visible; }));
  ASSERT_TRUE(Click(*MsgBox->OkButton, [] { return INNAnsForm->Resting; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 31, 1).size(), 1u);
  EXPECT_EQ(FCtrl->ActivityCode, 6);

  // Two seconds into the rest the screen is dark over the rest scene.
  int frames = 0;
  ASSERT_TRUE(Run("", nullptr, [&] { return ++frames >= 66; }));
  EXPECT_TRUE(INNAnsForm->Resting);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/rankings_inn_rest.png", ShownFrame(), 800, 600),
            "");
  // Five seconds after the start the rest ends and the screen brightens.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !INNAnsForm->Resting; }, 200));
  EXPECT_EQ(FCtrl->ActivityCode, 0);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace

namespace {

// The guard's message board: a click on him shows it with the demo's three
// lines, a line typed into its editor and posted comes back from the
// server as the own new line (golden), a click selects it and the delete
// button takes it off again.
TEST_F(E2eRankings, TheGuardsBoardPostsATypedLineAndDeletesIt) {
  const ServerChoice choice("", true, {.Rankings = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(
      choice.Demo(),
      [] { return InWorld() && Xe_LeaveWordForm && MapNpcs[Scene::kBoardKeeper] != nullptr; },
      "the guard");
  if (!server) return;
  ASSERT_TRUE(WaitForViewAtRest());
  TXe_LeaveWordForm& board = *Xe_LeaveWordForm;

  ASSERT_TRUE(ClickWalkingNpc(Scene::kBoardKeeper, [&] { return board.Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(board.List->Column3, (Bodies{"Ben", "Dora", "Eli"}));
  EXPECT_EQ(board.Page, 1);

  // Away with "Come here", in with the new line, Enter posts it.
  std::string typing = "2 click " + e2e::Centre(*board.MessageEdit) + "\n3 key 35\n";
  for (int i = 0; i < 9; ++i)
    typing += std::to_string(4 + i) + " key 8\n";
  typing += "14 text Back at nine\n15 key 13\n16 move 700 590\n";
  ASSERT_TRUE(Run(typing, nullptr, [&] { return board.List->Count() == 4; }))
      << e2e::FirstFailure(*server) << " [" << board.MessageEdit->Text << "] " << int(board.Busy)
      << " " << e2e::Requests(*server, 36, 1).size();
  EXPECT_EQ(e2e::Requests(*server, 36, 1), Bodies{"\x24\x01"
                                                  "Back at nine"});
  EXPECT_EQ(board.List->Lines.back(), "Back at nine");
  EXPECT_EQ(board.List->Column3.back(), "Ann");
  EXPECT_EQ(board.Busy, 0);

  // A click on the own line selects it (the golden shows its bar).
  const TPoint at = board.List->AbsolutePos();
  const std::string ownRow = e2e::PointText(at.X + 150, at.Y + 3 * 60 + 30);
  ASSERT_TRUE(Run(e2e::ClickAt(ownRow), nullptr, [&] { return board.List->SelectedIndex == 3; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/rankings_board.png", PixelsOf(board),
                                  board.Width, board.Height),
            "");

  ASSERT_TRUE(Click(*board.DeleteButton, [&] { return board.List->Count() == 3; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 36, 2), Bodies{fixtures::BodyWriter(36, 2).u16(4).take()});
  EXPECT_EQ(board.List->SelectedIndex, -1);
  ASSERT_TRUE(Click(*board.CloseButton, [&] { return !board.Visible; }));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
