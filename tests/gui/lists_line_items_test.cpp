// Line items: the packed record and its defaults, and the list that keeps
// one per line with check marks, its click rules and its drawn boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/pic_db.h"
#include "gui/lists/img_list_item.h"
#include "gui/lists/line_item.h"
#include "tests/gui/dot_font_screen.h"

namespace {

bool SameBytes(const TLineItem& a, const TLineItem& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TLineItem MarkedItem() {
  TLineItem item = DefaultLineItem();
  item.Marked = 1;
  item.Texts[1].SetText("mine");
  return item;
}

}  // namespace

TEST(LineItemLayout, FieldsSitAtTheirRecordOffsets) {
  struct Case {
    const char* field;
    size_t offset, want;
  } cases[] = {
      {"Pictures", offsetof(TLineItem, Pictures), 1},
      {"Texts", offsetof(TLineItem, Texts), 403},
      {"Shown", offsetof(TLineItem, Shown), 1009},
      {"Marked", offsetof(TLineItem, Marked), 1010},
      {"PictureIndex", offsetof(TLineItemPicture, PictureIndex), 2},
      {"BoxWidth", offsetof(TLineItemPicture, BoxWidth), 14},
      {"Y", offsetof(TLineItemPicture, Y), 26},
      {"HAlign", offsetof(TLineItemPicture, HAlign), 30},
      {"InUse", offsetof(TLineItemPicture, InUse), 34},
      {"SrcLeft", offsetof(TLineItemPicture, SrcLeft), 35},
      {"DstLeft", offsetof(TLineItemPicture, DstLeft), 51},
      {"DstBottom", offsetof(TLineItemPicture, DstBottom), 63},
      {"TextLength", offsetof(TLineItemText, TextLength), 2},
      {"TextBytes", offsetof(TLineItemText, TextBytes), 3},
      {"text X", offsetof(TLineItemText, X), 69},
      {"text BoxHeight", offsetof(TLineItemText, BoxHeight), 81},
      {"text HAlign", offsetof(TLineItemText, HAlign), 85},
      {"text InUse", offsetof(TLineItemText, InUse), 87},
      {"Value", offsetof(TLineItemText, Value), 88},
      {"Style", offsetof(TLineItemText, Style), 92},
      {"Spare2", offsetof(TLineItemText, Spare2), 93},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.offset, c.want) << c.field;
  EXPECT_EQ(sizeof(TLineItem), 1011u);
}

TEST(LineItemLayout, InitLineItemWritesTheDefaultsOverOldBytes) {
  TLineItem item;
  std::memset(&item, 0xAB, sizeof item);
  InitLineItem(item);
  std::array<uint8_t, sizeof(TLineItem)> want{};
  want[1009] = 1;  // shown
  for (size_t k = 1; k <= 5; ++k) {
    const size_t picture = 1 + 67 * k, text = 403 + 101 * k;
    std::fill_n(want.begin() + ptrdiff_t(picture + 2), 4, uint8_t{0xFF});  // index -1
    want[picture + 34] = 1;                                                // in use
    want[text + 87] = 1;
  }
  EXPECT_EQ(std::memcmp(&item, want.data(), want.size()), 0);

  // The counted string never reads or writes past its 66 bytes.
  item.Texts[1].TextLength = 200;
  EXPECT_EQ(item.Texts[1].Text().size(), 66u);
  item.Texts[2].SetText(std::string(70, 'x'));
  EXPECT_EQ(item.Texts[2].TextLength, 66);
  EXPECT_EQ(item.Texts[3].TextLength, 0);
}

TEST(ImgListItemLines, ChecksAndLineItemsFollowTheLines) {
  TGy_ImgListItem list;
  list.AddItemLine("", "", "");
  EXPECT_EQ(list.LineItems.size(), 0u);
  for (const char* text : {"a", "b", "c"})
    list.AddItemLine(text, "", "");
  ASSERT_TRUE(list.SetLineItem(MarkedItem(), 1));
  list.CheckMarks[1] = true;

  // An inserted line starts with the default item, not its neighbour's.
  list.InsertLine("new", 1, "", "");
  list.InsertLine("nowhere", 9, "", "");
  ASSERT_EQ(list.Count(), 4);
  ASSERT_EQ(list.LineItems.size(), 4u);
  EXPECT_TRUE(SameBytes(list.LineItems[1], DefaultLineItem()));
  EXPECT_TRUE(SameBytes(list.LineItems[2], MarkedItem()));
  EXPECT_EQ(list.CheckMarks, (std::vector<bool>{false, false, true, false}));

  list.DeleteLine(2);
  list.DeleteLine(7);
  EXPECT_EQ(list.Lines, (std::vector<std::string>{"a", "new", "c"}));
  EXPECT_EQ(list.CheckMarks, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(std::any_of(list.LineItems.begin(), list.LineItems.end(),
                           [](const TLineItem& i) { return i.Marked != 0; }));
  list.Clear();
  EXPECT_TRUE(list.LineItems.empty());
  EXPECT_TRUE(list.CheckMarks.empty());
}

TEST(ImgListItemLines, SetLineItemIconModeAndLinePos) {
  TGy_ImgListItem list;
  for (int i = 0; i < 3; ++i)
    list.AddItemLine("l" + std::to_string(i), "", "");
  EXPECT_TRUE(list.SetLineItem(MarkedItem(), 2));
  EXPECT_FALSE(list.SetLineItem(MarkedItem(), 3));  // beyond the last line
  for (int i = 3; i < 257; ++i)
    list.AddItemLine("l" + std::to_string(i), "", "");
  EXPECT_FALSE(list.SetLineItem(MarkedItem(), 0));  // more than 256 lines
  EXPECT_EQ(list.LineItems[0].Marked, 0);

  list.SetIconMode(2);
  list.SetIconMode(3);
  EXPECT_EQ(list.IconMode, 2);

  list.Left = 10;
  list.Top = 30;
  list.LineSpacing = 4;
  list.TopIndex = 2;
  struct Case {
    int32_t index, y;
  } cases[] = {{5, 30 + 3 * 24}, {2, 30}, {0, 30 - 2 * 24}, {-1, 30 + 65533 * 24}};
  for (const Case& c : cases) {
    TPoint at;
    list.LinePos(c.index, at);
    EXPECT_EQ(at, (TPoint{10, c.y})) << c.index;
  }
}

class ImgListItemScreen : public DotFontScreen {
 protected:
  // A 200 x 100 list at (20, 20) of the window: rows from screen (120, 120).
  TGy_ImgListItem* MakeList(int lines) {
    auto* list = new TGy_ImgListItem(window_);
    list->SetBounds(20, 20, 200, 100);
    list->StyledText = false;
    for (int i = 0; i < lines; ++i)
      list->AddItemLine(" ", "", "");
    return list;
  }
};

TEST_F(ImgListItemScreen, IconModeDecidesWhetherClicksToggleAndBarsShow) {
  const uint16_t bg = To565({0x10, 0x20, 0x30});
  struct Case {
    uint8_t mode;
    bool toggles, bars;
  } cases[] = {{0, false, false}, {1, true, true}, {2, false, true}};
  TGy_ImgListItem* list = MakeList(4);
  for (const Case& c : cases) {
    list->CheckMarks.assign(4, false);
    list->SetIconMode(c.mode);
    PressAt(150, 125);
    ReleaseAt(150, 125);
    EXPECT_EQ(bool(list->CheckMarks[0]), c.toggles) << int(c.mode);
    list->CheckMarks[2] = true;
    MoveMouse(0, 0);
    ClearFrameBuffer();
    Frame();
    // Row 2's bar: LineHeight high from 2 pixels above the row, over the width.
    EXPECT_EQ(Fb(130, 158) != bg, c.bars) << int(c.mode);
    EXPECT_EQ(Fb(319, 177) != bg, c.bars) << int(c.mode);
    EXPECT_EQ(Fb(130, 178), bg);
    EXPECT_EQ(Fb(130, 157), bg);
  }
}

TEST_F(ImgListItemScreen, TextBoxesAlignByEightPixelsAByte) {
  struct Case {
    const char* name;
    uint8_t hAlign, vAlign;
    int32_t boxW, boxH;
    std::string text;
    TPoint first;  // first dot relative to the row point (120, 118)
  } cases[] = {
      {"centre", 3, 3, 100, 40, "abcde", {30, 12}},
      {"right, bottom", 2, 2, 100, 40, "abcde", {60, 25}},
      {"left, top", 0, 0, 100, 40, "abcde", {0, 0}},
      {"wider than the box: three rows centred", 3, 3, 60, 40, std::string(16, 'a'), {0, -2}},
      // No row count for a box without width: no centring (and the text
      // routine wraps before the first character).
      {"a box without width", 3, 3, 0, 40, "ab", {0, 15}},
  };
  TGy_ImgListItem* list = MakeList(1);
  for (const Case& c : cases) {
    TLineItem item = DefaultLineItem();
    item.Texts[2].X = 10;
    item.Texts[2].Y = 5;
    item.Texts[2].BoxWidth = c.boxW;
    item.Texts[2].BoxHeight = c.boxH;
    item.Texts[2].HAlign = c.hAlign;
    item.Texts[2].VAlign = c.vAlign;
    item.Texts[2].SetText(c.text);
    item.Texts[0] = item.Texts[2];  // box 0 is never drawn
    item.Texts[0].X = 200;
    ASSERT_TRUE(list->SetLineItem(item, 0));
    MoveMouse(0, 0);
    ClearFrameBuffer();
    Frame();
    const std::vector<TPoint> dots = PixelsOf(0xFFFF);
    ASSERT_FALSE(dots.empty()) << c.name;
    EXPECT_EQ(dots.front(), (TPoint{120 + 10 + c.first.X, 118 + 5 + c.first.Y})) << c.name;
    EXPECT_TRUE(std::none_of(dots.begin(), dots.end(), [](TPoint p) { return p.X >= 320; }))
        << c.name;
  }
}

TEST_F(ImgListItemScreen, PictureBoxesPlaceStretchMarkAndNumber) {
  const fixtures::Rgb red{0xF8, 0, 0}, green{0, 0xFC, 0};
  const int32_t picture = AddSolid("pic", 10, 6, red);
  // Left, top, right, bottom, inclusive, relative to the row point.
  using Box = std::array<int32_t, 4>;
  struct Case {
    const char* name;
    uint8_t hAlign, vAlign;
    bool stretch;
    Box want;
  } cases[] = {
      {"top left", 0, 0, false, {5, 3, 14, 8}},
      {"right, bottom", 2, 2, false, {35, 17, 44, 22}},
      {"centre", 3, 3, false, {20, 10, 29, 15}},
      {"stretched into the destination", 0, 0, true, {7, 4, 26, 15}},
  };
  TGy_ImgListItem* list = MakeList(1);
  for (const Case& c : cases) {
    TLineItem item = DefaultLineItem();
    TLineItemPicture& box = item.Pictures[3];
    box.PictureIndex = picture;
    box.PictureWidth = 10;
    box.PictureHeight = 6;
    box.BoxWidth = 40;
    box.BoxHeight = 20;
    box.X = 5;
    box.Y = 3;
    box.HAlign = c.hAlign;
    box.VAlign = c.vAlign;
    if (c.stretch) {
      box.SrcRight = 10;
      box.SrcBottom = 6;
      box.DstLeft = 2;
      box.DstTop = 1;
      box.DstRight = 22;
      box.DstBottom = 13;
    }
    ASSERT_TRUE(list->SetLineItem(item, 0));
    ClearFrameBuffer();
    Frame();
    const std::vector<TPoint> lit = PixelsOf(To565(red));
    ASSERT_FALSE(lit.empty()) << c.name;
    const auto [minX, maxX] =
        std::minmax_element(lit.begin(), lit.end(), [](TPoint a, TPoint b) { return a.X < b.X; });
    EXPECT_EQ((Box{minX->X - 120, lit.front().Y - 118, maxX->X - 120, lit.back().Y - 118}), c.want)
        << c.name;
  }

  // A marked item gets the mark picture on its picture, and the number
  // shows under it.
  list->MarkPicture = AddSolid("mark", 2, 2, green);
  TLineItem item = DefaultLineItem();
  item.Marked = 1;
  item.Pictures[1].PictureIndex = picture;
  item.Pictures[1].X = 30;
  item.Pictures[1].Number = 7;
  item.Pictures[1].ShowNumber = 1;
  item.Pictures[2].PictureIndex = picture;
  item.Pictures[2].InUse = 0;
  item.Pictures[2].X = 100;
  ASSERT_TRUE(list->SetLineItem(item, 0));
  ClearFrameBuffer();
  Frame();
  EXPECT_EQ(PixelsOf(To565(green)),
            (std::vector<TPoint>{{155, 122}, {156, 122}, {155, 123}, {156, 123}}));
  EXPECT_EQ(PixelsOf(0xFFFF), (std::vector<TPoint>{{152, 138}}));
  EXPECT_EQ(PixelsOf(To565(red)).size(), 60u - 4u);  // the unused box draws nothing
}
