// The client as the program builds it, headless, against the demo server of
// --demo-crafting, compounding by hand: Ctrl+I opens the status window, its
// compound button the compound window; the ore, part of the wood stack (the
// quantity dialog: Max, minus, OK) and the alchemy aid are clicked in the
// window's bag, and Mix sends one compound request (23/14). The server's
// new bag and its two results (23/13) fly into the first two bag slots.
// In the house, the developer panel's btnMakeThing opens the crafting tree
// of the work bench.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/crafting/compound_form.h"
#include "features/crafting/compound_num_menu.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/housing/computer_form.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/demo_crafting.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/sample_compound.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/img_list_item.h"
#include "gui/lists/tree_list.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "shell/dev/dev_console.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::CraftingScene;

// Main ore (slot 1, one), the aid (slot 3), wood (slot 2, four of five).
const std::string kCompound = e2e::B({23, 14, 0, 2, 1, 3, 0, 1, 1, 2, 4});

class E2eCrafting : public e2e::InputClientFixture {
 protected:
  static std::string Bag(int32_t slot) { return e2e::Centre(*CompoundForm->Icons[size_t(slot)]); }

  // Every step by input against the demo server.
  void PlayTheCompound(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Run("", nullptr, [] {
      return LocalPlayer &&
             LocalPlayer->Inventory[Scene::kAidSlot].ItemId == fixtures::kSampleAlchemyAid;
    })) << e2e::FirstFailure(server);
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->CompoundButton)), nullptr,
                    [] { return CompoundForm && CompoundForm->Visible; }));

    // The ore goes straight into the main slot, marked in the bag.
    ASSERT_TRUE(Run(e2e::ClickAt(Bag(Scene::kOreSlot)), nullptr,
                    [] { return CompoundForm->MaterialIcons[1]->SlotNo == Scene::kOreSlot; }));
    EXPECT_EQ(EquipForm->Icons[Scene::kOreSlot]->BusyKind, 1);
    // The wood is a stack: the dialog asks, Max then minus gives four.
    ASSERT_TRUE(Run(e2e::ClickAt(Bag(Scene::kWoodSlot)), nullptr,
                    [] { return CompoundForm->CountMenu->Visible; }));
    TOq_Compound_2Menu& menu = *CompoundForm->CountMenu;
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*menu.MaxButton)), nullptr,
                    [&] { return menu.Quantity() == Scene::kWoodCount; }));
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*menu.MinusButton)), nullptr,
                    [&] { return menu.Quantity() == Scene::kWoodCount - 1; }));
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*menu.OkButton)), nullptr,
                    [] { return CompoundForm->MaterialIcons[2]->SlotNo == Scene::kWoodSlot; }));
    EXPECT_FALSE(menu.Visible);
    EXPECT_EQ(CompoundForm->MaterialIcons[2]->Count, Scene::kWoodCount - 1);
    ASSERT_TRUE(Run(e2e::ClickAt(Bag(Scene::kAidSlot)), nullptr,
                    [] { return CompoundForm->AidIcon->SlotNo == Scene::kAidSlot; }));
    if (golden) {
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/crafting_placed.png", ShownFrame(), 800, 600),
          "");
    }

    // Mix: one compound request; the results hide their slots until they land.
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*CompoundForm->MixButton)), nullptr, [] {
      return CompoundForm->PendingResults == 2;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 23, 14), std::vector<std::string>{kCompound});
    EXPECT_FALSE(EquipForm->Icons[Scene::kOreSlot]->Visible);
    ASSERT_TRUE(Run("", nullptr, [] {
      return CompoundForm->Flights[1].Running && CompoundForm->Flights[2].Running;
    }));
    // Half-way to the bag.
    for (int i = 0; i < 12; ++i)
      Frame();
    if (golden) {
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/crafting_flight.png", ShownFrame(), 800, 600),
          "");
    }
    ASSERT_TRUE(Run("", nullptr, [] {
      return CompoundForm->PendingResults == 0 && EquipForm->Icons[Scene::kOreSlot]->Visible &&
             EquipForm->Icons[Scene::kWoodSlot]->Visible;
    }));
    EXPECT_EQ(CompoundForm->Icons[Scene::kOreSlot]->ItemId, fixtures::kSampleSteel);
    EXPECT_EQ(CompoundForm->Icons[Scene::kWoodSlot]->ItemId, fixtures::kSampleCharcoal);
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(EquipForm->Icons[size_t(s)]->BusyKind, 0);
    for (int i = 0; i < 3; ++i)
      Frame();
    if (golden) {
      EXPECT_EQ(
          fixtures::CheckGolden("tests/e2e/golden/crafting_landed.png", ShownFrame(), 800, 600),
          "");
    }
  }
};

