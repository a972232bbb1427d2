// Where a dragged piece lands in the house: the wall side by the tile under
// the mouse, the layer on furniture that carries things, and the wall tile
// that the mouse hovers.
#include <array>
#include <memory>
#include <vector>

#include "items/drag_item.h"
#include "items/house_drop_links.h"
#include "player/layouts.h"
#include "player/player_links.h"
#include "tests/items/item_window_fixture.h"

namespace itemtest {
namespace {

constexpr uint16_t kPainting = 3201;    // hangs on a wall at layer 3
constexpr uint16_t kVase = 3202;        // stands on furniture, 1 x 1
constexpr uint16_t kTable = 3203;       // carries things, 2 x 1
constexpr uint16_t kStool = 3204;       // does not carry
constexpr uint16_t kWallPiece = 39041;  // names the two wall-piece pictures
constexpr uint16_t kBench = 3205;       // 2 x 1 on the floor
constexpr int32_t kFloor = 1;

class DragPlacementTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kPainting, "Painting").U8(f::FurnitureFlags, 4).U8(f::PlaceByte3, 2);
    AddItem(w, kVase, "Vase").U8(f::FurnitureFlags, 2).U8(f::PlaceByte1, 1).U8(f::PlaceByte2, 1);
    AddItem(w, kTable, "Table").U8(f::FurnitureFlags, 1).U8(f::PlaceByte1, 1).U8(f::PlaceByte2, 2);
    AddItem(w, kStool, "Stool").U8(f::PlaceByte1, 1).U8(f::PlaceByte2, 1);
    AddItem(w, kBench, "Bench").U8(f::PlaceByte1, 1).U8(f::PlaceByte2, 2);
    AddItem(w, kWallPiece, "Wall").U16(f::PlaceWord1, 901).U16(f::PlaceWord2, 902);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    // The back wall piece; the left one (902) is missing, so left-wall
    // tiles are never hovered.
    Solid("901", 300, 300, {120, 120, 120});

    house_ = player_.HomeLayout.get();
    // Tiles (column, row) cover cells (column + 26, row + 14): the floor's
    // left wall is column 0, its back wall row 0.
    house_->FloorRects[kFloor] = Rect(27, 15, 60, 60);
    pieces_.assign(tiles_.size(), 0);
    HouseDropLinks().AdornTileAt = [this](uint8_t floor, int32_t column, int32_t row) {
      if (floor != kFloor || column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return TAdornTile{};
      const size_t i = size_t(row) * kColumns + size_t(column);
      return TAdornTile{&tiles_[i], pieces_[i]};
    };
    player_.FloorKind = kFloor;
    drag_ = std::make_unique<TFq_DragItem>();
    drag_->Source = &icon_;
  }
  void TearDown() override {
    HouseDropLinks().AdornTileAt = nullptr;
    ItemWindowTest::TearDown();
  }
  // The drag centre over a cell (layer 1).
  void DragOver(int32_t x, int32_t y, uint16_t id) {
    const TPoint p = house_->CellToScreen(x, y, 1);
    drag_->ItemId = id;
    drag_->Width = 32;
    drag_->Height = 32;
    drag_->Left = p.X - 16;
    drag_->Top = p.Y - 16;
  }
  void Piece(int32_t column, int32_t row, uint16_t value) {
    pieces_[size_t(row) * kColumns + size_t(column)] = value;
  }
  TFq_GrBasic& Tile(int32_t column, int32_t row) {
    return tiles_[size_t(row) * kColumns + size_t(column)];
  }
  void Furniture(int32_t record, uint16_t id, int32_t x, int32_t y, int32_t layer, int32_t w) {
    house_->RecordAt(uint32_t(record))->ItemId = id;
    for (int32_t dx = 0; dx < w; ++dx)
      house_->SetCellValue(x + dx, y, layer, uint8_t(record), kFloor);
  }

