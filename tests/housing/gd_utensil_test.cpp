// The placed furniture object: its picture whole and in 30-pixel footprint
// strips, the pixel hit test centred on its anchor, the overlay's machine
// states, the name label, the left press that loads the drag item and the
// right release's refusals and rotate/gather box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "data/compound_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/housing/gd_utensil_menu.h"
#include "features/housing/gd_utensil_pass.h"
#include "fixtures/table_writers.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/golden_image.h"

namespace housepiece {
namespace {

// A 300 x 100 picture anchored at (400, 300) has its top-left corner at
// (250, 265): centred, 15 pixels low.
constexpr int32_t kLeft = 250, kTop = 265;

// The expected 16-bit pixel for a picture column. The stripe colour depends on the column alone,
// so a test can compare a pixel on whatever row it likes.
uint16_t StripeAt(int32_t pictureX) {
  const fixtures::Rgb c = Stripe(pictureX);
  return P565(c.R, c.G, c.B);
}

// Slices are numbered by footprint cell: a larger A moves the strip right by 30 pixels, a larger B
// moves it left. For the table, (2,1) starts at 180 and (3,1) at 210, while (1,2) starts at 90 and
// (1,3) at 60. The corner slice is 60 wide and sits at a different cell for the two items: (1,1)
// for the table, (1,3) for 37202.
TEST(GdUtensilStrips, EachSliceTakesItsColumnOfThePicture) {
  const struct {
    uint16_t Item;
    uint8_t A, B;
    // Both are in pixels of the picture, not of the screen.
    int32_t Left, Width;
  } cases[] = {
      {kTable, 1, 1, 120, 60}, {kTable, 2, 1, 180, 30}, {kTable, 1, 2, 90, 30},
      {kTable, 3, 1, 210, 30}, {kTable, 1, 3, 60, 30},  {kTable, 2, 2, 120, 30},
      {37202, 1, 3, 30, 60},   {37202, 1, 2, 90, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Item << " (" << int(c.A) << "," << int(c.B) << ")");
    const TRect r = TGdUtensil::StripRect(c.Item, c.A, c.B);
    EXPECT_EQ(r.Left, c.Left);
    EXPECT_EQ(r.Right - r.Left, c.Width);
    EXPECT_EQ(r.Top, 0);
    // The strip is 300 high whatever the picture's height, so the drawing has to stop at the
    // picture's own bottom edge, as the 100-pixel table shows in a later test.
    EXPECT_EQ(r.Bottom, 300);
  }
}

// The figure the house pass draws as the owner: the local player in a house
// of its own or of no owner yet, the owner among the players in view, none
// when the owner is not in view.
TEST_F(HousePieceTest, TheHouseOwnerIsTheLocalPlayerOrTheOwnerInView) {
  EXPECT_EQ(manage_.HouseOwner(), &player_);
  manage_.OwnerId = 0;
  EXPECT_EQ(manage_.HouseOwner(), &player_);
  // An owner who is not in view gives null, so a caller has to test the result before using it.
  manage_.OwnerId = 9'001;
  EXPECT_EQ(manage_.HouseOwner(), nullptr);
  // The owner is found by CharId, not by slot; 3 is just a free place in the array.
  PlayersArray[3] = std::make_unique<TPlayers>(3);
  PlayersArray[3]->CharId = 9'001;
  EXPECT_EQ(manage_.HouseOwner(), PlayersArray[3].get());
  // The array is global and outlives the test, so a figure left in it would be in view for the
  // tests that follow.
  PlayersArray[3].reset();
}

TEST_F(HousePieceTest, AStripLandsUnderItsOwnColumnAndNothingElseIsDrawn) {
  TGdUtensil& o = Place(1, 5, kTable, 400, 300);
  // Slice (2, 1) starts at picture column 180, so it lands at 250 + 180 = 430 on the screen and
  // ends at 459.
  o.DrawFurniture(2, 1);
  EXPECT_EQ(Fb(kLeft + 180, kTop), StripeAt(180));
  EXPECT_EQ(Fb(kLeft + 209, kTop + 99), StripeAt(209));
  EXPECT_EQ(Fb(kLeft + 179, kTop), 0) << "left of the strip";
  EXPECT_EQ(Fb(kLeft + 210, kTop), 0) << "right of the strip";
  EXPECT_EQ(Fb(kLeft + 180, kTop + 100), 0) << "below the picture";
  // The total catches stray pixels that the single probes above would miss.
  EXPECT_EQ(CountDrawn(), 30 * 100);

  // (0, 0) asks for the whole picture instead of a slice. It paints over the strip drawn before,
  // so the count comes to 300 x 100 without clearing the buffer.
  o.DrawFurniture(0, 0);
  EXPECT_EQ(Fb(kLeft, kTop), StripeAt(0));
  EXPECT_EQ(Fb(kLeft + 299, kTop + 99), StripeAt(299));
  EXPECT_EQ(CountDrawn(), 300 * 100);
}

// The three slices join without a gap: (1,2) covers columns 90 to 119, (1,1) covers 120 to 179 and
// (2,1) covers 180 to 209. A strip cut or placed one column off leaves a seam in the golden image.
TEST_F(HousePieceTest, ThreeSlicesOfAPieceMatchTheGolden) {
  Place(1, 5, kTable, 400, 300);
  TGdUtensil& o = *manage_.At(1);
  o.DrawFurniture(1, 1);
  o.DrawFurniture(2, 1);
  o.DrawFurniture(1, 2);
  std::vector<uint16_t> crop;
  for (int32_t y = kTop; y < kTop + 100; ++y)
    for (int32_t x = kLeft; x < kLeft + 300; ++x)
      crop.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/housing/golden/strip_piece.png", crop, 300, 100), "");
}

TEST_F(HousePieceTest, APieceStandingOnAnotherIsNotDrawnButStillHitTested) {
  // The trailing 9 is what marks this piece as standing on another one.
  TGdUtensil& o = Place(1, 5, kTable, 400, 300, 0, 9);
  // The hit test is centred on ScreenX and ScreenY, so they are set by hand before the paint.
  o.ScreenX = 400;
  o.ScreenY = 300;
  o.DrawFurniture(0, 0);
  EXPECT_EQ(CountDrawn(), 0);
  device_.SetMousePos(kLeft + 10, kTop + 10);
  o.PaintTree(device_);
  EXPECT_TRUE(o.Hovered);
  EXPECT_EQ(device_.FStopObject, &o);
}

// The 40 x 40 picture is centred on the anchor and 15 pixels low: left is 100 - 20 = 80, top is
// 100 - 20 + 15 = 95. Its top-left 10 x 10 pixels are see-through, so (89, 104), picture pixel (9,
// 9), misses, while (90, 95) and (80, 105) are the first solid pixels beside and below the hole.
TEST_F(HousePieceTest, TheHitTestGoesByThePicturesPixelsAroundTheAnchor) {
  fixtures::Picture holed(40, 40, {90, 90, 90});
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x)
      holed.At(x, y) = {0, 255, 0};  // the key colour
  Add("7099", holed);
  TGdUtensil& o = Place(1, 5, kTable, 0, 0);
  o.UsePicture(PicDB->IndexOfName("7099"));
  o.ScreenX = 100;
  o.ScreenY = 100;  // the control spans (80, 95) .. (119, 134)
  const struct {
    int32_t X, Y;
    bool Hit;
  } cases[] = {{80, 95, false},  {89, 104, false},  {90, 95, true},    {80, 105, true},
               {119, 134, true}, {120, 134, false}, {119, 135, false}, {79, 120, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    // Cleared for each case, so that a hit left from the case before cannot pass for this one.
    device_.FStopObject = nullptr;
    device_.SetMousePos(c.X, c.Y);
    o.PaintTree(device_);
    EXPECT_EQ(o.Hovered, c.Hit);
    EXPECT_EQ(device_.FStopObject == &o, c.Hit);
  }
  // The mouse goes to (100, 120), a solid pixel of the picture, so Shown is the one thing that can
  // prevent the hit.
  o.Shown = 0;
  device_.SetMousePos(100, 120);
  o.Hovered = false;
  o.PaintTree(device_);
  EXPECT_FALSE(o.Hovered) << "a piece not shown takes no hit test";
}

TEST_F(HousePieceTest, HoverAndDragBrightenThePicture) {
  TGdUtensil& o = Place(1, 5, kTable, 400, 300);
  // What the picture looks like with an additive level over it.
  const auto brightened = [&](uint8_t level) {
    const TRect whole{0, 0, 300, 100};
    // The additive pass adds to what is already in the buffer, so the plain picture has to be
    // drawn first.
    PicDB->DrawRectToBuffer(o.PictureIndex, kLeft, kTop, whole, nullptr);
    PicDB->DrawAddRectFast(o.PictureIndex, kLeft, kTop, whole, level);
    return Fb(kLeft + 5, kTop + 5);
  };
  const uint16_t hover = brightened(15), drag = brightened(20);
  // Sixteen-bit pixels have few steps per channel, so two close levels could round to the same
  // colour, and the last check would then prove nothing.
  ASSERT_NE(hover, drag);
  o.DrawFurniture(0, 0);
  EXPECT_EQ(Fb(kLeft + 5, kTop + 5), StripeAt(5));
  o.Hovered = true;
  o.DrawFurniture(0, 0);
  EXPECT_EQ(Fb(kLeft + 5, kTop + 5), hover);
  // The drag item is set as a left press leaves it: the piece as Source, its object index as Tag,
  // and visible. Hovered stays true, so this checks which highlight wins when both apply.
  drag_.Source = &o;
  drag_.Tag = 1;
  drag_.Visible = true;
  o.DrawFurniture(0, 0);
  EXPECT_EQ(Fb(kLeft + 5, kTop + 5), drag) << "the drag highlight instead of the hover";
}

TEST_F(HousePieceTest, TheOverlayRunsItsMachineStatesOnTheClock) {
  TGdUtensil& o = Place(1, 5, kCrackers, 400, 300);
  ASSERT_GE(o.OverlayPicture, 0);
  EXPECT_EQ(o.MachineState, 3) << "firecrackers start ready";
  o.ScreenX = 400;
  o.ScreenY = 300;
  // Reads the red channel, the top five bits of the pixel. Frame 0 has red 40, which reads as 40
  // >> 3 = 5.
  const auto frameShown = [&] {
    // Frame k of the strip is red 40 + 40 k, at the anchor plus (-8, -44).
    return int(Fb(400 - 8, 300 - 44) >> 11);
  };
  o.DrawOverlay(0, 0);
  EXPECT_EQ(o.OverlayFrame, 0);
  // Longer than the 200 that moves a running machine on by one frame below, so the state alone
  // holds it still.
  clock_.Advance(250);
  o.DrawOverlay(0, 0);
  EXPECT_EQ(o.OverlayFrame, 0) << "a ready machine does not step";

  o.MachineState = 4;
  std::vector<int> frames;
  // Eight steps play the eight frames and wrap to 0, which also puts the state back to 3. The
  // ninth call shows that it then stays there.
  for (int i = 0; i < 9; ++i) {
    clock_.Advance(200);
    o.DrawOverlay(0, 0);
    frames.push_back(o.OverlayFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 0}));
  EXPECT_EQ(o.MachineState, 3) << "one run, then ready";
  EXPECT_EQ(frameShown(), 40 >> 3) << "back on its first frame";

