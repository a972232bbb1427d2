// The notice boards against the demo server of --demo-notice-board
// (fixtures/demo_notice_board.h), played by requests written straight to
// the connection as the boards would send them, and played by hand: a
// click on the guard shows the public board with its first page (golden);
// "Add" asks to post and opens the compose dialog, a typed title and text
// go out as one 82/1, byte for byte, and come back first on the board; a
// click on a row opens its notice; the guild tab's notice page shows the
// guild's notices (golden) and a double click on a row opens one, whose
// delete (Ann leads the guild) erases it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/guild/notice_board.h"
#include "features/guild/notice_dialogs.h"
#include "features/social/social_form.h"
#include "fixtures/demo_guild_marriage.h"
#include "fixtures/demo_notice_board.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::NoticeBoardScene;
using Bodies = std::vector<std::string>;
using fixtures::BodyWriter;

bool InTheGuild() {
  return LocalPlayer && LocalPlayer->GuildId == fixtures::GuildMarriageScene::kGuildId &&
         GuildMemberCount == 6 && NoticeBoardForm && OrgNoticeForm && SendNoticeForm &&
         ReadNoticeForm && OrgReadNoticeForm && MapNpcs[Scene::kBoardKeeper] != nullptr;
}

std::string Open(uint8_t minor, int32_t id, int32_t page, double time, uint8_t kind) {
  return BodyWriter(82, minor).i32(id).i32(page).f64(time).u8(kind).take();
}

class E2eNoticeBoard : public e2e::InputClientFixture {
 protected:
  // Figures start their idle moves at random: fixed numbers keep the
  // frames the same every run.
  E2eNoticeBoard() { platform::SetRng(&rng_); }
  ~E2eNoticeBoard() override { platform::SetRng(nullptr); }

  fixtures::FakeGameServer* Enter() {
    return EnterDemoWorldUntil(choice_.Demo(), InTheGuild, "the guild and the guard");
  }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // A press on the map NPC once a frame drew it under the pointer.
  bool ClickWalkingNpc(uint16_t index, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 60; ++attempt) {
      const TMapNpc* npc = MapNpcs[index].get();
      if (!npc) return false;
      const int32_t lift = attempt % 2 == 0 ? 30 : 60;
      const int32_t x = npc->X - SceneMap->ViewX, y = npc->Y - SceneMap->ViewY - lift;
      if (!Run("1 move " + e2e::PointText(x, y) + "\n", nullptr, [] { return true; })) return false;
      const TTargetRecord& t = HumManage->HoverTarget;
      if (!(t.Active && t.Kind == 3 && t.Index == index)) continue;
      const std::string p = e2e::PointText(x, y);
      return Run("1 press " + p + " left\n2 release " + p + " left\n4 move 790 590\n", nullptr,
                 done, 1'000);
    }
    ADD_FAILURE() << "no frame drew map NPC " << index << " under the pointer";
    return false;
  }

  const ServerChoice choice_{"", true, {.NoticeBoard = true}};
  const fixtures::DemoWorld world_ = fixtures::NoticeBoardWorld();
  platform::ScriptedRng rng_;
};

