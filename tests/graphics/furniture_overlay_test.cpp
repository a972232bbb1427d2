/*
 * Checks the furniture drawing aids, which turn a layout into pen, move and line calls, and the
 * canvas that puts such lines into the frame buffer. The aids read a fake layout with simple
 * projection arithmetic and draw on a canvas that logs text, so order, pen and coordinates can be
 * compared exactly. The frame-buffer canvas is tested separately by its pixels. An aids object
 * only borrows its layout and canvas, so both must outlive it.
 */
#include "graphics/furniture_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/message_box.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Writes every canvas call as text: "pen C W", "move X,Y", "line X,Y",
// "release".
class RecordingCanvas : public TLineCanvas {
 public:
  // Calls pile up until a test clears them, so counts cover everything since the last clear.
  std::vector<std::string> Calls;
  void SetPen(TColor c, int32_t w) override {
    std::ostringstream s;
    s << "pen " << std::hex << c << std::dec << " " << w;
    Calls.push_back(s.str());
  }
  void MoveTo(int32_t x, int32_t y) override { Add("move", x, y); }
  void LineTo(int32_t x, int32_t y) override { Add("line", x, y); }
  void Release() override { Calls.push_back("release"); }
  // Matches only at the start of a call: rfind with position 0 looks nowhere else.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : Calls)
      n += c.rfind(prefix, 0) == 0;
    return n;
  }

 private:
  void Add(const char* what, int32_t x, int32_t y) {
    Calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

// A layout whose cell (x, y, z) is at screen (x * 10, y * 10 - z); item 1 is
// 2 x 1 x 3, item 2 has no row.
class FakeLayout : public TFurnitureLayoutView {
 public:
  // One slot more than kRecords because the tests number pieces from 1. at() throws on a number
  // outside the table instead of reading past it.
  std::vector<TFurnitureRec> Records = std::vector<TFurnitureRec>(kRecords + 1);
  uint16_t Count = 0;
  int32_t ExtX = 2;
  int32_t ExtY = 1;
  TRect Floor{1, 1, 2, 2};
  bool Fail = false;

  uint16_t PieceCount() const override { return Count; }
  TFurnitureRec Record(int32_t n) const override { return Records.at(size_t(n)); }
  int32_t ExtentX() const override { return ExtX; }
  int32_t ExtentY() const override { return ExtY; }
  TRect FloorArea(uint8_t) const override { return Floor; }
  // Returning false leaves the three sizes unset, so a caller must test the result before using
  // them.
  bool ItemSize(uint16_t id, uint8_t& sx, uint8_t& sy, uint8_t& h) const override {
    if (id != 1) return false;
    sx = 2;
    sy = 1;
    h = 3;
    return true;
  }
  void CellToScreen(int32_t x, int32_t y, int32_t z, int32_t& sx, int32_t& sy) const override {
    if (Fail) throw std::runtime_error("projection");
    // Widened to 64 bits before multiplying: INT32_MAX * 10 would overflow 32 bits, and the result
    // is clamped back to INT32_MAX.
    sx = platform::Clamp32(int64_t{x} * 10);
    sy = platform::Clamp32(int64_t{y} * 10 - z);
  }
};

class FurnitureOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetMessageBoxService(&boxes_); }
  // The service points at a member of the fixture, so it is detached before that member is
  // destroyed.
  void TearDown() override { platform::SetMessageBoxService(nullptr); }
  // Count goes up by one per call whatever the slot, so it is the number of pieces placed, not the
  // highest slot. Filling a slot twice would count it twice.
  void Place(int n, uint16_t item, int32_t x, int32_t y, uint8_t rotation = 0) {
    layout_.Records[size_t(n)] = {item, x, y, 0, rotation};
    ++layout_.Count;
  }
  TGY_DrawFurniture Aids() {
    TGY_DrawFurniture aids(nullptr);
    aids.Layout = &layout_;
    aids.Canvas = &canvas_;
    return aids;
  }

  FakeLayout layout_;
  RecordingCanvas canvas_;
  platform::RecordingMessageBox boxes_;
};

// The first pass draws the base and the upright at the piece's own corner; the second draws the
// top and the other three uprights. Pen 1 is used for the three edges meeting at that corner. The
// origin is subtracted, so y = 0 lands on 0 - (-100) = 100, and height 3 lifts the top to 97.
TEST_F(FurnitureOverlayTest, ABoxIsDrawnInItsTenStrokes) {
  Place(1, 1, 0, 0);
  TGY_DrawFurniture aids = Aids();
  aids.BoxLinesOn = true;
  aids.SetOrigin(0, -100);
  aids.DrawFurnitureBoxes();
  const std::vector<std::string> expected = {
      "pen ff11ee 2", "move 0,100",  "pen ff11ee 1", "line 0,110", "pen ff11ee 2",
      "line 20,110",  "line 20,100", "pen ff11ee 1", "line 0,100", "move 0,100",
      "line 0,97",    "release",     "pen ff11ee 2", "move 0,97",  "line 0,107",
      "line 20,107",  "line 20,97",  "line 0,97",    "move 0,110", "line 0,107",
      "move 20,110",  "line 20,107", "move 20,100",  "line 20,97", "release",
  };
  EXPECT_EQ(canvas_.Calls, expected);
}

