// Goods shown in furniture: the position rule by view and display position,
// the exhibit's corner on its stand, and the goods indexes and piece
// numbers that a message may name; a good's drag, its hover label and its
// faint look while its piece is moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "fixtures/frame_writer.h"
#include "items/drag_item.h"
#include "net/field_codec.h"
#include "tests/housing/house_piece_fixture.h"

namespace housepiece {
namespace {

using fixtures::BodyWriter;

TEST(UtensilGoodsPosition, FollowsTheViewAndTheDisplayPosition) {
  const struct {
    bool Large, Left;
    int32_t P, X, Y;
  } cases[] = {
      {false, true, 3, 464, 300},  {false, false, 3, 439, 255}, {false, true, 1, 400, 270},
      {false, false, 1, 375, 285}, {true, true, 1, 382, 276},   {true, false, 2, 417, 276},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Large << c.Left << c.P);
    const TPoint at = GoodsPosition(c.Large, c.Left, 400, 300, c.P);
    EXPECT_EQ(at.X, c.X);
    EXPECT_EQ(at.Y, c.Y);
  }
}

TEST(UtensilGoodsExhibit, SitsOnItsStandWithTheItemsOffset) {
  // (32 - 105) div 2 is -36: the division truncates toward zero.
  EXPECT_EQ(TExhibitFurItem::ExhibitCorner(48017, 100, 200, 32, 32), (TPoint{104, 255}));
  EXPECT_EQ(TExhibitFurItem::ExhibitCorner(48001, 100, 200, 32, 32), (TPoint{98, 240}));
  EXPECT_EQ(TExhibitFurItem::ExhibitCorner(48016, 100, 200, 32, 32), (TPoint{84, 235}));
  EXPECT_EQ(TExhibitFurItem::ExhibitCorner(47999, 100, 200, 31, 107), (TPoint{85, 161}));
}

std::string Goods(uint16_t item) {
  std::string r(50, '\0');
  r[1] = char(item & 0xFF);
  r[2] = char(item >> 8);
  return r;
}

TEST_F(HousePieceTest, SaleGoodsTakeTheirPlaceOnThePiece) {
  TGdUtensil& stand = Place(2, 9, kStand, 400, 300);
  ASSERT_TRUE(PutSaleItem(9, 3, Goods(48017), 12));
  const TStallInFurItem& good = UtensilGoods().SaleItems[12];
  EXPECT_EQ(std::tuple(good.ItemId, good.FurnitureNo, good.Index, int(good.Position), good.MapX,
                       good.MapY),
            std::tuple(uint16_t(48017), uint16_t(9), 12, 3, 464, 300));
  EXPECT_EQ(stand.Contents[3], 12);
  EXPECT_EQ(good.PictureIndex, PicDB->IndexOfName("9017"));

  TGdUtensil& turned = Place(3, 10, kStand, 400, 300, 1);
  ASSERT_TRUE(PutSaleItem(10, 3, Goods(48017), 13));
  EXPECT_EQ(UtensilGoods().SaleItems[13].MapX, 439);
  EXPECT_EQ(UtensilGoods().SaleItems[13].MapY, 255);
  EXPECT_EQ(turned.Contents[3], 13);

  EXPECT_FALSE(PutSaleItem(9, 4, Goods(1234), 14)) << "an unknown item";
  EXPECT_EQ(stand.Contents[4], 14);
}

// The goods follow their piece: a move places them by the view the piece
// shows now; back from the depot they fill its content slots again, placed
// by the rotation.
TEST_F(HousePieceTest, GoodsFollowAMovedOrRestoredPiece) {
  const auto record = [this](int32_t x, uint8_t rotation) {
    TFurnitureRec r = player_.HomeLayout->Records[9];
    r.X = x;
    r.Rotation = rotation;
    return r;
  };
  TGdUtensil& stand = Place(2, 9, kStand, 400, 300);
  ASSERT_TRUE(PutSaleItem(9, 3, Goods(48017), 12));
  const TStallInFurItem& good = UtensilGoods().SaleItems[12];
  const auto at = [&](bool left) { return GoodsPosition(false, left, stand.MapX, stand.MapY, 3); };
  ASSERT_TRUE(manage_.MoveUtensil(9, record(32, 0)));
  ASSERT_EQ(manage_.IndexOfUtensil(9), 2);
  EXPECT_EQ(stand.Contents[3], 12);
  EXPECT_EQ(std::pair(good.MapX, good.MapY), std::pair(at(true).X, at(true).Y));
  ASSERT_TRUE(manage_.MoveUtensil(9, record(33, 1)));
  EXPECT_EQ(std::pair(good.MapX, good.MapY), std::pair(at(false).X, at(false).Y))
      << "turned: the right view";

  manage_.RetainUtensil(BodyWriter(62, 16).u16(9).u8(1).take().substr(1));
  ASSERT_EQ(manage_.IndexOfUtensil(9), 0);
  manage_.RestoreUtensil(
      BodyWriter(62, 17).u16(9).u32(31).u32(30).u32(1).u8(0).u8(1).take().substr(1));
  TGdUtensil* back = manage_.At(manage_.IndexOfUtensil(9));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Contents[3], 12);
  const TPoint left = GoodsPosition(false, true, back->MapX, back->MapY, 3);
  EXPECT_EQ(std::pair(good.MapX, good.MapY), std::pair(left.X, left.Y));
}

