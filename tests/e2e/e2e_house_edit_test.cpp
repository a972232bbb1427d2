// The client as the program builds it, headless, against the demo server of
// --demo-house-edit, furnishing the house by hand: the developer panel's
// house button opens the layout tool, whose "mode " button enters decor
// mode; two clicks on the floor add two wall pieces, or a wall piece is
// dragged to another cell, and a right click on the empty floor leaves,
// sending the floor's changes (65/11, pair form). The tea table dragged
// onto a wall piece stays and onto a free cell moves (62/3); its
// right-click box turns it (62/3) and gathers it (62/2),
// and the main bar's depot button lists the kept table, which is dragged
// back onto the floor (62/3); stones from the bag go on sale in the stand
// at the typed price (62/21). The server's house music (62/59) plays the
// music centre's track; walking behind the wall pieces shows them seen
// through; the ground floor's door is used by a click (62/14), and
// upstairs the door on row 39 opens from floor 5's front room only and
// lights from floor 6; the loom,
// clicked and then given a job by the craft word (64/1, 64/2), turns its
// frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/demo_server_start.h"
#include "features/housing/fur_adjust.h"
#include "features/housing/home_adorn_form.h"
#include "features/housing/music_center.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/retain_fur_form.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/demo_house_common.h"
#include "fixtures/demo_house_edit.h"
#include "fixtures/demo_house_furniture.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_house_pieces.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/main_buttons.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/layouts.h"
#include "player/player.h"
#include "shell/dev/dev_console.h"
#include "sound/music.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::HouseEditScene;

// The screen point inside a house cell (its top vertex, 15 pixels down).
std::string CellPoint(int32_t x, int32_t y) {
  const TGY_FurnitureMng* home = LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
  if (!home) return "0 0";
  const TPoint top = home->CellToScreen(x, y, 1);
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(top.X - vx, top.Y - vy + 15);
}

std::string RightClickAt(const std::string& p) {
  return "2 move " + p + "\n3 press " + p + " right\n4 release " + p + " right\n6 move 700 560\n";
}

uint8_t Floor0Byte(int32_t b) {
  return PillarManage ? (*PillarManage->Bitmap(0, false))[size_t(b)] : uint8_t(0);
}

// The screen point of a placed piece's anchor (15 pixels down).
std::string PiecePoint(uint16_t number) {
  const int32_t slot = UtensilManage ? UtensilManage->IndexOfUtensil(number) : 0;
  const TGdUtensil* o = slot ? UtensilManage->At(slot) : nullptr;
  if (!o) return "0 0";
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(o->MapX - vx, o->MapY - vy + 5);
}

std::string TablePoint() {
  const int32_t slot = UtensilManage ? UtensilManage->IndexOfUtensil(Scene::kTableNumber) : 0;
  const TGdUtensil* o = slot ? UtensilManage->At(slot) : nullptr;
  if (!o) return "0 0";
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(o->MapX - vx, o->MapY - vy + 15);
}

class E2eHouseEdit : public e2e::InputClientFixture {
 protected:
  // Into the house with its pieces and its table.
  // The layout tool's decor button (opened from the developer panel) puts
  // the house in decor mode; the tool is put away.
  void EnterDecorMode() {
    EXPECT_EQ(shell::RunDevCommand("Button43", true), "ok");
    ASSERT_TRUE(Run("", nullptr, [] { return FurAdjustForm && FurAdjustForm->Visible; }));
    const TRect tool = FurAdjustForm->AbsoluteRect();
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(tool.Left + 48, tool.Top + 100)), nullptr,
                    [] { return PillarManage->DecorMode == 3; }));
    FurAdjustForm->Hide();
  }

  void EnterTheHouse(fixtures::FakeGameServer& server) {
    Start();
    EnterDemoWorld();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Run("", nullptr, [] {
      return UtensilManage && UtensilManage->IndexOfUtensil(Scene::kTableNumber) != 0 &&
             Floor0Byte(58) == 0x18;
    })) << e2e::FirstFailure(server);
    for (int i = 0; i < 3; ++i)
      Frame();
  }
};

TEST_F(E2eHouseEdit, DecorModeAddsTwoWallPiecesAndSendsThePairForm) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;

  EnterDecorMode();
  if (HasFatalFailure()) return;

  ASSERT_TRUE(Run(e2e::ClickAt(CellPoint(Scene::kAddedX1, Scene::kAddedY)), nullptr,
                  [] { return Floor0Byte(67) == 0x20 && PillarManage->DecorMode == 3; }));
  ASSERT_TRUE(Run(e2e::ClickAt(CellPoint(Scene::kAddedX2, Scene::kAddedY)), nullptr,
                  [] { return Floor0Byte(67) == 0x60; }));
  EXPECT_TRUE(e2e::Requests(*demo, 65, 11).empty()) << "nothing goes while decorating";
  for (int i = 0; i < 2; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_edit_pieces.png", ShownFrame(), 800, 600),
            "");

  // A right click on the empty floor leaves decor mode and sends the change.
  ASSERT_TRUE(
      Run(RightClickAt(CellPoint(33, 48)), nullptr, [] { return PillarManage->DecorMode == 0; }));
  ASSERT_TRUE(Run("", nullptr, [&] { return !e2e::Requests(*demo, 65, 11).empty(); }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 65, 11),
            std::vector<std::string>{fixtures::HouseEditPiecesRequest()});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// In decor mode a wall piece is dragged by the mouse to another cell; on
// leaving, the two changed bitmap bytes go out in pairs (65/11).
TEST_F(E2eHouseEdit, DecorModeDragsAWallPieceToAnotherCell) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  EnterDecorMode();
  if (HasFatalFailure()) return;
  for (int i = 0; i < 2; ++i)
    Frame();

  // The piece on house (37, 40) (byte 58, bit value 16) to (38, 44) (byte
  // 67, bit value 32).
  const std::string a = CellPoint(Scene::kStartX2, Scene::kStartY);
  const std::string b = CellPoint(Scene::kAddedX1, Scene::kAddedY);
  ASSERT_TRUE(Run("2 move " + a + "\n3 move " + a + "\n4 press " + a + " left\n6 move " + b +
                      "\n7 move " + b + "\n9 release " + b + " left\n10 move 700 560\n",
                  nullptr, [] { return Floor0Byte(67) == 0x20; }))
      << "byte 58 " << int(Floor0Byte(58)) << " byte 67 " << int(Floor0Byte(67));
  EXPECT_EQ(Floor0Byte(58), 0x08);
  EXPECT_EQ(LocalPlayer->HomeLayout->GridValueAt(Scene::kStartX2, Scene::kStartY, 1, 0), 0);
  EXPECT_EQ(LocalPlayer->HomeLayout->GridValueAt(Scene::kAddedX1, Scene::kAddedY, 1, 0),
            TGY_FurnitureMng::kAdornment);
  EXPECT_TRUE(e2e::Requests(*demo, 65, 11).empty()) << "nothing goes while decorating";

  ASSERT_TRUE(
      Run(RightClickAt(CellPoint(33, 48)), nullptr, [] { return PillarManage->DecorMode == 0; }));
  ASSERT_TRUE(Run("", nullptr, [&] { return !e2e::Requests(*demo, 65, 11).empty(); }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 65, 11),
            std::vector<std::string>{e2e::B({65, 11, 0, 0, 2, 58, 0x08, 67, 0x20})});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// Without the developer panel: the adornment tool the server stands beside
// Ann is clicked, decor mode begins, a wall piece is added, and leaving
// sends the change under the tool's number (65/11).
TEST_F(E2eHouseEdit, TheAdornmentToolEntersDecorModeByAClick) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " +
                      std::string(Scene::kToolWord) + "\n4 key 13\n5 move 790 590\n",
                  nullptr, [] { return UtensilManage->IndexOfUtensil(Scene::kToolNumber) != 0; }))
      << e2e::FirstFailure(*demo);
  for (int i = 0; i < 3; ++i)
    Frame();
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kToolNumber)), nullptr, [] {
    return PillarManage->DecorMode == 3;
  })) << PiecePoint(Scene::kToolNumber);
  EXPECT_EQ(HomeAdornForm->AdornToolNumber, Scene::kToolNumber);
  EXPECT_FALSE(HomeAdornForm->Visible) << "decor mode runs without its window";

  ASSERT_TRUE(Run(e2e::ClickAt(CellPoint(Scene::kAddedX1, Scene::kAddedY)), nullptr,
                  [] { return Floor0Byte(67) == 0x20 && PillarManage->DecorMode == 3; }));
  ASSERT_TRUE(
      Run(RightClickAt(CellPoint(33, 48)), nullptr, [] { return PillarManage->DecorMode == 0; }));
  ASSERT_TRUE(Run("", nullptr, [&] { return !e2e::Requests(*demo, 65, 11).empty(); }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 65, 11),
            std::vector<std::string>{e2e::B({65, 11, Scene::kToolNumber, 0, 2, 67, 0x20})});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eHouseEdit, TheHouseMusicPlaysAndTheWallsBeforeAnnAreSeenThrough) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  // The track by the music centre's own name, started once for the two
  // messages.
  EXPECT_TRUE(LastMusicFile.ends_with(std::string(Scene::kMusicName) + ".wav")) << LastMusicFile;
  EXPECT_EQ(MusicCenter().Current, int32_t(Scene::kMusicEntry));
  EXPECT_EQ(LocalPlayer->HouseMusicEntry, int32_t(Scene::kMusicEntry));

  // Ann walks behind the two wall pieces: they turn see-through once she
  // stands still there.
  int32_t lastX = -1, lastY = -1, still = 0;
  ASSERT_TRUE(Run(e2e::ClickAt(CellPoint(Scene::kBehindX, Scene::kBehindY)), nullptr,
                  [&] {
                    still =
                        LocalPlayer->PosX == lastX && LocalPlayer->PosY == lastY ? still + 1 : 0;
                    lastX = LocalPlayer->PosX;
                    lastY = LocalPlayer->PosY;
                    const THouseCell at = LocalPlayerCell();
                    return at.X == Scene::kBehindX && at.Y == Scene::kBehindY && still >= 5 &&
                           PillarManage->SeeThroughActive == 1;
                  }))
      << "at " << LocalPlayerCell().X << "," << LocalPlayerCell().Y;
  for (int i = 0; i < 2; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_edit_see_through.png", ShownFrame(), 800, 600),
      "");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eHouseEdit, TheGroundFloorsDoorLeadsUpstairsByAClick) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kDoorNumber)), nullptr, [&] {
    return !e2e::Requests(*demo, 62, 14).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 14),
            std::vector<std::string>{fixtures::HouseEditDoorRequest()});
  EXPECT_EQ(UtensilManage->PendingNumber, Scene::kDoorNumber);
  // Through the door Ann arrives in the front room of floor 5: the view
  // takes the origin of the rooms upstairs.
  const int32_t mapX = fixtures::HouseCellMapX(Scene::kFrontRoomX, Scene::kFrontRoomY);
  const int32_t mapY = fixtures::HouseCellMapY(Scene::kFrontRoomX, Scene::kFrontRoomY);
  ASSERT_TRUE(Run("2 move 790 590\n", nullptr,
                  [&] {
                    return LocalPlayer->FloorKind == 5 && LocalPlayer->PosX == mapX &&
                           LocalPlayer->PosY == mapY &&
                           UtensilManage->IndexOfUtensil(Scene::kUpperDoorNumber) != 0;
                  }))
      << "floor " << int(LocalPlayer->FloorKind) << " at " << LocalPlayer->PosX << ","
      << LocalPlayer->PosY << " door slot "
      << UtensilManage->IndexOfUtensil(Scene::kUpperDoorNumber) << " " << e2e::FirstFailure(*demo);
  const TGY_FurnitureMng& home = *LocalPlayer->HomeLayout;
  // The scene change loads the house's ground under its shared number.
  ASSERT_TRUE(SceneMap);
  EXPECT_EQ(SceneMap->MapNumber, fixtures::SampleHousePieces::kHouseGroundMap);
  EXPECT_EQ(std::pair(home.ViewX, home.ViewY), std::pair(home.SecondOrigin.X, home.SecondOrigin.Y));
  EXPECT_NE(std::pair(home.ViewX, home.ViewY), std::pair(home.FirstOrigin.X, home.FirstOrigin.Y));
  Still(3);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_edit_arrival.png", ShownFrame(), 800, 600), "");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// Upstairs the door on row 39 of floor 5 opens from the front room only
// (62/14); from floor 6 above it still lights under the mouse.
TEST_F(E2eHouseEdit, TheUpstairsDoorOpensFromTheFrontRoomAndLightsFromAbove) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  const auto go = [&](const char* word, uint8_t floor, int32_t x, int32_t y) {
    const int32_t mapX = fixtures::HouseCellMapX(x, y), mapY = fixtures::HouseCellMapY(x, y);
    return Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + std::string(word) +
                   "\n4 key 13\n5 move 790 590\n",
               nullptr, [&] {
                 return LocalPlayer->FloorKind == floor && LocalPlayer->PosX == mapX &&
                        LocalPlayer->PosY == mapY &&
                        UtensilManage->IndexOfUtensil(Scene::kUpperDoorNumber) != 0;
               });
  };
  const auto where = [&] {
    return "floor " + std::to_string(LocalPlayer->FloorKind) + " at " +
           std::to_string(LocalPlayer->PosX) + "," + std::to_string(LocalPlayer->PosY) +
           " door slot " + std::to_string(UtensilManage->IndexOfUtensil(Scene::kUpperDoorNumber)) +
           " " + e2e::FirstFailure(*demo);
  };
  // From the back room the click is refused: nothing goes out.
  ASSERT_TRUE(go(Scene::kBackRoomWord, 5, Scene::kBackRoomX, Scene::kBackRoomY)) << where();
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kUpperDoorNumber)) + "40 move 700 561\n", nullptr,
                  [] { return true; }));
  EXPECT_TRUE(e2e::Requests(*demo, 62, 14).empty()) << "the back room has no way through";
  ASSERT_TRUE(go(Scene::kFrontRoomWord, 5, Scene::kFrontRoomX, Scene::kFrontRoomY))
      << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kUpperDoorNumber)), nullptr, [&] {
    return !e2e::Requests(*demo, 62, 14).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 14),
            std::vector<std::string>{fixtures::HouseEditUpperDoorRequest()});
  Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_edit_upper_door.png", ShownFrame(), 800, 600),
      "");
  // Floor 6: the door below answers the mouse.
  ASSERT_TRUE(go(Scene::kTopFloorWord, 6, Scene::kTopFloorX, Scene::kTopFloorY))
      << e2e::FirstFailure(*demo);
  TGdUtensil& door = *UtensilManage->At(UtensilManage->IndexOfUtensil(Scene::kUpperDoorNumber));
  // Floor 6 does not draw the door: it answers where it was last drawn.
  ASSERT_TRUE(Run("2 move " + e2e::PointText(door.ScreenX, door.ScreenY + 15) + "\n", nullptr,
                  [&] { return door.Hovered; }))
      << where() << " door at " << door.ScreenX << "," << door.ScreenY << " " << door.Width << "x"
      << door.Height;
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eHouseEdit, TheLoomTurnsItsFramesWhileItsJobRuns) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  const int32_t slot = UtensilManage->IndexOfUtensil(Scene::kLoomNumber);
  ASSERT_NE(slot, 0);
  TGdUtensil& loom = *UtensilManage->At(slot);
  // A click on the loom makes it the machine at hand; the craft word then
  // brings the job, which the loom works.
  ASSERT_TRUE(Run(e2e::ClickAt(PiecePoint(Scene::kLoomNumber)), nullptr,
                  [&] { return UtensilManage->CurrentObject == slot; }));
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " +
                      std::string(Scene::kCraftWord) + "\n4 key 13\n5 move 790 590\n",
                  nullptr, [&] { return loom.AnimMode == 1 && LocalPlayer->CraftJob == 1; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(loom.AnimPeriod, 300);
  for (int32_t f = 1; f <= 3; ++f)
    EXPECT_GE(loom.AnimFrames[size_t(f)], 0) << "frame " << f;
  // The frames turn: the second one is shown after 300 ms.
  ASSERT_TRUE(Run("", nullptr, [&] { return loom.AnimFrame == 2; }));
  Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_edit_loom.png", ShownFrame(), 800, 600),
            "");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eHouseEdit, TheRightClickBoxTurnsAndGathersTheTable) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;

  ASSERT_TRUE(Run(RightClickAt(TablePoint()), nullptr, [] { return MsgBox && MsgBox->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [] {
    const TFurnitureRec* r = LocalPlayer->HomeLayout->RecordAt(Scene::kTableNumber);
    return r && r->Rotation == 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 3),
            std::vector<std::string>{fixtures::HouseEditRotateRequest()});

  for (int i = 0; i < 2; ++i)
    Frame();
  ASSERT_TRUE(Run(RightClickAt(TablePoint()), nullptr, [] { return MsgBox && MsgBox->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->CloseButton)), nullptr, [] {
    return UtensilManage->IndexOfUtensil(Scene::kTableNumber) == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 2),
            std::vector<std::string>{fixtures::HouseEditGatherRequest()});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The tea table dragged by the mouse: onto a wall piece it is refused and
// nothing goes out; onto a free cell its move is asked for (62/3) and the
// server's answer stands it there.
TEST_F(E2eHouseEdit, TheTableDraggedOntoAWallStaysAndOntoAFreeCellMoves) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  const TGY_FurnitureMng& home = *LocalPlayer->HomeLayout;
  const TGdUtensil& table = *UtensilManage->At(UtensilManage->IndexOfUtensil(Scene::kTableNumber));
  const int32_t vx = SceneMap->ViewX, vy = SceneMap->ViewY;
  const TPoint from{table.MapX - vx, table.MapY - vy + 15};
  // The table's picture follows the mouse: the cell under it moves by the
  // mouse's way.
  const auto dragTo = [&](int32_t x, int32_t y) {
    const TPoint own = home.CellToScreen(Scene::kTableX, Scene::kTableY, 1);
    const TPoint cell = home.CellToScreen(x, y, 1);
    const TPoint to{from.X + cell.X - own.X, from.Y + cell.Y - own.Y};
    const TPoint half{(from.X + to.X) / 2, (from.Y + to.Y) / 2};
    const std::string a = e2e::PointText(from.X, from.Y), b = e2e::PointText(to.X, to.Y);
    return "2 move " + a + "\n3 press " + a + " left\n5 move " + e2e::PointText(half.X, half.Y) +
           "\n6 move " + b + "\n7 move " + b + "\n9 release " + b + " left\n10 move 700 560\n";
  };

  std::array<int32_t, 3> aimed{};
  ASSERT_TRUE(Run(
      dragTo(Scene::kStartX1, Scene::kStartY),
      [&] {
        if (DragItem->Visible) aimed = DragItem->TargetCell;
      },
      [] { return DragItem && !DragItem->Visible; }));
  for (int i = 0; i < 4; ++i)
    Frame();
  EXPECT_EQ(aimed, (std::array<int32_t, 3>{Scene::kStartX1, Scene::kStartY, 1}));
  EXPECT_TRUE(e2e::Requests(*demo, 62, 3).empty()) << "a wall piece holds its cell";
  EXPECT_EQ(home.GridValueAt(Scene::kTableX, Scene::kTableY, 1, 0), Scene::kTableNumber);

  ASSERT_TRUE(Run(dragTo(Scene::kBackX, Scene::kBackY), nullptr, [&] {
    return !e2e::Requests(*demo, 62, 3).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 3),
            std::vector<std::string>{e2e::B({62, 3, Scene::kTableNumber, 0, Scene::kBackX, 0, 0, 0,
                                             Scene::kBackY, 0, 0, 0, 1, 0, 0, 0, 0})});
  ASSERT_TRUE(Run("", nullptr, [&] {
    return home.GridValueAt(Scene::kBackX, Scene::kBackY, 1, 0) == Scene::kTableNumber;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(home.GridValueAt(Scene::kTableX, Scene::kTableY, 1, 0), 0);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2eHouseEdit, TheDepotButtonListsTheKeptTable) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(MainBtnForm && MainBtnForm->PickupButton);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MainBtnForm->PickupButton)), nullptr,
                  [] { return RetainFurForm && RetainFurForm->Visible; }));
  EXPECT_EQ(RetainFurForm->List->LineData, std::vector<std::string>{"2"});
  for (int i = 0; i < 2; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_edit_depot.png", ShownFrame(), 800, 600),
            "");

  // The kept table dragged from the list onto a free cell: its move is asked
  // for (62/3) and the server brings it out of the depot there (62/17).
  const TRect list = RetainFurForm->List->AbsoluteRect();
  const std::string row = e2e::PointText(list.Left + 40, list.Top + 15);
  const std::string cell = CellPoint(Scene::kBackX, Scene::kBackY);
  ASSERT_TRUE(Run("2 move " + row + "\n3 press " + row + " left\n5 move " + cell + "\n6 move " +
                      cell + "\n8 release " + cell + " left\n9 move 700 560\n",
                  nullptr, [&] { return !e2e::Requests(*demo, 62, 3).empty(); }))
      << e2e::FirstFailure(*demo) << " row " << row << " cell " << cell;
  EXPECT_EQ(e2e::Requests(*demo, 62, 3),
            std::vector<std::string>{fixtures::HouseEditBackRequest(Scene::kBackX, Scene::kBackY)});
  ASSERT_TRUE(Run("", nullptr, [] {
    return UtensilManage->IndexOfUtensil(Scene::kKeptNumber) != 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->HomeLayout->GridValueAt(Scene::kBackX, Scene::kBackY, 1, 0),
            Scene::kKeptNumber);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The stones dragged from the bag onto the sale stand ask their price; the
// typed price puts them on sale (62/21).
TEST_F(E2eHouseEdit, StonesGoOnSaleInTheStandAtTheTypedPrice) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Run("", nullptr, [] {
    return LocalPlayer->Inventory[Scene::kStoneSlot].ItemId ==
           fixtures::HouseFurnitureScene::kStone;
  }));
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return EquipForm && EquipForm->Visible; }, 20));
  Frame();
  const int32_t slot = UtensilManage->IndexOfUtensil(Scene::kStandNumber);
  ASSERT_NE(slot, 0);
  const TGdUtensil& stand = *UtensilManage->At(slot);
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  const std::string at = e2e::PointText(stand.MapX - vx, stand.MapY - vy + 15);
  const std::string stones = e2e::Centre(*EquipForm->Icons[Scene::kStoneSlot]);
  ASSERT_TRUE(Run("2 move " + stones + "\n3 press " + stones + " left\n5 move " + at + "\n6 move " +
                      at + "\n8 release " + at + " left\n9 move 700 560\n",
                  nullptr, [] { return StallItemInFurForm && StallItemInFurForm->Visible; }))
      << e2e::FirstFailure(*demo) << " stones " << stones << " stand " << at;
  ASSERT_TRUE(Run(
      "2 click " + e2e::Centre(*StallItemInFurForm->PriceEdit) + "\n3 key 8\n4 text " +
          std::to_string(Scene::kStonePrice) + "\n5 move 790 590\n",
      nullptr,
      [] { return StallItemInFurForm->PriceEdit->Text == std::to_string(Scene::kStonePrice); }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*StallItemInFurForm->OkButton)), nullptr, [&] {
    return !e2e::Requests(*demo, 62, 21).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 62, 21),
            std::vector<std::string>{fixtures::HouseEditSaleRequest()});
  EXPECT_FALSE(StallItemInFurForm->Visible);

  // The server puts them on the stand; the bag closed, the mouse over them
  // shows their label, and a press drags their picture while they stay.
  TStallInFurItem& good = UtensilGoods().SaleItems[Scene::kSaleIndex];
  ASSERT_TRUE(Run("2 key 17 down\n3 key 73\n4 key 17 up\n5 move 790 590\n", nullptr, [&] {
    return !EquipForm->Visible && good.ItemId == fixtures::HouseFurnitureScene::kStone &&
           good.Width > 0;
  })) << e2e::FirstFailure(*demo);
  Frame();
  const std::string over = e2e::PointText(good.Left + good.Width / 2, good.Top + good.Height / 2);
  ASSERT_TRUE(Run("2 move " + over + "\n", nullptr, [&] { return good.Hovered; }));
  // The good was made at a random blink phase and has been drawn a number
  // of frames that depends on the machine's load: put the phase where the
  // map objects' blink would cover the pictured frames, which a good never
  // shows.
  good.BlinkPhase = 0;
  // The label's item card fills in over the next frames.
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_edit_goods_label.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run("2 press " + over + " left\n3 move 300 300\n", nullptr,
                  [&] { return DragItem && DragItem->Source == &good && DragItem->Visible; }));
  ASSERT_TRUE(
      Run("2 release 300 300 left\n3 move 790 590\n", nullptr, [&] { return !DragItem->Visible; }));
  EXPECT_EQ(good.ItemId, fixtures::HouseFurnitureScene::kStone);
  EXPECT_EQ(good.FurnitureNo, Scene::kStandNumber);
  EXPECT_TRUE(good.Visible) << "the good is shown on its piece again";

  // The stand dragged two cells back (62/3, agreed to): the stones go with
  // it and are drawn on it there.
  const std::string from = PiecePoint(Scene::kStandNumber);
  const std::string to = CellPoint(Scene::kStandX, Scene::kStandY - 2);
  ASSERT_TRUE(Run("2 move " + from + "\n3 press " + from + " left\n5 move " + to + "\n6 move " +
                      to + "\n8 release " + to + " left\n9 move 790 590\n",
                  nullptr,
                  [&] {
                    const TFurnitureRec* r = LocalPlayer->HomeLayout->RecordAt(Scene::kStandNumber);
                    return r && r->Y == Scene::kStandY - 2;
                  }))
      << e2e::FirstFailure(*demo) << " from " << from << " to " << to;
  EXPECT_EQ(UtensilManage->IndexOfUtensil(Scene::kStandNumber), slot);
  EXPECT_EQ(stand.Contents[good.Position], Scene::kSaleIndex);
  Frame();
  const TPoint on = GoodsPosition(false, true, stand.MapX, stand.MapY, good.Position);
  const int32_t vx2 = SceneMap ? SceneMap->ViewX : 0, vy2 = SceneMap ? SceneMap->ViewY : 0;
  EXPECT_EQ(std::pair(good.ScreenX, good.ScreenY), std::pair(on.X - vx2, on.Y - vy2))
      << "drawn on the stand where it stands now";
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The same steps by requests against the demo rules: a turn and a gather
// are agreed to, decor changes are taken without an answer.
TEST_F(E2eHouseEdit, TheDemoServerAgreesToTurnsAndGathersByRequests) {
  const ServerChoice choice("", true, {.HouseEdit = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  EnterTheHouse(*demo);
  if (HasFatalFailure()) return;
  // The decor kit stands beside Ann on its word.
  ExpectAnswers(*demo, fixtures::BodyWriter(2, 2).bytes(Scene::kToolWord).take(),
                {fixtures::HouseEditToolBody()});
  EXPECT_NE(UtensilManage->IndexOfUtensil(Scene::kToolNumber), 0);
  // The table's move to a free cell is agreed to.
  const std::string move = fixtures::BodyWriter(62, 3)
                               .u16(Scene::kTableNumber)
                               .u32(uint32_t(Scene::kBackX))
                               .u32(uint32_t(Scene::kBackY))
                               .u32(1)
                               .u8(0)
                               .take();
  ExpectAnswers(*demo, move, {move});
  EXPECT_EQ(LocalPlayer->HomeLayout->GridValueAt(Scene::kBackX, Scene::kBackY, 1, 0),
            Scene::kTableNumber);
  ExpectAnswers(*demo, fixtures::HouseEditRotateRequest(), fixtures::HouseEditRotateAnswer());
  EXPECT_EQ(LocalPlayer->HomeLayout->RecordAt(Scene::kTableNumber)->Rotation, 1);
  ExpectAnswers(*demo, fixtures::HouseEditPiecesRequest(), {});
  ExpectAnswers(*demo, fixtures::HouseEditGatherRequest(), fixtures::HouseEditGatherAnswer());
  ExpectAnswers(*demo, fixtures::HouseEditSaleRequest(), {fixtures::HouseEditSaleAnswer()});
  ExpectAnswers(*demo, fixtures::HouseEditBackRequest(Scene::kBackX, Scene::kBackY),
                {fixtures::HouseEditBackAnswer(Scene::kBackX, Scene::kBackY)});
  EXPECT_NE(UtensilManage->IndexOfUtensil(Scene::kKeptNumber), 0);
  EXPECT_EQ(UtensilManage->IndexOfUtensil(Scene::kTableNumber), 0);
  ExpectAnswers(*demo, fixtures::HouseEditDoorRequest(), fixtures::HouseEditThroughDoorBodies(),
                true);
  ExpectAnswers(*demo, fixtures::BodyWriter(2, 2).bytes(Scene::kCraftWord).take(),
                fixtures::HouseEditCraftBodies());
  ExpectAnswers(*demo, fixtures::HouseEditUpperDoorRequest(), {});
  // The floor upstairs asks for its scene afterwards (12/1).
  ExpectAnswers(*demo, fixtures::BodyWriter(2, 2).bytes(Scene::kFrontRoomWord).take(),
                fixtures::HouseEditUpstairsBodies(5, Scene::kFrontRoomX, Scene::kFrontRoomY), true);
  EXPECT_EQ(LocalPlayer->FloorKind, 5);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
