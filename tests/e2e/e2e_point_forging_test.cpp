// The client as the program builds it, headless, against the demo server of
// --demo-point-forging. Point forging by hand: Ctrl+I opens the status
// window, its forging menu the potential button, the potential window's
// points button the point forging window for the player's own potential; a
// continuous run of five tries sends one try at a time until the server
// refuses the third ("Not enough points"), which ends the run. The forging
// recovery tool double-clicked in the bag opens its window; the +3 sword
// dragged onto it shows at +3, at +0 and with three stones, and OK sends one
// recovery request (23/159). The potential recovery tool double-clicked in
// the bag shows Mira's card (what each stat loses, three stones); confirm
// and the question's OK send one reset (23/163) and close the window; the
// server's pet and bag messages bring the result. The demo's rules are also
// played by requests, the equipment mode's tries among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/crafting/forging/enhance_recover_form.h"
#include "features/crafting/forging/point_enc_form.h"
#include "features/crafting/forging/potential_recover_form.h"
#include "features/pets/potential_form.h"
#include "fixtures/demo_point_forging.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::PointForgingScene;

const std::string kTry = e2e::B({88, 24, 0, 1});
const std::string kRecovery =
    e2e::B({23, 159, fixtures::kSampleForgeSword & 0xFF, fixtures::kSampleForgeSword >> 8,
            Scene::kSwordSlot, Scene::kToolSlot});
const std::string kReset = e2e::B({23, 163, fixtures::kSamplePotentialRecoveryTool & 0xFF,
                                   fixtures::kSamplePotentialRecoveryTool >> 8, Scene::kPetSlot,
                                   Scene::kPotentialToolSlot});

// A drag by hand: press on one control, move over the other, a frame drawn
// with the pointer there, release.
std::string DragScript(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = e2e::Centre(from), b = e2e::Centre(to);
  return "2 press " + a + " left\n4 move " + b + "\n5 move " + b + "\n7 release " + b + " left\n";
}

// A value typed into an editor: click it, clear it, type.
std::string TypeInto(const TFq_GrBasic& editor, const std::string& text) {
  return e2e::ClickAt(e2e::Centre(editor)) + "8 key 35\n9 key 8\n9 text " + text + "\n";
}

class E2ePointForging : public e2e::InputClientFixture {
 protected:
  // The demo world entered with the bag in and the status window open
  // (Ctrl+I); nullptr on failure.
  fixtures::FakeGameServer* EnterDemo(const ServerChoice& choice) {
    fixtures::FakeGameServer* demo = EnterDemoWorldUntil(
        choice.Demo(),
        [] {
          return LocalPlayer &&
                 LocalPlayer->Inventory[Scene::kSwordSlot].ItemId == fixtures::kSampleForgeSword;
        },
        "the bag");
    if (!demo) return nullptr;
    if (!Run(
            "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; },
            20)) {
      ADD_FAILURE() << "the status window did not open";
      return nullptr;
    }
    return demo;
  }
};