TEST_F(HousePieceTest, GoodsIndexesOutsideTheirTablesAreRefused) {
  TGdUtensil& stand = Place(2, 9, kStand, 400, 300);
  EXPECT_FALSE(PutSaleItem(0, 1, Goods(48017), 1));
  EXPECT_FALSE(PutSaleItem(131, 1, Goods(48017), 1));
  EXPECT_THROW(PutSaleItem(9, 1, Goods(48017), 51), net::RangeError);
  EXPECT_THROW(PutSaleItem(9, 1, Goods(48017), 0), net::RangeError);
  EXPECT_THROW(PutSaleItem(9, 11, Goods(48017), 1), net::RangeError);
  std::string entry{char(9), char(2), char(0x91), char(0xBB), char(3), 0, 0, 0, 0};
  EXPECT_THROW(PutCaseItem(5, entry), net::RangeError);
  EXPECT_TRUE(PutCaseItem(4, entry));
  EXPECT_EQ(UtensilGoods().CaseItems[4].ItemId, 48017);
  EXPECT_EQ(stand.Contents[2], 4);
  entry[0] = char(131);
  EXPECT_FALSE(PutCaseItem(4, entry));
  EXPECT_FALSE(PutExhibitItem(131, 1, Goods(48017)));
  for (int32_t s = 1; s <= 10; ++s) {
    if (s == 2) continue;
    EXPECT_EQ(stand.Contents[size_t(s)], 0) << s;
  }
}

TEST_F(HousePieceTest, TheStandDrawsItsExhibitAtItsCorner) {
  TGdUtensil& stand = Place(2, 9, 39001, 400, 300);
  stand.UsePicture(-1);  // only the exhibit is drawn
  ASSERT_TRUE(PutExhibitItem(9, 1, Goods(48017)));
  stand.DrawFurniture(0, 0);
  // The 32 x 32 icon of 48017 at (X + 4, Y + 55) from the anchor (400, 300).
  EXPECT_EQ(Fb(404, 355), P565(0, 0, 200));
  EXPECT_EQ(Fb(435, 386), P565(0, 0, 200));
  EXPECT_EQ(Fb(403, 355), 0);
  EXPECT_EQ(Fb(436, 386), 0);
}

// The gauge's pictures are looked up in the store that draws them, by
// name: the goods live longer than any one store.
TEST_F(HousePieceTest, TheGaugeMachineDrawsItsBarAndPoiseOfTheOddView) {
  Add("Sport_bar_2", Solid(10, 40, {200, 0, 0}));
  Add("Sport_poise_2", Solid(12, 8, {0, 200, 0}));
  TGdUtensil& gauge = Place(2, 9, 39100, 400, 300);  // its picture "7001" is odd
  gauge.DrawFurniture(0, 0);
  // Nobody uses it: the bar from row 20 at (400 - 5 + 24, 300 - 20 - 53),
  // the poise whole at (400 - 6 - 16, 300 - 4 - 4).
  EXPECT_EQ(Fb(419, 227), P565(200, 0, 0));
  EXPECT_EQ(Fb(428, 246), P565(200, 0, 0));
  EXPECT_NE(Fb(419, 247), P565(200, 0, 0));
  EXPECT_EQ(Fb(378, 292), P565(0, 200, 0));
  EXPECT_EQ(Fb(389, 299), P565(0, 200, 0));
}