  TGdUtensil& fire = Place(2, 6, kFire, 400, 300, 1);
  EXPECT_EQ(fire.MachineState, 2);
  EXPECT_EQ(fire.OverlayX, -39);
  EXPECT_EQ(fire.OverlayY, 2);
  EXPECT_EQ(PicDB->PicName(fire.OverlayPicture), "Fire_RB");
  for (int i = 0; i < 5; ++i) {
    clock_.Advance(200);
    fire.DrawOverlay(1, 2);  // the turned fire shows on slice (1, 2) only
  }
  EXPECT_EQ(fire.MachineState, 2) << "a fire loops";
  const uint8_t before = fire.OverlayFrame;
  // Time passes, but a draw for another slice must not advance the frame, or the animation would
  // run faster the more slices a piece has.
  clock_.Advance(200);
  fire.DrawOverlay(1, 1);
  EXPECT_EQ(fire.OverlayFrame, before) << "not on another slice";
  // Five steps through a loop of three frames: 1, 2, 0, 1, 2.
  EXPECT_EQ(fire.OverlayFrame, 2);
}

TEST_F(HousePieceTest, TheNameShowsTheUsesLeftUnlessTheDivisorGivesNone) {
  TGdUtensil& o = Place(1, 5, kHourglass, 400, 300);
  // NameText returns the text and writes its position here. The width counts the nine letters of
  // the bare name at 8 pixels each, not the uses behind it, so x is 400 - 36 = 364.
  int32_t x = 0, y = 0;
  EXPECT_EQ(o.NameText(x, y), "") << "only while hovered";
  o.Hovered = true;
  // The state is the amount used up, keyed by the furniture number 5, not by the object index 1:
  // 250 - 100 leaves 150.
  SetUtensilState(5, 100);
  // Divisor 50: a use is 5 of the 250; 150 left are 30 uses.
  EXPECT_EQ(o.NameText(x, y), "Hourglass(Remains: 30use)");
  // No footprint in the record: centred on the anchor, 16 pixels up.
  EXPECT_EQ(x, 400 + (0 - 9 * 8) / 2);
  EXPECT_EQ(y, 300 - 16);

  // One use costs 250 / divisor in whole numbers. At 250 that is 1, so 150 uses are left; from 251
  // on it is 0, which cannot divide the rest, so the plain name is shown, as it is for a divisor
  // of 0.
  const struct {
    uint16_t Divisor;
    const char* Text;
  } cases[] = {{0, "Hourglass"},
               {250, "Hourglass(Remains: 150use)"},
               {251, "Hourglass"},
               {1000, "Hourglass"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Divisor);
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHourglass, "Hourglass").U16(tables::item_field::UseCount, c.Divisor);
    const std::unique_ptr<TFItem> table = LoadItems(w, notices_);
    ItemTable = table.get();
    EXPECT_EQ(o.NameText(x, y), c.Text);
    // The table made for this case dies at the end of the loop body, so the global pointer must go
    // back to the fixture's table first.
    ItemTable = items_.get();
  }
}