TEST_F(FurnitureOverlayTest, BoxesGoRowByRowLeftToRightAndRotatedPiecesTurn) {
  Place(1, 1, 5, 2);
  Place(2, 1, 1, 2);
  Place(4, 1, 9, 1, 1);  // rotated: 1 wide, 2 deep
  Place(5, 2, 0, 0);     // no item row: skipped
  TGY_DrawFurniture aids = Aids();
  aids.BoxLinesOn = true;
  aids.DrawFurnitureBoxes();
  std::vector<std::string> firstMoves;
  // Starts at 1 because each step looks back one call. The second pass of a box also moves under
  // pen 2, but a line follows that move, so it is not taken for a new box.
  for (size_t i = 1; i < canvas_.Calls.size(); ++i)
    // A box starts with a move under pen 2 that a pen-1 stroke follows.
    if (canvas_.Calls[i - 1] == "pen ff11ee 2" && canvas_.Calls[i].rfind("move", 0) == 0 &&
        i + 1 < canvas_.Calls.size() && canvas_.Calls[i + 1] == "pen ff11ee 1")
      firstMoves.push_back(canvas_.Calls[i]);
  // Sorted by y and then x: cell (9, 1) comes before (1, 2) and (5, 2), though it was placed after
  // them.
  EXPECT_EQ(firstMoves, (std::vector<std::string>{"move 90,10", "move 10,20", "move 50,20"}));
  // The rotated piece's base: along x 1 cell, along y 2 cells.
  const auto at = std::find(canvas_.Calls.begin(), canvas_.Calls.end(), "move 90,10");
  ASSERT_NE(at, canvas_.Calls.end());
  // The calls after the move are pen 1, a line, pen 2, a line. Turned, the piece spans y 1 to 3
  // and x 9 to 10, hence 30 and 100.
  EXPECT_EQ(*(at + 2), "line 90,30");
  EXPECT_EQ(*(at + 4), "line 100,30");
  // Two passes for each of the three drawn boxes; the piece without an item row adds no release.
  EXPECT_EQ(canvas_.Count("release"), 6);
}

TEST_F(FurnitureOverlayTest, WithoutBoxLinesThePiecesOnlyTakeAndReleaseTheCanvas) {
  Place(1, 1, 0, 0);
  Place(2, 1, 3, 0);
  TGY_DrawFurniture aids = Aids();
  aids.DrawFurnitureBoxes();
  EXPECT_EQ(canvas_.Calls, (std::vector<std::string>{"release", "release"}));
  canvas_.Calls.clear();
  // Both records are still filled in, so the count of 0 is what stops the drawing.
  layout_.Count = 0;
  aids.BoxLinesOn = true;
  aids.DrawFurnitureBoxes();
  EXPECT_TRUE(canvas_.Calls.empty());
}

TEST_F(FurnitureOverlayTest, GridLinesCoverTheExtentsAndTheFloorAreaWithItsClosingEdges) {
  TGY_DrawFurniture aids = Aids();
  // Rows run from x = 0 to 30, the far side of cell ExtX. A column starts at (x * 10 - 1, -1) and
  // ends at (x * 10, 18), so it leans by one pixel.
  aids.DrawCellGrid();
  // ExtY + 1 rows and ExtX + 1 columns; columns one pixel left, ends one up.
  const std::vector<std::string> cells = {
      "pen 339922 1", "move 0,-1", "line 30,-1", "move 0,9",   "line 30,9",  "move -1,-1",
      "line 0,18",    "move 9,-1", "line 10,18", "move 19,-1", "line 20,18", "release",
  };
  EXPECT_EQ(canvas_.Calls, cells);
  struct Case {
    TRect Floor;
    int Horizontal, Vertical;
  };
  // Lines run from Left to Right + 1 and from Top to Bottom + 1 inclusive. Left 5 with Right 4
  // still gives one column, at 5, while Right 3 gives none.
  for (const Case& c : {Case{{1, 1, 2, 2}, 3, 3}, Case{{5, 1, 3, 2}, 3, 0},
                        Case{{1, 5, 2, 3}, 0, 3}, Case{{5, 1, 4, 2}, 3, 1}}) {
    canvas_.Calls.clear();
    layout_.Floor = c.Floor;
    aids.DrawFloorGrid();
    EXPECT_EQ(canvas_.Count("move"), c.Horizontal + c.Vertical)
        << c.Floor.Left << "," << c.Floor.Top << "," << c.Floor.Right << "," << c.Floor.Bottom;
    EXPECT_EQ(canvas_.Calls.front(), "pen 0 1");
  }
}

