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
#include <vector>

#include "app/demo_server_start.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "features/travel/map_frame.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "hud/menus/debug_menu.h"
#include "panels/balance_form.h"
#include "player/player.h"
#include "shell/dev/dev_console.h"
#include "tests/e2e/battle_session.h"
#include "tests/e2e/drawn_text.h"
#include "tests/support/golden_image.h"
#include "tools/battle_test_lists.h"
#include "tools/light_tuning_form.h"
#include "tools/module_menu.h"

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
  // A second press on "sounds" inverts its flag back.
  ASSERT_TRUE(
      ClickOn(*Qo_DebugMenu->ButtonAt(150, 210), [] { return !Wk_SoundListMenu->Visible; }));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The debug menu's "Module" shows the module bar: "Scale " opens the bottle
// converter, "Store" sends the guild store's item use (23/15
// with 2, 1, 5, 0), "Merc" in a battle reaches the composer, which builds
// nothing; its close button hides it.
TEST_F(E2eBattleLists, TheModuleBarOpensTheConverterAndSendsTheGuildStoresItemUse) {
  const ServerChoice choice("", true, {.BattleStart = true, .Developer = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterDemoBattleWorld(*demo);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("2 key 17 down\n3 key 68\n4 key 17 up\n", nullptr,
                  [] { return Qo_TestForm1 && Qo_TestForm1->Visible; }));
  ASSERT_TRUE(ClickOn(*Qo_TestForm1->DebugButton, [] { return Qo_DebugMenu->Visible; }));
  ASSERT_TRUE(Ly_Menu && !Ly_Menu->Visible);
  ASSERT_TRUE(ClickOn(*Qo_DebugMenu->ButtonAt(80, 490), [] { return Ly_Menu->Visible; }));
  Frame();
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), Ly_Menu->ScaleButton->AbsoluteRect(), "Scale"), "");
  ASSERT_TRUE(BalanceForm);
  ASSERT_TRUE(ClickOn(*Ly_Menu->ScaleButton, [] { return BalanceForm->Visible; }));
  // The converter opens over the bar, centred: its own Close shuts it.
  ASSERT_TRUE(ClickOn(*BalanceForm->CloseButton, [] { return !BalanceForm->Visible; }));
  ASSERT_TRUE(
      ClickOn(*Ly_Menu->StoreButton, [&] { return !e2e::Requests(*demo, 23, 15).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 23, 15),
            std::vector<std::string>{fixtures::BodyWriter(23, 15).u8(2).u8(1).u8(5).u8(0).take()});
  ASSERT_TRUE(AskFightByHand());
  ASSERT_TRUE(Pump([] { return LocalPlayer->BattleRole == Scene::kRole; }))
      << e2e::FirstFailure(*demo);
  if (!Ly_Menu->Visible) {
    ASSERT_TRUE(ClickOn(*Qo_DebugMenu->ButtonAt(80, 490), [] { return Ly_Menu->Visible; }));
  }
  ASSERT_TRUE(ClickOn(*Ly_Menu->MercButton, [] { return true; }));
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_TRUE(e2e::Requests(*demo, 28, 11).empty()) << "28/11 composes no message";
  const TFq_GrBasic* close = nullptr;
  for (TFq_GrBasic* child : Ly_Menu->Children)
    if (child->PictureName == "Btn_Close_s_1") close = child;
  ASSERT_TRUE(close);
  ASSERT_TRUE(ClickOn(*close, [] { return !Ly_Menu->Visible; }));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// In the battle the server offers to share the victory: the small map's
// button asks "Shared victory: 25 points. Sure?"; its help button shows the
// explanation and leaves the question open; OK closes both and sends 86/17,
// whose answer puts up the shared mark.
TEST_F(E2eBattleLists, TheSharedVictoryAsksWithItsHelpAndOkSendsTheShare) {
  const ServerChoice choice("", true, {.BattleStart = true, .Developer = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterDemoBattleWorld(*demo);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AskFightByHand()) << "no Fight button under the elder's menu";
  ASSERT_TRUE(Pump([] { return LocalPlayer->BattleRole == Scene::kRole; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(FightMapFrame && ShareWinMsgForm && HelpForm);
  ASSERT_TRUE(SayByHand("share"));
  ASSERT_TRUE(Pump([] { return FightMapFrame->ShareWinBtn->Visible; })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(ClickOn(*FightMapFrame->ShareWinBtn, [] { return ShareWinMsgForm->Visible; }));
  EXPECT_EQ(ShareWinMsgForm->Text, "Shared victory: 25 points. Sure?");
  ASSERT_TRUE(ClickOn(*ShareWinMsgForm->CloseButton, [] { return HelpForm->Visible; }));
  EXPECT_TRUE(ShareWinMsgForm->Visible) << "the help leaves the question open";
  ASSERT_TRUE(ClickOn(*ShareWinMsgForm->OkButton, [&] {
    return !ShareWinMsgForm->Visible && !e2e::Requests(*demo, 86, 17).empty();
  }));
  EXPECT_FALSE(HelpForm->Visible);
  EXPECT_EQ(e2e::Requests(*demo, 86, 17),
            std::vector<std::string>{fixtures::BodyWriter(86, 17).take()});
  ASSERT_TRUE(Pump([] { return FightMapFrame->ShareWinIconShown != 0; }))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(FightMapFrame->ShareWinBtn->Visible);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
