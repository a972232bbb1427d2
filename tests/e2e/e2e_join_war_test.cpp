// The client as the program builds it, headless, against the demo server of
// --demo-join-war (fixtures/demo_join_war.h): the function bar's battle
// list opens the join-war window with the two battles of the meadow; Join
// on Kai's row and Guest on Ben's send their battle requests; watching, the
// status bar shows the watcher's buttons and leaving the watch sends 11/1.
// Played by hand, and by requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "features/guild/join_war_form.h"
#include "features/pets/time_effect_status.h"
#include "fixtures/demo_join_war.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/components/panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::JoinWarScene;

bool JoinWarBothFighting() {
  const TPlayers* ben = PlayerInSlot(PlayerSlotById(fixtures::DemoWorld{}.OtherId));
  const TPlayers* kai = PlayerInSlot(PlayerSlotById(Scene::kKaiId));
  return ben && kai && ben->BattleState == Scene::kBenRole && kai->BattleState == Scene::kKaiRole &&
         JoinWarForm && JoinWarForm->NpcAttackOn != 0;
}

class E2eJoinWar : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter() {
    return EnterDemoWorldUntil(choice_.Demo(), JoinWarBothFighting, "the two battles");
  }
  // The function bar's watch button, then the battle list beside it.
  void OpenList() {
    ASSERT_TRUE(FuncBtnForm);
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*FuncBtnForm->Buttons[3])), nullptr,
                    [] { return FuncBtnForm->BattleListButton->Visible; }));
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*FuncBtnForm->BattleListButton)), nullptr,
                    [] { return JoinWarForm->Visible; }));
    for (int i = 0; i < 3; ++i)
      Frame();
  }
  // The row (1..15) listing a battle's id.
  static int32_t RowOf(uint32_t id) {
    const std::vector<std::string>& e = JoinWarForm->Entries();
    for (size_t i = 0; i < e.size() && i < 15; ++i)
      if (e[i] == std::to_string(id)) return int32_t(i) + 1;
    return 0;
  }
  const fixtures::DemoWorld world_ = fixtures::JoinWarWorld();
  const ServerChoice choice_{"", true, {.JoinWar = true}};
};

TEST_F(E2eJoinWar, TheListsButtonsSendTheBattleRequestsAndTheWatcherLeaves) {
  fixtures::FakeGameServer* demo = Enter();
  if (!demo) return;
  Settle(*demo);
  OpenList();
  ASSERT_EQ(JoinWarForm->Entries().size(), 2u);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/join_war_list.png", ShownFrame(), 800, 600),
            "");

  // Join on Kai's row: his battle is full.
  const int32_t kai = RowOf(Scene::kKaiId);
  ASSERT_GE(kai, 1);
  ASSERT_TRUE(JoinWarForm->PlayerJoin[size_t(kai)]->Visible);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*JoinWarForm->PlayerJoin[size_t(kai)])), nullptr, [&] {
    return !e2e::Requests(*demo, 11, 2).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_FALSE(JoinWarForm->Visible);
  EXPECT_EQ(e2e::Requests(*demo, 11, 2), std::vector<std::string>{fixtures::JoinWarJoinRequest()});

  // Guest on Ben's row: Ann watches his battle.
  OpenList();
  const int32_t ben = RowOf(world_.OtherId);
  ASSERT_GE(ben, 1);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*JoinWarForm->PlayerGuest[size_t(ben)])), nullptr, [] {
    return LocalPlayer && LocalPlayer->BattleRole == 4;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 11, 2),
            (std::vector<std::string>{fixtures::JoinWarJoinRequest(),
                                      fixtures::JoinWarWatchRequest(world_)}));
  for (int i = 0; i < 5; ++i)
    Frame();
  ASSERT_TRUE(TimeEffectStatusForm);
  EXPECT_TRUE(TimeEffectStatusForm->ExitViewButton->Visible);
  EXPECT_TRUE(TimeEffectStatusForm->JoinButton->Visible);
  EXPECT_EQ(std::pair(TimeEffectStatusForm->ExitViewButton->Left,
                      TimeEffectStatusForm->ExitViewButton->Top),
            std::pair(761, 0));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/join_war_watching.png", ShownFrame(), 800, 600),
            "");
  ExpectSteadyFrames();

  // Leaving the watch: 11/1 with the end mode, and Ann is out.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*TimeEffectStatusForm->ExitViewButton)), nullptr, [] {
    return LocalPlayer && LocalPlayer->BattleRole == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 11, 1), std::vector<std::string>{fixtures::JoinWarLeaveRequest()});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo server's rules by requests written to the connection.
TEST_F(E2eJoinWar, TheDemoServerAnswersTheBattleRequests) {
  fixtures::FakeGameServer* demo = Enter();
  if (!demo) return;
  ExpectAnswers(*demo, fixtures::JoinWarJoinRequest(), fixtures::JoinWarJoinAnswer());
  ExpectAnswers(*demo, fixtures::JoinWarWatchRequest(world_), fixtures::JoinWarWatchAnswer(world_),
                true);
  ExpectAnswers(*demo, fixtures::JoinWarLeaveRequest(), fixtures::JoinWarLeaveAnswer(world_), true);
  // Another battle request is not answered.
  ExpectAnswers(*demo, fixtures::BodyWriter(11, 2).u8(4).u32(1).u16(0).take(), {});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
