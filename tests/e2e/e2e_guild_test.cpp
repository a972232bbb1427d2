// The client as the program builds it, headless, against the demo server of
// --demo-guild (fixtures/demo_guild.h): the world entry's full information
// fills the guild's member table, which the social window's guild page
// lists; an invitation is answered by a click on the question's OK; a kick
// goes out by the page's button; the result texts are drawn. Every step by
// hand is a click, a key or typed text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/social/social_form.h"
#include "fixtures/demo_guild.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/guild_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_figures.h"
#include "tests/support/golden_image.h"
#include "world/world_players.h"

namespace {

using GuildDemo = fixtures::GuildScene;
using fixtures::BodyWriter;

bool GuildDemoEntered() {
  return OrganManage && OrganManage->GuildName == GuildDemo::kGuildName && GuildMemberCount == 7 &&
         GuildMembers[GuildDemo::kLiaSlot].Presence == 3 && WHumManage &&
         WHumManage->WorldPlayerByName("Ben") != nullptr;
}

class E2eGuild : public e2e::InputClientFixture {
 protected:
  E2eGuild() { platform::SetRng(&rng_); }
  ~E2eGuild() override { platform::SetRng(nullptr); }
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), GuildDemoEntered, "the guild's information");
  }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  void Still(int frames) {
    Play("2 move 700 100\n");
    for (int i = 0; i < frames; ++i)
      Frame();
  }
  static std::function<bool()> Asked(const fixtures::FakeGameServer& server, uint8_t minor) {
    const size_t before = e2e::Requests(server, 39, minor).size();
    return [&server, minor, before] { return e2e::Requests(server, 39, minor).size() > before; };
  }
  bool TimedShows(const std::string& text) {
    return TimedMsgBox && TimedMsgBox->Visible &&
           e2e::ShowsText(ShownFrame(), TimedMsgBox->AbsoluteRect(), text);
  }
  platform::ScriptedRng rng_;
};

TEST_F(E2eGuild, AnnListsHerGuildAnswersAnInvitationAndKicksAMember) {
  const fixtures::DemoWorld world = fixtures::GuildWorld();
  const ServerChoice choice("", true, {.Guild = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const uint32_t ben = world.OtherId;
  EXPECT_EQ(OrganManage->ViceCount, 1);
  EXPECT_EQ(OrganManage->RulesText, GuildDemo::kRules);
  EXPECT_EQ(GuildMembers[GuildDemo::kBenSlot].Id, ben);
  EXPECT_EQ(GuildMembers[3].Id, 0u) << "the empty vice places carry no block";
  EXPECT_EQ(OrganManage->GuildLeaderId, world.AccountNumber);
  ASSERT_TRUE(EmotiomForm && GuildPages && MsgBox && InputBar);

  // --- Ctrl+E, the Guild tab, the member page: four members ---
  ASSERT_TRUE(Run("2 key 17 down\n3 key 69\n4 key 17 up\n5 move 700 100\n", nullptr,
                  [] { return EmotiomForm->Visible; }));
  ASSERT_TRUE(Click(*EmotiomForm->GuildTabBack, [] { return EmotiomForm->GuildTabShown; }));
  ASSERT_TRUE(Click(*GuildPages->SubTabs[2], [] { return GuildPages->GuildPage == 2; }));
  Still(20);
  EXPECT_EQ(GuildPages->ListedCount, 4);
  EXPECT_EQ(GuildPages->SlotOfRow(3), GuildDemo::kLiaSlot);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/guild_member_table.png", ShownFrame(), 800, 600), "");

  // --- "invite" typed in the chat: Ben's invitation, answered by OK ---
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " +
                      std::string(GuildDemo::kInviteWord) + "\n4 key 13\n5 move 700 100\n",
                  nullptr, [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(MsgBox->Text, "Player Ben  invite you to guild");
  ASSERT_TRUE(Click(*MsgBox->OkButton, Asked(*server, 3))) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 39, 3),
            std::vector<std::string>{fixtures::GuildAnswerBody(3, ben, 1)});
  // The server's refusal is drawn.
  EXPECT_TRUE(Run("2 move 700 100\n", nullptr, [this] { return TimedShows("Already in Guild"); }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(Pump([] { return !TimedMsgBox->Visible; }));

  // --- Lia ticked, the kick button, OK: 39/7 once; she leaves the list ---
  ASSERT_TRUE(Click(*GuildPages->Rows[3].Tick, [] { return GuildPages->MemberTickedCount == 1; }));
  ASSERT_TRUE(Click(*GuildPages->KickButton, [] { return MsgBox->Visible; }));
  ASSERT_TRUE(Click(*MsgBox->OkButton, Asked(*server, 7))) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 39, 7),
            std::vector<std::string>{fixtures::GuildTargetBody(7, GuildDemo::kLiaId)});
  EXPECT_TRUE(Run("2 move 700 100\n", nullptr, [this] {
    return GuildMemberCount == 6 && TimedShows("Target left");
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(GuildMembers[GuildDemo::kLiaSlot].Id, GuildDemo::kKitId);
  Still(5);
  EXPECT_EQ(GuildPages->ListedCount, 3);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The demo's rules by requests, byte for byte.
TEST_F(E2eGuild, TheDemoServerAnswersTheGuildRequests) {
  const fixtures::DemoWorld world = fixtures::GuildWorld();
  const ServerChoice choice("", true, {.Guild = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const uint32_t ben = world.OtherId;
  struct Step {
    const char* What;
    std::string Request;
    std::vector<std::string> Answers;
  };
  const Step steps[] = {
      {"the chat word", BodyWriter(2, 2).bytes(GuildDemo::kInviteWord).take(),
       fixtures::GuildInviteWordBodies(world)},
      {"the invitation accepted",
       fixtures::GuildAnswerBody(3, ben, 1),
       {BodyWriter(39, 15).u8(GuildDemo::kAlreadyInGuild).take()}},
      {"the invitation refused", fixtures::GuildAnswerBody(3, ben, 2), {}},
      {"Kit kicked",
       fixtures::GuildTargetBody(7, GuildDemo::kKitId),
       {BodyWriter(39, 7).u8(0).u32(GuildDemo::kKitId).take(),
        BodyWriter(39, 6).u32(GuildDemo::kKitId).take()}},
      {"Ann's own kick",
       fixtures::GuildTargetBody(7, world.AccountNumber),
       {BodyWriter(39, 7).u8(GuildDemo::kNoPermit).take()}},
      {"Lia made vice",
       fixtures::GuildTargetBody(10, GuildDemo::kLiaId),
       {BodyWriter(39, 12).u32(GuildDemo::kLiaId).take()}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.What);
    ExpectAnswers(*server, s.Request, s.Answers, true);
  }
  // What the client made of them.
  Settle(*server);
  // Kit gone, Lia out of the ordinary slots into the second vice place.
  EXPECT_EQ(GuildMemberCount, 5);
  EXPECT_EQ(GuildMembers[3].Id, GuildDemo::kLiaId);
  EXPECT_EQ(OrganManage->ViceCount, 2);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
