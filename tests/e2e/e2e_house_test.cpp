// The client as the program builds it, headless, against the demo server of
// --demo-house, in the own house by hand: the furniture of the entry drawn
// on the house floor (the fire burning), a walk around the table along the
// house path, the lamp switched on by its click, the bed's rotate and gather
// box by a right-click, the chair taken by a click (23/71), a stool dragged
// from the bag onto the free floor (62/1) and placed there, and a second
// chair placed and taken away by the server's word; straight from the login,
// a craft bench stood, its crafting tree's bowl crafted by the recipe's OK
// (64/1), the job listed and started (64/1, 64/2) and the bench at work.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "app/demo_server_start.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/housing/fur_adjust.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/demo_house.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_compound.h"
#include "fixtures/sample_house_pieces.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/tree_list.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/layouts.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::HouseScene;

// The screen point of a house cell's middle, as the map is scrolled now.
std::string CellOnScreen(int32_t x, int32_t y, int32_t dy = 0) {
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(fixtures::HouseCellMapX(x, y) - vx,
                        fixtures::HouseCellMapY(x, y) - vy + dy);
}

int32_t SlotOf(uint16_t number) {
  return UtensilManage ? UtensilManage->IndexOfUtensil(number) : 0;
}

class E2eHouse : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(
        choice.Demo(), [] { return SlotOf(Scene::kChairNumber) != 0; }, "the house's furniture");
  }
  bool Say(const std::string& word, const std::function<bool()>& done) {
    return Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + word +
                   "\n4 key 13\n5 move 790 590\n",
               nullptr, done);
  }
};

// The house cell under the player's feet.
THouseCell PlayerCell() {
  return LocalPlayer->HomeLayout->ScreenToCell(LocalPlayer->PosX, LocalPlayer->PosY);
}

bool OnTable(const THouseCell& c) {
  return c.Y == Scene::kTableY && (c.X == Scene::kTableX || c.X == Scene::kTableX + 1);
}

