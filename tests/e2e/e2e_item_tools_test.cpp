// The client as the program builds it, headless, against the scripted
// server, with the item tools: Ann's bag holds the copier, the restorer, the
// re-roll, the gem pliers and a repair kit, the worn rune blade, the jade
// blade (the jade set in, the rune blade's look sewn on) and the oak shield.
// Ctrl+I opens the bag; a double click on a tool opens its window beside
// the status window (the pliers' at their own place), the piece dragged
// onto the window's place becomes its target, and OK (with the question
// confirmed where there is one) sends the tool's request once: the copy
// (23/177), the restore (23/178, answered by 106/1), the re-roll (106/2,
// answered by the new bonus levels), the pliers (23/86, answered by 23/143)
// and the repair (23/84). The demo server plays the same steps
// (--demo-item-tools).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/crafting/tools/copy_forms.h"
#include "features/crafting/tools/item_tool_frame.h"
#include "features/crafting/tools/plier_form.h"
#include "features/crafting/tools/repair_form.h"
#include "fixtures/demo_item_tools.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/sample_item_tools.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/e2e/bag_session.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::ItemToolsScene;
using e2e::Centre;

const std::string kCopy = e2e::B({23, 177, Scene::kCopierSlot, Scene::kShieldSlot});
const std::string kRestore = e2e::B({23, 178, Scene::kRestorerSlot, Scene::kJadeSlot});
const std::string kReRoll = e2e::B({106, 2, 1, Scene::kReRollSlot, Scene::kRuneSlot});
const std::string kPull = e2e::B({23, 86, Scene::kJadeSlot, Scene::kPliersSlot, 3});
const std::string kRepair =
    e2e::B({23, 84, fixtures::kSampleRuneBlade & 0xFF, fixtures::kSampleRuneBlade >> 8,
            Scene::kRuneSlot, Scene::kRepairSlot});

const TThing& Slot(uint8_t slot) {
  return LocalPlayer->Inventory[slot];
}

bool BagIn() {
  return LocalPlayer && Slot(Scene::kRuneSlot).ItemId == fixtures::kSampleRuneBlade &&
         Slot(Scene::kJadeSlot).InsertedItemId == fixtures::kSampleJade;
}

// The timed box's newest line.
bool Told(const std::string& line) {
  const std::string& text = TimedMsgBox->Text;
  return text.size() >= line.size() &&
         text.compare(text.size() - line.size(), line.size(), line) == 0;
}

uint8_t Busy(uint8_t slot) {
  return EquipForm->Icons[slot]->BusyKind;
}