  static constexpr int32_t kColumns = 19, kRows = 37;
  TGY_FurnitureMng* house_ = nullptr;
  std::vector<TFq_GrBasic> tiles_ = std::vector<TFq_GrBasic>(size_t(kColumns) * kRows);
  std::vector<uint32_t> pieces_;
  std::unique_ptr<TFq_DragItem> drag_;
  TWk_EquipImage icon_;
};

// A wall item hung by the tile under the mouse: on a left-wall or back-wall
// tile the wall it belongs to; on a floor tile with both neighbours free the
// side of its cell point the mouse is on; next to a tile off the grid no
// side at all (the cell under the drag centre stays).
TEST_F(DragPlacementTest, AWallItemTakesTheSideOfTheTileUnderTheMouse) {
  struct Case {
    int32_t Column, Row;
    int32_t MouseDx;  // the mouse's map x against the floor tile's cell point
    uint8_t Side;
    std::array<int32_t, 3> Cell;
  };
  Piece(5, 5, 7);  // the floor tiles (5, 6) and (6, 5) stay free
  Piece(13, 30, 7);
  Piece(13, 31, 7);  // the front neighbour is taken: only the right side
  // Tile (18, 36) is the last of the grid: its neighbours lie off it and
  // count as taken.
  const TPoint s = house_->CellToScreen(5 + 26, 5 + 14, 3);
  for (const Case& c : {Case{0, 3, 0, 1, {27, 17, 3}}, Case{4, 0, 0, 0, {30, 15, 3}},
                        Case{5, 5, 0, 1, {32, 19, 3}}, Case{5, 5, -1, 0, {31, 20, 3}},
                        Case{13, 30, -40, 1, {40, 44, 3}}, Case{18, 36, 0, 0, {10, 12, 1}}}) {
    DragOver(10, 12, kPainting);
    drag_->HoverTile = {c.Column, c.Row};
    drag_->WallSide = 9;
    device_.SetMousePos(s.X + c.MouseDx, 0);
    drag_->UpdateTargetCell();
    EXPECT_EQ(drag_->TargetCell, c.Cell) << c.Column << "," << c.Row << " " << c.MouseDx;
    EXPECT_EQ(drag_->WallSide, c.Side) << c.Column << "," << c.Row;
  }
}

// A vase climbs onto a table that carries things, not onto a stool, and
// not above five carrying pieces; a table dragged over its own old place
// keeps that place's layer.
TEST_F(DragPlacementTest, AnItemStandsOnFurnitureThatCarries) {
  Furniture(1, kTable, 30, 20, 1, 2);
  Furniture(2, kStool, 34, 20, 1, 1);
  for (int32_t l = 1; l <= 5; ++l)
    Furniture(10 + l, kTable, 36, 20, l, 1);
  struct Case {
    int32_t X;
    int32_t Layer;
  };
  for (const Case& c : {Case{30, 2}, Case{31, 2}, Case{34, 1}, Case{36, 1}, Case{38, 1}}) {
    DragOver(c.X, 20, kVase);
    drag_->UpdateTargetCell();
    EXPECT_EQ(drag_->TargetCell, (std::array<int32_t, 3>{c.X, 20, c.Layer})) << c.X;
  }

  // Placed furniture 13 (the third of the stack) moved over its own cell.
  TFq_GrBasic placed;
  placed.ObjectRole = TObjectRole::Furniture;
  placed.Tag = 13;
  drag_->Source = &placed;
  house_->RecordAt(13)->ItemId = kVase;
  DragOver(36, 20, kVase);
  drag_->UpdateTargetCell();
  EXPECT_EQ(drag_->TargetCell, (std::array<int32_t, 3>{36, 20, 3}));
  drag_->Source = &icon_;
}

