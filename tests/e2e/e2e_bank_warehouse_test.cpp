// The client as the program builds it, headless, against the demo server of
// --demo-bank-warehouse: a click on the elder opens the warehouse (23/46)
// beside the inventory; two inventory slots clicked are marked and the
// deposit arrow sends both in one 23/34, after which the warehouse shows
// them; Esc closes the window and the elder's event ends. The next click on
// the elder offers the bank (29/6): a bank cell clicked is marked, the
// withdraw arrow sends it (30/1), and the end reply (30/6) takes the mark
// off while the item lands in the bag. The lamp's blueprint used from the
// status window's bag shows the lamp and its materials. The hard drive's
// menu opens the share-card window; two cards chosen with the plus button,
// OK and the question's OK send them (100/1) and the cards land in the bag.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "features/crafting/bank_item_form.h"
#include "features/crafting/blueprint_form.h"
#include "features/crafting/to_share_form.h"
#include "features/crafting/ware_menu.h"
#include "features/events/event_manage.h"
#include "fixtures/demo_bank_warehouse.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_compound.h"
#include "fixtures/sample_service_panels2.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "items/bank_manage.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/item_menu.h"
#include "player/player.h"
#include "player/player_items.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::BankWarehouseScene;
using fixtures::BodyWriter;

// Plays the elder's two stores, the blueprint and the share cards through scripted input. The
// helpers use ASSERT macros, which leave only the helper they stand in, so a caller has to look at
// HasFatalFailure() before it goes on to a step that needs the earlier one.
class E2eBankWarehouse : public e2e::InputClientFixture {
 protected:
  // False while EventManage is still null, so a wait on it goes on until the manager exists and
  // has stopped running.
  bool EventEnded() { return EventManage && EventManage->Running == 0; }

