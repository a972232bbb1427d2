// The client as the program builds it, headless, against the demo server of
// --demo-forging, forging by hand: Ctrl+I opens the status window, its
// forge menu and forge buttons the forging window; a click on the worn
// blade makes it the target (marks 1..3 burn, mark 4 has the small flame)
// and Forge sends one try (23/135). The server's 25/51 comes with the
// blade's new level, +4; the next try fails (25/53, "Forge eq failed").
// The helm dragged from the bag onto the window asks its question, and OK
// sends the bag item's try (23/153).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/crafting/forging/enhance_equip_form.h"
#include "fixtures/demo_forging.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_forge_window.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::ForgingScene;

// A drag by hand: press on one control, move over the other, a frame drawn
// with the pointer there, release.
std::string DragScript(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = e2e::Centre(from), b = e2e::Centre(to);
  return "2 move " + a + "\n3 press " + a + " left\n5 move " + b + "\n6 move " + b +
         "\n8 release " + b + " left\n10 move 700 560\n";
}

bool TimedTextShown(const std::string& line) {
  const std::string& text = TimedMsgBox ? TimedMsgBox->Text : std::string();
  return TimedMsgBox && TimedMsgBox->Visible && text.size() >= line.size() &&
         text.compare(text.size() - line.size(), line.size(), line) == 0;
}

class E2eForging : public e2e::InputClientFixture {
 protected:
  void SetUp() override { platform::SetRng(&rng_); }
  void TearDown() override { platform::SetRng(nullptr); }

  bool Entered() {
    return Run("", nullptr, [] {
      return LocalPlayer &&
             LocalPlayer->EquipLooks[Scene::kBladePosition].ItemId == fixtures::kSampleForgeBlade &&
             LocalPlayer->Inventory[Scene::kHelmSlot].ItemId == fixtures::kSampleForgeHelm;
    });
  }

  // The flames start from fixed counters, so the pictures repeat.
  platform::ScriptedRng rng_{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
};

TEST_F(E2eForging, TheWornBladeIsForgedByHandAndTheBagsHelmAfterItsQuestion) {
  const ServerChoice choice("", true, {.Forging = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Entered()) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->ForgeMenuButton)), nullptr,
                  [] { return EquipForm->ForgeButton->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->ForgeButton)), nullptr,
                  [] { return EnhanceEquipForm && EnhanceEquipForm->Visible; }));
  TEnhanceEquipForm& forge = *EnhanceEquipForm;
  // The flames' numbers start here: how many the way here drew depends on
  // the road played before this one in the same process.
  rng_.Set({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});

  // The blade in the player's row is the target: three marks burn.
  const TEnhanceImage& blade = *forge.EquipIcons[0][Scene::kBladePosition];
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(blade)), nullptr, [&] { return forge.HasTarget(); }));
  EXPECT_EQ(forge.Target->Count, Scene::kBladeLevel);
  EXPECT_EQ(forge.StoneIcons[3]->Count, Scene::kStoneCount);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/forging_target.png", ShownFrame(), 800, 600),
            "");

  // Forge: one try, byte for byte; the answer raises the shown level.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*forge.ForgeButton)), nullptr, [&] {
    return forge.Target->Count == Scene::kForgedLevel;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 135),
            std::vector<std::string>{fixtures::ForgingBladeRequest()});
  EXPECT_EQ(forge.TargetLevel, Scene::kForgedLevel);
  EXPECT_EQ(forge.StoneIcons[3]->Count, Scene::kStoneCount - 1);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/forging_plus4.png", ShownFrame(), 800, 600),
            "");

  // The next try at +4 fails.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*forge.ForgeButton)), nullptr, [] {
    return TimedTextShown("Forge eq failed");
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 135).size(), 2u);
  EXPECT_EQ(forge.Target->Count, Scene::kForgedLevel);

  // The window is dragged aside by its ground, off the status window's bag.
  const TPoint was = forge.AbsolutePos();
  const std::string title = e2e::PointText(was.X + 30, was.Y + 420);
  const std::string aside = e2e::PointText(30, was.Y + 420);
  ASSERT_TRUE(Run("2 move " + title + "\n3 press " + title + " left\n5 move " + aside +
                      "\n7 move " + aside + "\n9 release " + aside + " left\n",
                  nullptr, [&] { return forge.AbsolutePos().X < was.X - 150; }))
      << forge.AbsolutePos().X;
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/forging_aside.png", ShownFrame(), 800, 600),
            "");

  // The helm from the bag: locked while it is the target, asked about, sent.
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kHelmSlot], *forge.Target), nullptr,
                  [&] { return forge.TargetFromInventory && forge.HasTarget(); }));
  EXPECT_EQ(EquipForm->Icons[Scene::kHelmSlot]->BusyAux, TEnhanceEquipForm::kForgingLock);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*forge.ForgeButton)), nullptr,
                  [] { return MsgBox && MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(MsgBox->Text, ForgeQuestionText("Forge Helm"));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [&] {
    return forge.Target->Count == 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 153),
            std::vector<std::string>{fixtures::ForgingHelmRequest()});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo server's rules by requests: the blade forges once and then
// fails; the helm forges.
TEST_F(E2eForging, TheDemoServerAnswersTheTriesByRequests) {
  const ServerChoice choice("", true, {.Forging = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Entered()) << e2e::FirstFailure(*demo);
  fixtures::ForgingStage stage;
  const std::vector<std::string> first = fixtures::ForgingBladeAnswers(stage);
  const std::vector<std::string> second = fixtures::ForgingBladeAnswers(stage);
  const std::vector<std::string> helm = fixtures::ForgingHelmAnswers(stage);
  ExpectAnswers(*demo, fixtures::ForgingBladeRequest(), first);
  EXPECT_EQ(LocalPlayer->EquipLooks[Scene::kBladePosition].ForgeLevel, Scene::kForgedLevel);
  ExpectAnswers(*demo, fixtures::ForgingBladeRequest(), second);
  EXPECT_EQ(second.back(), fixtures::BodyWriter(25, 53).take());
  ExpectAnswers(*demo, fixtures::ForgingHelmRequest(), helm);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kHelmSlot].ForgeLevel, 1);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kStoneSlot].Count, Scene::kStoneCount - 3);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