TEST_F(E2eNoticeBoard, TheDemoRulesAnswerEveryNoticeRequest) {
  fixtures::FakeGameServer* server = Enter();
  if (!server) return;
  const std::vector<fixtures::NoticeRecord> shown = fixtures::DemoPublicNotices(world_);
  std::vector<fixtures::NoticeRecord> guild = fixtures::DemoGuildNotices(world_);
  fixtures::NoticeRecord posted;
  posted.Id = 900;
  posted.AuthorId = int32_t(world_.AccountNumber);
  posted.Name = "Ann";
  posted.Title = "Hi";
  posted.Text = "All";
  posted.Time = Scene::kNewest + Scene::kHour;
  const std::string post = BodyWriter(82, 7).u32(2).bytes("Hi").u32(3).bytes("All").u8(2).take();
  struct Case {
    const char* What;
    std::string Request;
    Bodies Answers;
  };
  const Case cases[] = {
      {"the guard", BodyWriter(20, 1).u16(Scene::kBoardKeeper).take(), {BodyWriter(82, 9).take()}},
      {"page 2",
       BodyWriter(82, 2).u8(2).u8(1).take(),
       {fixtures::NoticeListBody(1, fixtures::NoticePage(shown, 2, 10)),
        fixtures::NoticePageBody(4, 12, 2)}},
      {"a notice", Open(3, 502, 1, shown[1].Time, 1), {fixtures::NoticeTextBody(2, shown[1])}},
      {"an unknown notice", Open(3, 42, 1, 0, 1), {BodyWriter(82, 7).take()}},
      {"may I post", BodyWriter(82, 5).u8(1).take(), {BodyWriter(82, 8).u8(1).take()}},
      {"Dora's is not Ann's to delete",
       Open(4, 501, 1, shown[0].Time, 1),
       {BodyWriter(82, 16).take()}},
      {"may I post on the guild's",
       BodyWriter(82, 11).u8(2).take(),
       {BodyWriter(82, 8).u8(2).take()}},
      {"a guild post",
       post,
       {fixtures::NoticeListBody(11, {posted, guild[0], guild[1], guild[2]}),
        fixtures::NoticePageBody(14, 4, 1)}},
      {"the leader erases Lia's",
       Open(10, 803, 1, guild[2].Time, 2),
       {BodyWriter(82, 15).u32(3).bytes("Lia").u32(14).bytes("Away this week").take(),
        fixtures::NoticeListBody(11, {posted, guild[0], guild[1]}),
        fixtures::NoticePageBody(14, 3, 1)}},
      {"a guild notice",
       Open(9, 801, 1, guild[0].Time, 2),
       {fixtures::NoticeTextBody(12, guild[0])}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectAnswers(*server, c.Request, c.Answers, true);
  }
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eNoticeBoard, PostedReadAndErasedByHandOnBothBoards) {
  fixtures::FakeGameServer* server = Enter();
  if (!server) return;
  ASSERT_TRUE(WaitForViewAtRest());
  TNoticeBoardForm& board = *NoticeBoardForm;

  // --- The guard shows the public board, page 1 of 2 ---
  ASSERT_TRUE(ClickWalkingNpc(Scene::kBoardKeeper, [&] {
    return board.Visible && board.PageCount == 2;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 82, 2), Bodies{BodyWriter(82, 2).u8(1).u8(1).take()});
  EXPECT_EQ(board.Entries[1].Name, "Dora");
  EXPECT_EQ(board.Entries[10].Name, "Kai");
  EXPECT_EQ(board.Entries[1].TimeText, "2026/12/29 15:05:00");
  Still(3);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/notice_board_page.png", PixelsOf(board),
                                  board.Width, board.Height),
            "");

  // --- "Add": the compose dialog; a title and a text typed and sent ---
  TSendNoticeForm& compose = *SendNoticeForm;
  ASSERT_TRUE(Click(*board.AddNewButton, [&] { return compose.Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 82, 5), Bodies{BodyWriter(82, 5).u8(1).take()});
  // The pointer on each field a frame before its press, so the press
  // lands there and gives it the keys.
  const std::string title = e2e::Centre(*compose.TitleEditor);
  const std::string text = e2e::Centre(*compose.TextMemo);
  const std::string typing = "2 move " + title + "\n3 press " + title + " left\n4 release " +
                             title + " left\n5 text Lost key\n6 move " + text + "\n7 press " +
                             text + " left\n8 release " + text +
                             " left\n9 text Brass, by the well\n10 move 790 590\n";
  ASSERT_TRUE(Run(typing, nullptr, [&] { return compose.TextMemo->Text == "Brass, by the well"; }))
      << "[" << compose.TitleEditor->Text << "] [" << compose.TextMemo->Text << "]";
  ASSERT_TRUE(Click(*compose.SendButton,
                    [&] { return !compose.Visible && board.Entries[1].Name == "Ann"; }))
      << e2e::FirstFailure(*server) << " [" << compose.TitleEditor->Text << "]";
  EXPECT_EQ(e2e::Requests(*server, 82, 1), Bodies{BodyWriter(82, 1)
                                                      .u32(8)
                                                      .bytes("Lost key")
                                                      .u32(18)
                                                      .bytes("Brass, by the well")
                                                      .u8(1)
                                                      .take()});
  EXPECT_EQ(board.Entries[1].Title, "Lost key");
  EXPECT_EQ(board.Entries[2].Name, "Dora");

  // --- A click on Dora's row opens her notice; she may be answered ---
  const TPoint at = board.AbsolutePos();
  const std::string row2 = e2e::PointText(at.X + 100, at.Y + 94 + 20 + 10);
  TReadNoticeForm& read = *ReadNoticeForm;
  ASSERT_TRUE(Run(e2e::ClickAt(row2), nullptr, [&] { return read.Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 82, 3),
            Bodies{Open(3, Scene::kFirstPublicId, 1, Scene::kNewest, 1)});
  EXPECT_EQ(read.TitleEditor->Text, "Selling apples");
  EXPECT_TRUE(read.ReplyButton->Visible);
  EXPECT_FALSE(read.DeleteButton->Visible);
  Still(3);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/notice_board_read.png", PixelsOf(read),
                                  read.Width, read.Height),
            "");
  ASSERT_TRUE(Click(*read.CloseButton, [&] { return !read.Visible; }));
  ASSERT_TRUE(Click(*board.CloseButton, [&] { return !board.Visible; }));

  // --- Ctrl+E, the guild tab, its notice page: the guild's three notices ---
  ASSERT_TRUE(Run("2 key 17 down\n3 key 69\n4 key 17 up\n5 move 790 590\n", nullptr,
                  [] { return EmotiomForm && EmotiomForm->Visible; }));
  ASSERT_TRUE(Click(*EmotiomForm->GuildTabBack, [] { return EmotiomForm->GuildTabShown; }));
  TOrgNoticeForm& guild = *OrgNoticeForm;
  ASSERT_TRUE(Click(*GuildPages->SubTabs[4], [&] {
    return GuildPages->GuildPage == 4 && guild.Entries[3].Name == "Lia";
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 82, 8), Bodies{BodyWriter(82, 8).u8(1).u8(2).take()});
  EXPECT_EQ(guild.PageCount, 1);
  EXPECT_EQ(guild.AuthorIndexes[1], fixtures::GuildMarriageScene::kBenSlot);
  Still(20);
  // The social window alone: Ben walks about the meadow behind it.
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/notice_board_guild.png", PixelsOf(*EmotiomForm),
                                  EmotiomForm->Width, EmotiomForm->Height),
            "");

  // --- A double click on Lia's notice; Ann, the leader, erases it ---
  const TPoint social = EmotiomForm->AbsolutePos();
  const std::string row3 = e2e::PointText(social.X + 150, social.Y + 77 + 2 * 65 + 30);
  TOrgReadNoticeForm& guildRead = *OrgReadNoticeForm;
  ASSERT_TRUE(Run("2 move " + row3 + "\n3 dblclick " + row3 + "\n5 move 790 590\n", nullptr, [&] {
    return guildRead.Visible;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 82, 9),
            Bodies{Open(9, Scene::kFirstGuildId + 2, 1, Scene::kNewest - 2 * Scene::kHour, 2)});
  EXPECT_EQ(guildRead.TitleEditor->Text, "Away this week");
  ASSERT_TRUE(guildRead.DeleteButton->Visible) << "the leader may delete any guild notice";
  ASSERT_TRUE(Click(*guildRead.DeleteButton, [&] {
    return !guildRead.Visible && guild.Entries[3].Name.empty();
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 82, 10),
            Bodies{Open(10, Scene::kFirstGuildId + 2, 1, Scene::kNewest - 2 * Scene::kHour, 2)});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
