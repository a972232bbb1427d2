// The client as the program builds it, headless, against the scripted
// server, with the item services: Ann's bag holds the hover sled (damage
// 500), the packing tool and the short sword forged to 3, the sewing kit
// with the silk hat and the iron helm, a herb and a full gift box. Ctrl+I
// opens the bag. A double click on the packing tool opens the packing
// window; the sword dragged onto its icon, OK and the question send the
// packing (23/157 [1, tool, sword]), whose 94/1 tells "Pack success"; a
// double click on the gift box asks and sends its opening (23/157 [2, box,
// 0]). "repair" typed in the local chat has the server open the vehicle
// repair (23/81 result 0); the sled dragged onto it shows its cost, OK and
// the question send the repair (23/95), and the server's results lock the
// sled and write its new damage. A double click on the sewing kit opens
// it; the silk hat dragged onto the design icon (with its question) and the
// iron helm onto the equipment icon preview the helm with the hat's look,
// and OK with the question sends the sewing (23/105), whose reply writes
// the look. The developer panel's Button1 shows the alchemist; the herb
// dragged onto it and the query with its question send 23/103, and the
// answer (23/166) shows 7, 12 and two materials. The demo server plays the
// same steps (--demo-item-services).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/crafting/tools/fix_traffic_form.h"
#include "features/crafting/tools/packing_form.h"
#include "features/crafting/tools/refer_to_material.h"
#include "features/crafting/tools/sewing_kit_form.h"
#include "features/crafting/tools/tool_icon.h"
#include "fixtures/demo_item_services.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_item_services.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "shell/dev/dev_console.h"
#include "tests/e2e/bag_session.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::ItemServicesScene;
using e2e::Centre;

const std::string kPack = e2e::B({23, 157, 1, Scene::kPackingToolSlot, Scene::kSwordSlot});
const std::string kUnpack = e2e::B({23, 157, 2, Scene::kGiftBoxSlot, 0});
const std::string kRepairWord = fixtures::BodyWriter(2, 2).bytes(Scene::kRepairWord).take();
const std::string kRepair = e2e::B({23, 95, Scene::kSledSlot});
const std::string kSew =
    e2e::B({23, 105, 1, Scene::kSewingKitSlot, Scene::kIronHelmSlot, Scene::kSilkHatSlot});
const std::string kQuery =
    e2e::B({23, 103, Scene::kHerb & 0xFF, Scene::kHerb >> 8, Scene::kHerbSlot});
const std::string kBalance = e2e::B({34, 1, 0});

bool BagIn() {
  return LocalPlayer && LocalPlayer->Inventory[Scene::kSledSlot].ItemId == Scene::kSled &&
         LocalPlayer->MallPoints == int32_t(Scene::kPoints);
}

uint8_t Busy(uint8_t slot) {
  return EquipForm->Icons[slot]->BusyKind;
}

class E2eItemServices : public e2e::BagClientFixture {
 protected:
  // A click on the caption brings the window over the bag again.
  void RaiseByCaption(TFq_GrBasic& window) {
    const TPoint at = window.AbsolutePos();
    ASSERT_TRUE(
        Run(e2e::ClickAt(e2e::PointText(at.X + 60, at.Y + 8)), nullptr, [] { return true; }));
    Frame();
  }

  void Golden(bool golden, const char* name) {
    if (!golden) return;
    EXPECT_EQ(
        fixtures::CheckGolden(std::string("tests/e2e/golden/") + name, ShownFrame(), 800, 600), "");
  }

