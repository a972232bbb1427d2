// The client as the program builds it, headless, against the demo server of
// --demo-extra-packs, by hand: Ctrl+I opens the status window and its pack
// button the packs; the spice box dragged from the bag onto pack cell 2
// asks for it (68/3: inventory slot, pack cell, count) and the answer
// shows it in the pack. A double click on the tactics bag opens bag window
// 1 (99/5 answered by 99/5); the tactic dragged onto its first cell is put
// in (99/3) and shows there; Fit closes the window (99/6) and wears the bag
// in the first row cell (23/114 answered by 23/9 and 23/204). The row icon
// opens the fitted bag; its Unfit takes it off into a free bag slot (23/112
// answered by 23/208).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/crafting/storage/extra_pack_form.h"
#include "features/crafting/storage/tactics_bag.h"
#include "fixtures/demo_extra_packs.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_extra_packs.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::ExtraPacksScene;

std::string DragScript(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = e2e::Centre(from), b = e2e::Centre(to);
  return "2 move " + a + "\n3 press " + a + " left\n5 move " + b + "\n6 move " + b +
         "\n8 release " + b + " left\n9 move 700 560\n";
}

class E2eExtraPacks : public e2e::InputClientFixture {
 protected:
  static TWk_EquipImage& Bag(int32_t slot) { return *EquipForm->Icons[size_t(slot)]; }
};