TEST_F(E2eCrafting, MaterialsPickedByHandAreCompoundedAndTheResultsFly) {
  const ServerChoice choice("", true, {.Crafting = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  PlayTheCompound(*demo, true);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eCrafting, TheDeveloperPanelOpensTheHousesCraftingTree) {
  const ServerChoice choice("", true, {.Developer = true, .Crafting = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer && LocalPlayer->Inventory[Scene::kAidSlot].ItemId != 0;
  })) << e2e::FirstFailure(*demo);
  // The panel's edit holds the work bench's number from the start.
  EXPECT_EQ(shell::RunDevCommand("btnMakeThing", true), "ok");
  ASSERT_TRUE(Run("", nullptr, [] { return MakeThingForm && MakeThingForm->Visible; }));
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(MakeThingForm->Visible);
  const TGy_TreeLine* bench = MakeThingForm->TreeList->Root->Child(1);
  ASSERT_TRUE(bench);
  EXPECT_TRUE(bench->Expanded);
  ASSERT_EQ(bench->ChildCount(), 2);
  EXPECT_EQ(bench->Child(2)->Data.Texts[1].Text(), "Charcoalx2");
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/crafting_tree.png", ShownFrame(), 800, 600),
            "");
}

// The demo server's rule by requests: any compound is answered by the new
// bag and the two results.
TEST_F(E2eCrafting, TheDemoServerAnswersACompoundByRequests) {
  const ServerChoice choice("", true, {.Crafting = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer->Inventory[Scene::kAidSlot].ItemId == fixtures::kSampleAlchemyAid;
  }));
  ExpectAnswers(*demo, kCompound, fixtures::CraftingResultBodies());
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kOreSlot].ItemId, fixtures::kSampleSteel);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace

namespace {

// The screen point of a placed furniture object's middle.
std::string FurnitureAt(int32_t slot) {
  const TGdUtensil* o = UtensilManage ? UtensilManage->At(slot) : nullptr;
  if (!o) return "0 0";
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0;
  const int32_t vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(o->MapX - vx, o->MapY - vy + 15);
}

// Row `row` (0 the first shown) of the crafting tree.
std::string TreeRow(int32_t row) {
  const TRect r = MakeThingForm->TreeList->AbsoluteRect();
  return e2e::PointText(r.Left + 60, r.Top + row * 34 + 16);
}

// The timed box's last line is Line (it keeps the earlier ones above it).
bool TimedLineShown(const std::string& Line) {
  const std::string& text = TimedMsgBox ? TimedMsgBox->Text : std::string();
  return TimedMsgBox && TimedMsgBox->Visible && text.size() >= Line.size() &&
         text.compare(text.size() - Line.size(), Line.size(), Line) == 0;
}

int32_t SlotOf(uint16_t number) {
  return UtensilManage ? UtensilManage->IndexOfUtensil(number) : 0;
}

}  // namespace