TEST_F(HousePieceTest, ALeftPressLoadsTheDragItemWithThePiece) {
  TGdUtensil& o = Place(7, 5, kTable, 400, 300, 1);
  o.ScreenX = 400;
  o.ScreenY = 300;
  o.PaintTree(device_);
  device_.SetMousePos(410, 320);
  o.LeftButtonDown({}, 410, 320);
  EXPECT_EQ(drag_.Source, &o);
  EXPECT_EQ(drag_.ItemId, kTable);
  EXPECT_EQ(drag_.Tag, 7);
  // 7001 is the same table unturned; rotation 1 selects 7002.
  EXPECT_EQ(drag_.PictureIndex, PicDB->IndexOfName("7002")) << "the turned view";
  EXPECT_EQ(drag_.WallSide, 1);
  EXPECT_EQ(drag_.TargetCell, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_TRUE(drag_.Visible);
  EXPECT_TRUE(drag_.Grabbed) << "it follows the mouse";
  EXPECT_EQ(device_.DragObject, &drag_);
  EXPECT_FALSE(o.Visible);
  EXPECT_EQ(o.Shown, 1) << "still drawn and hit-tested";
  // The offset from the anchor to the press: 410 - 400 and 320 - 300.
  EXPECT_EQ(o.GrabOffset.X, 10);
  EXPECT_EQ(o.GrabOffset.Y, 20);

  // A visitor cannot move a table; the piece the owner lies in takes no press.
  for (const auto setup : {+[](TUtensilManage&m, TPlayer&) { m.OwnerId = 5; },
                           +[](TUtensilManage&, TPlayer&p) { p.FurnitureInUse = 5; }}) {
    drag_.Source = nullptr;
    // The unary plus turns both lambdas into plain function pointers, which gives the list a
    // single element type.
    setup(manage_, player_);
    o.LeftButtonDown({}, 410, 320);
    EXPECT_EQ(drag_.Source, nullptr);
    // Both values are put back, so that the second case is refused for its own reason and not for
    // the first one's.
    manage_.OwnerId = 77;
    player_.FurnitureInUse = 0;
  }
}

TEST_F(HousePieceTest, ARightReleaseRefusesRecyclingFullPiecesAndFarPlayers) {
  player_.PosX = 400;
  player_.PosY = 300;
  // The stand and the bed are at the player's own position, so distance cannot be what refuses
  // them.
  TGdUtensil& stand = Place(1, 5, kStand, 400, 300);
  stand.Contents[2] = 4;
  stand.RightButtonUp({}, 0, 0);
  TGdUtensil& bed = Place(2, 6, kBed, 400, 300);
  bed.Contents[1] = 1;
  bed.RightButtonUp({}, 0, 0);
  TGdUtensil& table = Place(3, 7, kTable, 571, 300);
  table.RightButtonUp({}, 0, 0);
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{
                        {"Take items from sale then recycle", 1500},
                        {"Clear inv before recycling", 1500},
                        {"Too far away", 1500}}));
  EXPECT_TRUE(question_.Asked.empty());
}

