// The emblem editor's model: packing, the tools' cells, the history, the
// strip and the emblem files of the user folder.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "features/social/emblem_editor.h"
#include "fixtures/ensign_writers.h"
#include "fixtures/fixture_writers.h"
#include "platform/files.h"

namespace {

using Cells = std::vector<TEmblemCell>;

// Takes the leading bytes of an ensign file as packed pixels. The file must be at least p.size()
// bytes long, since copy_n does not check the source.
TEnsignPixels Packed(const fixtures::Bytes& file) {
  TEnsignPixels p{};
  std::copy_n(file.begin(), p.size(), p.begin());
  return p;
}

TEST(EmblemEditor, PackingKeepsEveryPixelInItsNibble) {
  TEmblemCanvas canvas{};
  // Neighbouring pixels get different colours and all 16 values occur. The n / 24 term shifts the
  // pattern from one column to the next, for example 0 at n = 0 and 9 at n = 24, so swapped
  // nibbles or columns would not go unnoticed.
  for (size_t n = 0; n < canvas.size(); ++n)
    canvas[n] = uint8_t((n * 7 + n / 24) % 16);
  TEnsignPixels packed{};
  PackEmblem(canvas, packed);
  TEmblemCanvas back{};
  UnpackEmblem(packed, back);
  EXPECT_EQ(back, canvas);

  TEmblemCanvas one{};
  one.fill(0);
  // Cells are stored column by column as x * 24 + y, two to a byte. Even pixels take the high
  // nibble and odd ones the low, so pixel 24 lands in byte 24 / 2 = 12.
  one[1 * 24 + 0] = 9;  // (1, 0): pixel 24, the high nibble of byte 12
  one[0 * 24 + 1] = 5;  // (0, 1): pixel 1, the low nibble of byte 0
  PackEmblem(one, packed);
  EXPECT_EQ(packed[12], 0x90);
  EXPECT_EQ(packed[0], 0x05);

  TEmblemEditor editor;  // a blank canvas packs to all $FF
  EXPECT_EQ(editor.Packed, Packed(fixtures::SolidEnsignFile(15)));
}

TEST(EmblemEditor, ShapesGiveTheirCellsWithHalvesToEven) {
  const struct {
    TEmblemCell A, B;
    Cells Want;
  } lines[] = {
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}},
      {{4, 2}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}},
      {{3, 1}, {0, 1}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {{2, 3}, {2, 1}, {{2, 1}, {2, 2}, {2, 3}}},
      {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {{7, 7}, {7, 7}, {{7, 7}}},
  };
  // A line steps along its longer axis and rounds the other coordinate. From (0, 0) to (4, 2) y is
  // 0, 0.5, 1, 1.5, 2, and halves to even give 0, 0, 1, 2, 2. The points come in rising order, so
  // swapping the ends gives the same list.
  for (const auto& c : lines)
    EXPECT_EQ(EmblemLinePoints(c.A, c.B), c.Want) << c.A.X << "," << c.A.Y << "-" << c.B.X;

  // Any two opposite corners will do. The two horizontal sides include the corners and the two
  // vertical ones leave them out, so no corner is listed twice.
  const auto sides = EmblemSquarePoints({2, 0}, {0, 3});
  EXPECT_EQ(sides[0], (Cells{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(sides[1], (Cells{{0, 3}, {1, 3}, {2, 3}}));
  EXPECT_EQ(sides[2], (Cells{{2, 1}, {2, 2}}));
  EXPECT_EQ(sides[3], (Cells{{0, 1}, {0, 2}}));

  // The sequence is compared exactly, repeats included: eight points cover only four different
  // cells here.
  EXPECT_EQ(EmblemCirclePoints({0, 0}, {2, 2}),
            (Cells{{0, 1}, {1, 0}, {1, 2}, {0, 1}, {1, 0}, {0, 1}, {2, 1}, {1, 0}}));
}

TEST(EmblemEditor, ToolsPaintTheCanvasAndFillStopsAtOtherColours) {
  TEmblemEditor e;
  e.Colour = 3;
  e.Tool = TEmblemEditor::kSquare;
  e.Press({1, 1});
  e.Move({4, 4});
  EXPECT_EQ(e.Canvas[1 * 24 + 1], 15) << "the shape shows only while drawn";
  e.Release();
  for (int32_t x = 0; x < 6; ++x)
    for (int32_t y = 0; y < 6; ++y) {
      // The loop covers one ring of cells beyond the square as well as its inside, so a stray or
      // missing cell on either side of the edge shows up.
      const bool edge =
          x >= 1 && x <= 4 && y >= 1 && y <= 4 && (x == 1 || x == 4 || y == 1 || y == 4);
      EXPECT_EQ(e.Canvas[size_t(x * 24 + y)], edge ? 3 : 15) << x << "," << y;
    }

  // Fill inside the square only; a second fill on the same colour changes nothing.
  e.Tool = TEmblemEditor::kFill;
  e.Colour = 6;
  // The colour 3 border encloses the cells 2..3 in both directions. They take colour 6, while the
  // border and the blank cells outside stay as they are.
  e.Press({2, 2});
  e.Release();
  EXPECT_EQ(e.Canvas[2 * 24 + 3], 6);
  EXPECT_EQ(e.Canvas[3 * 24 + 3], 6);
  EXPECT_EQ(e.Canvas[1 * 24 + 2], 3);
  EXPECT_EQ(e.Canvas[0 * 24 + 0], 15);
  const TEmblemCanvas before = e.Canvas;
  e.FloodFill(2, 2);
  EXPECT_EQ(e.Canvas, before);
  // Column 24 is one past the last. Its index, 24 * 24 = 576, would lie just behind the canvas, so
  // the call must do nothing.
  e.FloodFill(24, 0);
  EXPECT_EQ(e.Canvas, before);

  // The point tool paints the line the mouse went along.
  e.Tool = TEmblemEditor::kPoint;
  e.Colour = 1;
  e.Press({10, 0});
  e.Move({10, 0});
  // The mouse jumps from column 10 to 13 with no event between, and columns 11 and 12 must still
  // be painted.
  e.Move({13, 0});
  e.Release();
  for (int32_t x = 10; x <= 13; ++x)
    EXPECT_EQ(e.Canvas[size_t(x * 24)], 1);
  EXPECT_EQ(e.Canvas[14 * 24], 15);

  // Leaving the canvas drops the shape.
  e.Tool = TEmblemEditor::kLine;
  e.Press({20, 20});
  e.Move({22, 20});
  // Leave ends the drawing, so the Release after it has nothing left to paint.
  e.Leave();
  e.Release();
  EXPECT_EQ(e.Canvas[21 * 24 + 20], 15);
}

TEST(EmblemEditor, TwentySnapshotsUndoRedoAndClear) {
  TEmblemEditor e;
  e.Tool = TEmblemEditor::kLine;
  for (int32_t i = 0; i < 21; ++i) {
    // The remainder by 15 keeps the colour away from 15, the blank one, so each drawn cell can be
    // told from an empty one.
    e.Colour = uint8_t(i % 15);
    e.Press({i, 0});
    e.Release();
  }
  // Each drawing adds a snapshot of the canvas after it. Of 21 drawings the last 20 fit, so the
  // first snapshot is pushed out and the position ends at 19.
  ASSERT_EQ(e.History.size(), 20u);
  EXPECT_EQ(e.HistoryPos, 19);
  // More undos than there are snapshots: the position must stop at 0.
  for (int i = 0; i < 30; ++i)
    e.Undo();
  EXPECT_EQ(e.HistoryPos, 0);
  // The oldest kept snapshot holds the second drawing, not the blank canvas.
  EXPECT_EQ(e.Canvas[0], 0);
  EXPECT_EQ(e.Canvas[1 * 24], 1);
  EXPECT_EQ(e.Canvas[2 * 24], 15);
  e.Redo();
  EXPECT_EQ(e.Canvas[2 * 24], 2);
  // A drawing after an undo drops what could be redone.
  e.Colour = 14;
  e.Press({23, 23});
  e.Release();
  // The redo left the position at 1, so snapshots 0 and 1 stay, the rest are dropped and the new
  // drawing becomes the third.
  EXPECT_EQ(e.History.size(), 3u);
  e.Redo();
  EXPECT_EQ(e.HistoryPos, 2);

  // Clear keeps no snapshot: undo returns to the one before the last drawing.
  e.Clear();
  EXPECT_EQ(e.Canvas[23 * 24 + 23], 15);
  // The position was 2 and Clear did not move it, so undo goes to snapshot 1: the cell at (2, 0)
  // is back, but not the last drawing at (23, 23).
  e.Undo();
  EXPECT_EQ(e.Canvas[23 * 24 + 23], 15);
  EXPECT_EQ(e.Canvas[2 * 24], 2);
}

TEST(EmblemEditor, TheStripScrollsOnlyTwoBeyondTheLastCellAndHoldsTwentyFive) {
  const TEnsignPixels blank = Packed(fixtures::SolidEnsignFile(15));
  // The pairs are the number of emblems and the steps the strip can scroll: count - 6, so 7 gives
  // 1 and 9 gives 3. Ten presses are more than any of them allows, which tests the stop at both
  // ends.
  for (const auto& [count, steps] : std::vector<std::pair<int, int>>{{6, 0}, {7, 1}, {9, 3}}) {
    TEmblemEditor e;
    for (int i = 0; i < count; ++i)
      e.AddEmblem(blank, "e" + std::to_string(i));
    for (int i = 0; i < 10; ++i)
      e.StripRight();
    EXPECT_EQ(e.StripStart, steps) << count;
    for (int i = 0; i < 10; ++i)
      e.StripLeft();
    EXPECT_EQ(e.StripStart, 0);
  }
  TEmblemEditor e;
  for (int i = 0; i < 30; ++i)
    e.AddEmblem(blank, "e");
  EXPECT_EQ(e.EmblemList.size(), 25u);
  EXPECT_EQ(e.EmblemNames.size(), 25u);

  // Taking a strip emblem keeps the canvas before it as a snapshot.
  TEmblemEditor t;
  t.AddEmblem(Packed(fixtures::SolidEnsignFile(4)), "green");
  ASSERT_TRUE(t.TakeEmblem(0));
  EXPECT_EQ(t.Canvas[100], 4);
  t.Undo();
  EXPECT_EQ(t.Canvas[100], 15);
  // One emblem means index 0 only; any other index is refused.
  EXPECT_FALSE(t.TakeEmblem(1));
}

TEST(EmblemEditor, StripFileNamesCutAtTheFirstDotWithSample255Last) {
  // Each pair holds the name to show and the complete file name. Both are needed, since "a" alone
  // no longer tells that the file is a.b.ens.
  EXPECT_EQ(EmblemStripFiles({"a.b.ens", "sample255.ens", "zed.ENS"}),
            (std::vector<std::pair<std::string, std::string>>{
                {"a", "a.b.ens"}, {"zed", "zed.ENS"}, {"sample255", "sample255.ens"}}));
  // First in the listing, it keeps its place.
  EXPECT_EQ(EmblemStripFiles({"sample255.ens", "b.ens"}),
            (std::vector<std::pair<std::string, std::string>>{{"sample255", "sample255.ens"},
                                                              {"b", "b.ens"}}));
}

class EmblemFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
  }
  // The temporary folder goes away with the test, so nothing remembered about it may reach the
  // next one.
  void TearDown() override { platform::ForgetDirectoryCache(); }
  void Ens(const std::string& name, const fixtures::Bytes& file) {
    fixtures::WriteEnsignFile(dir_.Path(), name, file);
    platform::ForgetDirectoryCache();
  }
  fixtures::TempDir dir_;
};

TEST_F(EmblemFilesTest, TheStripListsTheGuildTheAlliesAndTheReadableFiles) {
  TEmblemEditor e;
  e.LoadEmblemList(nullptr, {});
  EXPECT_TRUE(e.EmblemList.empty()) << "no user folder";

  Ens("a.b.ens", fixtures::SolidEnsignFile(1));
  Ens("sample255.ens", fixtures::SolidEnsignFile(2));
  // The packed canvas takes 24 * 24 / 2 = 288 bytes. This file of 100 is too short and gets left
  // out of the strip, while the next one with 300 is accepted and its surplus ignored.
  Ens("Short.ens", fixtures::SolidEnsignFile(3, 100));
  Ens("Long.ENS", fixtures::SolidEnsignFile(4, 300));
  Ens("zz.ens", fixtures::SolidEnsignFile(5));
  const TEnsignPixels own = Packed(fixtures::SolidEnsignFile(6));
  const TEnsignPixels ally = Packed(fixtures::SolidEnsignFile(7));
  e.LoadEmblemList(&own, {ally});
  EXPECT_EQ(e.EmblemNames, (std::vector<std::string>{"Guild Icon", "Ally's badge", "a", "Long",
                                                     "zz", "sample255"}));
  const std::vector<uint8_t> colours = {6, 7, 1, 4, 5, 2};
  ASSERT_EQ(e.EmblemList.size(), colours.size());
  // The colours stand in the order of the names above, so this shows that each name belongs to its
  // own picture. One pixel is enough because every emblem has a single colour.
  for (size_t i = 0; i < colours.size(); ++i)
    EXPECT_EQ(e.EmblemList[i][300], colours[i]) << i;
}

}  // namespace