// With these values a plain extent + 1, cell + 1 or subtraction of the origin would overflow 32
// bits. The 6 is the number of moves in one box.
TEST_F(FurnitureOverlayTest, ABrokenLayoutNeitherOverflowsNorDrawsForEver) {
  layout_.ExtX = INT32_MAX;
  layout_.ExtY = INT32_MAX;
  layout_.Floor = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  Place(1, 1, INT32_MAX, INT32_MAX, 1);
  TGY_DrawFurniture aids = Aids();
  aids.BoxLinesOn = true;
  aids.SetOrigin(INT32_MIN, INT32_MAX);
  aids.DrawCellGrid();
  aids.DrawFloorGrid();
  aids.DrawFurnitureBoxes();
  EXPECT_EQ(canvas_.Count("move"), 4 * 1025 + 6);  // four grids cut at 1,025 lines, one box
}

TEST_F(FurnitureOverlayTest, ShowDrawsTheCellGridOnlyWithTheGridPicture) {
  TGY_DrawFurniture aids = Aids();
  aids.CellGridOn = true;
  aids.Show(0, 0, nullptr);
  EXPECT_TRUE(canvas_.Calls.empty());
  // The frame's own call still draws it.
  TGY_DrawFurniture* saved = DrawFurniture;
  // The global is pointed at a local object, so it is put back right after the call, before any
  // check, and never outlives the test pointing there.
  DrawFurniture = &aids;
  DrawFurnitureFrame(true, false, 0, 0, &canvas_);
  DrawFurniture = saved;
  EXPECT_EQ(canvas_.Count("pen 339922"), 1);
  EXPECT_TRUE(aids.HousePassOn);
  canvas_.Calls.clear();
  aids.GridPicture = true;
  aids.Show(0, 0, nullptr);
  EXPECT_EQ(canvas_.Count("pen 339922"), 1);
  // No layout: nothing at all.
  canvas_.Calls.clear();
  aids.Layout = nullptr;
  aids.FloorGridOn = aids.BoxesOn = true;
  aids.Show(0, 0, nullptr);
  EXPECT_TRUE(canvas_.Calls.empty());
}

// CellToScreen throws on each frame, and Show must catch it: the same object reports the first
// failure and stays silent for the next two.
TEST_F(FurnitureOverlayTest, AFailureShowsItsBoxOnceNotOnEveryFrame) {
  layout_.Fail = true;
  TGY_DrawFurniture aids = Aids();
  aids.FloorGridOn = true;
  for (int frame = 0; frame < 3; ++frame)
    aids.Show(0, 0, nullptr);
  ASSERT_EQ(boxes_.Log.size(), 1u);
  EXPECT_EQ(boxes_.Log[0].Text,
            "\xB5\x6F\xA5\xCD\xBF\xF9\xBB\x7E"
            "!! TGY_FurnitureMng.Show()");
}

// The frame-buffer canvas: the GDI line without its end point, a 2 x 2 pen,
// the colour packed from $00BBGGRR, clipped at the screen.
class FrameCanvasTest : public PicDbTest {};

// With pen 1 the line covers x 10 to 13. With pen 2, points (20, 20) and (20, 21) each fill a 2 x
// 2 block; the blocks overlap in row 21, leaving 2 columns by 3 rows, 6 pixels. Red is the low
// byte of the pen colour but the top five bits of the pixel.
TEST_F(FrameCanvasTest, LinesLeaveTheEndPointAndClipAtTheScreen) {
  TFrameBufferCanvas canvas;
  canvas.SetPen(0x000000FF, 1);  // red
  canvas.MoveTo(10, 10);
  canvas.LineTo(14, 10);
  EXPECT_EQ(CountDrawn(), 4);
  EXPECT_EQ(Fb(10, 10), 0xF800);
  EXPECT_EQ(Fb(13, 10), 0xF800);
  EXPECT_EQ(Fb(14, 10), 0);
  canvas.SetPen(0x00FF0000, 2);  // blue, pen 2
  canvas.MoveTo(20, 20);
  canvas.LineTo(20, 22);
  // Counts the whole frame, so the four red pixels are still included.
  EXPECT_EQ(CountDrawn(), 4 + 6);
  EXPECT_EQ(Fb(21, 22), 0x001F);  // the lower point's block
  EXPECT_EQ(Fb(20, 23), 0);
  // A diagonal and lines across the edges.
  canvas.SetPen(0x00FFFFFF, 1);
  canvas.MoveTo(100, 100);
  canvas.LineTo(103, 103);
  EXPECT_EQ(Fb(102, 102), 0xFFFF);
  EXPECT_EQ(Fb(103, 103), 0);
  // Starts left of the screen and ends right of it, so both ends are cut and the row is filled
  // from 0 to 799.
  canvas.MoveTo(-5, 599);
  canvas.LineTo(900, 599);
  EXPECT_EQ(Fb(0, 599), 0xFFFF);
  EXPECT_EQ(Fb(799, 599), 0xFFFF);
  // The line spans 200 million pixels, so a canvas that stepped through them before clipping would
  // show in the running time.
  canvas.MoveTo(-100'000'000, -5);
  canvas.LineTo(100'000'000, -5);  // off the screen: nothing, and quickly
  EXPECT_EQ(Fb(0, 0), 0);
}

}  // namespace
