// The client as the program builds it, headless, against the scripted
// server, with a bag: after the world entry the server lists the inventory
// (23/5: two stacks of stones, a stack of apples and a 2 x 3 chest) and
// grants five apples (23/6), which stack onto the apples with the text
// "Obtain 5 pcs Apple" and the gain sound. Ctrl+I opens the status and
// equipment window over the bag. The server then swaps the stones and the
// apples (23/29) and takes two of the second stone stack (23/9); both show
// in the bag. The demo server plays the list and the grant and answers swap
// and move requests (fixtures/demo_rules.h, --demo-inventory).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/timed_msg_box.h"
#include "hud/popups/pop_info_form.h"
#include "items/bank_manage.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::InventoryScene;

constexpr uint8_t kStoneSlot = 1, kAppleSlot = 2, kSmallStoneSlot = 4, kChestSlot = 7;
constexpr uint8_t kTaken = 2;  // of the 3 stones of the small stack

// The mid-screen box holds this text among its lines.
bool MidBoxShows(const std::string& text) {
  if (!TimedMsgBox2) return false;
  for (int32_t i = 1; i <= TimedMsgBox2->QueueCount; ++i)
    if (TimedMsgBox2->Queue[size_t(i)].Text == text) return true;
  return false;
}

// An effect stream was given the item-gain sound.
bool GainSoundStarted() {
  if (!SoundPlayer) return false;
  for (const auto& stream : SoundPlayer->Streams) {
    if (!stream) continue;
    const std::string& name = stream->FileName();
    if (name.size() >= 11 && name.compare(name.size() - 11, 11, "wav0152.wav") == 0) return true;
  }
  return false;
}

const TThing& Slot(uint8_t n) {
  return LocalPlayer->Inventory[n];
}

// The bag icon of the status window shows this item and count.
void ExpectIcon(uint8_t slot, uint16_t id, int32_t count) {
  SCOPED_TRACE("bag slot " + std::to_string(slot));
  ASSERT_TRUE(EquipForm);
  const TWk_EquipImage& icon = *EquipForm->Icons[slot];
  EXPECT_EQ(icon.ItemId, id);
  EXPECT_EQ(icon.Count, count);
  EXPECT_EQ(icon.PictureIndex, Slot(slot).PictureIndex);
}

bool ListAndGrantIn() {
  return LocalPlayer && LocalPlayer->InventoryReceived != 0 &&
         Slot(kAppleSlot).Count == 30 + Scene::kGrantedApples;
}

class E2eInventory : public e2e::InputClientFixture {};