  // Clicks the elder and waits until the given condition holds; the same click serves both stores,
  // so the caller names the window it expects.
  void ClickElder(const std::function<bool()>& opened) {
    // The click point is worked out from the map position minus the view's corner. A view still
    // scrolling would leave that point beside the elder by the time of the click.
    ASSERT_TRUE(WaitForViewAtRest());
    // Dereferenced without a check: PlayTheWarehouse waits for this entry to be set before the
    // first click.
    TMapNpc& elder = *MapNpcs[fixtures::NpcTalkScene::kRole];
    // Takes a point only where the active target is the elder itself, by kind and index, so that
    // another figure standing over him doesn't receive the click.
    const std::optional<e2e::ScreenPoint> onElder =
        PointOver(elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY, [](const TTargetRecord& t) {
          return t.Active && t.Kind == 3 && t.Index == fixtures::NpcTalkScene::kRole;
        });
    ASSERT_TRUE(onElder) << "no point of the screen hovers the elder";
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(onElder->X, onElder->Y)), nullptr, opened));
  }

  // Has to run before PlayTheBank, since the elder opens the warehouse at the first visit and the
  // bank at the next.
  void PlayTheWarehouse(fixtures::FakeGameServer& server) {
    // One item of the bag, one of the warehouse and one of the bank stand for the three lists
    // having arrived. Clicking sooner could open a window on stores that are still empty.
    ASSERT_TRUE(Run("", nullptr, [] {
      return LocalPlayer && MapNpcs[fixtures::NpcTalkScene::kRole] &&
             LocalPlayer->Inventory[Scene::kOreSlot].ItemId != 0 &&
             LocalPlayer->WarehouseItems[Scene::kCharcoalCell].ItemId != 0 &&
             LocalPlayer->BankItems[Scene::kWoodCell].ItemId != 0;
    })) << e2e::FirstFailure(server);
    ClickElder([] { return WareMenu && WareMenu->Visible; });
    if (HasFatalFailure()) return;
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_EQ(
        fixtures::CheckGolden("tests/e2e/golden/bank_warehouse_open.png", ShownFrame(), 800, 600),
        "");

    // Apples and stones marked, then the deposit arrow: one request.
    for (uint8_t slot : {Scene::kAppleSlot, Scene::kStoneSlot})
      ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*WareMenu->InventoryIcons[slot])), nullptr,
                      [slot] { return WareMenu->InventoryIcons[slot]->Selected == 1; }));
    // The request alone would show just that the arrow works; cell 4 being filled shows that the
    // answer has reached the player's data too, which the checks and the picture below rely on.
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*WareMenu->DepositButton)), nullptr, [&] {
      return !e2e::Requests(server, 23, 34).empty() && LocalPlayer->WarehouseItems[4].ItemId != 0;
    })) << e2e::FirstFailure(server);
    // Compares the whole list of 23/34 requests, so two deposits of one slot apiece would fail, as
    // would the slots in the other order.
    EXPECT_EQ(e2e::Requests(server, 23, 34),
              std::vector<std::string>{e2e::B({23, 34, Scene::kAppleSlot, Scene::kStoneSlot})});
    EXPECT_EQ(LocalPlayer->Inventory[Scene::kAppleSlot].ItemId, 0);
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_EQ(
        fixtures::CheckGolden("tests/e2e/golden/bank_warehouse_stored.png", ShownFrame(), 800, 600),
        "");

    // Esc closes it, and the elder's event does not keep the player.
    ASSERT_TRUE(Run("2 key 27\n", nullptr, [this] { return !WareMenu->Visible && EventEnded(); }))
        << e2e::FirstFailure(server) << " shown " << WareMenu->Visible << " running "
        << int(EventManage->Running) << " continue " << int(EventManage->Continue);
  }

  void PlayTheBank(fixtures::FakeGameServer& server) {
    ClickElder([] { return BankItemForm && BankItemForm->Visible; });
    if (HasFatalFailure()) return;
    // The reference is kept through the whole withdrawal: the same icon goes from kBankBusy after
    // the click back to 0 after the end reply.
    TWk_EquipImage& wood = *BankItemForm->BankIcons[Scene::kWoodCell];
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(wood)), nullptr,
                    [&] { return wood.BusyKind == TZi_BankItemForm::kBankBusy; }));
    // Ends as soon as the request is recorded; what the answer changes is awaited separately
    // below.
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*BankItemForm->RightArrow)), nullptr, [&] {
      return !e2e::Requests(server, 30, 1).empty();
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 30, 1),
              std::vector<std::string>{e2e::B({30, 1, Scene::kWoodCell})});
    // The pending flag, the icon's mark and the bank cell are awaited together, as any of them
    // could still show the old state while the replies are being handled.
    ASSERT_TRUE(Run("", nullptr, [&] {
      return !BankThingManage->WithdrawPending && wood.BusyKind == 0 &&
             LocalPlayer->BankItems[Scene::kWoodCell].ItemId == 0;
    })) << e2e::FirstFailure(server);
    // All five pieces of oak wood are in the bag: the request carries a cell and no count, so the
    // stack moves as a whole.
    EXPECT_EQ(LocalPlayer->CountItems(fixtures::kSampleOakWood), 5);
    for (int i = 0; i < 3; ++i)
      Frame();
    EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/bank_warehouse_withdrawn.png", ShownFrame(),
                                    800, 600),
              "");
    // Closes with the button where the warehouse was closed with Esc; this way out must end the
    // elder's event as well.
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*BankItemForm->CloseButton)), nullptr, [this] {
      return !BankItemForm->Visible && EventEnded();
    })) << e2e::FirstFailure(server);
  }

  // The blueprint used from the status window's bag shows the lamp and its
  // three materials.
  void PlayTheBlueprint() {
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
    const std::string at = e2e::Centre(*EquipForm->Icons[Scene::kBlueprintSlot]);
    ASSERT_TRUE(Run("2 move " + at + "\n3 dblclick " + at + "\n", nullptr,
                    [] { return BlueprintForm && BlueprintForm->Visible; }));
    for (int i = 0; i < 3; ++i)
      Frame();
    // Using the blueprint also puts the status window away, so the picture below shows the
    // blueprint window without it.
    EXPECT_FALSE(EquipForm->Visible);
    EXPECT_EQ(BlueprintForm->LayoutMaterials, 3);
    EXPECT_EQ(BlueprintForm->CaptionText(1), "Iron Ore x 2");
    EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/bank_warehouse_blueprint.png", ShownFrame(),
                                    800, 600),
              "");
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*BlueprintForm->CloseButton)), nullptr,
                    [] { return !BlueprintForm->Visible; }));
  }
};

