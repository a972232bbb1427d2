// The client as the program builds it, headless, against the demo server of
// --demo-battle-start with a developer's account, played by keys and clicks:
// in the battle, Ctrl+D and the test strip's "debug" open the debug menu,
// whose "Pose", "Action" and "sounds" show the three battle lists (golden);
// the action list's editor takes the own fighter's slot, a pose button
// plays on that fighter, the strip's "Look at" plays the skill list's entry
// 46, and the own leave message hides the pose and action lists while the
// sound list stays. The developer console's "show TForm7" opens the
// light-tuning form, whose brightness edit writes into the battle's weather.
#include <gtest/gtest.h>

#include <string>

#include "app/demo_server_start.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "hud/main_status.h"
#include "hud/menus/debug_menu.h"
#include "player/player.h"
#include "shell/dev/dev_console.h"
#include "tests/e2e/battle_session.h"
#include "tests/support/golden_image.h"
#include "tools/battle_test_lists.h"
#include "tools/light_tuning_form.h"

namespace {

using Scene = fixtures::BattleStartScene;

class E2eBattleLists : public e2e::BattleSessionFixture {
 protected:
  bool ClickOn(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // The list's button with this caption; null without one.
  static TFq_Button* ButtonOf(TFq_GrBasic& window, const std::string& caption) {
    for (TFq_GrBasic* child : window.Children)
      if (auto* b = dynamic_cast<TFq_Button*>(child); b && b->Caption == caption) return b;
    return nullptr;
  }
  void Golden(const char* name) {
    // The figures' animation step depends on how long the road took.
    RestartFighterAnimations();
    for (int i = 0; i < 2; ++i)
      Frame();
    EXPECT_EQ(
        fixtures::CheckGolden(std::string("tests/e2e/golden/") + name, ShownFrame(), 800, 600), "");
  }
};

TEST_F(E2eBattleLists, TheDebugListsPlayOnTheOwnFighterAndHideWhenItLeaves) {
  const ServerChoice choice("", true, {.BattleStart = true, .Developer = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterDemoBattleWorld(*demo);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AskFightByHand()) << "no Fight button under the elder's menu";
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->BattleRole == Scene::kRole && e2e::FighterById(LocalPlayer->Id);
  })) << e2e::FirstFailure(*demo);
  const int32_t own = e2e::SlotOf(LocalPlayer->Id);
  ASSERT_GT(own, 0);

  // Ctrl+D, "debug", then the three list buttons.
  ASSERT_TRUE(Run("2 key 17 down\n3 key 68\n4 key 17 up\n", nullptr,
                  [] { return Qo_TestForm1 && Qo_TestForm1->Visible; }));
  ASSERT_TRUE(ClickOn(*Qo_TestForm1->DebugButton, [] { return Qo_DebugMenu->Visible; }));
  ASSERT_TRUE(ClickOn(*Qo_DebugMenu->ButtonAt(10, 150), [] { return Wk_PoseListMenu->Visible; }));
  ASSERT_TRUE(ClickOn(*Qo_DebugMenu->ButtonAt(80, 150), [] { return Wk_ActionListMenu->Visible; }));
  ASSERT_TRUE(ClickOn(*Qo_DebugMenu->ButtonAt(150, 210), [] { return Wk_SoundListMenu->Visible; }));
  Golden("battle_lists_open.png");

  // The own fighter's slot typed into the action list, then "Def".
  TFq_Editor& edit = *Wk_ActionListMenu->FighterEdit;
  const std::string at = e2e::Centre(edit);
  const std::string slot = std::to_string(own);
  ASSERT_TRUE(Run("2 move " + at + "\n3 press " + at + " left\n4 release " + at +
                      " left\n5 key 8\n6 text " + slot + "\n7 key 13\n",
                  nullptr, [&] { return ControlledFighterIndex == uint32_t(own); }))
      << edit.Text;
  TFightHum& fighter = *e2e::FighterById(LocalPlayer->Id);
  TFq_Button* def = ButtonOf(*Wk_PoseListMenu, "Def");
  ASSERT_TRUE(def);
  ASSERT_TRUE(ClickOn(*def, [&] { return fighter.FActionBase == 28; }));

  // "Look at" on the strip plays entry 46 of the skill list.
  ASSERT_TRUE(ClickOn(*Qo_TestForm1->LookButton, [] { return Wk_SkillListMenu->LastTag == 46; }));
  EXPECT_EQ(Wk_SkillListMenu->LastSkillId, 50001u);

  // The light-tuning form, from the developer console's line: the
  // brightness typed into it is capped and lands in the battle's weather.
  ASSERT_EQ(shell::RunDevCommand("show TForm7", true), "ok");
  ASSERT_TRUE(Form7 && Form7->Visible);
  TFq_Editor& heat = *Form7->HeatAlphaEdit;
  const std::string heatAt = e2e::Centre(heat);
  ASSERT_TRUE(Run("2 move " + heatAt + "\n3 press " + heatAt + " left\n4 release " + heatAt +
                      " left\n5 key 8\n6 text 300\n",
                  nullptr, [&] { return heat.Text == "250"; }))
      << heat.Text;
  EXPECT_EQ(FightField()->Weather->OverlayBlend, 250);
  Golden("battle_light_tuning.png");
  ASSERT_TRUE(ClickOn(*Form7->CloseButton, [] { return !Form7->Visible; }));

  // The own leave hides the pose and action lists; the sound list stays.
  ASSERT_TRUE(SayByHand("leave"));
  ASSERT_TRUE(Pump([] { return MainStatus && MainStatus->BattleMode == 0; }))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(Wk_PoseListMenu->Visible);
  EXPECT_FALSE(Wk_ActionListMenu->Visible);
  EXPECT_TRUE(Wk_SoundListMenu->Visible);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