TEST_F(HousePieceTest, ARightReleaseOffersRotateAndGatherOrGatherAlone) {
  player_.PosX = 400;
  player_.PosY = 300;
  // 170 pixels away on both axes is still in reach, while 171 on one axis was refused above. The
  // reach is therefore measured per axis, not along the diagonal, which would be about 240 here.
  Place(3, 7, kTable, 570, 130).RightButtonUp({}, 0, 0);
  ASSERT_EQ(question_.Asked.size(), 1u);
  EXPECT_EQ(question_.Asked[0], "Selected #R#BTable/#R/#B,  to..");
  // The object index, not the furniture number 7.
  EXPECT_EQ(manage_.CurrentObject, 3);
  player_.HomeLayout->SetItemTable(ItemTable);
  // While crafting only the gather refuses, so the refusal tells which
  // operation the button ran.
  player_.CraftJob = 1;
  question_.OkClick();
  EXPECT_TRUE(shown_.empty()) << "OK turns the piece";

  Place(4, 8, kWardrobe, 400, 300).RightButtonUp({}, 0, 0);
  ASSERT_EQ(question_.Asked.size(), 2u);
  EXPECT_EQ(manage_.CurrentObject, 4);
  question_.OkClick();
  EXPECT_EQ(shown_,
            (std::vector<std::pair<std::string, int32_t>>{{"Crafting, can't withdraw", 1500}}))
      << "a piece that cannot turn: gather only";

  player_.WalkBlocked = 1;
  Place(6, 10, kTable, 400, 300).RightButtonUp({}, 0, 0);
  EXPECT_EQ(question_.Asked.size(), 2u) << "no menu under the movement lock";
  player_.WalkBlocked = 0;

  manage_.OwnerId = 5;
  Place(5, 9, kTable, 400, 300).RightButtonUp({}, 0, 0);
  EXPECT_EQ(question_.Asked.size(), 2u) << "no menu for a visitor";
}

// The work bench 39075 shows the running job's product beside it in the
// own house: one icon from 10 per cent done, a second above 40, a third
// above 70; none for a job whose recipe works elsewhere or in another's
// house.
TEST_F(HousePieceTest, TheWorkBenchShowsTheRunningJobsProductsAsItGetsOn) {
  namespace cf = tables::compound_field;
  constexpr uint16_t kBench = 39075, kCup = 48017, kOtherCup = 4200;
  fixtures::TableFileWriter r(tables::kCompoundLayout);
  // A recipe row ties a product to the machine that makes it: Word35 holds the bench for the cup
  // and another item for the second product.
  r.Add().U16(cf::RecipeId, kCup).U16(cf::CraftTime, 30).U16(cf::Word35, kBench);
  r.Add().U16(cf::RecipeId, kOtherCup).U16(cf::CraftTime, 30).U16(cf::Word35, 39046);
  TFCompound2 recipes;
  recipes.LoadFromBytes(r.Write(), {}, notices_);
  Compound2Table = &recipes;
  TGdUtensil& bench = Place(1, 5, kBench, 400, 300);
  // CraftJob is the index into CraftJobs, and 0 means that no job is running.
  manage_.CraftJobs[2].ItemId = kCup;
  player_.CraftJob = 2;
  player_.CraftTotal = 100;
  // The icons' top-left corners: (357, 310), (385, 293), (405, 315).
  const uint16_t blue = P565(0, 0, 200);
  const auto icons = [&] {
    // The buffer is cleared before each count, since icons from the previous draw would otherwise
    // still be counted.
    std::fill_n(FrameBuffer, 800 * 600, uint16_t(0));
    bench.DrawFurniture(0, 0);
    // Each probe lies inside one icon and outside the other two, so the sum is the number of icons
    // drawn.
    return int(Fb(360, 335) == blue) + int(Fb(395, 295) == blue) + int(Fb(430, 340) == blue);
  };
  const struct {
    int32_t Remaining;
    int Icons;
  } cases[] = {{91, 0}, {90, 1}, {60, 1}, {59, 2}, {30, 2}, {29, 3}, {0, 3}};
  // With a total of 100, the share done is 100 minus the remaining time. 90 left is 10 done and
  // shows the first icon; 60 left is exactly 40 and still shows one, 59 shows two; 30 left is
  // exactly 70 and still shows two, 29 shows three.
  for (const auto& c : cases) {
    player_.CraftRemaining = c.Remaining;
    EXPECT_EQ(icons(), c.Icons) << c.Remaining << " s left";
  }
  // The first icon starts at (357, 310), so its last pixel is (357 + 29, 310 + 29) = (386, 339).
  EXPECT_EQ(Fb(386, 339), blue) << "30 x 30 of the icon";
  EXPECT_NE(Fb(387, 339), blue);
  // The remaining time is still 0, which showed three icons a moment ago. A total of 0 gives no
  // percentage and has to be caught before the division.
  player_.CraftTotal = 0;
  EXPECT_EQ(icons(), 0) << "no total yet";
  player_.CraftTotal = 100;
  manage_.CraftJobs[2].ItemId = kOtherCup;
  EXPECT_EQ(icons(), 0) << "the recipe's machine is another piece";
  manage_.CraftJobs[2].ItemId = kCup;
  manage_.OwnerId = 5;
  EXPECT_EQ(icons(), 0) << "another's house";
  manage_.OwnerId = 77;
  player_.CraftJob = 0;
  EXPECT_EQ(icons(), 0) << "no running job";
  // The recipe table is a local of this test, so the global pointer must not outlive it.
  Compound2Table = nullptr;
}