TEST_F(E2eExtraPacks, APackPutAndATacticsPutArePlayedByHand) {
  const ServerChoice choice("", true, {.ExtraPacks = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer && LocalPlayer->Inventory[Scene::kTacticSlot].ItemId != 0 &&
           LocalPlayer->BagSpace == Scene::kPacks;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
  ASSERT_TRUE(ExtraPackForm);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->PackButton)), nullptr,
                  [] { return ExtraPackForm->Visible; }));
  // Two packs: two rows of cells, the window 159 high.
  EXPECT_EQ(ExtraPackForm->Height, 159);
  EXPECT_TRUE(ExtraPackForm->Cells[10]->Visible);
  EXPECT_FALSE(ExtraPackForm->Cells[11]->Visible);

  ASSERT_TRUE(
      Run(DragScript(Bag(Scene::kSpiceSlot), *ExtraPackForm->Cells[Scene::kSpiceCell]), nullptr,
          [] { return LocalPlayer->ExtraPackItems[Scene::kSpiceCell].ItemId == Scene::kSpiceBox; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 68, 3),
            std::vector<std::string>{e2e::B({68, 3, Scene::kSpiceSlot, Scene::kSpiceCell, 1})});
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kSpiceSlot].ItemId, 0);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(ExtraPackForm->Cells[Scene::kSpiceCell]->ItemId, Scene::kSpiceBox);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/extra_packs_put.png", ShownFrame(), 800, 600),
            "");

  // The status window moves aside by its title, clear of the bag windows;
  // the tactics bag then opens at its slot and the tactic goes into its
  // first cell.
  ASSERT_TRUE(MoveStatusWindowRight());
  ASSERT_TRUE(TacticsBagManage);
  TOq_TacticsBagForm& bag = *TacticsBagManage->Forms[Scene::kBagNumber];
  const std::string at = e2e::Centre(Bag(Scene::kBagSlot));
  ASSERT_TRUE(Run("2 move " + at + "\n3 dblclick " + at + "\n5 move 700 560\n", nullptr, [&] {
    return bag.Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 99, 5),
            std::vector<std::string>{e2e::B({99, 5, Scene::kBagSlot})});
  EXPECT_EQ(bag.Location, Scene::kBagSlot);
  ASSERT_TRUE(Run(DragScript(Bag(Scene::kTacticSlot), *bag.Cells[1]), nullptr, [] {
    return LocalPlayer->BagContents[Scene::kTacticCell] == fixtures::kSampleTacticsPiece;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 99, 3),
            std::vector<std::string>{
                e2e::B({99, 3, Scene::kTacticSlot, Scene::kTacticCell, Scene::kBagSlot, 0})});
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(bag.Cells[1]->ItemId, fixtures::kSampleTacticsPiece);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/extra_packs_tactics.png", ShownFrame(), 800, 600),
      "");
  // Fit: the window closes (99/6) and the bag is worn in the row.
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::Centre(*bag.FitButton)), nullptr, [&] { return !bag.Visible; }));
  EXPECT_EQ(e2e::Requests(*demo, 99, 6),
            std::vector<std::string>{e2e::B({99, 6, Scene::kBagNumber})});
  ASSERT_TRUE(Run("", nullptr, [&] { return !e2e::Requests(*demo, 23, 114).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 23, 114),
            std::vector<std::string>{e2e::B({23, 114, Scene::kBagSlot, 1})});
  // The answer empties the bag slot and wears the bag in row slot 7, shown
  // by the row's first icon.
  constexpr int32_t kRowIcon = 14;
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer->CostumeLooks[7].ItemId == fixtures::kSampleTacticsBag &&
           LocalPlayer->Inventory[Scene::kBagSlot].ItemId == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->CostumeLooks[7].BagNumber, Scene::kBagNumber);
  for (int i = 0; i < 3; ++i)
    Frame();
  TWk_EquipImage& row = *EquipForm->EquipIcons[kRowIcon];
  EXPECT_EQ(row.ItemId, fixtures::kSampleTacticsBag);
  EXPECT_EQ(Bag(Scene::kBagSlot).ItemId, 0);

  // The row icon opens the fitted bag with its tactic; its button now
  // unfits.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(row)), nullptr, [&] { return bag.Visible; }));
  EXPECT_TRUE(bag.Fitted());
  EXPECT_EQ(bag.Location, kRowIcon + 43);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(bag.Cells[1]->ItemId, fixtures::kSampleTacticsPiece);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/extra_packs_fitted.png", ShownFrame(), 800, 600), "");

  // Unfit: the bag comes off row slot 7 into the first free bag slot.
  const uint8_t free = ThingManage->FindFreeGridSlot(fixtures::kSampleTacticsBag);
  ASSERT_NE(free, 0);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*bag.FitButton)), nullptr, [&] {
    return !bag.Visible && LocalPlayer->Inventory[free].ItemId == fixtures::kSampleTacticsBag &&
           e2e::Requests(*demo, 99, 6).size() == 2;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 112), std::vector<std::string>{e2e::B({23, 112, 7, free})});
  EXPECT_EQ(LocalPlayer->Inventory[free].ContentFlag, Scene::kBagNumber);
  EXPECT_EQ(LocalPlayer->CostumeLooks[7].ItemId, 0);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(Bag(free).ItemId, fixtures::kSampleTacticsBag);
  EXPECT_EQ(row.ItemId, 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo's rules by requests: the entry brings the bag, the storable
// packs and their count; puts, openings, the fit and the take-off are
// answered where the bag is, cut requests and misplaced ones not.
TEST_F(E2eExtraPacks, TheDemoRulesAnswerPutsAndOpenings) {
  const ServerChoice choice("", true, {.ExtraPacks = true});
  fixtures::FakeGameServer* server = EnterDemoWorldUntil(
      choice.Demo(), [] { return LocalPlayer && LocalPlayer->BagSpace == Scene::kPacks; },
      "the packs");
  if (!server) return;
  Settle(*server);
  const std::vector<std::string> answered = server->Answered();
  for (const std::string& body : fixtures::ExtraPacksEntryBodies())
    EXPECT_EQ(std::count(answered.begin(), answered.end(), body), 1) << fixtures::Hex(body);
  const struct {
    const char* What;
    std::string Request;
    std::vector<std::string> Answers;
  } cases[] = {
      {"a pack put", e2e::B({68, 3, 12, 4, 1}), {e2e::B({68, 3, 12, 4, 1})}},
      {"a pack put cut short", e2e::B({68, 3, 12}), {}},
      {"an opening",
       e2e::B({99, 5, Scene::kBagSlot}),
       {e2e::B({99, 5, Scene::kBagSlot, Scene::kBagNumber})}},
      {"a tactics put into bag 2",
       e2e::B({99, 3, 12, 7, Scene::kBagSlot, 0}),
       {e2e::B({99, 3, 12, 7, 2})}},
      {"a tactics put cut short", e2e::B({99, 3, 12}), {}},
      {"a take-off while nothing is worn", e2e::B({23, 112, 7, 1}), {}},
      {"a fit from another slot", e2e::B({23, 114, 4, 1}), {}},
      {"a fit cut short", e2e::B({23, 114, Scene::kBagSlot}), {}},
      {"a fit into row cell 2", e2e::B({23, 114, Scene::kBagSlot, 2}),
       fixtures::ExtraPacksFitBodies(Scene::kBagSlot, 2)},
      {"a second fit of the worn bag", e2e::B({23, 114, Scene::kBagSlot, 1}), {}},
      {"a take-off of another row slot", e2e::B({23, 112, 7, 1}), {}},
      {"the take-off into slot 30", e2e::B({23, 112, 8, 30}), {e2e::B({23, 208, 8, 30, 0})}},
      {"a fit from the slot it came off into", e2e::B({23, 114, 30, 1}),
       fixtures::ExtraPacksFitBodies(30, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectAnswers(*server, c.Request, c.Answers);
  }
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace
