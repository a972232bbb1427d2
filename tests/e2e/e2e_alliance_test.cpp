// The client as the program builds it, headless, against the demo server of
// --demo-alliance (fixtures/demo_alliance.h): played by requests written
// straight to the connection as the alliance windows would send them, and
// played by hand: the alliance window opened from the social window's guild
// tab, the alliance dissolved by its button, the alliance list opened by the
// guild window's command and an unallied guild asked by a click on its line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/guild/alliance_info_form.h"
#include "features/guild/alliance_list_form.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_window.h"
#include "features/social/social_form.h"
#include "fixtures/demo_alliance.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/world_players.h"

namespace {

using AScene = fixtures::AllianceScene;
using fixtures::BodyWriter;

// Tells when the world entry is complete for these tests: the own alliance is set with two guilds
// in its list, and both Sam and Hal are known as world players. WHumManage is tested before it is
// used, so polling this early in the entry gives false and does not crash.
bool AllianceListIn() {
  const TWk_OrganAlliance& a = OrganAlliance();
  return a.OwnAlliance.AllianceId == uint32_t(AScene::kAlliance) && a.AllyList.size() == 2 &&
         WHumManage && WHumManage->WorldPlayerByName("Sam") != nullptr &&
         WHumManage->WorldPlayerByName("Hal") != nullptr;
}

class E2eAlliance : public e2e::InputClientFixture {
 protected:
  // Members are built before this body runs, so rng_ already exists when its address is handed
  // out.
  E2eAlliance() { platform::SetRng(&rng_); }
  // The global source points into this object; it is cleared here, before rng_ is destroyed, so
  // that nothing later draws from a dead member.
  ~E2eAlliance() override { platform::SetRng(nullptr); }

  // Returns null when the entry fails, so each test leaves at once on null.
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), AllianceListIn, "the alliance list");
  }
  // The click point is worked out once, before the run begins. The control must therefore already
  // stand at its final place; one still moving would be missed.
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // For targets that are not controls of their own, such as a line inside a list.
  bool ClickPoint(int32_t x, int32_t y, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::PointText(x, y)), nullptr, done);
  }
  // Ctrl (17) goes down before the letter and up after it, so the letter arrives as a command. The
  // key goes out as a number: 'E' becomes 69. Pass capitals, since 'e' would give 101, a different
  // key.
  bool CtrlKey(char key, const std::function<bool()>& done) {
    return Run(
        "2 key 17 down\n3 key " + std::to_string(int(key)) + "\n4 key 17 up\n5 move 700 100\n",
        nullptr, done);
  }
  // Parks the pointer at one fixed point and lets frames pass without input, so a golden picture
  // does not depend on where the last click was.
  void Still(int frames) {
    Play("2 move 700 100\n");
    for (int i = 0; i < frames; ++i)
      Frame();
  }
  // Builds a condition for Run: true once more than `before` requests major/minor have reached the
  // server. With 0 the first one is enough. The server is held by reference and must outlive the
  // condition.
  static std::function<bool()> Asked(const fixtures::FakeGameServer& server, uint8_t major,
                                     uint8_t minor, size_t before) {
    return [&server, major, minor, before] {
      return e2e::Requests(server, major, minor).size() > before;
    };
  }
  platform::ScriptedRng rng_;
};

