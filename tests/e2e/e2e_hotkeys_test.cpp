// The client as the program builds it, headless, against the scripted
// server, with the hot-key bar as a player uses it: after the world entry
// the server lists a bag (potions, tea) and the hot keys it keeps (40/1: the
// potions on slot 2), which the bar shows. A click on the potions' slot
// arms the target cursor and a click on the hurt character then uses one on
// her (23/20). Tea dragged from the open bag onto slot 1 is reported
// (40/1); F1 uses it (23/15) and the server takes one cup. A right click on
// slot 1 asks the removal question, whose OK empties the slot (40/1 with
// kind 0). The demo server plays the bag, the hot keys and the item uses
// (fixtures/demo_rules.h, --demo-hotkeys).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "hud/hotkey_bar.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::HotKeyScene;
using Bodies = std::vector<std::string>;

constexpr uint8_t kTeaKey = 1;

// The requests of one kind the server received, in order.
Bodies Requests(const fixtures::FakeGameServer& server, uint8_t major, uint8_t minor) {
  Bodies out;
  for (const std::string& body : server.Received())
    if (body.size() >= 2 && uint8_t(body[0]) == major && uint8_t(body[1]) == minor)
      out.push_back(body);
  return out;
}

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

bool HotKeysIn() {
  return HotKeyForm && LocalPlayer && LocalPlayer->Inventory[Scene::kTeaSlot].Count == 3 &&
         HotKeyForm->Slots[Scene::kPotionKey]->Id() == Scene::kPotion;
}

class E2eHotKeys : public e2e::InputClientFixture {};