  void PlayThePacking(fixtures::FakeGameServer& server, bool golden) {
    UseFromTheBag(
        Scene::kPackingToolSlot, [] { return PackingForm && PackingForm->Visible; }, server);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Busy(Scene::kPackingToolSlot), TPackingForm::kBusyKind);
    ASSERT_TRUE(Run(e2e::DragOnto(*EquipForm->Icons[Scene::kSwordSlot], *PackingForm->ItemIcon),
                    nullptr, [] { return PackingForm->ItemSlot == Scene::kSwordSlot; }))
        << e2e::FirstFailure(server) << (TimedMsgBox ? TimedMsgBox->Text : "");
    EXPECT_EQ(Busy(Scene::kSwordSlot), TPackingForm::kBusyKind);
    Frame();
    Golden(golden, "item_services_packing.png");
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*PackingForm->OkButton)), nullptr,
                    [] { return MsgBox4 && MsgBox4->Visible; }));
    ConfirmIn(MsgBox4, "Use Packing Tool?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] {
      return LocalPlayer->Inventory[Scene::kSwordSlot].ItemId == fixtures::kSampleGiftBox;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 23, 157), std::vector<std::string>{kPack});
    EXPECT_EQ(TimedMsgBox->Text, "Pack success");
    EXPECT_FALSE(PackingForm->Visible);
    EXPECT_EQ(Busy(Scene::kSwordSlot), 0);
    EXPECT_EQ(Busy(Scene::kPackingToolSlot), 0);
    // The older gift box opens after its question, without a window.
    ASSERT_TRUE(Run("", nullptr, [] { return !TimedMsgBox->Visible; }));
    UseFromTheBag(
        Scene::kGiftBoxSlot, [] { return MsgBox4->Visible; }, server);
    if (HasFatalFailure()) return;
    ConfirmIn(MsgBox4, "Box contents can't be traded. Open it?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] {
      return LocalPlayer->Inventory[Scene::kGiftBoxSlot].ItemId == Scene::kSword;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 23, 157), (std::vector<std::string>{kPack, kUnpack}));
    EXPECT_FALSE(PackingForm->Visible);
    EXPECT_EQ(Busy(Scene::kGiftBoxSlot), 0);
  }

  void PlayTheRepair(fixtures::FakeGameServer& server, bool golden) {
    ASSERT_TRUE(Run("", nullptr, [] { return !TimedMsgBox->Visible; }));
    ASSERT_TRUE(InputBar);
    ASSERT_TRUE(Run("2 click " + Centre(*InputBar->TextBox) + "\n3 text " + Scene::kRepairWord +
                        "\n4 key 13\n5 move 790 590\n",
                    nullptr, [] { return FixTrafficForm && FixTrafficForm->Visible; }))
        << e2e::FirstFailure(server);
    // Showing asks for the balance.
    ASSERT_TRUE(Run("", nullptr, [&server] { return !e2e::Requests(server, 34, 1).empty(); }));
    EXPECT_EQ(e2e::Requests(server, 34, 1), std::vector<std::string>{kBalance});
    ASSERT_TRUE(Run("", nullptr, [] { return !TimedMsgBox->Visible; }));
    MoveAside(*FixTrafficForm, 260);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run(e2e::DragOnto(*EquipForm->Icons[Scene::kSledSlot], *FixTrafficForm->TargetIcon),
                    nullptr, [] { return FixTrafficForm->TargetSlot == Scene::kSledSlot; }))
        << e2e::FirstFailure(server) << (TimedMsgBox ? TimedMsgBox->Text : "");
    EXPECT_EQ(FixTrafficForm->CostText, "4");
    EXPECT_EQ(Busy(Scene::kSledSlot), TKz_FixTrafficForm::kBusyKind);
    RaiseByCaption(*FixTrafficForm);
    if (HasFatalFailure()) return;
    Golden(golden, "item_services_repair.png");
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*FixTrafficForm->OkButton)), nullptr,
                    [] { return MsgBox4 && MsgBox4->Visible; }));
    ConfirmIn(MsgBox4, "[Hover Sled] Require to repair: 4pts");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] {
      return LocalPlayer->Inventory[Scene::kSledSlot].Value1 == 0 &&
             FixTrafficForm->RequestPending == 0;
    })) << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 23, 95), std::vector<std::string>{kRepair});
    EXPECT_FALSE(FixTrafficForm->Visible);
    EXPECT_EQ(Busy(Scene::kSledSlot), 0);
    EXPECT_EQ(EquipForm->Icons[Scene::kSledSlot]->BusyAux, 0);
  }

  void PlayTheSewing(fixtures::FakeGameServer& server, bool golden) {
    UseFromTheBag(
        Scene::kSewingKitSlot, [] { return SewingKitForm && SewingKitForm->Visible; }, server);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        Run(e2e::DragOnto(*EquipForm->Icons[Scene::kSilkHatSlot], *SewingKitForm->DesignIcon),
            nullptr, [] { return MsgBox4 && MsgBox4->Visible; }))
        << (TimedMsgBox ? TimedMsgBox->Text : "");
    ConfirmIn(MsgBox4, "Model equip stats will disappear.\nSure to use as design?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] { return SewingKitForm->DesignSlot == Scene::kSilkHatSlot; }));
    ASSERT_TRUE(
        Run(e2e::DragOnto(*EquipForm->Icons[Scene::kIronHelmSlot], *SewingKitForm->EquipIcon),
            nullptr, [] { return SewingKitForm->PreviewIcon->ItemId != 0; }))
        << (TimedMsgBox ? TimedMsgBox->Text : "");
    EXPECT_EQ(SewingKitForm->PreviewIcon->LookItemId, fixtures::kSampleSilkHat);
    for (const uint8_t slot : {Scene::kSewingKitSlot, Scene::kSilkHatSlot, Scene::kIronHelmSlot})
      EXPECT_EQ(Busy(slot), TKz_SewingKitForm::kBusyKind) << int(slot);
    Frame();
    Golden(golden, "item_services_sewing.png");
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*SewingKitForm->OkButton)), nullptr,
                    [] { return MsgBox4 && MsgBox4->Visible; }));
    ConfirmIn(MsgBox4,
              "Change of equip model makes it #rnon-tradeable/#r.\nSure to use?Sewing Kit?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] { return !SewingKitForm->Visible; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 23, 105), std::vector<std::string>{kSew});
    EXPECT_EQ(LocalPlayer->Inventory[Scene::kIronHelmSlot].LookItemId, fixtures::kSampleSilkHat);
    for (const uint8_t slot : {Scene::kSewingKitSlot, Scene::kSilkHatSlot, Scene::kIronHelmSlot})
      EXPECT_EQ(Busy(slot), 0) << int(slot);
  }

  void PlayTheQuery(fixtures::FakeGameServer& server, bool golden) {
    EXPECT_EQ(shell::RunDevCommand("Button1", true), "ok");
    ASSERT_TRUE(Run("", nullptr, [] { return ReferToMaterial && ReferToMaterial->Visible; }));
    ASSERT_TRUE(Run(e2e::DragOnto(*EquipForm->Icons[Scene::kHerbSlot], *ReferToMaterial->ItemIcon),
                    nullptr, [] { return ReferToMaterial->ItemId == Scene::kHerb; }))
        << (TimedMsgBox ? TimedMsgBox->Text : "");
    EXPECT_EQ(ReferToMaterial->NameText, "Herb");
    ASSERT_TRUE(Run(e2e::ClickAt(Centre(*ReferToMaterial->QueryButton)), nullptr,
                    [] { return MsgBox && MsgBox->Visible; }));
    ConfirmIn(MsgBox, "Price 2 pts. Sure to check?");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] { return ReferToMaterial->AnswerA == Scene::kAnswerA; }))
        << e2e::FirstFailure(server);
    EXPECT_EQ(e2e::Requests(server, 23, 103), std::vector<std::string>{kQuery});
    EXPECT_EQ(ReferToMaterial->AnswerB, Scene::kAnswerB);
    EXPECT_EQ(ReferToMaterial->Materials[1].Name, "Yellow Clay");
    EXPECT_EQ(ReferToMaterial->Materials[2].Name, "Red Iron");
    EXPECT_EQ(ReferToMaterial->Materials[3].Name, "");
    Frame();
    Golden(golden, "item_services_query.png");
  }

  // The material query needs the developer panel: only the demo server's
  // world has a developer's account.
  void PlayAll(fixtures::FakeGameServer& server, bool golden, bool query) {
    OpenTheBag(server, BagIn, [] { return !(TimedMsgBox && TimedMsgBox->Visible); });
    if (HasFatalFailure()) return;
    PlayThePacking(server, golden);
    if (HasFatalFailure()) return;
    PlayTheRepair(server, golden);
    if (HasFatalFailure()) return;
    PlayTheSewing(server, golden);
    if (HasFatalFailure()) return;
    if (query) PlayTheQuery(server, true);
  }
};