TEST_F(E2eAlliance, TheDemoServerAnswersTheAllianceRequests) {
  const ServerChoice choice("", true, {.GuildMarriageByRequests = true, .Alliance = true});
  const fixtures::DemoWorld world = fixtures::AllianceWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  fixtures::AllianceStage unallied;
  unallied.Allied = false;
  // Copied from unallied, so Allied stays false here and only RoversJoined differs.
  fixtures::AllianceStage rovers = unallied;
  rovers.RoversJoined = true;
  const auto list = [&](const fixtures::AllianceStage& s) {
    return fixtures::AllianceListBody(fixtures::AllianceRecords(s, world));
  };
  // The order of the cases matters, because the server keeps its state between them. Asking Sea
  // Rovers is refused while the alliance stands and succeeds only after "leaving"; each list case
  // expects the stage left by the cases before it. An empty Answers means the request gets no
  // reply.
  const struct {
    const char* What;
    std::string Request;
    std::vector<std::string> Answers;
  } cases[] = {
      {"the list", BodyWriter(43, 4).take(), {list(fixtures::AllianceStage())}},
      {"Sea Rovers asked while allied",
       BodyWriter(43, 1).i32(AScene::kFreeGuild).take(),
       {BodyWriter(43, 7).u8(AScene::kTargetOffline).take()}},
      {"the function off", BodyWriter(39, 17).u8(1).take(), {BodyWriter(39, 28).u8(1).take()}},
      {"the function on", BodyWriter(39, 17).u8(0).take(), {BodyWriter(39, 28).u8(0).take()}},
      {"leaving", BodyWriter(43, 3).take(), {BodyWriter(43, 3).u8(0).u8(2).take()}},
      {"the list unallied", BodyWriter(43, 4).take(), {list(unallied)}},
      {"Sea Rovers asked",
       BodyWriter(43, 1).i32(AScene::kFreeGuild).take(),
       {fixtures::AllianceJoinBody(1, AScene::kFreeGuild, AScene::kNewAlliance)}},
      {"the list with Sea Rovers", BodyWriter(43, 4).take(), {list(rovers)}},
      {"the stronghold",
       BodyWriter(39, 57).u32(world.AccountNumber).u16(10146).u8(0).u8(0).take(),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectAnswers(*server, c.Request, c.Answers);
  }
  // The message is evaluated only when the check fails, so the first failure is never read from an
  // empty list.
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eAlliance, AnnDissolvesHerAllianceAndAsksSeaRoversByHand) {
  const ServerChoice choice("", true, {.GuildMarriageByRequests = true, .Alliance = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  // The steps below dereference these windows without further checks.
  ASSERT_TRUE(EmotiomForm && GuildPages && AllianceInfoForm && AllyListForm && ArmyForm &&
              AllianceDissolveBox && MsgBox);

  // --- Ctrl+E, the Guild tab, the alliance page: both guilds ---
  ASSERT_TRUE(CtrlKey('E', [] { return EmotiomForm->Visible; }));
  ASSERT_TRUE(Click(*EmotiomForm->GuildTabBack, [] { return EmotiomForm->GuildTabShown; }));
  ASSERT_TRUE(Click(*GuildPages->SubTabs[5], [] { return AllianceInfoForm->Visible; }));
  Still(10);
  EXPECT_FALSE(EmotiomForm->Visible);
  EXPECT_EQ(AllianceInfoForm->HoverNames,
            std::vector<std::string>({"Meadow Guard", std::string(AScene::kAllyName)}));
  EXPECT_TRUE(AllianceInfoForm->StrongholdButtons[1]->Visible);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/alliance_info.png", ShownFrame(), 800, 600),
            "");

  // --- Dissolve, OK: one 43/3; the server's answer empties the alliance ---
  ASSERT_TRUE(Click(*AllianceInfoForm->DissolveButton, [] {
    return AllianceDissolveBox->Visible && AllianceDissolveBox->OkButton->Visible;
  }));
  // This waits only until the request has reached the server. The reply is taken in by the Pump
  // that follows, so the alliance may still stand at this point.
  ASSERT_TRUE(Click(*AllianceDissolveBox->OkButton, Asked(*server, 43, 3, 0)))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(
      Pump([] { return !OrganAlliance().InAlliance() && OrganAlliance().AllyList.empty(); }));
  // Comparing the whole list also catches a second request sent by the same click.
  EXPECT_EQ(e2e::Requests(*server, 43, 3), std::vector<std::string>({BodyWriter(43, 3).take()}));

  // --- The guild window's Allies: the list, which asks for the list; every
  // guild unallied ---
  ASSERT_TRUE(CtrlKey('O', [] { return ArmyForm->Visible; }));
  // The count must be exactly one: the list received at the world entry came without a 43/4 from
  // the client, so this one belongs to opening the window.
  ASSERT_TRUE(Click(*ArmyForm->Commands[4], [&] {
    return AllyListForm->Visible && e2e::Requests(*server, 43, 4).size() == 1 &&
           AllyListForm->Rows.size() == 2;
  }));
  Still(10);
  EXPECT_FALSE(AllyListForm->LeaveButton->Visible);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/alliance_list.png", ShownFrame(), 800, 600),
            "");

  // --- Sea Rovers' line, OK: 43/1 with its guild id; Sam agrees ---
  const TFq_SelectText& lines = *AllyListForm->List;
  // The line is found by guild id, so the test does not depend on the order of the rows. If the
  // guild is absent, the index stops at the row count and the assertion below fails before any
  // click.
  size_t rovers = 0;
  while (rovers < AllyListForm->Rows.size() &&
         AllyListForm->Rows[rovers].GuildId != uint32_t(AScene::kFreeGuild))
    ++rovers;
  ASSERT_LT(rovers, AllyListForm->Rows.size());
  const TRect r = lines.AbsoluteRect();
  // Lines are 36 pixels high and 18 more reaches the middle: row 0 is clicked at Top + 18, row 1
  // at Top + 54. This holds only while the list is not scrolled.
  ASSERT_TRUE(ClickPoint(r.Left + 60, r.Top + 36 * int32_t(rovers) + 18,
                         [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  ASSERT_TRUE(Click(*MsgBox->OkButton, Asked(*server, 43, 1, 0))) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 43, 1),
            std::vector<std::string>({BodyWriter(43, 1).i32(AScene::kFreeGuild).take()}));
  ASSERT_TRUE(Pump(
      [] { return OrganAlliance().OwnAlliance.AllianceId == uint32_t(AScene::kNewAlliance); }));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
