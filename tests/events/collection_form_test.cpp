// The collection book: the list the collection replies hand it, its pages
// and row choice, the names of collected NPCs, the detail of the chosen one
// and the page number and hover mark on pixels.
#include "features/events/collection_form.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/news_writers.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/element_icon_panel.h"
#include "player/own_state_messages.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace {

namespace nf = tables::npc_field;

// The cell size is deliberately tiny; the page number test measures its offsets in these units.
constexpr int32_t kCellW = 4;
constexpr int32_t kCellH = 3;

// Digit cell k of the test strip: one colour a cell, none of them the key.
fixtures::Rgb CellColour(int32_t k) {
  // The highest cell, 11, gives 40 + 176 = 216, which still fits a byte. Steps of 16 are wider
  // than the 8 lost in 5-bit red, so the cells stay distinct on screen.
  return fixtures::Rgb{uint8_t(40 + 16 * k), 200, 80};
}

// Runs the book behind a real message dispatcher: Collect sends a reply, the own-state handler
// updates the player's flags and calls the link set in SetUp, and that rebuilds the book. Tests
// then read the form's fields or the frame buffer.
class CollectionBookTest : public PicDbTest {
 protected:
  void SetUp() override {
    // The picture fixture points the program folder at its installation.
    savedExeDir_ = ExeDir;
    PicDbTest::SetUp();
    // NPC n (id 12000 + n) has key n, element n % 6 and numbers from n.
    fixtures::TableFileWriter npcs{tables::kNpcLayout};
    // Sixty records are more than the fifty the book holds, so the limit can be reached.
    for (int n = 1; n <= 60; ++n) {
      npcs.Add()
          .Str(nf::Name, nf::NameCapacity, "Npc" + std::to_string(n))
          .U16(nf::Id, uint16_t(12'000 + n))
          .U16(nf::Key, uint16_t(n))
          .U8(nf::AttributeType, uint8_t(n % 6))
          .U8(nf::Byte37, uint8_t(n))
          .U16(nf::Str, uint16_t(100 + n));
    }
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcTable_;
    LocalPlayer = &player_;
    InputDevice = &device_;
    device_.SetMousePos(0, 0);
    book_ = new TZi_CellectionForm;
    Zi_CellectionForm = book_;
    book_->Visible = true;
    // This link is how a reply reaches the book; without it the flags would change and the list
    // would not.
    OwnStateLinks().RebuildCollectionBook = [](const std::vector<uint16_t>& records,
                                               int32_t pages) {
      if (Zi_CellectionForm) Zi_CellectionForm->Rebuild(records, pages);
    };
  }
  // The links are emptied first, so the callback does not outlive the book it serves. ExeDir is
  // put back last, after the base has finished with its installation.
  void TearDown() override {
    OwnStateLinks() = {};
    delete book_;
    InputDevice = nullptr;
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
    ExeDir = savedExeDir_;
  }
  // Collects keys 1..n through 53/10, as the server reports them.
  void Collect(int n) {
    std::vector<std::pair<uint8_t, uint8_t>> pairs;
    // One pair covers eight keys, lowest bit first. For n = 13, group 1 gets 0xFF and group 2 gets
    // 0x1F for keys 9 to 13; for n = 0 the reply has no pairs. Groups past n are left out, so a
    // test that shrinks the collection clears the flags beforehand.
    for (int group = 1; (group - 1) * 8 < n; ++group) {
      uint8_t bits = 0;
      for (int j = 1; j <= 8; ++j)
        if ((group - 1) * 8 + j <= n) bits |= uint8_t(1 << (j - 1));
      pairs.push_back({uint8_t(group), bits});
    }
    const std::string body = fixtures::CollectedNpcsBody(pairs);
    // The first byte is the message number, which the dispatcher takes apart from the rest of the
    // body.
    session_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  std::string Row(int i) const { return book_->NameRows[size_t(i)]->Text; }
  void WriteDigitStrip() {
    // The digits, the per-cent sign and the page separator (cell 11).
    fixtures::Picture strip(kCellW, kCellH * 12, fixtures::Rgb{0, 0, 0});
    for (int32_t k = 0; k < 12; ++k)
      for (int32_t y = 0; y < kCellH; ++y)
        for (int32_t x = 0; x < kCellW; ++x)
          strip.At(x, k * kCellH + y) = CellColour(k);
    WriteBmp("menu/skins/default/Num_MainInfo.bmp", strip);
  }
  static uint16_t Cell565(int32_t k) {
    const fixtures::Rgb c = CellColour(k);
    return P565(c.R, c.G, c.B);
  }

  nettest::NetSession session_{
      {[](net::Dispatcher& h, net::Composer& b) { RegisterOwnStateMessages(h, b); }}};
  TFNpc npcTable_;
  TPlayer player_;
  TFq_HInputDevice device_;
  std::string savedExeDir_;
  TZi_CellectionForm* book_ = nullptr;
};

// The page count is entries / 10 + 1, so a full last page is followed by an empty one: 10 entries
// give 2 pages and 50 give 6. Of 57 collected, 50 are kept.
TEST_F(CollectionBookTest, TheRepliesFillTheListTenAPageAndAtMostFifty) {
  const struct {
    int Collected;
    int Count;
    int Pages;
  } cases[] = {{0, 0, 1}, {9, 9, 1}, {10, 10, 2}, {13, 13, 2}, {50, 50, 6}, {57, 50, 6}};
  for (const auto& c : cases) {
    player_.CollectedNpcs.fill(0);
    Collect(c.Collected);
    EXPECT_EQ(book_->Count, c.Count) << c.Collected;
    EXPECT_EQ(book_->PageCount, c.Pages) << c.Collected;
  }
  EXPECT_EQ(book_->EntryRecord(1), npcTable_.IndexOfKey(1));
  EXPECT_EQ(book_->EntryRecord(50), npcTable_.IndexOfKey(50));
  EXPECT_EQ(book_->EntryRecord(51), 0) << "nothing past the book's room";
}

// The entry is (page - 1) * 10 + row. Row 3 of page 2 is entry 13, chosen with 13 entries and 0
// with 12. Row 11 of page 1 is refused although entry 11 exists, because a page has ten rows.
TEST_F(CollectionBookTest, RowsSelectEntriesOfTheCurrentPageOnly) {
  const struct {
    int Entries;
    int Page;
    int Row;
    int Selected;
  } cases[] = {
      {12, 2, 3, 0},  // entry 13 is beyond the count
      {13, 2, 3, 13}, {13, 1, 10, 10}, {0, 1, 1, 0}, {13, 1, 11, 0},
  };
  for (const auto& c : cases) {
    player_.CollectedNpcs.fill(0);
    Collect(c.Entries);
    book_->CurrentPage = c.Page;
    book_->SelectRow(c.Row);
    EXPECT_EQ(book_->Selected, c.Selected) << c.Entries << " entries, page " << c.Page;
  }
}

TEST_F(CollectionBookTest, PagingStaysInsideThePagesAndEmptiesTheRows) {
  Collect(13);
  book_->Paint();
  EXPECT_EQ(Row(1), "Npc1");
  EXPECT_EQ(Row(10), "Npc10");
  book_->PrevPage();
  EXPECT_EQ(book_->CurrentPage, 1) << "no page 0";
  book_->NextPage();
  EXPECT_EQ(book_->CurrentPage, 2);
  EXPECT_EQ(Row(1), "") << "a page change empties the rows";
  book_->Paint();
  EXPECT_EQ(Row(1), "Npc11");
  EXPECT_EQ(Row(3), "Npc13");
  EXPECT_EQ(Row(4), "") << "rows beyond the count stay empty";
  EXPECT_EQ(Row(10), "");
  book_->NextPage();
  EXPECT_EQ(book_->CurrentPage, 2) << "no page beyond the count";
  // A name shows only while the player's flag of its key is set.
  player_.CollectedNpcs[12] = 0;
  // The flag was cleared without a reply, so the list still has 13 entries: row 2 goes blank and
  // entry 13 keeps its place in row 3.
  book_->Paint();
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(3), "Npc13");
}

TEST_F(CollectionBookTest, TheChosenNpcShowsItsNameAndElement) {
  Collect(13);
  book_->Paint();
  EXPECT_EQ(book_->DetailName->Text, "");
  EXPECT_EQ(book_->ElementIcon->PictureName, "");
  // The element is n % 6, so rows 2 and 4 show their own number and row 6 wraps to element 0.
  const struct {
    int Row;
    std::string Icon;
  } cases[] = {
      {2, "Icon_Element_2_1"},
      {4, "Icon_Element_4_1"},
      {5, ""},  // element 5: no icon
      {6, "Icon_Element_0_1"},
  };
  for (const auto& c : cases) {
    book_->SelectRow(c.Row);
    book_->Paint();
    EXPECT_EQ(book_->DetailName->Text, "Npc" + std::to_string(c.Row));
    EXPECT_EQ(book_->ElementIcon->PictureName, c.Icon) << c.Row;
  }
  // A rebuild that leaves the choice beyond the count clears the detail.
  player_.CollectedNpcs.fill(0);
  // Entry 6 is still the last choice, and it lies past the new count of 3.
  Collect(3);
  book_->Paint();
  EXPECT_EQ(book_->DetailName->Text, "");
  EXPECT_EQ(book_->ElementIcon->PictureName, "");
}

TEST_F(CollectionBookTest, ThePageNumberMovesOneCellLeftForTwoDigits) {
  WriteDigitStrip();
  const TPoint at = book_->AbsolutePos();
  // One pixel below the top of the number, inside the cells, which are 3 pixels high.
  const int32_t y = at.Y + TZi_CellectionForm::kPageY + 1;
  const auto at100 = [&](int32_t dx) { return Fb(at.X + 100 + dx, y); };
  // Set directly, since fifty entries never give more than 6 pages and a two-digit number could
  // not come from replies.
  book_->PageCount = 12;
  book_->CurrentPage = 9;
  book_->Paint();
  EXPECT_EQ(at100(0), Cell565(9));
  EXPECT_EQ(at100(-kCellW), 0) << "one digit starts at 100";
  EXPECT_EQ(at100(kCellW), Cell565(11)) << "the separator follows the page";
  EXPECT_EQ(at100(2 * kCellW), Cell565(1));
  EXPECT_EQ(at100(3 * kCellW), Cell565(2));

  // The first drawing would otherwise remain under the second and could satisfy its checks.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  book_->CurrentPage = 10;
  book_->Paint();
  // For page 10 the tens digit sits at 96 and the units digit at 100, so the separator stays at
  // 104 for both lengths.
  EXPECT_EQ(at100(-kCellW), Cell565(1));
  EXPECT_EQ(at100(0), Cell565(0));
  EXPECT_EQ(at100(kCellW), Cell565(11));
  EXPECT_EQ(at100(2 * kCellW), Cell565(1));
}

TEST_F(CollectionBookTest, AClickOnARowThroughTheMouseSelectsItsEntry) {
  Collect(3);
  const TPoint at = book_->AbsolutePos();
  const int32_t x = at.X + 100, y = at.Y + 55 + 24 + 5;  // row 2
  device_.SetMousePos(x, y);
  // Painting the tree settles which control lies under the mouse, so it has to come before the
  // click.
  book_->PaintTree(device_);
  ASSERT_EQ(device_.StopObject(), book_->NameRows[2]) << "the row under the mouse takes it";
  device_.InputMouseDown(mbLeft, ssLeft, x, y);
  device_.InputMouseUp(mbLeft, ssLeft, x, y);
  EXPECT_EQ(book_->Selected, 2);
}

// A row is 188 pixels wide, from 20 to 207, and 20 high in a pitch of 24, which leaves a 4-pixel
// gap. Nothing is collected here, so the mark does not depend on the row having an entry.
TEST_F(CollectionBookTest, TheRowUnderTheMouseIsMarkedInsideItsRectangle) {
  const TPoint at = book_->AbsolutePos();
  const int32_t top = at.Y + 55 + 24;  // row 2
  device_.SetMousePos(at.X + 100, top + 5);
  EXPECT_EQ(book_->RowAt(at.X + 20, top), 2);
  EXPECT_EQ(book_->RowAt(at.X + 207, top + 19), 2);
  EXPECT_EQ(book_->RowAt(at.X + 208, top), 0);
  EXPECT_EQ(book_->RowAt(at.X + 19, top), 0);
  EXPECT_EQ(book_->RowAt(at.X + 20, top + 20), 0) << "the gap below row 2";
  book_->Paint();
  EXPECT_NE(Fb(at.X + 20, top), 0);
  EXPECT_NE(Fb(at.X + 207, top + 19), 0);
  EXPECT_EQ(Fb(at.X + 208, top), 0);
  EXPECT_EQ(Fb(at.X + 20, top + 20), 0);
  EXPECT_EQ(Fb(at.X + 20, top - 24), 0) << "row 1 is not marked";
}

TEST_F(CollectionBookTest, ToggleShowsAndHidesTheBook) {
  // SetUp leaves the book visible; starting hidden lets both directions be checked.
  book_->Visible = false;
  book_->ToggleVisible();
  EXPECT_TRUE(book_->Visible);
  book_->ToggleVisible();
  EXPECT_FALSE(book_->Visible);
}

}  // namespace