// Every step by input against the demo server.
TEST_F(E2eHouse, TheOwnHouseIsDrawnWalkedAndItsPiecesAnswerTheMouse) {
  const ServerChoice choice("", true, {.House = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(8);
  ASSERT_TRUE(LocalPlayer->HomeLayout);
  EXPECT_EQ(PlayerCell(), (THouseCell{Scene::kEntryCellX, Scene::kEntryCellY, 1}));
  // The bed, the table with the lamp, the burning fireplace and the chair,
  // each in front of what lies behind it, the player among them.
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_entered.png", ShownFrame(), 800, 600),
            "");

  // Beyond the table: the house path goes round it, never across its cells.
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kBehindTableX, Scene::kBehindTableY)), nullptr,
                  [] { return LocalPlayer->PathCount > 0; }))
      << e2e::FirstFailure(*demo);
  const int32_t points = LocalPlayer->PathCount;
  EXPECT_GE(points, 3);
  for (int32_t i = 1; i <= points; ++i) {
    const auto& p = LocalPlayer->PathPoints[size_t(i)];
    const THouseCell c = LocalPlayer->HomeLayout->ScreenToCell(p.X, p.Y);
    EXPECT_FALSE(OnTable(c)) << "point " << i << " on the table at " << c.X << "," << c.Y;
  }
  const auto& last = LocalPlayer->PathPoints[size_t(points)];
  const TPoint end{last.X, last.Y};
  ASSERT_TRUE(
      Run("", nullptr, [&] { return LocalPlayer->PosX == end.X && LocalPlayer->PosY == end.Y; }));
  EXPECT_EQ(PlayerCell(), (THouseCell{Scene::kBehindTableX, Scene::kBehindTableY, 1}));
  // The first walk's notice of the sample's missing expansion goes first.
  ASSERT_TRUE(Run(
      "", nullptr, [] { return !TimedMsgBox || !TimedMsgBox->Visible; }, 200));
  Still(4);

  // The lamp's click asks for its switch (62/66); the server's answer
  // lights it.
  const int32_t lamp = SlotOf(Scene::kLampNumber);
  ASSERT_NE(lamp, 0);
  const int32_t lit = PicDB->IndexOfName("7079");
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kTableX, Scene::kTableY, -82)), nullptr, [&] {
    return UtensilManage->At(lamp)->PictureIndex == lit && lit >= 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(
      e2e::Requests(*demo, 62, 66),
      std::vector<std::string>{fixtures::BodyWriter(62, 66).u16(Scene::kLampNumber).u8(0).take()});
  Still(4);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_lamp_on.png", ShownFrame(), 800, 600),
            "");

  // A stool dragged from the bag onto the free floor: its placement is asked
  // for (62/1) and the server stands it there.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return EquipForm && EquipForm->Visible; }, 20));
  Frame();
  ASSERT_EQ(EquipForm->Icons[Scene::kStoolSlot]->ItemId, fixtures::SampleHousePieces::kChair);
  const std::string stool = e2e::Centre(*EquipForm->Icons[Scene::kStoolSlot]);
  const std::string floor = CellOnScreen(Scene::kDropX, Scene::kDropY);
  ASSERT_TRUE(Run("2 move " + stool + "\n3 press " + stool + " left\n5 move " + floor +
                      "\n6 move " + floor + "\n8 release " + floor + " left\n9 move 700 560\n",
                  nullptr, [&] { return !e2e::Requests(*demo, 62, 1).empty(); }))
      << e2e::FirstFailure(*demo) << " stool " << stool << " floor " << floor;
  EXPECT_EQ(e2e::Requests(*demo, 62, 1),
            std::vector<std::string>{fixtures::HouseDropRequest(Scene::kDropX, Scene::kDropY)});
  ASSERT_TRUE(Run("", nullptr, [] { return SlotOf(Scene::kDroppedNumber) != 0; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(
      LocalPlayer->HomeLayout->GridValueAt(Scene::kDropX, Scene::kDropY, 1, LocalPlayer->FloorKind),
      Scene::kDroppedNumber);
  Play("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n");
  ASSERT_TRUE(Run("", nullptr, [] { return !EquipForm->Visible; }));
  Still(4);

  // The bed's right-click: its rotate and gather box; Rotate turns to the
  // layout tool.
  const std::string bed = CellOnScreen(Scene::kBedX + 1, Scene::kBedY + 1, -40);
  ASSERT_TRUE(Run("2 move " + bed + "\n3 press " + bed + " right\n4 release " + bed +
                      " right\n6 move 700 560\n",
                  nullptr, [] { return MsgBox && MsgBox->Visible; }));
  Still(2);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_bed_box.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(
      Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [] { return !MsgBox->Visible; }));
  ASSERT_TRUE(Run("", nullptr, [&] { return e2e::Requests(*demo, 62, 3).size() == 1; }))
      << "Rotate asks the server for the turn";

  // The chair: taken by a click (23/71), and the server seats her there.
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kChairX, Scene::kChairY, -10)), nullptr, [] {
    return LocalPlayer->FurnitureInUse == Scene::kChairNumber;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("", nullptr, [&] { return !e2e::Requests(*demo, 23, 71).empty(); }));
  EXPECT_EQ(e2e::Requests(*demo, 23, 71),
            std::vector<std::string>{e2e::B({23, 71, Scene::kChairNumber, 0, 1})});

  // A second chair by the server's word (62/1), and away again (62/2).
  ASSERT_TRUE(Say(Scene::kPlaceWord, [] { return SlotOf(Scene::kPlacedNumber) != 0; }))
      << e2e::FirstFailure(*demo);
  Still(4);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_placed.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(Say(Scene::kTakeWord, [] { return SlotOf(Scene::kPlacedNumber) == 0; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->HomeLayout->GridValueAt(Scene::kPlacedX, Scene::kPlacedY, 1, 0), 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// Row `row` (0 the first shown) of the crafting tree.
std::string TreeRow(int32_t row) {
  const TRect r = MakeThingForm->TreeList->AbsoluteRect();
  return e2e::PointText(r.Left + 60, r.Top + row * 34 + 16);
}

// Straight from the login into the house: its pieces stand where the world
// entry's first view origin puts them. A craft bench the server stands
// beside her lists the bowl in its crafting tree; the bowl's recipe OK asks
// for the craft, and the job the server starts at the bench sets her to
// work facing it: the bench turns the bowl in its first working frame and
// shows two of the bowls coming (the job is over 40 per cent done).
TEST_F(E2eHouse, ALoginIntoTheHouseCraftsAtTheBenchByHand) {
  const ServerChoice choice("", true, {.House = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(4);
  const TGY_FurnitureMng& home = *LocalPlayer->HomeLayout;
  EXPECT_EQ(home.ViewX, home.FirstOrigin.X);
  EXPECT_EQ(home.ViewY, home.FirstOrigin.Y);
  const TGdUtensil* bed = UtensilManage->At(SlotOf(Scene::kBedNumber));
  ASSERT_TRUE(bed);
  EXPECT_EQ(bed->MapX, fixtures::HouseCellMapX(Scene::kBedX, Scene::kBedY));
  EXPECT_EQ(bed->MapY, fixtures::HouseCellMapY(Scene::kBedX, Scene::kBedY) - 15);

  ASSERT_TRUE(Say(Scene::kBenchWord, [] {
    return SlotOf(Scene::kBenchNumber) != 0 &&
           LocalPlayer->Inventory[Scene::kWoodSlot].ItemId == fixtures::kSampleOakWood;
  })) << e2e::FirstFailure(*demo);
  const int32_t bench = SlotOf(Scene::kBenchNumber);
  Still(2);
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kBenchX, Scene::kBenchY, -10)), nullptr, [&] {
    return UtensilManage->CurrentObject == bench && MakeThingForm && MakeThingForm->Visible;
  })) << e2e::FirstFailure(*demo);
  Still(2);
  ASSERT_TRUE(Run(e2e::ClickAt(TreeRow(1)), nullptr, [] {
    return MakeThingInfoForm && MakeThingInfoForm->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(MakeThingInfoForm->Recipe, fixtures::kSampleBowlRecipe);
  Still(2);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MakeThingInfoForm->OkButton)), nullptr, [] {
    return LocalPlayer->CraftJob == Scene::kCraftSlot && LocalPlayer->CraftTotal > 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 64, 1),
            std::vector<std::string>{fixtures::HouseCraftRequest(uint16_t(bench))});
  EXPECT_FALSE(MakeThingForm->Visible);
  EXPECT_FALSE(MakeThingInfoForm->Visible);
  // A timed job needing the bench: a frame of its second set a third of it.
  const TGdUtensil& machine = *UtensilManage->At(bench);
  EXPECT_EQ(machine.AnimMode, 1);
  EXPECT_EQ(machine.AnimPhase, 2);
  EXPECT_EQ(machine.AnimPeriod, fixtures::kSampleBowlMinutes * 60'000 / 3 + 5'000);
  for (int f = 4; f <= 6; ++f)
    EXPECT_GE(machine.AnimFrames[size_t(f)], 0) << "frame " << f;
  EXPECT_EQ(LocalPlayer->Action, 46) << "at work";
  EXPECT_EQ(LocalPlayer->PathCount, 0);
  // Facing the bench, which stands to her right.
  TPlayers facing(0);
  facing.PosX = LocalPlayer->PosX;
  facing.PosY = LocalPlayer->PosY;
  facing.FacePoint(UtensilManage->At(bench)->MapX, UtensilManage->At(bench)->MapY);
  EXPECT_EQ(THuman::DirectionOfFrameSet(LocalPlayer->FrameSet),
            THuman::DirectionOfFrameSet(facing.FrameSet));
  Still(4);
  EXPECT_EQ(machine.AnimFrame, 4);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_crafting.png", ShownFrame(), 800, 600),
            "");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// A bowl's job the server lists waiting: the bowl in the bench's tree asks
// to resume, keep or abort it; Abort asks whether to lose the materials,
// and OK aborts the job (64/4), which the server abandons.
TEST_F(E2eHouse, AWaitingJobAtTheBenchIsAbortedByHand) {
  const ServerChoice choice("", true, {.House = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(4);
  ASSERT_TRUE(Say(Scene::kBenchWord, [] { return SlotOf(Scene::kBenchNumber) != 0; }))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Say(Scene::kJobsWord, [] {
    return UtensilManage->CraftJobs[Scene::kCraftSlot].ItemId == fixtures::kSampleBowl;
  })) << e2e::FirstFailure(*demo);
  Still(2);
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kBenchX, Scene::kBenchY, -10)), nullptr, [] {
    return MakeThingForm && MakeThingForm->Visible;
  })) << e2e::FirstFailure(*demo);
  Still(2);
  ASSERT_TRUE(Run(e2e::ClickAt(TreeRow(1)), nullptr, [] { return MsgBox4 && MsgBox4->Visible; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(MsgBox4->Text, "Resume Bowl? ");
  EXPECT_FALSE(MakeThingInfoForm && MakeThingInfoForm->Visible);
  Still(2);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_craft_waiting.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox4->CloseButton)), nullptr, [] {
    return MsgBox && MsgBox->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(MsgBox->Text, "Aborting craft will terminate materials. Sure?");
  EXPECT_FALSE(MakeThingForm->Visible);
  Still(1);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [] {
    return UtensilManage->CraftJobs[Scene::kCraftSlot].ItemId == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 64, 4), std::vector<std::string>{fixtures::HouseAbortRequest()});
  EXPECT_EQ(UtensilManage->AbortAsked, 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The house's rules by requests: the lamp's switch is answered by its state,
// the seat by the player seated, the two words by the second chair placed
// and taken, the bench word by the bench and the wood, the bowl's craft by
// its job listed and started.
TEST_F(E2eHouse, TheDemoServerAnswersTheHousesRequests) {
  const ServerChoice choice("", true, {.House = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  using fixtures::BodyWriter;
  ExpectAnswers(*demo, BodyWriter(62, 66).u16(Scene::kLampNumber).u8(0).take(),
                {fixtures::HouseLampOnBody()});
  TUtensilRecordView lamp;
  ASSERT_TRUE(UtensilRecordOf(Scene::kLampNumber, lamp));
  EXPECT_EQ(lamp.Switch, 1);
  ExpectAnswers(*demo, e2e::B({23, 71, Scene::kChairNumber, 0, 1}),
                {fixtures::HouseSeatedBody(e2e::kAccountNumber)});
  EXPECT_EQ(LocalPlayer->FurnitureInUse, Scene::kChairNumber);
  ExpectAnswers(*demo, fixtures::HouseDropRequest(Scene::kDropX, Scene::kDropY),
                {fixtures::HouseDroppedBody(Scene::kDropX, Scene::kDropY)});
  EXPECT_NE(SlotOf(Scene::kDroppedNumber), 0);
  ExpectAnswers(*demo, BodyWriter(2, 2).bytes(Scene::kPlaceWord).take(),
                {fixtures::HousePlaceBody()});
  EXPECT_NE(SlotOf(Scene::kPlacedNumber), 0);
  ExpectAnswers(*demo, BodyWriter(2, 2).bytes(Scene::kTakeWord).take(),
                {fixtures::HouseTakeBody()});
  EXPECT_EQ(SlotOf(Scene::kPlacedNumber), 0);
  ExpectAnswers(*demo, BodyWriter(2, 2).bytes(Scene::kBenchWord).take(),
                fixtures::HouseBenchBodies());
  EXPECT_NE(SlotOf(Scene::kBenchNumber), 0);
  ExpectAnswers(*demo, fixtures::HouseCraftRequest(uint16_t(SlotOf(Scene::kBenchNumber))),
                fixtures::HouseCraftBodies());
  EXPECT_EQ(LocalPlayer->CraftJob, Scene::kCraftSlot);
  ExpectAnswers(*demo, fixtures::HouseAbortRequest(), {fixtures::HouseAbandonedBody()});
  EXPECT_EQ(UtensilManage->CraftJobs[Scene::kCraftSlot].ItemId, 0);
  ExpectAnswers(*demo, BodyWriter(2, 2).bytes(Scene::kJobsWord).take(),
                {fixtures::HouseJobListBody()});
  EXPECT_EQ(UtensilManage->CraftJobs[Scene::kCraftSlot].ItemId, fixtures::kSampleBowl);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