TEST_F(E2eItemServices, PackingRepairAndSewingPlayByHand) {
  const fixtures::DemoWorld world = fixtures::ItemServicesWorld();
  Start();
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, world);
  for (const std::string& body : fixtures::ItemServicesEntryBodies())
    server.Send(body);
  server.ExpectBody(kPack)
      .Send(fixtures::BodyWriter(94, 1).u8(1).take())
      .Send(fixtures::PackedBagBody(kPack))
      .ExpectBody(kUnpack)
      .Send(fixtures::BodyWriter(94, 1).u8(1).take())
      .Send(fixtures::PackedBagBody(kUnpack))
      .ExpectBody(kRepairWord)
      .Send(fixtures::BodyWriter(23, 81).u8(0).take())
      .ExpectBody(kBalance)
      .Send(fixtures::ItemServicesPointsBody())
      .ExpectBody(kRepair)
      .Send(fixtures::BodyWriter(23, 81).u8(1).take())
      .Send(fixtures::BodyWriter(23, 81).u8(2).u32(0).take())
      .ExpectBody(kSew)
      .Send(fixtures::SewnBody(kSew));
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  PlayAll(server, true, false);
  EXPECT_EQ(e2e::FirstFailure(server), "");
}

// The demo server of --demo-item-services played by the same requests, in
// a developer's world, with the material query of the developer panel.
TEST_F(E2eItemServices, TheDemoServerAnswersTheServicesByRequests) {
  const ServerChoice choice("", true, {.Developer = true, .ItemServices = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  PlayAll(*demo, false, true);
  if (HasFatalFailure()) return;
  // A packing of other slots and a query of another length are not answered.
  ExpectAnswers(*demo, e2e::B({23, 157, 1, 9, 9}), {});
  ExpectAnswers(*demo, e2e::B({23, 103, 1}), {});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