TEST_F(HousePieceTest, TheScenePassReachesPiecesByTheirNumber) {
  TGdUtensil& o = Place(4, 17, kTable, 400, 300);
  o.Contents[10] = 3;
  // The scene pass knows a piece by its furniture number 17; its object index is 4.
  house_piece::DrawSlice(17, 2, 1);
  EXPECT_EQ(CountDrawn(), 30 * 100);
  int32_t x = 0, y = 0, picture = -1;
  ASSERT_TRUE(house_piece::PieceObject(17, x, y, picture));
  EXPECT_EQ(std::tuple(x, y, picture), std::tuple(400, 300, PicDB->IndexOfName("7001")));
  EXPECT_EQ(house_piece::GoodsOf(17, 10), 3);
  EXPECT_EQ(house_piece::GoodsOf(17, 11), 0);
  UtensilGoods().SaleItems[50].Hovered = true;
  EXPECT_TRUE(house_piece::GoodsHighlighted(false, 50));
  EXPECT_FALSE(house_piece::GoodsHighlighted(false, 51));
  EXPECT_FALSE(house_piece::GoodsHighlighted(true, 5));
  // No piece has these numbers, 16 being just beside the placed 17. The calls must answer false
  // rather than fall back on another piece.
  for (const uint16_t record : {0, 16, 131}) {
    EXPECT_FALSE(house_piece::PieceObject(record, x, y, picture)) << record;
    EXPECT_FALSE(house_piece::Highlighted(record)) << record;
  }
  // The goods list is shared between tests, so the hover set above is taken back.
  UtensilGoods().SaleItems[50].Hovered = false;
}

// The 32 bytes hold the prefix and the name: "Selected #R#B" takes 13, which leaves 19 for the
// name. A name of 20 bytes loses its last letter, and the tail is added after the cut, so it stays
// whole.
TEST(GdUtensilMenu, TheItemNameIsCutToFitThirtyTwoBytes) {
  EXPECT_EQ(FurnitureMenuText("Nineteen bytes name"),
            "Selected #R#BNineteen bytes name/#R/#B,  to..");
  EXPECT_EQ(FurnitureMenuText("Twenty bytes name xy"),
            "Selected #R#BTwenty bytes name x/#R/#B,  to..");
}

}  // namespace
}  // namespace housepiece
