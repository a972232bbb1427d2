// The client as the program builds it, headless, against the demo server of
// --demo-castle-war (fixtures/demo_castle_war.h): the emblems listed at the
// world entry come from the installation's cache or, for the one it lacks,
// from one request a second later; Ann's name tag shows her guild's; the
// chat word "war" starts the castle war, whose line the chat log shows and
// whose owner the model keeps. Played by hand, and by requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "fixtures/demo_castle_war.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::CastleWarScene;

// Both emblems are in: the rose from the cache, the acorn by request.
bool CastleWarEmblemsIn() {
  return OrganManage && OrganManage->EnsignList.size() == 2 && LocalPlayer &&
         LocalPlayer->EnsignIndex == 0 && OrganManage->HasEnsign(1);
}

class E2eCastleWar : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter() {
    fixtures::FakeGameServer* demo =
        EnterDemoWorldUntil(choice_.Demo(), CastleWarEmblemsIn, "the guild emblems");
    return demo;
  }
  bool WarLineShown() {
    const TFq_CharMsg& log = *TalkMsgForm->ChatList;
    return e2e::TextShown(ShownFrame(), log.AbsoluteRect(), "Guild War started!",
                          log.KindColours[0], log.StyledText ? 2 : 0, log.ShadowColor);
  }
  const ServerChoice choice_{"", true, {.CastleWar = true}};
};

TEST_F(E2eCastleWar, TheEmblemsShowOnTheNameTagAndTheWarStartsByTheChatWord) {
  fixtures::FakeGameServer* demo = Enter();
  if (!demo) return;
  Settle(*demo);
  // The cached rose needed no request; the acorn of an older version did.
  EXPECT_EQ(e2e::Requests(*demo, 39, 19),
            std::vector<std::string>{fixtures::CastleWarEnsignRequest()});
  const fixtures::Bytes rose = fixtures::RoseEnsign();
  EXPECT_TRUE(std::equal(rose.begin(), rose.end(), OrganManage->EnsignList[0].Picture.begin()));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/castle_war_emblem.png", ShownFrame(), 800, 600),
            "");

  ASSERT_TRUE(InputBar);
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + Scene::kWord +
                      "\n4 key 13\n5 move 790 590\n",
                  nullptr, [] { return CastleManage && CastleManage->WarActive; }))
      << e2e::FirstFailure(*demo);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(CastleManage->WarPhase, 3);
  EXPECT_EQ(CastleManage->OwnerGuildName, Scene::kRoseName);
  EXPECT_EQ(CastleManage->OwnerEnsignIndex, 0);
  EXPECT_TRUE(WarLineShown());
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/castle_war_started.png", ShownFrame(), 800, 600), "");
  EXPECT_EQ(e2e::Requests(*demo, 39, 19).size(), 1u);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo server's rules by requests written to the connection.
TEST_F(E2eCastleWar, TheDemoServerAnswersTheWordAndTheEmblemRequest) {
  fixtures::FakeGameServer* demo = Enter();
  if (!demo) return;
  ExpectAnswers(*demo, fixtures::BodyWriter(2, 2).bytes(Scene::kWord).take(),
                fixtures::CastleWarWordBodies());
  ExpectAnswers(*demo, fixtures::CastleWarEnsignRequest(), {fixtures::CastleWarEnsignAnswer()});
  ExpectAnswers(*demo, fixtures::BodyWriter(39, 19).i32(Scene::kRoseGuard).take(), {});
  EXPECT_TRUE(CastleManage->WarActive);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