// In the house by input: the bench lists its recipes, steel lacks its ore,
// charcoal is crafted (one 64/1), and the computer runs the two jobs the
// server lists, one start (64/2) after the other.
TEST_F(E2eCrafting, TheBenchCraftsCharcoalAndTheComputerRunsTheQueue) {
  const ServerChoice choice("", true, {.Developer = true, .Crafting = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer && LocalPlayer->Inventory[Scene::kAidSlot].ItemId != 0 &&
           SlotOf(Scene::kComputerNumber) != 0;
  })) << e2e::FirstFailure(*demo);
  for (int i = 0; i < 3; ++i)
    Frame();
  const int32_t bench = SlotOf(Scene::kBenchNumber);
  ASSERT_NE(bench, 0);

  // The bench's tree, then steel: one ore of two, so it lacks.
  ASSERT_TRUE(Run(e2e::ClickAt(FurnitureAt(bench)), nullptr,
                  [] { return MakeThingForm && MakeThingForm->Visible; }));
  for (int i = 0; i < 2; ++i)
    Frame();
  ASSERT_TRUE(Run(e2e::ClickAt(TreeRow(1)), nullptr,
                  [] { return MakeThingInfoForm && MakeThingInfoForm->Visible; }));
  for (int i = 0; i < 2; ++i)
    Frame();
  EXPECT_EQ(MakeThingInfoForm->Recipe, Scene::kSteelRecipe);
  EXPECT_EQ(MakeThingInfoForm->HaveCounts[1], 1);
  EXPECT_FALSE(MakeThingInfoForm->MaterialList->CheckMarks[0]);
  EXPECT_TRUE(MakeThingInfoForm->MaterialList->CheckMarks[1]);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/crafting_recipe.png", ShownFrame(), 800, 600),
            "");

  // Charcoal is made at once: OK sends the craft and the window goes.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MakeThingInfoForm->CloseButton)), nullptr,
                  [] { return !MakeThingInfoForm->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(TreeRow(2)), nullptr,
                  [] { return MakeThingInfoForm->Recipe == Scene::kCharcoalRecipe; }));
  Frame();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MakeThingInfoForm->OkButton)), nullptr, [] {
    return UtensilManage->CraftJobs[2].ItemId != 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 64, 1),
            std::vector<std::string>{fixtures::CraftingCraftRequest()});
  EXPECT_FALSE(MakeThingInfoForm->Visible);

  // The computer lists the two waiting jobs; OK numbers them and, with no
  // partner to choose, the player works them one after the other.
  const TRect tree = MakeThingForm->AbsoluteRect();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(tree.Left + 273, tree.Top + 32)), nullptr,
                  [] { return !MakeThingForm->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(FurnitureAt(SlotOf(Scene::kComputerNumber))), nullptr,
                  [] { return ComputerForm && ComputerForm->Visible; }));
  for (int i = 0; i < 2; ++i)
    Frame();
  EXPECT_EQ(ComputerForm->TotalText(ComputerForm->TotalMinutes), "  Total:0Day 0hr 31min");
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/crafting_queue.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ComputerForm->OkButton)), nullptr, [] {
    return UtensilManage->CraftJobs[1].ItemId == 0 && UtensilManage->CraftJobs[2].ItemId == 0;
  })) << e2e::FirstFailure(*demo);
  const std::vector<std::string> starts = e2e::Requests(*demo, 64, 2);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(uint8_t(starts[0][4]), 1);
  EXPECT_EQ(uint8_t(starts[1][4]), 2);
  EXPECT_EQ(LocalPlayer->CraftQueueRunning, 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The hourglass by input: its click asks, OK uses it on the house's jobs
// (62/53) and the server reports the house's hourglass effect, after which
// a second use is refused without a request.
TEST_F(E2eCrafting, TheHourglassIsUsedOnceOnTheHousesJobs) {
  const ServerChoice choice("", true, {.Developer = true, .Crafting = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] { return SlotOf(Scene::kHourglassNumber) != 0; }))
      << e2e::FirstFailure(*demo);
  for (int i = 0; i < 3; ++i)
    Frame();
  const std::string hourglass = FurnitureAt(SlotOf(Scene::kHourglassNumber));
  ASSERT_TRUE(Run(e2e::ClickAt(hourglass), nullptr, [] { return MsgBox && MsgBox->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Use Hourglass to reduce time?");
  EXPECT_FALSE(MakeThingForm->Visible);
  Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/crafting_hourglass.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [] {
    return LocalPlayer->HouseEffectFlags == 32;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 53),
            std::vector<std::string>{fixtures::CraftingHourglassRequest()});
  EXPECT_TRUE(TimedLineShown("Hourglass decreases time")) << TimedMsgBox->Text;

  ASSERT_TRUE(Run(e2e::ClickAt(hourglass), nullptr, [] { return MsgBox->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr,
                  [] { return TimedLineShown("Not reusable. Effect is not used"); }));
  EXPECT_EQ(e2e::Requests(*demo, 62, 53).size(), 1u);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The house's rules by requests: a craft is answered by the two waiting
// jobs, a job's start by its start and its end, the hourglass by the
// house's effects.
TEST_F(E2eCrafting, TheDemoServerAnswersTheHousesCraftAndStartsByRequests) {
  const ServerChoice choice("", true, {.Developer = true, .Crafting = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] { return SlotOf(Scene::kBenchNumber) != 0; }));
  ExpectAnswers(*demo, fixtures::CraftingCraftRequest(), {fixtures::CraftingJobListBody()});
  EXPECT_EQ(UtensilManage->CraftJobs[1].ItemId, fixtures::kSampleSteel);
  ExpectAnswers(*demo, e2e::B({64, 2, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0}),
                fixtures::CraftingJobRunBodies(2));
  EXPECT_EQ(UtensilManage->CraftJobs[2].ItemId, 0);
  ExpectAnswers(*demo, fixtures::CraftingHourglassRequest(),
                {fixtures::CraftingHouseEffectsBody()});
  EXPECT_EQ(LocalPlayer->HouseEffectFlags, 32);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}