// Two back-wall tiles under the mouse: only the front-right one of the
// scan is hovered. A floor tile is hovered by its own hit test, and only
// while a piece stands on it; the first hovered tile clears those the scan
// meets after it.
TEST_F(DragPlacementTest, OnlyTheFirstTileOfTheScanIsHovered) {
  house_->FloorRects[kFloor] = Rect(27, 15, 31, 60);  // columns 0..5
  const TPoint standing = house_->CellToScreen(30, 20, 1);
  player_.PosX = standing.X;
  player_.PosY = standing.Y;
  const TPoint a = house_->CellToScreen(4 + 26, 0 + 15, 1);
  const TPoint b = house_->CellToScreen(5 + 26, 0 + 15, 1);
  const TPoint mouse{(a.X + b.X) / 2, (a.Y + b.Y) / 2 + 15};
  device_.SetMousePos(mouse.X, mouse.Y);
  drag_->FindHoverTile();
  EXPECT_EQ(drag_->HoverTile, (std::array<int32_t, 2>{5, 0}));
  EXPECT_TRUE(Tile(5, 0).Hovered);
  EXPECT_FALSE(Tile(4, 0).Hovered);

  // Two floor tiles whose controls cover the mouse, the right one without
  // a piece.
  for (const int32_t column : {2, 3}) {
    TFq_GrBasic& t = Tile(column, 3);
    t.Left = mouse.X - 10;
    t.Top = mouse.Y - 10;
    t.Width = t.Height = 20;
  }
  Piece(2, 3, 7);
  drag_->FindHoverTile();
  EXPECT_EQ(drag_->HoverTile, (std::array<int32_t, 2>{2, 3}));
  EXPECT_TRUE(Tile(2, 3).Hovered);
  EXPECT_FALSE(Tile(3, 3).Hovered);
  EXPECT_FALSE(Tile(5, 0).Hovered);

  // On floor 5 outside every area rectangle (cell 30 lies left of them all)
  // nothing is scanned.
  player_.FloorKind = 5;
  drag_->FindHoverTile();
  EXPECT_EQ(drag_->HoverTile, (std::array<int32_t, 2>{0, 0}));
}

// The depth pass draws a dragged bench column by column: its anchor cell
// takes the 60-pixel middle slice, the next cell the 30-pixel slice right
// of it; other cells and other levels draw nothing.
TEST_F(DragPlacementTest, ADraggedPieceIsDrawnInOneCellColumns) {
  fixtures::Picture sprite(300, 300, {0, 0, 0});
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 300; ++x)
      sprite.At(x, y) = x < 150 ? fixtures::Rgb{240, 0, 0} : fixtures::Rgb{0, 0, 240};
  Db().AddPicture(fixtures::MakeBmp(sprite), "bench", "", 0, true);
  house_->SetViewOrigin(-1610, -470);  // cell (30, 20) at map point (400, 250)
  TFq_GrBasic placed;
  placed.ObjectRole = TObjectRole::Furniture;
  placed.Tag = 4;
  house_->RecordAt(4)->ItemId = kBench;
  drag_->Source = &placed;
  drag_->ItemId = kBench;
  drag_->PictureIndex = Db().IndexOfName("bench");
  drag_->Width = 300;
  drag_->Height = 300;
  drag_->Visible = true;
  drag_->TargetCell = {30, 20, 1};
  const auto fb = [](int32_t x, int32_t y) { return FrameBuffer[size_t(y) * 800 + size_t(x)]; };
  const uint16_t red = P565(240, 0, 0), blue = P565(0, 0, 240);
  drag_->DrawDragSlice(30, 20, 2);
  drag_->DrawDragSlice(32, 20, 1);
  drag_->DrawDragSlice(30, 21, 1);
  for (int32_t x = 250; x < 550; ++x)
    EXPECT_EQ(fb(x, 200), 0) << x;
  drag_->DrawDragSlice(30, 20, 1);
  drag_->DrawDragSlice(31, 20, 1);
  EXPECT_EQ(fb(369, 200), 0);
  EXPECT_EQ(fb(370, 200), red);
  EXPECT_EQ(fb(399, 200), red);
  EXPECT_EQ(fb(400, 200), blue);
  EXPECT_EQ(fb(459, 200), blue);
  EXPECT_EQ(fb(460, 200), 0);
  drag_->Source = &icon_;
}

}  // namespace
}  // namespace itemtest
