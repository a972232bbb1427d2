// The client as the program builds it, headless, against the scripted
// server, putting on a sword: after the world entry the server lists the
// bag with the short sword and the level-60 knight sword (23/5). Ctrl+I
// opens the status window; the short sword dragged from its bag icon onto
// the Hand cell sends one put-on (23/11) naming its bag slot, and the
// answer (23/17) moves it from the bag to the hand, tells "[ Short Sword ]
// equipped" and shows it in the figure's hand. Dragged from the Hand cell
// onto a free bag cell it is taken off (23/12), and the answer (23/16) puts
// it there and tells "Removed". The knight sword dragged onto the Hand cell
// is refused for the level and sends nothing. A double click on the short
// sword in the bag puts it on again. The demo server answers the same
// requests (fixtures/demo_rules.h, --demo-equip).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::EquipScene;

constexpr uint8_t kFreeSlot = 5;  // where the short sword is taken off to

const std::string kPutOn = fixtures::BodyWriter(23, 11).u8(Scene::kShortSwordSlot).take();
const std::string kTakeOff =
    fixtures::BodyWriter(23, 12).u8(Scene::kHand).u8(kFreeSlot).u8(0).take();
const std::string kPutOnAgain = fixtures::BodyWriter(23, 11).u8(kFreeSlot).take();

// The timed box's entry with this text; null when none.
const TGy_TalkMsgFormPlus_1::TEntry* TimedEntry(const std::string& text) {
  const auto* box = dynamic_cast<const TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
  if (!box) return nullptr;
  for (int32_t i = 1; i <= box->QueueCount; ++i)
    if (box->Queue[size_t(i)].Text == text) return &box->Queue[size_t(i)];
  return nullptr;
}

const TThing& Bag(uint8_t slot) {
  return LocalPlayer->Inventory[slot];
}

const TEquip& Hand() {
  return LocalPlayer->EquipLooks[Scene::kHand];
}

// The equipment requests (major 23) the server received, in order.
std::vector<std::string> EquipRequests(const fixtures::FakeGameServer& server) {
  std::vector<std::string> out;
  for (const std::string& body : server.Received())
    if (body.size() >= 2 && body[0] == 23 && (body[1] == 11 || body[1] == 12)) out.push_back(body);
  return out;
}

std::string Centre(const TFq_GrBasic& control) {
  const TPoint at = control.AbsolutePos();
  return std::to_string(at.X + control.Width / 2) + " " + std::to_string(at.Y + control.Height / 2);
}

// A drag by hand: press on one control, move over the other, a frame drawn
// with the pointer there (the frame finds the control under it), release.
std::string DragScript(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = Centre(from), b = Centre(to);
  return "2 press " + a + " left\n4 move " + b + "\n5 move " + b + "\n7 release " + b + " left\n";
}

bool BagListed() {
  return LocalPlayer && Bag(Scene::kShortSwordSlot).ItemId == Scene::kShortSword &&
         Bag(Scene::kKnightSwordSlot).ItemId == Scene::kKnightSword;
}

class E2eEquip : public e2e::InputClientFixture {};