TEST_F(E2eHotKeys, DragF1ATargetClickAndARemoval) {
  fixtures::DemoWorld world;
  world.HotKeys = true;
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold()
      .Send(fixtures::HotKeyInventoryBody())
      .Send(fixtures::HotKeyListBody())
      .ExpectBody(e2e::B({23, 20, 1, 0xD5, 0x07, 0, 2, 0, 0, 0, 0, 0}))
      .ExpectBody(e2e::B({40, 1, 1, 0xD4, 0x07, 1, kTeaKey}))
      .ExpectBody(e2e::B({23, 15, Scene::kTeaSlot, 1, 0, 0}))
      .Send(fixtures::BodyWriter(23, 9).u8(Scene::kTeaSlot).u8(1).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && HotKeyForm && EquipForm && MsgBox && MouseInfo);
  e2e::StartSessionClock(session_.Clock());

  // The bag and the hot keys once the world entry's requests have left.
  ASSERT_TRUE(RunUntilReleased(server, [&] { return HotKeysIn(); })) << e2e::FirstFailure(server);
  EXPECT_TRUE(HotKeyForm->Visible);
  EXPECT_EQ(HotKeyForm->Assignments[3][8].Id, Scene::kPotion);
  EXPECT_EQ(HotKeyForm->Slots[Scene::kPotionKey]->Hint, "Potion Hp: +50");
  Play("2 move 400 100\n");
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/hotkeys_frame.png", ShownFrame(), 800, 600),
            "");

  // A click on the potions' slot arms the target cursor; a click on the
  // character, hurt, uses one on her.
  ASSERT_TRUE(Run(
      "2 click " + Centre(*HotKeyForm->Slots[Scene::kPotionKey]) + "\n", nullptr,
      [] { return HotKeyForm->PendingKind == 1; }, 10));
  EXPECT_EQ(HotKeyForm->PendingId, Scene::kPotion);
  EXPECT_EQ(MouseInfo->NormalKind, 7);
  LocalPlayer->SetAttribute(205, 100);
  LocalPlayer->SetAttribute(25, 40);
  const std::optional<e2e::ScreenPoint> onAnn =
      PointOver(LocalPlayer->PosX - SceneMap->ViewX, LocalPlayer->PosY - SceneMap->ViewY,
                [](const TTargetRecord& t) { return t.Active && t.Id == 0; });
  ASSERT_TRUE(onAnn) << "no point of the screen hovers the character";
  ASSERT_TRUE(Run(
      "2 click " + std::to_string(onAnn->X) + " " + std::to_string(onAnn->Y) + "\n", nullptr,
      [&] { return Requests(server, 23, 20).size() == 1; }, 30))
      << e2e::FirstFailure(server);
  EXPECT_EQ(Requests(server, 23, 20)[0], e2e::B({23, 20, 1, 0xD5, 0x07, 0, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(HotKeyForm->PendingKind, 0);
  EXPECT_EQ(MouseInfo->NormalKind, 0);

  // Ctrl+I opens the bag; the tea dragged onto slot 1 is reported.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 400 100\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  for (int i = 0; i < 3; ++i)
    Frame();
  const std::string tea = Centre(*EquipForm->Icons[Scene::kTeaSlot]);
  const std::string key1 = Centre(*HotKeyForm->Slots[kTeaKey]);
  ASSERT_TRUE(Run(
      "2 move " + tea + "\n3 press " + tea + " left\n5 move " + key1 + "\n8 release " + key1 +
          " left\n",
      nullptr, [] { return SendQueue->empty(); }, 30));
  EXPECT_EQ(HotKeyForm->Slots[kTeaKey]->Id(), Scene::kTea);
  ASSERT_TRUE(e2e::WaitFor([&] { return Requests(server, 40, 1).size() == 1; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(Requests(server, 40, 1)[0], e2e::B({40, 1, 1, 0xD4, 0x07, 1, kTeaKey}));

  // F1 uses the tea at once; the server takes one cup.
  ASSERT_TRUE(Run("2 move 400 100\n3 key 112\n", nullptr, [] {
    return LocalPlayer->Inventory[Scene::kTeaSlot].Count == 2;
  })) << e2e::FirstFailure(server);
  EXPECT_EQ(Requests(server, 23, 15), Bodies{e2e::B({23, 15, Scene::kTeaSlot, 1, 0, 0})});

  // A right click on slot 1 asks; OK empties it and tells the server.
  ASSERT_TRUE(Run(
      "2 move 400 100\n3 rclick " + key1 + "\n", nullptr,
      [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }, 30));
  EXPECT_NE(MsgBox->Text.find("Remove \"Tea\" link from hotbar?"), std::string::npos)
      << MsgBox->Text;
  ASSERT_TRUE(Run(
      "2 click " + Centre(*MsgBox->OkButton) + "\n", nullptr,
      [&] { return Requests(server, 40, 1).size() == 2; }, 30))
      << e2e::FirstFailure(server);
  EXPECT_EQ(Requests(server, 40, 1)[1], e2e::B({40, 1, 0, 0, 0, 1, kTeaKey}));
  EXPECT_EQ(HotKeyForm->Slots[kTeaKey]->Id(), 0);
  EXPECT_EQ(HotKeyForm->Assignments[1][kTeaKey].Id, 0);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-hotkeys played by hand: the tea dragged from
// the bag onto slot 1, F1 uses a cup, and the removal question is answered
// by its OK button; Enter and Esc leave a question with only OK and Cancel
// open. The slot is looked at as drawn.
TEST_F(E2eHotKeys, TheDemoServerFillsTheBarAndAnswersItemUsesByHand) {
  const ServerChoice choice("", true, {.HotKeys = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(HotKeysIn)) << e2e::FirstFailure(*demo);
  EXPECT_EQ(HotKeyForm->Assignments[3][8].Id, Scene::kPotion);
  const TFq_GrBasic& slot1 = *HotKeyForm->Slots[kTeaKey];
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 400 100\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  Frame();
  const std::vector<uint16_t> emptySlot = PixelsOf(slot1);

  const std::string tea = Centre(*EquipForm->Icons[Scene::kTeaSlot]);
  const std::string key1 = Centre(slot1);
  ASSERT_TRUE(Run(
      "2 move " + tea + "\n3 press " + tea + " left\n5 move " + key1 + "\n8 release " + key1 +
          " left\n9 move 400 100\n",
      nullptr, [] { return HotKeyForm->Slots[kTeaKey]->Id() == Scene::kTea; }, 30));
  Frame();
  EXPECT_NE(PixelsOf(slot1), emptySlot) << "the tea is not drawn on slot 1";

  // F1 uses a cup; the demo server takes it.
  ASSERT_TRUE(Run("2 key 112\n", nullptr, [] {
    return LocalPlayer->Inventory[Scene::kTeaSlot].Count == 2;
  })) << e2e::FirstFailure(*demo);

  // The removal question: Enter and Esc leave it open and the slot kept;
  // Esc closes the bag beneath instead. OK empties the slot.
  ASSERT_TRUE(Run(
      "2 rclick " + key1 + "\n", nullptr,
      [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }, 30));
  ASSERT_TRUE(Run("2 key 13\n3 key 27\n", nullptr, [] { return true; }));
  EXPECT_TRUE(MsgBox->Visible && MsgBox->OkButton->Visible && MsgBox->Showing);
  EXPECT_EQ(HotKeyForm->Slots[kTeaKey]->Id(), Scene::kTea);
  EXPECT_FALSE(EquipForm->Visible);
  ASSERT_TRUE(Run(
      "2 click " + Centre(*MsgBox->OkButton) + "\n4 move 400 100\n", nullptr,
      [] { return HotKeyForm->Slots[kTeaKey]->Id() == 0 && !MsgBox->Visible; }, 60));
  Frame();
  EXPECT_EQ(PixelsOf(slot1), emptySlot);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
