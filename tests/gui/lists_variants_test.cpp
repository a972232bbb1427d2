// The image list, the message viewer and the GPS list: their line columns,
// the viewer's wrapping and message store, and where each draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/pic_db.h"
#include "gui/lists/gps_list.h"
#include "gui/lists/img_list_box.h"
#include "gui/lists/select_text_plus.h"
#include "tests/gui/dot_font_screen.h"
#include "text/draw_font.h"

namespace {

// One character of two bytes. Widths here are counted in bytes, so it shows whether a cut falls
// between its halves.
const std::string kBig5 = "\xA4\xA4";

// Wraps one message in a fresh viewer and hands back the display lines. The bounds must be set
// before the message is added, because the wrapping uses the width in force at that moment: 8
// pixels a byte, so 160 gives 20 bytes and 24 gives 3.
std::vector<std::string> Wrapped(int32_t width, const std::string& text, bool indent) {
  TFq_SelectTextPlus viewer;
  viewer.SetBounds(0, 0, width, 100);
  viewer.AddMessage(text, 0xFFFF, indent, 0);
  return viewer.Lines;
}

}  // namespace

// --- The message viewer ----------------------------------------------------------------

TEST(SelectTextPlusWrap, CutsByWidthOnCharactersAndCarriageReturns) {
  // 45 bytes without a space, so only the width can cut them. At 20 bytes a line the indented form
  // takes 20, then 4 + 16, then 4 + 9, as the indentation uses up room on the later lines; the
  // plain form takes 20, 20 and 5.
  const std::string a45(45, 'a');
  const std::string pad = "    ";
  struct Case {
    const char* name;
    int32_t width;
    std::string text;
    bool indent;
    // The expected lines also fix what happens to separators. A carriage return is dropped, and
    // the line after it starts without indentation even when indent is set. A space at a word
    // break stays at the end of the upper line: "Knight " is 7 of 10 bytes, and "Sword" would need
    // 5 more.
    std::vector<std::string> lines;
  } cases[] = {
      {"indented",
       160,
       a45,
       true,
       {a45.substr(0, 20), pad + a45.substr(0, 16), pad + a45.substr(0, 9)}},
      {"plain", 160, a45, false, {a45.substr(0, 20), a45.substr(0, 20), a45.substr(0, 5)}},
      {"the 20th byte leads a character",
       160,
       std::string(19, 'x') + kBig5 + "yy",
       false,
       {std::string(19, 'x'), kBig5 + "yy"}},
      {"a carriage return within the line", 24, "AB\rCD", true, {"AB", "CD"}},
      {"a carriage return beyond the line", 16, "ABC\rD", false, {"AB", "C", "D"}},
      // Too narrow for a character, or for the indentation and a character:
      // every line still takes one, so the wrapping ends.
      {"one byte wide", 8, kBig5 + "xy", true, {kBig5, pad + "x", pad + "y"}},
      {"no width", 0, "ab", false, {"a", "b"}},
      {"words stay whole", 80, "Knight Sword", false, {"Knight ", "Sword"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Wrapped(c.width, c.text, c.indent), c.lines) << c.name;
}

// Follows messages through two stores: the display lines, which the width decides, and the
// messages with their info, from which those lines can be built again.
TEST(SelectTextPlusWrap, MessagesKeepTheirInfoAndTheLastHundredRewrapOnResize) {
  TFq_SelectTextPlus viewer;
  viewer.SetBounds(0, 0, 160, 100);  // 20 bytes, 5 rows
  // An empty message is not stored, so the next one gets the first info entry.
  viewer.AddMessage("", 0xFFFF, false, 9);
  EXPECT_TRUE(viewer.Messages.empty());
  viewer.AddMessage(std::string(45, 'a'), 0xF800, true, 7);
  ASSERT_EQ(viewer.MessageInfo.size(), 1u);
  EXPECT_EQ(viewer.MessageInfo[0].LineCount, 3);
  // The value of a message is repeated for every display line it was cut into.
  EXPECT_EQ(viewer.LineValues, (std::vector<int32_t>{7, 7, 7}));
  EXPECT_EQ(viewer.LineColors[2], RGB565ToColor(0xF800));
  EXPECT_EQ(viewer.TopIndex, 0);  // adding does not scroll

  viewer.ClearAll();
  // 101 messages of 25 bytes, one more than the store keeps. At 20 bytes a line each takes two
  // lines, 202 in total, while the oldest message, m1000, drops out of the store.
  for (int i = 0; i <= 100; ++i)
    viewer.AddMessage(std::string(20, 'a') + "m" + std::to_string(i + 1000), 0xFFFF, false, i);
  ASSERT_EQ(viewer.Messages.size(), 100u);
  EXPECT_EQ(viewer.Messages.front(), std::string(20, 'a') + "m1001");
  EXPECT_EQ(viewer.MessageInfo.front().Value, 1);
  EXPECT_EQ(viewer.Count(), 202);  // the display lines stay

  // The 100 stored messages at two lines each give 200 lines; the two lines of m1000 are gone
  // because it can no longer be wrapped. They were added without indentation but come back with
  // it: 15 bytes, then 4 + 10. The top line becomes 200 - 5 rows = 195.
  viewer.SetBounds(0, 0, 120, 100);  // 15 bytes: every message again, indented
  EXPECT_EQ(viewer.CharsPerLine, 15);
  ASSERT_EQ(viewer.Count(), 200);
  EXPECT_EQ(viewer.Lines[0], std::string(15, 'a'));
  EXPECT_EQ(viewer.Lines[1], "    aaaaam1001");
  EXPECT_EQ(viewer.LineValues[199], 100);
  EXPECT_EQ(viewer.MessageInfo.back().LineCount, 2);
  EXPECT_EQ(viewer.TopIndex, 195);  // the end shows

  // Clear keeps the top line; a deleted line takes its value along.
  viewer.DeleteLine(0);
  EXPECT_EQ(viewer.LineValues.size(), 199u);
  // Still 1, since the first message had two lines and only the upper one was deleted.
  EXPECT_EQ(viewer.LineValues[0], 1);
  viewer.Clear();
  EXPECT_EQ(viewer.Count(), 0);
  EXPECT_EQ(viewer.TopIndex, 195);
  EXPECT_EQ(viewer.Messages.size(), 100u);
}

TEST(SelectTextPlusHits, ClicksGoThroughUnlessTheWindowAsksForTheLeftStrip) {
  TFq_SelectTextPlus viewer;
  viewer.SetBounds(100, 50, 200, 80);
  // The strip is 50 pixels wide and as high as the viewer, with the right and bottom edges
  // outside: x 100 to 149, y 50 to 129.
  struct Case {
    int32_t x, y;
    bool hit;
  } cases[] = {
      {100, 50, true}, {149, 129, true}, {150, 60, false}, {99, 60, false}, {120, 130, false}};
  for (const Case& c : cases) {
    viewer.PixelHitTest = true;
    EXPECT_FALSE(viewer.HitTest(c.x, c.y));
    viewer.PixelHitTest = false;
    EXPECT_EQ(viewer.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  }
}

class ListVariantsScreen : public DotFontScreen {};

TEST_F(ListVariantsScreen, AShortViewerTextSitsAtTheBottomUnlessTopAligned) {
  auto* viewer = new TFq_SelectTextPlus(window_);
  viewer->SetBounds(20, 20, 200, 200);  // 10 rows from (120, 120)
  for (const char* text : {"a", "b", "c"})
    viewer->AddWrappedLine(text, 0xFFFF, 0);
  // Rows are 20 pixels high and each letter leaves one dot, 2 pixels in from the left. Three lines
  // in ten rows leave seven empty above them when the text sits at the bottom: 120 + 7 * 20 = 260.
  struct Case {
    bool topAligned;
    std::vector<TPoint> dots;
  } cases[] = {{true, {{122, 120}, {122, 140}, {122, 160}}},
               {false, {{122, 260}, {122, 280}, {122, 300}}}};
  for (const Case& c : cases) {
    viewer->TopAligned = c.topAligned;
    ClearFrameBuffer();
    Frame();
    EXPECT_EQ(PixelsOf(0xFFFF), c.dots) << c.topAligned;
  }
}

// --- The image list --------------------------------------------------------------------

TEST_F(ListVariantsScreen, ImageLinesKeepTheirPictureEntries) {
  const int32_t pic = AddSolid("pic", 6, 6, {0xF8, 0, 0});
  TXe_ImgListBox list;
  list.AddImageLine("", "pic");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.LineImages.empty());
  // Indent and row height are copied into the entry when a line is added. "a" therefore keeps
  // height 20 although RowHeight changes to 30 before "b" is added.
  list.TextIndent = 12;
  list.AddImageLine("a", "pic");
  list.RowHeight = 30;
  // An unknown picture name still adds the line, with -1 as its picture.
  list.AddImageLine("b", "none");
  list.InsertImageLine("c", "pic", 0);
  list.InsertImageLine("d", "pic", 9);  // no such place
  list.InsertImageLine("", "pic", 0);
  ASSERT_EQ(list.Lines, (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(list.LineData, (std::vector<std::string>{"0", "0", "0"}));
  ASSERT_EQ(list.LineImages.size(), 3u);
  EXPECT_EQ(list.LineImages[1].Picture, pic);
  EXPECT_EQ(list.LineImages[1].Indent, 12);
  EXPECT_EQ(list.LineImages[1].Height, 20);
  EXPECT_EQ(list.LineImages[2].Picture, -1);
  EXPECT_EQ(list.LineImages[2].Height, 30);
  list.DeleteLine(0);
  EXPECT_EQ(list.LineImages[0].Height, 20);

  list.SetActiveIndex(1);
  list.SetActiveIndex(2);  // beyond the last line
  EXPECT_EQ(list.ActiveIndex, 1);
  // Only one line is left now, so the active index points past the end until it is set or cleared.
  list.DeleteLine(1);
  EXPECT_EQ(list.ActiveIndex, 1);  // deletions leave it
  list.ClearActive();
  EXPECT_EQ(list.ActiveIndex, -1);
  list.Clear();
  EXPECT_TRUE(list.LineImages.empty());

  list.SetBounds(0, 0, 100, 100);
  EXPECT_EQ(list.RowCount, 3);  // 100 div 30
  for (const char* text : {"1", "2", "3", "4", "5"})
    list.AddImageLine(text, "");
  bool handled = false;
  list.WheelEnabled = false;
  list.WheelDown(0, {}, handled);
  EXPECT_EQ(list.TopIndex, 0);
  list.WheelEnabled = true;
  list.WheelDown(0, {}, handled);
  EXPECT_EQ(list.TopIndex, 1);
}

TEST_F(ListVariantsScreen, ImageListDrawsTextPicturesAndItsTwoBars) {
  const uint16_t bg = To565({0x10, 0x20, 0x30});
  const uint16_t red = To565({0xF8, 0, 0});
  AddSolid("pic", 6, 6, {0xF8, 0, 0});
  auto* list = new TXe_ImgListBox(window_);
  list->RowHeight = 30;
  list->TextIndent = 12;
  list->StyledText = false;
  list->SetBounds(20, 20, 200, 120);  // 4 rows from (120, 120)
  list->AddImageLine("a", "");
  list->AddImageLine("b", "pic");
  list->AddImageLine("c", "");
  // Emptied directly, because AddImageLine ignores a line with empty text.
  list->Lines[1].clear();  // a line without text keeps its picture

  // Alignment 2 and 3 move the text down by 5 and 10 pixels in the 30-pixel row, and 0 draws like
  // 1. The dots stand at x 134, which is 120 + 2 + the indent of 12.
  struct Case {
    uint8_t align;
    int32_t dy;
  } cases[] = {{1, 0}, {2, 5}, {3, 10}, {0, 0}};
  MoveMouse(0, 0);
  for (const Case& c : cases) {
    list->TextAlign = c.align;
    ClearFrameBuffer();
    Frame();
    EXPECT_EQ(PixelsOf(0xFFFF), (std::vector<TPoint>{{134, 120 + c.dy}, {134, 180 + c.dy}}))
        << int(c.align);
  }
  // The picture starts at the left edge of row 1, at 120 + 30, and the text indent does not move
  // it.
  EXPECT_EQ(Fb(120, 150), red);
  EXPECT_EQ(Fb(125, 155), red);
  list->HideImages = true;
  ClearFrameBuffer();
  Frame();
  EXPECT_TRUE(PixelsOf(red).empty());

  // The active bar, blended from 2 pixels above its row to 2 above the next
  // and 3 pixels short of the right edge; the hover bar the same way.
  list->SetActiveIndex(2);
  MoveMouse(200, 125);
  Frame();
  // The frame before this one lets the list notice the mouse; the next one draws the bars on a
  // cleared buffer.
  ClearFrameBuffer();
  Frame();
  EXPECT_TRUE(list->MouseOver);
  EXPECT_EQ(list->ActiveRow, 2);
  // The blended colours are sampled from inside the bars, clear of text and picture, and then
  // serve as the reference for the edges below.
  const uint16_t active = Fb(200, 190), hover = Fb(200, 130);
  EXPECT_NE(active, bg);
  EXPECT_NE(hover, bg);
  EXPECT_NE(active, hover);
  // Opposite corners of the active bar, both still inside it. Row 2 starts at 180, so the bar runs
  // from 178 to 208, and its last column is 317 in a list that ends before 320.
  for (TPoint p : {TPoint{120, 178}, TPoint{317, 208}})
    EXPECT_EQ(Fb(p.X, p.Y), active) << p;
  for (TPoint p : {TPoint{120, 177}, TPoint{318, 190}, TPoint{120, 209}})
    EXPECT_EQ(Fb(p.X, p.Y), bg) << p;
  for (TPoint p : {TPoint{120, 118}, TPoint{317, 148}})
    EXPECT_EQ(Fb(p.X, p.Y), hover) << p;
  // No hover bar over the line without text; the active line scrolled out
  // leaves no bar.
  MoveMouse(200, 155);
  Frame();
  ClearFrameBuffer();
  Frame();
  EXPECT_TRUE(PixelsOf(hover).empty());
  list->SetTopIndex(1);
  list->SetActiveIndex(0);
  ClearFrameBuffer();
  Frame();
  EXPECT_EQ(list->ActiveRow, -1);
  EXPECT_TRUE(PixelsOf(active).empty());
}

// --- The GPS list ------------------------------------------------------------------------

TEST_F(ListVariantsScreen, GpsRowsWithASubLineDrawTwoLinesSixteenPixelsApart) {
  auto* list = new TGPSList(window_);
  list->SetBounds(20, 20, 200, 100);
  list->StyledText = false;
  list->LargeFont = false;  // the 16-pixel routine all the same
  list->AddLine("a", "", "");
  // A sub-line of a single space counts as none, so row 0 is drawn as an ordinary row. Each
  // sub-line is added right after the line it belongs to.
  list->AddSubLine(" ");
  list->AddLine("b", "", "");
  list->AddSubLine(kBig5);
  MoveMouse(0, 0);
  ClearFrameBuffer();
  Frame();
  // Row 0 at the usual place; row 1 at 140 - 6, its 12-pixel sub-line at
  // 140 + 10.
  EXPECT_EQ(PixelsOf(0xFFFF), (std::vector<TPoint>{{122, 120}, {122, 134}, {122, 150}}));
  // Clearing must empty the sub-lines too, or lines added later would be paired with old ones.
  list->Clear();
  EXPECT_TRUE(list->SecondLines.empty());
}
