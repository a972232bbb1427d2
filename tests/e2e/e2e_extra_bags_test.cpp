// The client as the program builds it, headless, against the demo server of
// --demo-extra-bags, by hand: Ctrl+I opens the status window, its tools-bag
// button the tools bag; the tool kits dragged from the bag onto the bag's
// first cell send one put (23/141), and the server's answer moves them out
// of the bag into the cell; a double click on the cell uses one kit from
// there (23/15 with the cell's slot 51).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/crafting/storage/extra_bag_form.h"
#include "fixtures/demo_extra_bags.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_extra_bags.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "panels/balance_form.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::ExtraBagsScene;

// A drag by hand from one icon onto another, then the pointer away.
std::string DragScript(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = e2e::Centre(from), b = e2e::Centre(to);
  return "2 move " + a + "\n3 press " + a + " left\n5 move " + b + "\n6 move " + b +
         "\n8 release " + b + " left\n9 move 700 560\n";
}

const TBagCell& ToolCell(uint8_t cell) {
  return LocalPlayer->BagCells[1][cell];
}

class E2eExtraBags : public e2e::InputClientFixture {
 protected:
  void EnterAndOpenTheToolsBag(fixtures::FakeGameServer& server) {
    ASSERT_TRUE(Run("", nullptr, [] {
      return LocalPlayer && LocalPlayer->BagSizeLevel[1] == Scene::kToolsLevel &&
             ToolCell(Scene::kListedCell).Count == Scene::kListedCount &&
             LocalPlayer->Inventory[Scene::kKitSlot].Count == Scene::kKitCount;
    })) << e2e::FirstFailure(server);
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*EquipForm->ToolBagButton)), nullptr,
                    [] { return ToolsBagForm && ToolsBagForm->Visible; }));
    // Ten cells open at level 1; the listed kits are drawn in cell 3.
    EXPECT_EQ(ToolsBagForm->Height, 159);
    EXPECT_TRUE(ToolsBagForm->Cells[10]->Visible);
    EXPECT_FALSE(ToolsBagForm->Cells[11]->Visible);
    EXPECT_EQ(ToolsBagForm->Cells[Scene::kListedCell]->ItemId, fixtures::kSampleToolKit);
    EXPECT_FALSE(MaterialsBagForm->Visible);
  }
};

TEST_F(E2eExtraBags, KitsDraggedIntoTheToolsBagAreUsedFromThere) {
  const ServerChoice choice("", true, {.ExtraBags = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  EnterAndOpenTheToolsBag(*demo);
  if (HasFatalFailure()) return;

  // The kits of bag slot 1 dragged onto cell 1: one put, byte for byte.
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kKitSlot], *ToolsBagForm->Cells[1]), nullptr,
                  [] {
                    return ToolCell(1).Count == Scene::kKitCount &&
                           LocalPlayer->Inventory[Scene::kKitSlot].Count == 0;
                  }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 141),
            std::vector<std::string>{fixtures::ExtraBagsPutRequest()});
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(ToolsBagForm->Cells[1]->ItemId, fixtures::kSampleToolKit);
  EXPECT_EQ(ToolsBagForm->Cells[1]->Count, Scene::kKitCount);
  EXPECT_EQ(EquipForm->Icons[Scene::kKitSlot]->ItemId, 0);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/extra_bags_put.png", ShownFrame(), 800, 600),
            "");

  // A double click on the cell uses one kit straight from the bag.
  const std::string cell = e2e::Centre(*ToolsBagForm->Cells[1]);
  ASSERT_TRUE(Run("2 move " + cell + "\n3 dblclick " + cell + "\n6 move 700 560\n", nullptr, [] {
    return ToolCell(1).Count == Scene::kKitCount - 1;
  })) << e2e::FirstFailure(*demo);
  const std::vector<std::string> uses = e2e::Requests(*demo, 23, 15);
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uint8_t(uses[0][2]), 51);
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(ToolsBagForm->Cells[1]->Count, Scene::kKitCount - 1);

  // The expansion item double-clicked in the bag grows the tools bag.
  const std::string item = e2e::Centre(*EquipForm->Icons[Scene::kExpansionSlot]);
  ASSERT_TRUE(Run("2 move " + item + "\n3 dblclick " + item + "\n6 move 700 560\n", nullptr, [] {
    return ToolsBagForm->Cells[15]->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 141).back(),
            fixtures::BodyWriter(23, 141).u8(1).u8(Scene::kExpansionSlot).take());
  EXPECT_EQ(ToolsBagForm->Height, 192);

  // The transfusion kit double-clicked in its cell opens the balance window
  // in the status window's place; it is not the general use.
  const std::string bottle = e2e::Centre(*ToolsBagForm->Cells[Scene::kBottleCell]);
  ASSERT_TRUE(Run("2 move " + bottle + "\n3 dblclick " + bottle + "\n6 move 700 560\n", nullptr,
                  [] { return BalanceForm && BalanceForm->Visible; }))
      << e2e::FirstFailure(*demo);
  EXPECT_FALSE(EquipForm->Visible);
  EXPECT_EQ(e2e::Requests(*demo, 23, 15).size(), 1u);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo server's rules by requests: a put, a move, a take back and a use
// are each answered from what the server keeps.
TEST_F(E2eExtraBags, TheDemoServerAnswersTheBagsByRequests) {
  using fixtures::BodyWriter;
  const ServerChoice choice("", true, {.ExtraBags = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer && ToolCell(Scene::kListedCell).Count == Scene::kListedCount;
  })) << e2e::FirstFailure(*demo);
  const uint16_t kit = fixtures::kSampleToolKit;
  ExpectAnswers(*demo, fixtures::ExtraBagsPutRequest(),
                {BodyWriter(23, 9).u8(Scene::kKitSlot).u8(Scene::kKitCount).take(),
                 BodyWriter(23, 245).u8(3).u8(1).u16(kit).u8(Scene::kKitCount).take()});
  EXPECT_EQ(ToolCell(1).Count, Scene::kKitCount);
  ExpectAnswers(*demo, BodyWriter(23, 141).u8(4).u8(3).u8(1).u8(2).take(),
                {BodyWriter(23, 245).u8(6).u8(3).u8(1).u16(kit).u8(2).take()});
  EXPECT_EQ(ToolCell(1).Count, Scene::kKitCount + 2);
  EXPECT_EQ(ToolCell(3).ItemId, 0);
  ExpectAnswers(*demo, BodyWriter(23, 15).u8(51).u8(1).u8(0).u8(0).take(),
                {BodyWriter(23, 245).u8(4).u8(1).u8(0).u8(1).take()});
  EXPECT_EQ(ToolCell(1).Count, Scene::kKitCount + 1);
  // A move onto a closed cell (level 1 opens ten) is not answered.
  ExpectAnswers(*demo, BodyWriter(23, 141).u8(4).u8(1).u8(11).u8(1).take(), {});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