TEST_F(E2eInventory, TheListAGrantTheBagASwapAndACount) {
  fixtures::DemoWorld world;
  world.Inventory = true;
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold()
      .Send(fixtures::InventoryListBody())
      .Send(fixtures::InventoryGrantBody())
      .Hold()
      .Send(fixtures::BodyWriter(23, 29).u8(kStoneSlot).u8(kAppleSlot).take())
      .Send(fixtures::BodyWriter(23, 9).u8(kSmallStoneSlot).u8(kTaken).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && EquipForm && TimedMsgBox2);
  e2e::StartSessionClock(session_.Clock());

  // The list and the grant once the world entry's requests have left; the
  // grant is told and heard.
  ASSERT_TRUE(RunUntilReleased(server, [&] { return ListAndGrantIn(); }))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(MidBoxShows("Obtain 5 pcs Apple"));
  EXPECT_TRUE(GainSoundStarted());
  EXPECT_EQ(Slot(kStoneSlot).ItemId, Scene::kStone);
  EXPECT_EQ(Slot(kStoneSlot).Count, 12);
  EXPECT_EQ(Slot(kAppleSlot).ItemId, Scene::kApple);
  EXPECT_EQ(Slot(kSmallStoneSlot).Count, 3);
  EXPECT_EQ(Slot(kChestSlot).ItemId, Scene::kChest);
  EXPECT_EQ(LocalPlayer->CountItems(Scene::kApple), 35);
  EXPECT_EQ(LocalPlayer->FreeInventorySlots(), 41);  // the chest takes six cells

  // Ctrl+I opens the window over the bag: the chest covers its 2 x 3 cells.
  ASSERT_FALSE(EquipForm->Visible);
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  EXPECT_EQ(EquipForm->DisplayMode, 0);
  for (const uint8_t cell : {7, 8, 12, 13, 17, 18})
    EXPECT_EQ(EquipForm->Grid->Cell(cell).Anchor, kChestSlot) << "cell " << int(cell);
  EXPECT_EQ(EquipForm->Grid->Cell(9).Anchor, 0);
  ExpectIcon(kStoneSlot, Scene::kStone, 12);
  ExpectIcon(kAppleSlot, Scene::kApple, 35);
  ExpectIcon(kChestSlot, Scene::kChest, 1);
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/inventory_bag.png", ShownFrame(), 800, 600),
            "");

  // The swap and the smaller count show in the open bag.
  bool answered = false;
  ASSERT_TRUE(Run("",
                  AnswerWhenLeft(
                      server, [] { return true; }, answered),
                  [&] { return answered && Slot(kSmallStoneSlot).Count == 3 - kTaken; }))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  Frame();
  EXPECT_EQ(Slot(kStoneSlot).ItemId, Scene::kApple);
  EXPECT_EQ(Slot(kAppleSlot).ItemId, Scene::kStone);
  ExpectIcon(kStoneSlot, Scene::kApple, 35);
  ExpectIcon(kAppleSlot, Scene::kStone, 12);
  ExpectIcon(kSmallStoneSlot, Scene::kStone, 3 - kTaken);
  ExpectIcon(kChestSlot, Scene::kChest, 1);
  EXPECT_TRUE(EquipForm->Visible);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

// A drag by hand from one bag icon onto another, then the pointer away.
std::string DragScript(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = Centre(from), b = Centre(to);
  return "2 move " + a + "\n3 press " + a + " left\n5 move " + b + "\n6 move " + b +
         "\n8 release " + b + " left\n9 move 700 100\n";
}

