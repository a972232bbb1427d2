#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/font_writers.h"
#include "gui/input/input_device.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "tests/hud/chat_fixture.h"

namespace {

constexpr fixtures::Rgb kPaintRed{0xFF, 0, 0};
constexpr fixtures::Rgb kPaintBlue{0, 0, 0xFF};

// A list of 5 rows, 50 bytes wide, at (100, 100).
class ChatLinesPaint : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    AddEmoticon(13, kPaintRed, kPaintBlue);  // ":)"
    list_.TopAligned = false;
    list_.StyledText = false;
    list_.SetBounds(100, 100, 400, 100);
  }
  // True when the 16 x 16 square at (x, y) is all `colour` and the pixels
  // just left and right of it are not.
  static bool IconAt(int32_t x, int32_t y, fixtures::Rgb colour) {
    const uint16_t c = To565(colour);
    for (int32_t dy = 0; dy < 16; ++dy)
      for (int32_t dx = 0; dx < 16; ++dx)
        if (Fb(x + dx, y + dy) != c) return false;
    return Fb(x - 1, y) != c && Fb(x + 16, y) != c;
  }
  int32_t IconPixels() const {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        n += Fb(x, y) != 0;
    return n;
  }
  TFq_CharMsg list_;
};

}  // namespace

TEST_F(ChatLinesPaint, CodesBecomeAnimatedPicturesAtTheBottom) {
  list_.AddText("ab:)", 0, true, 0, false);
  list_.Paint();
  // One line of a 5-row list sits in the last row (y 180); the icon is 2
  // pixels higher, under the code's first byte.
  EXPECT_TRUE(IconAt(116, 178, kPaintRed));
  EXPECT_EQ(IconPixels(), 256);
  for (int i = 0; i < 5; ++i)
    list_.Paint();
  EXPECT_TRUE(IconAt(116, 178, kPaintRed));
  list_.Paint();  // the 7th paint shows the other frame
  EXPECT_TRUE(IconAt(116, 178, kPaintBlue));
  EXPECT_EQ(list_.Lines[0], "ab:)");  // the text keeps its code
}

TEST_F(ChatLinesPaint, LabelledLinesKeepCodesInTheirPrefixAndShowTheSender) {
  std::vector<std::vector<int32_t>> figures;
  ChatLinks().DrawSenderFigure = [&](uint32_t id, int32_t x, int32_t y) {
    figures.push_back({int32_t(id), x, y});
    return id == 9;
  };
  list_.AddText("(World)A:)b:)", 1, true, 9, false);  // the ":" of "A:" ends the prefix
  list_.AddText("x:)", 10, true, 8, false);           // no label: no figure
  list_.Paint();
  EXPECT_FALSE(IconAt(164, 158, kPaintRed));
  EXPECT_TRUE(IconAt(188, 158, kPaintRed));
  EXPECT_TRUE(IconAt(108, 178, kPaintRed));
  EXPECT_EQ(IconPixels(), 512);
  EXPECT_EQ(figures, (std::vector<std::vector<int32_t>>{{9, 90, 170}}));
  EXPECT_EQ(list_.HoverSenderId, 9u);
}

TEST_F(ChatLinesPaint, CodesSplitByWrappingAreJoinedButNeverAtATrailByte) {
  std::string a(49, 'a');
  list_.AddText(a + ":)", 0, true, 0, false);
  ASSERT_EQ(list_.Lines, (std::vector<std::string>{a + ":", "    )"}));
  list_.Paint();
  EXPECT_EQ(list_.Lines, (std::vector<std::string>{a, "    :)"}));
  EXPECT_TRUE(IconAt(132, 178, kPaintRed));  // after the 4-space indent of the second line

  // The '@' of the Big5 pair A4 40 is no code's first half.
  ClearFrameBuffer();
  list_.ClearAll();
  AddEmoticon(1, kPaintRed, kPaintBlue);  // "@|"
  const std::string big5 = std::string(48, 'a') + "\xA4@";
  list_.AddText(big5 + "|z", 0, true, 0, false);
  ASSERT_EQ(list_.Lines, (std::vector<std::string>{big5, "    |z"}));
  list_.Paint();
  EXPECT_EQ(list_.Lines, (std::vector<std::string>{big5, "    |z"}));
  EXPECT_EQ(IconPixels(), 0);
}

TEST_F(ChatLinesPaint, TopAlignedShortListLeavesTheRestBlank) {
  list_.TopAligned = true;
  list_.AddText(":)", 0, true, 0, false);
  list_.AddText(" :)", 0, true, 0, false);
  list_.Paint();
  EXPECT_TRUE(IconAt(100, 98, kPaintRed));
  EXPECT_TRUE(IconAt(108, 118, kPaintRed));
  EXPECT_EQ(IconPixels(), 512);
}

TEST_F(ChatLinesPaint, TextTakesItsColourKind) {
  UseFonts();
  list_.SetKindColor(0, 0x0000FF);  // $BBGGRR red
  list_.SetKindColor(5, 0xFFFFFF);
  list_.AddText("(System):(", 0, true, 0, false);
  list_.AddText("(", 5, true, 0, false);
  list_.Paint();
  // Every fixture glyph but the space has its bottom-right pixel set.
  const fixtures::FontFormat& half = fixtures::FontFormatOf(fixtures::FontFile::Half16);
  EXPECT_EQ(Fb(100 + half.Width - 1, 160 + half.Height - 1), 0xF800);
  EXPECT_EQ(Fb(100 + 9 * 8 + half.Width - 1, 160 + half.Height - 1), 0xF800);
  EXPECT_EQ(Fb(100 + half.Width - 1, 180 + half.Height - 1), 0xFFFF);
}

TEST_F(ChatLinesPaint, OnlyTheLabelColumnTakesClicksAndRightClickCopies) {
  std::vector<std::vector<int32_t>> copies;
  list_.OnCopyLine = [&](TFq_CharMsg&, int32_t line, int32_t x, int32_t y) {
    copies.push_back({line, x, y});
  };
  list_.AddText("(Team)A:one", 5, true, 0, false);
  list_.AddText("(Team)B:two", 5, true, 0, false);
  EXPECT_TRUE(list_.HitTest(179, 150));
  EXPECT_FALSE(list_.HitTest(180, 150));
  list_.NoHit = true;
  EXPECT_FALSE(list_.HitTest(120, 150));
  list_.NoHit = false;

  // Two lines at the bottom of five rows: rows 3 and 4 (y 160 and 180).
  TFq_HInputDevice device;
  for (int32_t y : {150, 165, 185}) {
    device.InputMouseMove(0, 120, y);
    list_.PaintTree(device);
    list_.RightButtonUp(0, 120, y);
  }
  EXPECT_EQ(copies, (std::vector<std::vector<int32_t>>{{0, 150, 160}, {1, 150, 180}}));
  EXPECT_EQ(list_.CursorLine(), 1);
}