TEST_F(E2eBankWarehouse, TheElderKeepsTheWarehouseAndTheBank) {
  const ServerChoice choice("", true, {.BankWarehouse = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  PlayTheWarehouse(*demo);
  if (HasFatalFailure()) return;
  PlayTheBank(*demo);
  if (HasFatalFailure()) return;
  PlayTheBlueprint();
  // The message after << is evaluated only when the check fails, so Failures()[0] isn't read from
  // an empty list.
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eBankWarehouse, TheHardDriveMenuTurnsStoredSkillExpIntoShareCards) {
  const ServerChoice choice("", true, {.BankWarehouse = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer && LocalPlayer->Inventory[Scene::kHardDriveSlot].ItemId == Scene::kHardDrive;
  })) << e2e::FirstFailure(*demo);
  // No server message is known to fill the store: the test stands in for it.
  LocalPlayer->SkillExpStore = 120'000;
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
  const std::string drive = e2e::Centre(*EquipForm->Icons[Scene::kHardDriveSlot]);
  // Waits for the share button besides the menu, since the next step takes that button's centre as
  // its click point.
  ASSERT_TRUE(Run("2 move " + drive + "\n3 rclick " + drive + "\n", nullptr, [] {
    return ReplenishMenu && ReplenishMenu->Visible && ReplenishMenu->ShareButton->Visible;
  }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ReplenishMenu->ShareButton)), nullptr,
                  [] { return ToShareForm && ToShareForm->Visible; }));
  // Waits for the count after every click, "1" and then "2", so a click that is lost or counted
  // twice stops the test at that click.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ToShareForm->AddButton)), nullptr,
                    [i] { return ToShareForm->CountBox->Text == std::to_string(i + 1); }));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/bank_warehouse_share.png", ShownFrame(), 800, 600),
      "");
  // OK brings up the question first; the cards are awaited only after its own OK is clicked.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ToShareForm->OkButton)), nullptr,
                  [] { return MsgBox && MsgBox->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Converting Skill EXP to EXP Share Cards can't be undone. Are you sure?");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [&] {
    return LocalPlayer->CountItems(fixtures::kSampleShareCard) == 2;
  })) << e2e::FirstFailure(*demo);
  // One request in all, with 2 for the two cards counted up above; a request sent already at the
  // first OK would make a second entry here.
  EXPECT_EQ(e2e::Requests(*demo, 100, 1), std::vector<std::string>{e2e::B({100, 1, 2, 0})});
  // The count goes back to zero after the conversion, while the window stays open until its close
  // button is clicked.
  EXPECT_EQ(ToShareForm->CountBox->Text, "0");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ToShareForm->CloseButton)), nullptr,
                  [] { return !ToShareForm->Visible; }));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo server's rules played by requests.
TEST_F(E2eBankWarehouse, TheDemoServerPlaysTheStoresByRequests) {
  const ServerChoice choice("", true, {.BankWarehouse = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  // The player's bank has to be filled first, since the checks below compare the client's stores
  // after the answers.
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer && LocalPlayer->BankItems[Scene::kWoodCell].ItemId != 0;
  })) << e2e::FirstFailure(*demo);
  // The test's own set of stores, handed to the rule functions to work out the expected answers.
  // Play store requests in the same order on both sides, or the two sets drift apart.
  fixtures::BankWarehouseStores stores = fixtures::BankWarehouseStart();
  // The same request is sent for both visits; what differs is the answer, 23/46 the first time and
  // 29/6 the second.
  const std::string elder = BodyWriter(20, 1).u16(fixtures::NpcTalkScene::kRole).take();
  ExpectAnswers(*demo, elder, {BodyWriter(20, 9).take(), BodyWriter(23, 46).take()}, true);
  const std::string withdraw = e2e::B({23, 35, Scene::kSteelCell});
  ExpectAnswers(*demo, withdraw, fixtures::WarehouseWithdraw(stores, withdraw));
  // Beyond the bodies matching, the client must have applied them: the steel has left its
  // warehouse cell and one piece is in the bag.
  EXPECT_EQ(LocalPlayer->WarehouseItems[Scene::kSteelCell].ItemId, 0);
  EXPECT_EQ(LocalPlayer->CountItems(fixtures::kSampleSteel), 1);
  // Ends the first visit, answered by 20/8, before the elder is clicked again for the bank.
  ExpectAnswers(*demo, e2e::B({20, 6}), {BodyWriter(20, 8).take()}, true);
  ExpectAnswers(*demo, elder, {BodyWriter(20, 9).take(), BodyWriter(29, 6).take()}, true);
  const std::string deposit = e2e::B({30, 2, Scene::kPotionSlot});
  ExpectAnswers(*demo, deposit, fixtures::BankDeposit(stores, deposit));
  EXPECT_EQ(LocalPlayer->Inventory[Scene::kPotionSlot].ItemId, 0);
  // The deposit names only the bag slot, so cell 2 isn't chosen by the request; the potion's place
  // there follows from the answer.
  EXPECT_EQ(LocalPlayer->BankItems[2].ItemId, fixtures::GroundItemScene::kPotion);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
