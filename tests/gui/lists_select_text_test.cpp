// The text list: rows and hover, selection, keys, scrolling with and
// without a scroll bar, the line columns, and one drawn list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/font_writers.h"
#include "graphics/pic_db.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "platform/key_codes.h"
#include "tests/gui/gui_fixture.h"
#include "text/draw_font.h"

namespace {

using namespace keys;

std::string Line(int i) {
  return "line" + std::to_string(i);
}

}  // namespace

TEST(SelectTextRows, RowCountCountsALastRowWithoutItsSpacing) {
  struct Case {
    int32_t lineHeight, spacing, height, rows;
  } cases[] = {{20, 0, 110, 5}, {20, 6, 130, 5}, {20, 6, 150, 6}, {20, 0, 19, 0}, {20, 0, 20, 1}};
  for (const Case& c : cases) {
    TFq_SelectText list;
    list.LineHeight = c.lineHeight;
    list.LineSpacing = c.spacing;
    list.SetBounds(0, 0, 100, c.height);
    EXPECT_EQ(list.RowCount, c.rows) << c.height << " spacing " << c.spacing;
  }
  TFq_SelectText choice;
  choice.IsChoiceList = true;
  choice.SetLineHeight(30);
  choice.SetHeight(96);
  EXPECT_EQ(choice.LineHeight, 24);
  EXPECT_EQ(choice.RowCount, 4);

  TFq_SelectText small;
  small.LargeFont = false;
  small.SetLineHeight(10);
  EXPECT_EQ(small.LineHeight, 15);
}