TEST_F(E2eEquip, TheSwordGoesIntoTheHandAndBackAndTheKnightSwordIsRefused) {
  fixtures::DemoWorld world;
  world.Equip = true;
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  server.Hold()
      .Send(fixtures::EquipListBody())
      .ExpectBody(kPutOn)
      .Hold()
      .Send(fixtures::PutOnAnswerBody(Scene::kShortSwordSlot))
      .ExpectBody(kTakeOff)
      .Hold()
      .Send(fixtures::TakeOffAnswerBody(Scene::kHand, kFreeSlot))
      .ExpectBody(kPutOnAgain)
      .Hold()
      .Send(fixtures::PutOnAnswerBody(kFreeSlot));
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LocalPlayer && EquipForm && TimedMsgBox);
  e2e::StartSessionClock(session_.Clock());

  // The bag once the world entry's requests have left.
  ASSERT_TRUE(RunUntilReleased(server, [&] { return BagListed(); })) << e2e::FirstFailure(server);
  EXPECT_EQ(Hand().ItemId, 0);

  // Ctrl+I opens the window; the Hand cell is worn slot 3.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
  const TWk_EquipImage& handCell = *EquipForm->EquipIcons[Scene::kHand];
  ASSERT_EQ(handCell.SourceKind, 2);
  ASSERT_EQ(handCell.SourceSubKind, Scene::kHand);

  // The short sword onto the Hand cell: one put-on naming its bag slot, and
  // the answer puts it in the hand.
  bool answered = false;
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kShortSwordSlot], handCell),
                  AnswerWhenLeft(
                      server, [&] { return EquipRequests(server).size() == 1; }, answered),
                  [&] { return answered && Hand().ItemId == Scene::kShortSword; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(EquipRequests(server), std::vector<std::string>{kPutOn});
  EXPECT_EQ(Bag(Scene::kShortSwordSlot).ItemId, 0);
  EXPECT_EQ(Bag(Scene::kKnightSwordSlot).ItemId, Scene::kKnightSword);
  EXPECT_TRUE(TimedEntry("[ Short Sword ] equipped"));
  Frame();
  EXPECT_EQ(EquipForm->EquipIcons[Scene::kHand]->ItemId, Scene::kShortSword);
  EXPECT_EQ(EquipForm->Icons[Scene::kShortSwordSlot]->ItemId, 0);
  // The window closed, Ann in the middle of the screen holds the sword.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n", nullptr,
      [] { return !EquipForm->Visible; }, 20));
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/equip_sword.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));

  // From the Hand cell onto a free bag cell: taken off into that slot.
  ASSERT_TRUE(Run(DragScript(*EquipForm->EquipIcons[Scene::kHand], *EquipForm->Icons[kFreeSlot]),
                  AnswerWhenLeft(
                      server, [&] { return EquipRequests(server).size() == 2; }, answered),
                  [&] { return answered && Bag(kFreeSlot).ItemId == Scene::kShortSword; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(EquipRequests(server), (std::vector<std::string>{kPutOn, kTakeOff}));
  EXPECT_EQ(Hand().ItemId, 0);
  EXPECT_TRUE(TimedEntry("[ Short Sword ] Removed"));

  // The knight sword asks for level 60: refused for two seconds, nothing
  // sent, nothing moved.
  ASSERT_TRUE(Run(DragScript(*EquipForm->Icons[Scene::kKnightSwordSlot], handCell), nullptr, [] {
    return TimedEntry("Insufficient level") != nullptr;
  })) << e2e::FirstFailure(server);
  const TGy_TalkMsgFormPlus_1::TEntry& refusal = *TimedEntry("Insufficient level");
  EXPECT_EQ(refusal.DurationMs, 2000);
  const uint32_t told = refusal.Added;
  ASSERT_TRUE(Run(
      "", nullptr, [] { return TimedEntry("Insufficient level") == nullptr; }, 200));
  EXPECT_GE(FrameTime - told, 2000u);
  EXPECT_LT(FrameTime - told, 2100u);
  EXPECT_EQ(EquipRequests(server).size(), 2u);
  EXPECT_EQ(Bag(Scene::kKnightSwordSlot).ItemId, Scene::kKnightSword);
  EXPECT_EQ(Hand().ItemId, 0);

  // A double click on the short sword in the bag puts it on again.
  ASSERT_TRUE(Run("2 dblclick " + Centre(*EquipForm->Icons[kFreeSlot]) + "\n",
                  AnswerWhenLeft(
                      server, [&] { return EquipRequests(server).size() == 3; }, answered),
                  [&] { return answered && Hand().ItemId == Scene::kShortSword; }))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_EQ(EquipRequests(server), (std::vector<std::string>{kPutOn, kTakeOff, kPutOnAgain}));
  EXPECT_EQ(Bag(kFreeSlot).ItemId, 0);
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-equip played by hand: Ctrl+I, the short sword
// dragged onto the Hand cell and back onto a free bag cell; each answer
// shows in the cells as drawn.
TEST_F(E2eEquip, TheDemoServerPutsTheSwordOnAndTakesItOffByHand) {
  DemoPlay play;
  play.Equip = true;
  const ServerChoice choice("", true, play);
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump(BagListed)) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  Frame();
  const TWk_EquipImage& hand = *EquipForm->EquipIcons[Scene::kHand];
  const TWk_EquipImage& swordCell = *EquipForm->Icons[Scene::kShortSwordSlot];
  const TWk_EquipImage& freeCell = *EquipForm->Icons[kFreeSlot];
  const std::vector<uint16_t> emptyHand = PixelsOf(hand), emptyBagCell = PixelsOf(freeCell),
                              swordInBag = PixelsOf(swordCell);
  ASSERT_NE(swordInBag, emptyBagCell) << "the sword is not drawn in the bag";

  ASSERT_TRUE(Run(DragScript(swordCell, hand), nullptr, [] {
    return Hand().ItemId == Scene::kShortSword && Bag(Scene::kShortSwordSlot).ItemId == 0;
  })) << e2e::FirstFailure(*demo);
  Play("2 move 700 100\n");
  EXPECT_TRUE(TimedEntry("[ Short Sword ] equipped"));
  EXPECT_NE(PixelsOf(hand), emptyHand) << "nothing drawn in the hand";
  EXPECT_EQ(PixelsOf(swordCell), emptyBagCell) << "the sword still drawn in the bag";

  ASSERT_TRUE(Run(DragScript(hand, freeCell), nullptr, [] {
    return Hand().ItemId == 0 && Bag(kFreeSlot).ItemId == Scene::kShortSword;
  })) << e2e::FirstFailure(*demo);
  Play("2 move 700 100\n");
  EXPECT_TRUE(TimedEntry("[ Short Sword ] Removed"));
  EXPECT_EQ(PixelsOf(hand), emptyHand);
  EXPECT_EQ(PixelsOf(freeCell), swordInBag) << "the sword not drawn in its new bag cell";
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace
