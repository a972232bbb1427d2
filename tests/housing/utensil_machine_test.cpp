// Furniture machines: the overlay set-up by item and view, the chime,
// firecracker and switch messages (only for a piece on the player's
// floor, with its sound), and the crafting frames a machine loads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/field_codec.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/gain_sound.h"
#include "world/actor_set.h"

namespace housepiece {
namespace {

std::string Body(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(char(b));
  return s;
}

TEST_F(HousePieceTest, MachinesStartWithTheirTablesOverlay) {
  const struct {
    uint16_t Item;
    uint8_t Rotation;
    const char* Strip;
    int32_t X, Y, Frames, W, H, State;
  } cases[] = {
      {kFire, 0, "Fire_LB", 9, 2, 4, 30, 25, 2},
      {kFire, 1, "Fire_RB", -39, 2, 4, 30, 25, 2},
      {kClock, 0, "GuGuClock_L", -45, -55, 4, 78, 82, 0},
      {kCrackers, 0, "BianPao_LB", -8, -44, 8, 54, 82, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Strip);
    const TGdUtensil& o = Place(1, 5, c.Item, 400, 300, c.Rotation);
    EXPECT_EQ(PicDB->PicName(o.OverlayPicture), c.Strip);
    EXPECT_EQ(std::tuple(o.OverlayX, o.OverlayY, int(o.OverlayFrameCount), int(o.OverlayFrameWidth),
                         int(o.OverlayFrameHeight), int(o.MachineState), int(o.OverlayFrame)),
              std::tuple(c.X, c.Y, c.Frames, c.W, c.H, c.State, 0));
  }
  EXPECT_EQ(Place(1, 5, kTable, 400, 300).OverlayPicture, -1) << "no machine";
  EXPECT_EQ(Place(1, 5, kLamp, 400, 300, 1).PictureIndex, PicDB->IndexOfName("7076"));
}

TEST_F(HousePieceTest, TheClockChimesOnlyForAClockOnThePlayersFloor) {
  std::optional<fixtures::GainSoundCapture> sound;
  sound.emplace("sound/wav1510.wav");
  Place(1, 5, kClock, 400, 300);
  Place(2, 6, kTable, 400, 300);
  const struct {
    std::string Body;
    int Played;
  } cases[] = {
      {Body({60, 1, 1, 5}), 1}, {Body({60, 1, 0, 5}), 0},  // another floor
      {Body({60, 1, 1, 6}), 0},                            // not a clock
      {Body({60, 2, 1, 5}), 0},                            // another sub-code
      {Body({60, 1, 1, 0}), 0}, {Body({60, 1, 1, 131}), 0}, {Body({60, 1, 1, 255}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Body));
    utensil_machine::RecvClockChime(manage_, c.Body);
    EXPECT_EQ(sound->Played(), c.Played);
  }
  EXPECT_THROW(utensil_machine::RecvClockChime(manage_, Body({60, 1, 1})), net::RangeError);
}

TEST_F(HousePieceTest, FirecrackersRunOnceAfterAPause) {
  std::optional<fixtures::GainSoundCapture> sound;
  sound.emplace("sound/SEB0017.wav");
  TGdUtensil& o = Place(1, 5, kCrackers, 400, 300);
  const uint32_t before = GetTickCount();
  utensil_machine::RecvFirecracker(manage_, Body({62, 1, 1, 5}));
  EXPECT_EQ(o.MachineState, 4);
  EXPECT_EQ(GetTickCount() - before, 50u);
  EXPECT_EQ(sound->Played(), 1);
  o.MachineState = 3;
  utensil_machine::RecvFirecracker(manage_, Body({62, 1, 2, 5}));
  EXPECT_EQ(o.MachineState, 3) << "another floor";
}

TEST_F(HousePieceTest, ASwitchStoresItsStateAndShowsOnlyKnownStates) {
  std::optional<fixtures::GainSoundCapture> sound;
  sound.emplace("sound/wav1610.wav");
  TGdUtensil& o = Place(1, 5, kLamp, 400, 300);
  ASSERT_EQ(o.PictureIndex, PicDB->IndexOfName("7077"));
  TUtensilRecordView record;

  utensil_machine::RecvSwitchState(manage_, Body({65, 1, 5, 1}));
  UtensilRecordOf(5, record);
  EXPECT_EQ(record.Switch, 1);
  EXPECT_EQ(o.PictureIndex, PicDB->IndexOfName("7079"));
  EXPECT_EQ(sound->Played(), 1);

  utensil_machine::RecvSwitchState(manage_, Body({65, 1, 5, 2}));
  UtensilRecordOf(5, record);
  EXPECT_EQ(record.Switch, 2);
  EXPECT_EQ(o.PictureIndex, PicDB->IndexOfName("7079")) << "state 2 keeps the picture";

  utensil_machine::RecvSwitchState(manage_, Body({65, 1, 131, 0}));
  utensil_machine::RecvSwitchState(manage_, Body({65, 0, 5, 0}));
  UtensilRecordOf(5, record);
  EXPECT_EQ(record.Switch, 2) << "outside 1..130 or on another floor: nothing";
}

TEST_F(HousePieceTest, CraftingFramesComeFromTheViewsPictureNumber) {
  for (const char* name : {"7002-01", "7002-02", "7002-03", "7002-04", "7002-05", "7002-06"})
    Add(name, Solid(8, 8, {10, 200, 10}));
  TGdUtensil& o = Place(3, 5, kTable, 400, 300, 1);
  utensil_machine::LoadMachineFrames(manage_, 3, 2);
  EXPECT_EQ(o.AnimFrames[1], -1);
  EXPECT_EQ(o.AnimFrames[4], PicDB->IndexOfName("7002-04"));
  EXPECT_EQ(o.AnimFrames[6], PicDB->IndexOfName("7002-06"));
  utensil_machine::LoadMachineFrames(manage_, 3, 1);
  EXPECT_EQ(o.AnimFrames[1], PicDB->IndexOfName("7002-01"));
  utensil_machine::LoadMachineFrames(manage_, 0, 3);
  utensil_machine::LoadMachineFrames(manage_, 131, 3);

  // The frames cycle in their phase on the period.
  o.AnimMode = 1;
  o.AnimPhase = 2;
  o.AnimPeriod = 300;
  o.ScreenX = 400;
  std::vector<int32_t> seen;
  for (int i = 0; i < 6; ++i) {
    o.DrawFurniture(0, 0);
    seen.push_back(o.AnimFrame);
    clock_.Advance(301);
  }
  // A step clears the tick; the next frame starts the period again.
  EXPECT_EQ(seen, (std::vector<int32_t>{4, 5, 5, 6, 6, 4}));
  // Phase 1 keeps frames 1..3.
  o.AnimPhase = 1;
  seen.clear();
  for (int i = 0; i < 7; ++i) {
    o.DrawFurniture(0, 0);
    seen.push_back(o.AnimFrame);
    clock_.Advance(301);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 2, 3, 3, 1, 1}));
}

TEST_F(HousePieceTest, TheGlowPieceAnswersTheLightEffects) {
  EXPECT_EQ(utensil_machine::HasItem39540(manage_, 2), 0);
  Place(1, 5, 39540, 0, 0);
  EXPECT_EQ(utensil_machine::HasItem39540(manage_, 2), 2);
  EXPECT_EQ(utensil_machine::HasItem39540(manage_, 1), 0);
}

}  // namespace
}  // namespace housepiece

namespace housepiece {
namespace {

class HoverPassTest : public HousePieceTest {
 protected:
  // A piece at cell (x, y, level) of floor 1 whose 40 x 40 picture lies
  // under the mouse at (400, 300).
  TGdUtensil& Under(int32_t slot, uint16_t n, int32_t x, int32_t y, int32_t level,
                    uint8_t floor = 1) {
    TGdUtensil& o = Place(slot, n, kLamp, 400, 290);
    TGY_FurnitureMng::TPlace& place = player_.HomeLayout->Places[n];
    place.X = x;
    place.Y = y;
    place.Level = level;
    place.Floor = floor;
    o.ScreenX = 400;
    o.ScreenY = 290;
    return o;
  }
  TFq_GrBasic* Pass(bool decor = false) {
    device_.SetMousePos(400, 300);
    return utensil_machine::HoverPass(manage_, device_, decor);
  }
};

TEST_F(HoverPassTest, OnlyTheFrontPieceUnderTheMouseIsHovered) {
  const struct {
    int32_t X1, Y1, L1, X2, Y2, L2;
    int Front;  // 1 or 2
  } cases[] = {
      {30, 30, 2, 31, 31, 1, 1},  // the higher level first
      {30, 31, 1, 31, 30, 1, 1},  // then the larger row
      {30, 30, 1, 31, 30, 1, 2},  // then the larger column
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Front);
    TGdUtensil& a = Under(1, 5, c.X1, c.Y1, c.L1);
    TGdUtensil& b = Under(2, 6, c.X2, c.Y2, c.L2);
    TFq_GrBasic* hit = Pass();
    EXPECT_EQ(hit, c.Front == 1 ? static_cast<TFq_GrBasic*>(&a) : &b);
    EXPECT_EQ(a.Hovered, c.Front == 1);
    EXPECT_EQ(b.Hovered, c.Front == 2);
  }
}

// A good shown on the piece under the mouse is hovered before its piece;
// one holding no item is no good, and a hidden one answers only while its
// picture is the one being dragged.
TEST_F(HoverPassTest, AGoodOnThePieceIsHoveredUnlessEmptyOrHidden) {
  TGdUtensil& piece = Under(1, 5, 30, 30, 1);
  piece.Contents[1] = 12;
  TStallInFurItem& good = UtensilGoods().SaleItems[12];
  const struct {
    const char* Name;
    uint16_t Item;
    bool Visible, Dragged, Hovered;
  } cases[] = {
      {"on sale", 48017, true, false, true},
      {"no item", 0, true, false, false},
      {"hidden", 48017, false, false, false},
      {"pressed and dragged", 48017, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    good.Reset();
    good.ItemId = c.Item;
    good.FurnitureNo = 5;
    good.Visible = c.Visible;
    good.PictureIndex = -1;
    good.Left = 390;
    good.Top = 290;
    good.Width = good.Height = 20;
    drag_.Source = c.Dragged ? &good : nullptr;
    TFq_GrBasic* hit = Pass();
    EXPECT_EQ(good.Hovered, c.Hovered);
    EXPECT_EQ(hit, c.Hovered ? static_cast<TFq_GrBasic*>(&good) : &piece);
  }
  drag_.Source = nullptr;
  good.Reset();
  good.Hovered = false;
  good.Visible = false;
  piece.Contents[1] = 0;
}

TEST_F(HoverPassTest, NothingIsHoveredInDecorModeOrOnAnotherFloor) {
  TGdUtensil& a = Under(1, 5, 30, 30, 1);
  a.Hovered = true;
  EXPECT_EQ(Pass(true), nullptr);
  EXPECT_FALSE(a.Hovered);
  Under(1, 5, 30, 30, 1, 5);
  a.Hovered = true;
  EXPECT_EQ(Pass(), nullptr);
  EXPECT_FALSE(a.Hovered);
  Under(1, 5, 30, 30, 1);
  player_.MapNo = 100;
  EXPECT_EQ(Pass(), nullptr) << "off a house map";
}

// Pieces without cells are met after the cell walk, from the scene's list
// (holes and all): a piece on the cells wins over them whatever its depth,
// and one not shown to the viewer is never hovered.
TEST_F(HoverPassTest, PiecesWithoutCellsAreMetFromTheSceneListLast) {
  THumManage set;
  THumManage* const saved = HumManage;
  HumManage = &set;
  TGY_FurnitureMng& home = *player_.HomeLayout;
  home.ViewerFloor = 1;
  home.ViewerAreaKind = 7;
  TGdUtensil& vase = Under(1, 5, 40, 45, 5);  // the top level: first by depth
  vase.ItemId = 39052;
  set.FurnitureShown[3] = 5;
  set.FurnitureShownCount = 1;
  TGdUtensil& lamp = Under(2, 6, 30, 30, 1);
  EXPECT_EQ(Pass(), &lamp);
  EXPECT_FALSE(vase.Hovered);
  lamp.Reset();
  EXPECT_EQ(Pass(), &vase);
  EXPECT_TRUE(vase.Hovered);
  home.ViewerFloor = 5;  // seen from another floor it is not shown
  EXPECT_EQ(Pass(), nullptr);
  EXPECT_FALSE(vase.Hovered);
  HumManage = saved;
}

TEST_F(HoverPassTest, UpstairsTheDoorOnRow39OfTheFloorBelowIsHovered) {
  const struct {
    uint8_t PlayerFloor;
    uint16_t Item;
    int32_t Row;
    bool Decor;
    bool Hovered;
  } cases[] = {
      {6, 39224, 39, false, true},  {6, 39224, 38, false, false},  // off the door row
      {6, kLamp, 39, false, false},                                // not a door
      {6, 39224, 39, true, false},                                 // decor mode
      {5, 39224, 39, false, true},  // on its own floor: the ordinary pass
      {1, 39224, 39, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.PlayerFloor) << " " << c.Item << " row " << c.Row);
    player_.HomeLayout->Clear();
    player_.FloorKind = c.PlayerFloor;
    TGdUtensil& door = Under(1, 9, 35, c.Row, 1, 5);
    door.ItemId = c.Item;
    player_.HomeLayout->Records[9].ItemId = c.Item;
    player_.HomeLayout->SetCellValue(35, c.Row, 1, 9, 5);
    // Upstairs the door below is not drawn: its last drawn place is stale,
    // and it answers where it stands.
    if (c.PlayerFloor == 6) door.ScreenX = door.ScreenY = -1000;
    TFq_GrBasic* hit = Pass(c.Decor);
    EXPECT_EQ(door.Hovered, c.Hovered);
    EXPECT_EQ(hit, c.Hovered ? &door : nullptr);
  }
}

}  // namespace
}  // namespace housepiece