class E2eItemTools : public e2e::BagClientFixture {
 protected:
  void Click(const TFq_GrBasic& control) {
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(control)), nullptr, [] { return true; }));
  }

  void PlayTheCopy(fixtures::FakeGameServer& server, bool golden) {
    UseFromTheBag(Scene::kCopierSlot, CopyForm, server);
    if (HasFatalFailure()) return;
    // No room left of the status window: the copier stands at its right.
    EXPECT_EQ(CopyForm->Top, EquipForm->Top);
    EXPECT_EQ(Busy(Scene::kCopierSlot), 35);
    ASSERT_TRUE(Run(e2e::DragOnto(*EquipForm->Icons[Scene::kShieldSlot], *CopyForm->TargetIcon),
                    nullptr, [] { return CopyForm->TargetSlot == Scene::kShieldSlot; }))
        << e2e::FirstFailure(server) << (TimedMsgBox ? TimedMsgBox->Text : "");
    EXPECT_EQ(CopyForm->PreviewIcon->ItemId, fixtures::kSampleOakShield);
    Frame();
    if (golden) {
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/item_tools_copy.png", ShownFrame(), 800, 600),
          "");
    }
    Click(*CopyForm->OkButton);
    ConfirmTheQuestion("Copier will be eliminated after use. Are you sure?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Pump([] { return Slot(Scene::kCopySlot).ItemId == fixtures::kSampleOakShield; }))
        << e2e::FirstFailure(server);
    EXPECT_FALSE(CopyForm->Visible);
    EXPECT_EQ(Busy(Scene::kShieldSlot), 0);
    EXPECT_EQ(e2e::Requests(server, 23, 177), std::vector<std::string>{kCopy});
  }

  void PlayTheRestore(fixtures::FakeGameServer& server) {
    UseFromTheBag(Scene::kRestorerSlot, RestoreForm, server);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run(e2e::DragOnto(*EquipForm->Icons[Scene::kJadeSlot], *RestoreForm->TargetIcon),
                    nullptr, [] { return RestoreForm->TargetSlot == Scene::kJadeSlot; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(RestoreForm->PreviewIcon->LookItemId, 0);
    Click(*RestoreForm->OkButton);
    ConfirmTheQuestion("Item style will be reset to default. Are you sure?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Pump([] { return !RestoreForm->Visible; })) << e2e::FirstFailure(server);
    EXPECT_EQ(Slot(Scene::kJadeSlot).LookItemId, 0);
    EXPECT_EQ(e2e::Requests(server, 23, 178), std::vector<std::string>{kRestore});
  }

  void PlayTheReRoll(fixtures::FakeGameServer& server, bool golden) {
    UseFromTheBag(Scene::kReRollSlot, ReSetForm, server);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run(e2e::DragOnto(*EquipForm->Icons[Scene::kRuneSlot], *ReSetForm->TargetIcon),
                    nullptr, [] { return ReSetForm->TargetSlot == Scene::kRuneSlot; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(ReSetForm->TargetIcon->Attribute3, Scene::kRuneLevels);
    Frame();
    if (golden) {
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/item_tools_reroll.png", ShownFrame(), 800, 600),
          "");
    }
    Click(*ReSetForm->OkButton);
    ConfirmTheQuestion("Reset will #Rupgrade/#R, #Rdegrade/#R or leave value the #Rsame/#R. Sure?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Pump([] { return !ReSetForm->Visible; })) << e2e::FirstFailure(server);
    EXPECT_EQ(Slot(Scene::kRuneSlot).Attribute3, Scene::kRolledLevels);
    EXPECT_TRUE(Told("Equip been reset")) << TimedMsgBox->Text;
    EXPECT_EQ(e2e::Requests(server, 106, 2), std::vector<std::string>{kReRoll});
    // The status window's icon shows the new levels in the next frame.
    Frame();
    EXPECT_EQ(EquipForm->Icons[Scene::kRuneSlot]->Attribute3, Scene::kRolledLevels);
  }

  void PlayThePliers(fixtures::FakeGameServer& server, bool golden) {
    UseFromTheBag(Scene::kPliersSlot, Bq_plierForm, server);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Bq_plierForm->Mode, 3);
    if (Bq_plierForm->Left > 100) MoveAside(*Bq_plierForm, 190);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run(e2e::DragOnto(*EquipForm->Icons[Scene::kJadeSlot], *Bq_plierForm), nullptr,
                    [] { return Bq_plierForm->TargetSlot == Scene::kJadeSlot; }))
        << e2e::FirstFailure(server) << (TimedMsgBox ? TimedMsgBox->Text : "");
    EXPECT_EQ(Busy(Scene::kJadeSlot), TBq_plierForm::kBusyKind);
    Frame();
    if (golden) {
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/item_tools_pliers.png", ShownFrame(), 800, 600),
          "");
    }
    Click(*Bq_plierForm->OkButton);
    ASSERT_TRUE(Pump([] { return Slot(Scene::kJadeSlot).InsertedItemId == 0; }))
        << e2e::FirstFailure(server);
    EXPECT_FALSE(Bq_plierForm->Visible);
    EXPECT_TRUE(Told("Jade BladeRecycled")) << TimedMsgBox->Text;
    EXPECT_EQ(e2e::Requests(server, 23, 86), std::vector<std::string>{kPull});
  }

  void PlayTheRepair(fixtures::FakeGameServer& server) {
    UseFromTheBag(Scene::kRepairSlot, Yb_RepairForm, server);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run(e2e::DragOnto(*EquipForm->Icons[Scene::kRuneSlot], *Yb_RepairForm), nullptr,
                    [] { return Yb_RepairForm->TargetSlot == Scene::kRuneSlot; }))
        << e2e::FirstFailure(server) << (TimedMsgBox ? TimedMsgBox->Text : "");
    Click(*Yb_RepairForm->OkButton);
    ASSERT_TRUE(Pump([] { return Slot(Scene::kRuneSlot).Wear == 0; })) << e2e::FirstFailure(server);
    EXPECT_TRUE(Told("Rune Blade fixed")) << TimedMsgBox->Text;
    EXPECT_TRUE(Yb_RepairForm->Visible) << "it stays open with the kit";
    EXPECT_EQ(Busy(Scene::kRepairSlot), TYb_RepairForm::kBusyKind);
    EXPECT_EQ(e2e::Requests(server, 23, 84), std::vector<std::string>{kRepair});
    Click(*Yb_RepairForm->CancelButton);
    EXPECT_FALSE(Yb_RepairForm->Visible);
    EXPECT_EQ(Busy(Scene::kRepairSlot), 0);
  }

  void PlayAll(fixtures::FakeGameServer& server, bool golden) {
    OpenTheBag(server, BagIn);
    if (HasFatalFailure()) return;
    PlayTheCopy(server, golden);
    if (HasFatalFailure()) return;
    PlayTheRestore(server);
    if (HasFatalFailure()) return;
    PlayTheReRoll(server, golden);
    if (HasFatalFailure()) return;
    PlayThePliers(server, golden);
    if (HasFatalFailure()) return;
    PlayTheRepair(server);
  }
};

TEST_F(E2eItemTools, TheToolsCopyRestoreReRollPullAndRepairByHand) {
  const fixtures::DemoWorld world = fixtures::ItemToolsWorld();
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  for (const std::string& body : fixtures::ItemToolsEntryBodies())
    server.Send(body);
  for (const std::string& request : {kCopy, kRestore, kReRoll, kPull, kRepair}) {
    server.ExpectBody(request);
    for (const std::string& answer : fixtures::ItemToolAnswers(request))
      server.Send(answer);
  }
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  PlayAll(server, true);
  EXPECT_EQ(e2e::FirstFailure(server), "");
}

// The demo server of --demo-item-tools played by the same steps.
TEST_F(E2eItemTools, TheDemoServerPlaysTheTools) {
  const ServerChoice choice("", true, {.ItemTools = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  PlayAll(*demo, false);
  if (HasFatalFailure()) return;
  // A copy of another shape is not answered.
  ExpectAnswers(*demo, e2e::B({23, 177, 1}), {});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