TEST_F(E2ePointForging, AContinuousRunStopsOnTheServersRefusal) {
  const ServerChoice choice("", true, {.PointForging = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->ForgeMenuButton)), nullptr,
                  [] { return EquipForm->PotentialButton->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->PotentialButton)), nullptr,
                  [] { return PotentialForm && PotentialForm->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*PotentialForm->UsePointButton)), nullptr, [] {
    return UsePointEncForm && UsePointEncForm->Visible &&
           LocalPlayer->MallPoints == int32_t(Scene::kPointsA + Scene::kPointsB);
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 34, 1), std::vector<std::string>{e2e::B({34, 1, 0})});
  THv_UsePointEncForm& points = *UsePointEncForm;
  EXPECT_EQ(points.UseMode, 2);
  EXPECT_FALSE(points.QuietBalanceOnce);  // the first balance stayed quiet

  ASSERT_TRUE(Run(TypeInto(*points.TriesEditor, "5"), nullptr,
                  [&] { return points.TriesEditor->Text == "5"; }));
  ASSERT_TRUE(Run(TypeInto(*points.TargetEditor, "6"), nullptr,
                  [&] { return points.TargetEditor->Text == "6"; }));
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::Centre(*points.RunButton)), nullptr, [&] { return points.Running; }));
  // One try at a time until the third is refused.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return !points.Running; }, 400))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 88, 24), (std::vector<std::string>{kTry, kTry, kTry}));
  EXPECT_EQ(points.TriesDone, Scene::kTriesServed);
  EXPECT_EQ(LocalPlayer->MallPoints,
            int32_t(Scene::kPointsA + Scene::kPointsB - 2 * Scene::kTryCost));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/point_forging_refused.png", ShownFrame(), 800, 600),
      "");
  // Nothing more goes out once the run has ended.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 60));
  EXPECT_EQ(e2e::Requests(*demo, 88, 24).size(), 3u);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*points.CloseButton)), nullptr,
                  [&] { return !points.Visible; }));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2ePointForging, ARecoveryToolFromTheBagTakesTheSwordAndSendsOnce) {
  const ServerChoice choice("", true, {.PointForging = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  const TWk_EquipImage& tool = *EquipForm->Icons[Scene::kToolSlot];
  ASSERT_TRUE(Run(
      "2 move " + e2e::Centre(tool) + "\n3 dblclick " + e2e::Centre(tool) + "\n5 move 700 560\n",
      nullptr, [] { return EquipEnhanceRecoverForm && EquipEnhanceRecoverForm->Visible; }));
  TEquipEnhanceRecoverForm& recover = *EquipEnhanceRecoverForm;
  EXPECT_EQ(tool.BusyKind, TEquipEnhanceRecoverForm::kBusy);
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kSwordSlot], *recover.TargetIcon), nullptr,
                  [&] { return recover.TargetSlot == Scene::kSwordSlot; }));
  EXPECT_EQ(recover.StoneIcon->Count, Scene::kSwordForge);
  ASSERT_TRUE(Run("2 move 700 560\n", nullptr, [] { return true; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/forging_recovery_placed.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*recover.OkButton)), nullptr, [] {
    return LocalPlayer->Inventory[Scene::kStoneSlot].ItemId == fixtures::kSampleForgingStone;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 159), std::vector<std::string>{kRecovery});
  EXPECT_FALSE(recover.Visible);
  EXPECT_EQ(EquipForm->Icons[Scene::kSwordSlot]->BusyKind, 0);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kSwordSlot].ForgeLevel, 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2ePointForging, APotentialToolFromTheBagResetsThePetShownOnce) {
  const ServerChoice choice("", true, {.PointForging = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  ASSERT_TRUE(Run("", nullptr, [] { return LocalPlayer->PetCount == 1; }))
      << e2e::FirstFailure(*demo);
  const TWk_EquipImage& tool = *EquipForm->Icons[Scene::kPotentialToolSlot];
  ASSERT_TRUE(Run(
      "2 move " + e2e::Centre(tool) + "\n3 dblclick " + e2e::Centre(tool) + "\n5 move 700 560\n",
      nullptr, [] { return PotentialRecoverForm && PotentialRecoverForm->Visible; }));
  TPotentialRecoverForm& recover = *PotentialRecoverForm;
  EXPECT_EQ(tool.BusyKind, TPotentialRecoverForm::kBusy);
  EXPECT_EQ(recover.Top, EquipForm->Top);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(recover.StoneIcon->Count, Scene::kPetPotential);
  EXPECT_EQ(recover.Stats[1], 21);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/potential_recovery_card.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*recover.ConfirmButton)), nullptr,
                  [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Want to Mira reset potential?");
  EXPECT_TRUE(e2e::Requests(*demo, 23, 163).empty());
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*MsgBox->OkButton) + "\n4 move 700 560\n", nullptr, [&] {
    return !recover.Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 163), std::vector<std::string>{kReset});
  EXPECT_EQ(tool.BusyKind, 0);
  // The server's pet and bag messages bring the result: Mira at potential
  // 0, her three stones in their cell, the tool used up.
  ASSERT_TRUE(Pump([] {
    return LocalPlayer->Inventory[Scene::kPotentialStoneSlot].ItemId ==
           fixtures::kSamplePotentialStone;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kPotentialStoneSlot].Count, Scene::kPetPotential);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kPotentialToolSlot].ItemId, 0);
  ASSERT_TRUE(LocalPlayer->Pets[Scene::kPetSlot]);
  EXPECT_EQ(LocalPlayer->Pets[Scene::kPetSlot]->Potential, 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo server's rules by requests: the balance, a try of each mode
// until the refusal, the forging recovery and the potential reset.
TEST_F(E2ePointForging, TheDemoServerAnswersTheTriesAndRecoveriesByRequests) {
  const ServerChoice choice("", true, {.PointForging = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  const auto balance = [](uint32_t spent) {
    return fixtures::PointForgingBalanceBody(Scene::kPointsA - spent, Scene::kPointsB);
  };
  const std::string failed = fixtures::BodyWriter(88, 34).u8(5).take();
  ExpectAnswers(*demo, e2e::B({34, 1, 0}), {balance(0)});
  // A bag item, then a worn piece of the player.
  ExpectAnswers(*demo, e2e::B({88, 22, Scene::kSwordSlot, 1}), {failed, balance(Scene::kTryCost)});
  ExpectAnswers(*demo, e2e::B({88, 23, 3, 0, 1}), {failed, balance(2 * Scene::kTryCost)});
  ExpectAnswers(*demo, kTry, {fixtures::BodyWriter(88, 34).u8(99).take()});
  ExpectAnswers(*demo, kRecovery, {fixtures::PointForgingRecoveredBody()});
  ExpectAnswers(*demo, kReset, fixtures::PointForgingPotentialResetBodies(true));
  ASSERT_TRUE(LocalPlayer->Pets[Scene::kPetSlot]);
  EXPECT_EQ(LocalPlayer->Pets[Scene::kPetSlot]->Potential, 0);
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kStoneSlot].ItemId, fixtures::kSampleForgingStone);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