TEST_F(HousePieceTest, AGoodDragsItsPictureAndComesBackToThePieceOnTheDrop) {
  Place(2, 9, kStand, 400, 300);
  ASSERT_TRUE(PutSaleItem(9, 3, Goods(48017), 12));
  TStallInFurItem& good = UtensilGoods().SaleItems[12];
  good.DrawAt(0, 0);  // placed at its map point
  good.LeftButtonDown({}, good.Left + 5, good.Top + 7);
  EXPECT_EQ(drag_.Source, &good);
  EXPECT_EQ(drag_.ItemId, 48017);
  EXPECT_EQ(drag_.Tag, 9) << "the piece's number";
  EXPECT_EQ(drag_.PictureIndex, good.PictureIndex);
  EXPECT_EQ(std::pair(drag_.GrabX, drag_.GrabY), std::pair(5, 7)) << "from the picture's corner";
  EXPECT_EQ(std::pair(good.GrabX, good.GrabY),
            std::pair(good.Left + 5 - good.ScreenX, good.Top + 7 - good.ScreenY))
      << "the good's own grab point is measured from its centre";
  EXPECT_NE(good.GrabX, 5);
  EXPECT_EQ(device_.DragObject, &drag_);
  EXPECT_FALSE(good.Visible) << "its picture follows the mouse, not its piece";
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  good.DrawAt(0, 0);
  EXPECT_EQ(CountDrawn(), 0) << "the pressed good leaves its place";
  ASSERT_TRUE(drag_.OnDrop);
  drag_.OnDrop(drag_, nullptr);  // the house takes no good
  EXPECT_EQ(good.FurnitureNo, 9);
  EXPECT_EQ(good.ItemId, 48017);
  EXPECT_TRUE(good.Visible) << "back on its piece";
  good.DrawAt(0, 0);
  EXPECT_NE(CountDrawn(), 0);
}

TEST_F(HousePieceTest, TheHoverLabelCentresItsNameCountAndLevels) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, kStand, "Stand").U16(f::PlaceWord1, 7001);
  AddItem(w, 48017, "Cup").U16(f::Picture, 9017).U8(f::PlaceByte1, 2);
  AddItem(w, 48018, "Sword").U16(f::Picture, 9017).U8(f::EquipPos, 1);
  AddItem(w, 48019, "Ring").U16(f::Picture, 9017).U8(f::EquipPos, 6);
  items_ = LoadItems(w, notices_);
  ItemTable = items_.get();
  TStallInFurItem good;
  good.MapX = 400;
  good.MapY = 300;
  good.Count = 3;
  good.Price = 1200;
  const struct {
    uint16_t Item;
    uint8_t Plus, Second, Wear;
    std::string First;
    int32_t Width;  // bytes centred
    int32_t Y;
  } cases[] = {
      {48017, 2, 4, 0, "Cup x 3", 7, 240},  // not equipment: no levels; raised by its depth
      {48018, 2, 0, 0, "Sword+2 x 3", 11, 300},
      {48018, 2, 4, 0, "Sword+2 x 3", 13, 300},    // the second level widens only
      {48018, 2, 4, 250, "Sword+2 x 3", 11, 300},  // worn out: no second level
      {48019, 2, 4, 0, "Ring x 3", 10, 300},       // position 6: the second level only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.First + " " + std::to_string(c.Second) + " " + std::to_string(c.Wear));
    good.ItemId = c.Item;
    good.ItemData[36] = c.Plus;
    good.ItemData[11] = c.Second;
    good.ItemData[4] = c.Wear;
    int32_t x = 0, y = 0;
    std::string first, second;
    good.Hovered = false;
    EXPECT_FALSE(good.LabelText(x, y, first, second));
    good.Hovered = true;
    ASSERT_TRUE(good.LabelText(x, y, first, second));
    EXPECT_EQ(first, c.First);
    EXPECT_EQ(second,
              "\xB3\xE6\xBB\xF9"
              "1200");
    EXPECT_EQ(x, 400 - c.Width * 8 / 2);
    EXPECT_EQ(y, c.Y);
  }
  good.ItemId = 0;
  int32_t x = 0, y = 0;
  std::string first, second;
  EXPECT_FALSE(good.LabelText(x, y, first, second)) << "no good on sale";
}

// The map point is the good's centre: the picture hangs round it (15 pixels
// lower) and the hover label centres over the same point.
TEST_F(HousePieceTest, AGoodIsDrawnCentredOnItsPointUnderItsLabel) {
  Place(2, 9, kStand, 400, 300);
  ASSERT_TRUE(PutSaleItem(9, 3, Goods(48017), 12));
  TStallInFurItem& good = UtensilGoods().SaleItems[12];
  good.MapX = 400;
  good.MapY = 300;
  good.DrawAt(10, 20);
  EXPECT_EQ(std::pair(good.ScreenX, good.ScreenY), std::pair(390, 280));
  // The 32 x 32 icon from (390 - 16, 280 - 16 + 15).
  EXPECT_EQ(Fb(374, 279), P565(0, 0, 200));
  EXPECT_EQ(Fb(405, 310), P565(0, 0, 200));
  EXPECT_EQ(Fb(373, 279), 0);
  EXPECT_EQ(Fb(374, 278), 0);
  EXPECT_EQ(Fb(406, 310), 0);
  EXPECT_EQ(Fb(405, 311), 0);
  good.DrawAt(0, 0);
  good.Hovered = true;
  int32_t x = 0, y = 0;
  std::string first, second;
  ASSERT_TRUE(good.LabelText(x, y, first, second));
  EXPECT_EQ(x + int32_t(first.size()) * 8 / 2, good.Left + good.Width / 2)
      << "the label stands over the picture's middle";
  good.Hovered = false;
}

// A good is its item's picture in every frame: the ground items' blink,
// black round its light, never covers it, whatever phase the good was
// made with.
TEST_F(HousePieceTest, AGoodShowsItsOwnPictureInEveryFrame) {
  fixtures::Picture blink(32, 32 * 11, {0, 0, 0});
  for (int32_t k = 0; k < 11; ++k)
    blink.At(16, k * 32 + 16) = fixtures::Rgb{200, 200, 100};
  Add("blink", blink);
  Place(2, 9, kStand, 400, 300);
  ASSERT_TRUE(PutSaleItem(9, 3, Goods(48017), 12));
  TStallInFurItem& good = UtensilGoods().SaleItems[12];
  good.BlinkPicture = PicDB->IndexOfName("blink");
  good.BlinkPhase = 0;
  for (int32_t frame = 0; frame < TFq_itemObject::kBlinkPeriod; ++frame) {
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    good.DrawAt(0, 0);
    ASSERT_EQ(Fb(good.Left, good.Top), P565(0, 0, 200)) << frame;
    ASSERT_EQ(Fb(good.Left + 16, good.Top + 16), P565(0, 0, 200)) << frame;
  }
  good.BlinkPicture = -1;
  good.ItemId = 0;
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  good.DrawAt(0, 0);
  EXPECT_EQ(CountDrawn(), 0) << "a good without an item is not drawn";
}

TEST_F(HousePieceTest, AGoodShowsFaintlyWhileItsPieceIsMoved) {
  TGdUtensil& stand = Place(2, 9, kStand, 400, 300);
  TGdUtensil& other = Place(3, 10, kStand, 400, 300);
  ASSERT_TRUE(PutSaleItem(9, 3, Goods(48017), 12));
  TStallInFurItem& good = UtensilGoods().SaleItems[12];
  const auto drawnAt = [&](TGdUtensil* moved, bool dragging = true) {
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    drag_.Source = moved;
    drag_.Visible = dragging;
    good.DrawAt(0, 0);
    return FrameBuffer[size_t(good.Top + 5) * 800 + size_t(good.Left + 5)];
  };
  const uint16_t whole = drawnAt(nullptr);
  EXPECT_EQ(whole, P565(0, 0, 200));
  EXPECT_EQ(drawnAt(&other), whole) << "another piece moves";
  const uint16_t faint = drawnAt(&stand);
  EXPECT_NE(faint, whole);
  EXPECT_NE(faint, 0) << "a glow, not nothing";
  // A refused move ends the drag with the stand still its source.
  EXPECT_EQ(drawnAt(&stand, false), whole);
  drag_.Source = nullptr;
}

}  // namespace
}  // namespace housepiece