// The demo server of --demo-inventory played by hand: the bag and the grant
// on entry; Ctrl+I, the stones dragged onto the apples swap them (23/8) and
// the small stack dragged onto a free cell moves there (23/10). Each answer
// shows in the icons as drawn.
TEST_F(E2eInventory, TheDemoServerFillsTheBagAndAnswersSwapsAndMovesByHand) {
  constexpr uint8_t kFreeCell = 10;
  const ServerChoice choice("", true, {.Inventory = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(ListAndGrantIn)) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(MidBoxShows("Obtain 5 pcs Apple"));
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  Frame();
  const auto icon = [](uint8_t slot) -> const TFq_GrBasic& { return *EquipForm->Icons[slot]; };
  const std::vector<uint16_t> stones = PixelsOf(icon(kStoneSlot)),
                              apples = PixelsOf(icon(kAppleSlot)),
                              smallStones = PixelsOf(icon(kSmallStoneSlot)),
                              empty = PixelsOf(icon(kFreeCell));
  ASSERT_NE(stones, apples);
  ASSERT_NE(smallStones, empty);

  ASSERT_TRUE(Run(DragScript(icon(kStoneSlot), icon(kAppleSlot)), nullptr, [] {
    return Slot(kStoneSlot).ItemId == Scene::kApple && Slot(kAppleSlot).Count == 12;
  })) << e2e::FirstFailure(*demo);
  Frame();
  EXPECT_EQ(PixelsOf(icon(kStoneSlot)), apples) << "the apples not drawn in the first cell";
  EXPECT_EQ(PixelsOf(icon(kAppleSlot)), stones) << "the stones not drawn in the second cell";

  ASSERT_TRUE(Run(DragScript(icon(kSmallStoneSlot), icon(kFreeCell)), nullptr, [] {
    return Slot(kFreeCell).ItemId == Scene::kStone && Slot(kFreeCell).Count == 3;
  })) << e2e::FirstFailure(*demo);
  Frame();
  EXPECT_EQ(Slot(kSmallStoneSlot).ItemId, 0);
  EXPECT_EQ(PixelsOf(icon(kFreeCell)), smallStones);
  EXPECT_EQ(PixelsOf(icon(kSmallStoneSlot)), empty);
  const std::vector<std::string> received = demo->Received();
  const std::vector<std::string> moves(received.end() - 2, received.end());
  EXPECT_EQ(moves,
            (std::vector<std::string>{
                fixtures::BodyWriter(23, 8).u8(kStoneSlot).u8(kAppleSlot).take(),
                fixtures::BodyWriter(23, 10).u8(kSmallStoneSlot).u8(3).u8(kFreeCell).take()}));
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// Hovering a bag icon by hand shows the item's pop-up beside it, drawn over
// the window; the pop-up stays while the pointer rests and goes when it
// moves off onto the map.
TEST_F(E2eInventory, HoveringABagItemShowsItsPopupUntilThePointerMovesOff) {
  const ServerChoice choice("", true, {.Inventory = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(ListAndGrantIn)) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  ASSERT_TRUE(PopInfoForm);
  const TFq_GrBasic& chest = *EquipForm->Icons[kChestSlot];
  const TPoint at = chest.AbsolutePos();
  const std::string over = std::to_string(at.X + 10) + " " + std::to_string(at.Y + 10);
  ASSERT_TRUE(Run(
      "2 move " + over + "\n", nullptr, [] { return PopInfoForm->Visible; }, 20));
  const uint32_t built = PopInfoForm->BuildCount;
  for (int i = 0; i < 30; ++i)
    Frame();
  EXPECT_EQ(PopInfoForm->BuildCount, built) << "the text is built once while the pointer rests";
  ASSERT_FALSE(PopInfoForm->Lines.empty());
  EXPECT_EQ(PopInfoForm->Lines.front(),
            "[ " + LocalPlayer->Inventory[kChestSlot].ItemName() + " ]");
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/inventory_item_popup.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(
      "2 move 300 500\n", nullptr, [] { return !PopInfoForm->Visible; }, 20));
  EXPECT_TRUE(PopInfoForm->Lines.empty());
}

// A bank record of 30/1 or 30/4 after its slot, item and count: the item
// attributes, value and words.
fixtures::BodyWriter& BankFields(fixtures::BodyWriter& w) {
  return w.u8(0).u8(0).u8(0).u16(0).f64(0).u8(0).u8(0).u16(0).u32(0).u16(0).u16(0);
}

// The item bank from the wire: after the world entry the server lists the
// bank (30/1: the 2 x 3 chest anchored at cell 3, twelve stones in cell 1), stores
// forty apples (30/2, into the first free cell) and takes five stones (30/3).
// The bank's window is not built yet, so only the player's bank cells show it.
TEST_F(E2eInventory, TheServerFillsTheBankAndTakesFromIt) {
  fixtures::DemoWorld world;
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  fixtures::BodyWriter list(30, 1);
  BankFields(list.u8(3).u16(Scene::kChest).u8(1)).u8(0);
  BankFields(list.u8(1).u16(Scene::kStone).u8(12)).u8(0);
  fixtures::BodyWriter added(30, 2);
  added.u16(Scene::kApple).u8(40).u8(0).u8(0).u8(0).u16(0).f64(0).u8(0).u8(0).u16(0);
  added.u16(0).u32(0).u16(0);
  server.Hold()
      .Send(list.take())
      .Send(added.take())
      .Send(fixtures::BodyWriter(30, 3).u16(Scene::kStone).u8(5).take());
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && BankThingManage);
  e2e::StartSessionClock(session_.Clock());
  const auto& bank = LocalPlayer->BankItems;
  ASSERT_TRUE(RunUntilReleased(server, [&] { return bank[1].Count == 7; }))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_EQ(bank[3].ItemId, Scene::kChest);
  for (const uint8_t cell : {3, 4, 8, 9, 13, 14})
    EXPECT_EQ(bank[cell].Anchor, 3) << "cell " << int(cell);
  EXPECT_EQ(bank[2].ItemId, Scene::kApple) << "the first cell the chest leaves free";
  EXPECT_EQ(bank[2].Count, 40);
  EXPECT_EQ(BankThingManage->FindItemSlot(Scene::kApple, true), 2);
}

}  // namespace