TEST(SelectTextLines, ColumnsStayParallel) {
  TFq_SelectText list;
  list.AddLine("", "", "x");
  EXPECT_EQ(list.Count(), 0);
  list.AddLine("a", "", "1");
  list.AddColorLine("b", -1, false, "2");
  list.AddTaggedLine("c", 1, "", "3");
  list.InsertLine("", 1, "", "");
  list.InsertLine("bad", 9, "", "");  // no such place: ignored
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Lines, (std::vector<std::string>{"a", "", "b", "c"}));
  // -1 is the 16-bit white, drawn white.
  EXPECT_EQ(list.LineColors, (std::vector<uint32_t>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
  EXPECT_EQ(list.LineTags, (std::vector<uint8_t>{0, 0, 0, 1}));
  EXPECT_EQ(list.LineData, (std::vector<std::string>{"1", "", "2", "3"}));
  EXPECT_EQ(list.IndexOf("b"), 2);
  EXPECT_EQ(list.IndexOf("B"), -1);
  std::string all;
  list.GetText(all);
  EXPECT_EQ(all, "a\r\n\r\nb\r\nc\r\n");
  std::string one;
  EXPECT_FALSE(list.GetLine(7, one));
  EXPECT_EQ(one, "");

  list.SelectedIndex = 1;
  list.DeleteLine(1);
  list.DeleteLine(-1);
  EXPECT_EQ(list.SelectedIndex, 1);  // now the line that moved up
  EXPECT_EQ(list.Lines[1], "b");

  // Filled from a text, every column gets one entry per line.
  list.SetText("x\r\ny\nz\r\n");
  EXPECT_EQ(list.Lines, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(list.LineIcons, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(list.LineData.size(), 3u);
  list.SetLineColor(1, 0xF800);  // 16-bit red
  list.SetLineColor(5, 0xF800);
  EXPECT_EQ(list.LineColors[1], 0x0000FFu);
  list.SetAllColors(0x001F);  // 16-bit blue
  EXPECT_EQ(list.Color, 0xFF0000u);
  EXPECT_EQ(list.LineColors, (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0xFF0000}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.SelectedIndex, -1);
}

TEST(SelectTextLines, CutLengthEndsOnACharacterBoundary) {
  const std::string big = "\xA4\xA4";
  struct Case {
    std::string text;
    int32_t n, want;
  } cases[] = {
      {"abcdef", 3, 3}, {"ab" + big + "c", 3, 2}, {"ab" + big + "c", 4, 4}, {"ab" + big, 9, 4},
      {"abc", 0, 0},    {"abc", -2, 0},           {big + big, 1, 0},        {big + big, 3, 2},
      {"a\xA4", 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TFq_SelectText::CutLength(c.text, c.n), c.want) << c.text << " " << c.n;
}

TEST(SelectTextScroll, StepsPagesAndCurrentIndex) {
  TFq_SelectText list;
  list.SetBounds(0, 0, 100, 100);  // 5 rows
  for (int i = 0; i < 12; ++i)
    list.AddLine(Line(i), "", "");
  list.ScrollDown();
  EXPECT_EQ(list.TopIndex, 1);
  list.ScrollTo(99);
  EXPECT_EQ(list.TopIndex, 7);
  list.ScrollDown();
  EXPECT_EQ(list.TopIndex, 7);  // the last line is on the bottom row
  list.PageUp();
  EXPECT_EQ(list.TopIndex, 2);
  list.PageUp();
  EXPECT_EQ(list.TopIndex, 0);
  list.PageDown();
  list.PageDown();
  EXPECT_EQ(list.TopIndex, 7);
  list.SetTopIndex(40);  // beyond the last line: nothing
  EXPECT_EQ(list.TopIndex, 7);
  list.ScrollToTop();
  EXPECT_EQ(list.TopIndex, 0);

  list.HoverRow = 2;
  list.SetCurrentIndex(9);
  EXPECT_EQ(list.TopIndex, 7);
  EXPECT_EQ(list.HoverRow, 2);
  list.SetCurrentIndex(3);
  EXPECT_EQ(list.TopIndex, 3);
  EXPECT_EQ(list.HoverRow, 0);
  // Without a hover row the line comes in at the top, not below the list.
  list.HoverRow = -1;
  list.SetCurrentIndex(10);
  EXPECT_EQ(list.TopIndex, 10);
  EXPECT_EQ(list.HoverRow, 0);
  EXPECT_EQ(list.CursorIndex(), 10);
}

TEST(SelectTextScroll, KeysMoveTheHoverAndScrollAtTheEdges) {
  TFq_SelectText list;
  list.SetBounds(0, 0, 100, 60);  // 3 rows
  for (int i = 0; i < 5; ++i)
    list.AddLine(Line(i), "", "");
  std::vector<int32_t> selected;
  list.OnItemSelect = [&](int32_t i) { selected.push_back(i); };
  auto key = [&](uint16_t k) { list.KeyDown(k, 0); };
  list.HoverRow = 0;
  key(kDown);
  key(kDown);
  EXPECT_EQ(list.HoverRow, 2);
  key(kDown);  // bottom row: scrolls
  EXPECT_EQ(list.TopIndex, 1);
  EXPECT_EQ(list.HoverRow, 2);
  key(kDown);
  key(kDown);  // the last line is shown: nothing more
  EXPECT_EQ(list.TopIndex, 2);
  key(kEnter);
  EXPECT_EQ(selected, std::vector<int32_t>{4});
  EXPECT_EQ(list.SelectedIndex, -1);
  list.HoverRow = 0;
  key(kUp);  // top row: scrolls up, the hover stays
  EXPECT_EQ(list.TopIndex, 1);
  EXPECT_EQ(list.HoverRow, 0);
  key(kPageDown);
  EXPECT_EQ(list.TopIndex, 2);
  key(kPageUp);
  key(kPageUp);
  EXPECT_EQ(list.TopIndex, 0);
}

class SelectTextScreen : public GuiTest {
 protected:
  // A window at (100, 100) with a 100 x 110 list at (20, 20) in it: the
  // list's rows start at screen y 120.
  TFq_SelectText* MakeList(int lines) {
    AddSolid("bg", 300, 200, {0x10, 0x20, 0x30});
    window_ = NewWindow("bg", 100, 100, 300, 200);
    auto* list = new TFq_SelectText(window_);
    list->SetBounds(20, 20, 100, 110);
    for (int i = 0; i < lines; ++i)
      list->AddLine(Line(i), "", "");
    return list;
  }
  TFq_FixedForm* window_ = nullptr;
};

TEST_F(SelectTextScreen, HoverFollowsTheMouseOutsideTheSpacingAndTheEmptyStrip) {
  TFq_SelectText* list = MakeList(8);
  struct Case {
    int32_t spacing, height, mouseY, hover;
  } cases[] = {
      {0, 110, 120, 0},  {0, 110, 159, 1}, {0, 110, 219, 4},
      {0, 110, 225, -1},  // the 10-pixel strip below the fifth row
      {6, 130, 139, 0},   // row 0, last pixel before the spacing
      {6, 130, 140, -1},  // the 6 pixels of spacing below it
      {6, 130, 145, -1}, {6, 130, 146, 1}, {0, 110, 400, -1},  // off the list
  };
  for (const Case& c : cases) {
    list->LineSpacing = c.spacing;
    list->SetBounds(20, 20, 100, c.height);
    MoveMouse(150, c.mouseY);
    Frame();
    EXPECT_EQ(list->HoverRow, c.hover) << c.spacing << " y " << c.mouseY;
  }
  // A short list: past its last line there is no hover, or the last line
  // with KeepHover.
  list->LineSpacing = 0;
  list->SetBounds(20, 20, 100, 110);
  while (list->Count() > 2)
    list->DeleteLine(2);
  MoveMouse(150, 185);
  Frame();
  EXPECT_EQ(list->HoverRow, -1);
  list->KeepHover = true;
  Frame();
  EXPECT_EQ(list->HoverRow, 1);
  MoveMouse(10, 10);
  Frame();
  EXPECT_EQ(list->HoverRow, 1);  // kept when the mouse leaves
}

TEST_F(SelectTextScreen, ClicksSelectToggleAndFireEvents) {
  TFq_SelectText* list = MakeList(8);
  std::vector<int32_t> selected, right;
  list->OnItemSelect = [&](int32_t i) { selected.push_back(i); };
  list->OnItemRightClick = [&](int32_t i) { right.push_back(i); };
  list->ToggleSelection = true;
  PressAt(150, 145);
  ReleaseAt(150, 145);
  EXPECT_EQ(list->SelectedIndex, 1);
  PressAt(150, 145);
  ReleaseAt(150, 145);
  EXPECT_EQ(list->SelectedIndex, -1);  // toggled off, the event still fires
  EXPECT_EQ(selected, (std::vector<int32_t>{1, 1}));
  PressAt(150, 225);  // the strip below the last row
  ReleaseAt(150, 225);
  EXPECT_EQ(list->SelectedIndex, -1);
  EXPECT_EQ(selected.size(), 2u);
  PressAt(150, 205, mbRight);
  ReleaseAt(150, 205, mbRight);
  EXPECT_EQ(right, std::vector<int32_t>{4});
  // The wheel goes to the list that the press focused.
  bool handled = false;
  device_.InputWheelDown(0, {150, 205}, handled);
  EXPECT_EQ(list->TopIndex, 1);
}

TEST_F(SelectTextScreen, AttachedScrollBarDrivesTheList) {
  TFq_SelectText* list = MakeList(12);
  auto* bar = new TFq_ScrollButton(window_);
  bar->SetPicture("", 130, 20, 10, 110, false, 0, 0, 0, 0);
  bar->ThumbPicture = -1;
  list->AttachScrollBar(bar);
  EXPECT_EQ(bar->Total, 12);
  EXPECT_EQ(bar->PageSize, 5);
  int topChanges = 0;
  list->OnTopChange = [&] { ++topChanges; };

  list->PageDown();  // the bar pages, not the list
  EXPECT_EQ(list->TopIndex, 0);
  list->TopIndex = 3;
  list->HoverRow = 0;
  uint16_t up = kUp;
  list->KeyDown(up, 0);
  EXPECT_EQ(list->TopIndex, 2);
  EXPECT_EQ(bar->Position, 2);  // the thumb follows

  bar->PageDown();
  EXPECT_EQ(list->TopIndex, 2);
  MoveMouse(0, 0);
  Frame();
  EXPECT_EQ(list->TopIndex, 7);
  EXPECT_EQ(topChanges, 1);

  list->AddLine("more", "", "");
  EXPECT_EQ(bar->Total, 13);
  list->Clear();
  EXPECT_EQ(bar->Position, 0);
  EXPECT_EQ(bar->Total, bar->PageSize);
}

TEST_F(SelectTextScreen, DrawsFrameBarsIconsAndText) {
  fixtures::WriteFontFolder(dir_);
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  const fixtures::Rgb red{0xFF, 0, 0};
  AddSolid("ico", 6, 6, red);
  TFq_SelectText* list = MakeList(0);
  list->SetBounds(20, 20, 100, 60);  // 3 rows
  list->StyledText = false;
  list->AddLine("A", "", "");
  list->AddLine("B", "ico", "");
  list->AddLine("C", "", "");
  list->AddLine("D", "", "");
  list->ShowSelection = true;
  list->SelectedIndex = 2;
  MoveMouse(150, 125);
  Frame();
  Frame();

  // The expected screen, drawn by hand in the same order.
  std::vector<uint16_t> want(800 * 600, 0);
  auto fill = [&](int l, int t, int r, int b, uint16_t v) {  // inclusive
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x)
        want[size_t(y * 800 + x)] = v;
  };
  const uint16_t bg = To565({0x10, 0x20, 0x30});
  const uint16_t high = To565({0xA6, 0xCA, 0xF0});  // $F0CAA6
  fill(100, 100, 399, 299, bg);
  fill(119, 117, 222, 118, high);  // frame, 2 pixels, around (119,117)-(222,180)
  fill(119, 179, 222, 180, high);
  fill(119, 117, 120, 180, high);
  fill(221, 117, 222, 180, high);
  fill(120, 118, 219, 137, high);        // hover bar, row 0
  fill(120, 158, 219, 177, high);        // selection bar, row 2
  fill(122, 138, 127, 143, To565(red));  // icon of row 1 at (x0 + 2, y - 2)
  const fixtures::FontFormat& half = fixtures::FontFormatOf(fixtures::FontFile::Half16);
  const char texts[] = {'A', 'B', 'C'};
  // The white text of the lines on the light bars is drawn dark there.
  const uint16_t ink[] = {To565({0x10, 0x18, 0x20}), 0xFFFF, To565({0x10, 0x18, 0x20})};
  for (int r = 0; r < 3; ++r)
    for (int y = 0; y < half.Height; ++y)
      for (int x = 0; x < half.Width; ++x)
        if (fixtures::FixtureGlyphPixel(half, texts[r] - 0x20, x, y))
          want[size_t((120 + 20 * r + y) * 800 + 122 + x)] = ink[r];

  int wrong = 0;
  for (int y = 90; y < 310; ++y)
    for (int x = 90; x < 410; ++x)
      if (Fb(x, y) != want[size_t(y * 800 + x)] && ++wrong < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << Fb(x, y) << " want "
                      << want[size_t(y * 800 + x)];
  EXPECT_EQ(wrong, 0);

  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

TEST_F(SelectTextScreen, PressOnAnIconLineStartsItsDrag) {
  AddSolid("ico", 6, 6, {0xFF, 0, 0});
  TFq_SelectText* list = MakeList(0);
  list->AddLine("plain", "", "5");
  list->AddLine("icon", "ico", "42");
  list->AddLine("junk", "ico", "x1");
  struct Drag {
    TFq_SelectText* source;
    int32_t picture, value, x, y;
  };
  std::vector<Drag> drags;
  TFq_SelectText::StartIconDrag = [&](TFq_SelectText& s, int32_t p, int32_t v, int32_t x,
                                      int32_t y) {
    drags.push_back({&s, p, v, x, y});
  };
  PressAt(150, 125);  // no icon
  EXPECT_TRUE(drags.empty());
  list->AllowIconDrag = true;
  PressAt(150, 125);
  EXPECT_TRUE(drags.empty());
  PressAt(150, 145);
  PressAt(150, 165);  // data that is no number counts as 0
  TFq_SelectText::StartIconDrag = nullptr;
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_EQ(drags[0].source, list);
  EXPECT_EQ(drags[0].picture, PicDB->IndexOfName("ico"));
  EXPECT_EQ(drags[0].value, 42);
  EXPECT_EQ(drags[0].x, 150);
  EXPECT_EQ(drags[0].y, 145);
  EXPECT_EQ(drags[1].value, 0);
  EXPECT_EQ(list->DragIndex, 2);
}

TEST_F(SelectTextScreen, ChoiceListsKeep24PixelRowsAndAWiderFrame) {
  TFq_SelectText* list = MakeList(6);
  list->IsChoiceList = true;
  list->SetLineHeight(20);
  list->SetBounds(20, 20, 100, 96);
  MoveMouse(150, 120 + 30);
  Frame();
  Frame();
  EXPECT_EQ(list->LineHeight, 24);
  EXPECT_EQ(list->HoverRow, 1);
  const uint16_t high = To565({0xA6, 0xCA, 0xF0});
  EXPECT_EQ(Fb(117, 115), high);  // frame corner at (x0 - 3, y0 - 5)
  EXPECT_EQ(Fb(120, 143), high);  // hover bar from y0 + 24 - 1
  EXPECT_NE(Fb(120, 142), high);
}
