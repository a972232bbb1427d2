// The on-line tips and fee status windows: the tip ranges read from the two
// text files, the list and tip modes, the fee mode request and the fee
// status reply's text, closing and resetting, and the tips window's picture.
#include "features/events/online_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "features/events/task_view.h"
#include "fixtures/online_info_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_module.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_skill_picker.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace {

using Lines = std::vector<std::string>;

// Each line carries its own number, so a wrong range shows in the failure message which lines were
// taken.
std::string TipTextOf(int n) {
  Lines lines;
  for (int i = 1; i <= n; ++i)
    lines.push_back("line " + std::to_string(i));
  return fixtures::TipTextFileText(lines);
}

Lines TipRange(int from, int to) {
  Lines out;
  for (int i = from; i <= to; ++i)
    out.push_back("line " + std::to_string(i));
  return out;
}

// A title's number is the 1-based text line its tip starts at. The tip ends one line before the
// next title's number, and the last one runs to the end of the text: 1, 4 and 9 over 12 lines give
// 1-3, 4-8 and 9-12.
TEST(TipBook, EachTipRunsToTheLineBeforeTheNextTipsNumber) {
  struct Case {
    const char* Name;
    std::string Titles;
    int TextLines;
    std::vector<Lines> Tips;
  };
  const Case cases[] = {
      {"1/4/9 over 12 lines",
       fixtures::TipTitleFileText({{1, "A"}, {4, "B"}, {9, "C"}}),
       12,
       {TipRange(1, 3), TipRange(4, 8), TipRange(9, 12)}},
      {"equal numbers: the first has nothing",
       fixtures::TipTitleFileText({{2, "A"}, {2, "B"}, {5, "C"}}),
       6,
       {{}, TipRange(2, 4), TipRange(5, 6)}},
      {"an empty line adds no title",
       "001 A\r\n\r\n003 B\r\n",
       4,
       {TipRange(1, 2), TipRange(3, 4)}},
      {"the last tip beyond the file has no text",
       fixtures::TipTitleFileText({{1, "A"}, {9, "B"}}),
       5,
       {TipRange(1, 5), {}}},
      {"a tip running past the file stops at its end",
       fixtures::TipTitleFileText({{4, "A"}, {20, "B"}}),
       6,
       {TipRange(4, 6), {}}},
      {"a title without a number is left out",
       "001 A\r\nxy  B\r\n000 C\r\n004 D\n",
       5,
       {TipRange(1, 3), TipRange(4, 5)}},
      {"no tip text file", fixtures::TipTitleFileText({{1, "A"}}), 0, {{}}},
  };
  for (const Case& c : cases) {
    const TTipBook book = ParseTipBook(c.Titles, TipTextOf(c.TextLines));
    ASSERT_EQ(book.Titles.size(), c.Tips.size()) << c.Name;
    for (size_t i = 0; i < c.Tips.size(); ++i)
      EXPECT_EQ(TipLines(book, int32_t(i)), c.Tips[i]) << c.Name << " tip " << i;
    // An index one past the last title, or a negative one, gives no lines instead of reading
    // outside the book.
    EXPECT_EQ(TipLines(book, int32_t(c.Tips.size())), Lines{}) << c.Name;
    EXPECT_EQ(TipLines(book, -1), Lines{}) << c.Name;
  }
  // The number and the character after it, four in all, come off each line. A line shorter than
  // that becomes empty but keeps its place, so the numbers of later lines still match. The last
  // title needs no line end.
  const TTipBook titled = ParseTipBook("004 Walking about\r\n012", "001 x\r\nab\r\n");
  EXPECT_EQ(titled.Titles, (Lines{"Walking about", ""}));
  EXPECT_EQ(titled.FirstLines, (std::vector<uint16_t>{4, 12}));
  EXPECT_EQ(titled.TextLines, (Lines{"x", ""})) << "four characters off each text line";
}

// Statuses 1 and 2 need a real date and show a period ending 30 days later: 2024/2/10 gives
// 2024/3/11, because that February has 29 days. Status 3 ignores the date and shows what is
// lacking, 379 - 100 = 279. Unknown statuses are accepted but show nothing, while a bad date
// clears ok.
TEST(FeeStatus, TheLinesOfEachStatus) {
  struct Case {
    uint8_t Status;
    uint16_t Points;
    const char* Date;
    bool Ok;
    Lines Shown;
  };
  const Case cases[] = {
      {1,
       500,
       "2026/12/18",
       true,
       {"On monthly fee", "Monthly fee: 2026/12/18 to 2027/1/17 only", "Points remain: 500pts"}},
      {2,
       0,
       "2024/2/10",
       true,
       {"Switched to fee mode", "Monthly fee: 2024/2/10 to 2024/3/11 only", "Points remain: 0pts"}},
      {3,
       100,
       "",
       true,
       {"No enough points for a fee", "To toggle fee needed: 379pts", "Points remain: 100pts",
        "Needed: 279pts"}},
      {0, 100, "2026/1/1", true, {}},
      {9, 100, "2026/1/1", true, {}},
      {1, 5, "not a date", false, {}},
      {2, 5, "2026/2/30", false, {}},
      {1, 5, "", false, {}},
  };
  for (const Case& c : cases) {
    // Starts false, so the rows that expect true prove that the call sets it.
    bool ok = false;
    EXPECT_EQ(FeeStatusLines(c.Status, c.Points, c.Date, ok), c.Shown) << int(c.Status) << c.Date;
    EXPECT_EQ(ok, c.Ok) << int(c.Status) << c.Date;
  }
}

void RegisterOnLineInfoFamily(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterOnLineInfoMessages(handlers, builders);
}

class OnLineInfoTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    Write("txt/hotkeyt.txt", Text(fixtures::TipTitleFileText({{1, "A"}, {4, "B"}, {9, "C"}})));
    Write("txt/hotkeye.txt", Text(TipTextOf(12)));
    Write("txt/charge.txt", Text("Pay by month\r\nor by points\r\n"));
    // Files were just added, so remembered folder listings must be dropped or the windows may not
    // find them.
    platform::ForgetDirectoryCache();
  }
  void TearDown() override {
    // The windows go before the base fixture takes down what they were built on; a test that made
    // only one leaves the other pointer null, which delete accepts.
    delete tips_;
    delete charge_;
    PicDbTest::TearDown();
  }
  static fixtures::Bytes Text(const std::string& s) { return fixtures::Bytes(s.begin(), s.end()); }
  // The memo keeps its lines in one string, each ended by a carriage return; characters after the
  // last one are not returned.
  static Lines InfoMemoLines(const TFq_Memo& memo) {
    Lines out;
    std::string line;
    for (const char ch : memo.Text) {
      if (ch == '\r') {
        out.push_back(line);
        line.clear();
      } else {
        line += ch;
      }
    }
    return out;
  }
  // The constructor reads the tip files, so a test that changes them must do so before this call.
  // The fixture owns the window and the global only points to it.
  Tux_OnLineTip* MakeTips() {
    tips_ = new Tux_OnLineTip;
    Ux_OnLineTip = tips_;
    return tips_;
  }
  Tux_Charge* MakeCharge() {
    charge_ = new Tux_Charge;
    Ux_Charge = charge_;
    return charge_;
  }

  nettest::NetSession net_{RegisterOnLineInfoFamily};
  Tux_OnLineTip* tips_ = nullptr;
  Tux_Charge* charge_ = nullptr;
};

TEST_F(OnLineInfoTest, ATitleShowsItsTipAndBackReturnsToTheList) {
  Tux_OnLineTip& w = *MakeTips();
  ASSERT_EQ(w.TitleList->Count(), 3);
  EXPECT_FALSE(w.TipMode());
  // Three titles have indexes 0 to 2, so 3 must leave the list showing.
  w.ShowTip(3);  // no such title
  EXPECT_FALSE(w.TipMode());
  w.TitleList->OnItemClick(1);
  EXPECT_TRUE(w.TipMode());
  EXPECT_EQ(InfoMemoLines(*w.TipText), TipRange(4, 8));
  EXPECT_FALSE(w.TitleList->Visible);
  EXPECT_FALSE(w.TitleUpButton->Visible);
  EXPECT_TRUE(w.TipText->Visible && w.TextUpButton->Visible && w.TextDownButton->Visible);
  w.ShowTip(2);  // the text is replaced, not added to
  EXPECT_EQ(InfoMemoLines(*w.TipText), TipRange(9, 12));
  w.BackButton->OnLeftUp();
  EXPECT_FALSE(w.TipMode());
  EXPECT_TRUE(w.TitleList->Visible && w.TitleUpButton->Visible && w.TitleDownButton->Visible);
  EXPECT_FALSE(w.TipText->Visible || w.TextBar->Visible || w.TextUpButton->Visible);
  w.ToggleVisible();
  EXPECT_TRUE(w.Visible);
  w.ToggleVisible();
  EXPECT_FALSE(w.Visible);
}

TEST_F(OnLineInfoTest, TheSkillHelpOpensAtTheSkillsTipAndClosesAgain) {
  Tux_OnLineTip& w = *MakeTips();
  w.SetBook(ParseTipBook(
      fixtures::TipTitleFileText({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "Skills"}, {7, "f"}}),
      fixtures::TipTextFileText({"l1", "l2", "l3", "l4", "l5", "l6", "l7"})));
  w.ToggleSkillTip();
  EXPECT_TRUE(w.Visible);
  EXPECT_TRUE(w.TipMode());
  EXPECT_EQ(InfoMemoLines(*w.TipText), (Lines{"l5", "l6"}));
  w.ToggleSkillTip();
  EXPECT_FALSE(w.Visible);
}

TEST_F(OnLineInfoTest, MissingFilesLeaveAnEmptyList) {
  std::filesystem::remove(dir_.Path() + "/txt/hotkeyt.txt");
  std::filesystem::remove(dir_.Path() + "/txt/hotkeye.txt");
  std::filesystem::remove(dir_.Path() + "/txt/charge.txt");
  // SetUp wrote these files, so the listings are dropped again after the removal and before the
  // first window is built.
  platform::ForgetDirectoryCache();
  EXPECT_EQ(MakeTips()->TitleList->Count(), 0);
  tips_->ShowTip(0);
  EXPECT_FALSE(tips_->TipMode());
  EXPECT_EQ(InfoMemoLines(*MakeCharge()->Memo), Lines{});
}

TEST_F(OnLineInfoTest, TheFeeReplyReplacesTheTextAndCloseBringsItBack) {
  Tux_Charge& w = *MakeCharge();
  EXPECT_EQ(InfoMemoLines(*w.Memo), (Lines{"Pay by month", "or by points"}));
  w.ModeButton->OnLeftUp();
  EXPECT_EQ(net_.Sent(), Lines{nettest::B({34, 2})}) << "the request has no fields";
  net_.ClearSent();

  // Message 34/2 goes both ways: the request above is just these two bytes, and the reply adds
  // status, points and date.
  w.Show();
  net_.Connect.DispatchBody(fixtures::FeeStatusBody(3, 100, ""));
  EXPECT_EQ(InfoMemoLines(*w.Memo),
            (Lines{"No enough points for a fee", "To toggle fee needed: 379pts",
                   "Points remain: 100pts", "Needed: 279pts"}));
  EXPECT_FALSE(w.ModeButton->Visible);
  w.CloseButton->OnLeftUp();
  EXPECT_FALSE(w.Visible);
  EXPECT_TRUE(w.ModeButton->Visible);
  EXPECT_EQ(InfoMemoLines(*w.Memo), (Lines{"Pay by month", "or by points"}));

  // The window is closed at this point, and the reply still fills its memo. The period crosses a
  // 28-day February: 31 January plus 30 days is 2 March.
  net_.Connect.DispatchBody(fixtures::FeeStatusBody(1, 7, "2026/1/31"));
  EXPECT_EQ(
      InfoMemoLines(*w.Memo),
      (Lines{"On monthly fee", "Monthly fee: 2026/1/31 to 2026/3/2 only", "Points remain: 7pts"}));
  // A date that is no date drops the answer: the memo stays cleared and the
  // mode button where it was.
  w.CloseAndReset();
  net_.Connect.DispatchBody(fixtures::FeeStatusBody(2, 7, "31.01.2026"));
  EXPECT_EQ(InfoMemoLines(*w.Memo), Lines{});
  EXPECT_TRUE(w.ModeButton->Visible);
  // A reply without its status ends at the missing byte, as the dropped date.
  w.CloseAndReset();
  net_.Connect.DispatchBody(nettest::B({34, 2}));
  EXPECT_EQ(InfoMemoLines(*w.Memo), Lines{});
  EXPECT_TRUE(w.ModeButton->Visible);
}

// The tip's text and the fee status's lines lie over their frames.
TEST_F(OnLineInfoTest, TheTipPageAndTheFeeStatusMatchGoldens) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleModulePictures(dir_.Path());
  fixtures::WriteSampleSkillPickerPictures(dir_.Path());
  fixtures::WriteSampleOnLineInfo(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  // Its destructor runs at the end of the test, before TearDown, and also when the test is left
  // early. It clears the global font and the cached glyphs, so later tests do not draw with this
  // test's sample fonts.
  struct FontGone {
    ~FontGone() {
      delete DrawFont;
      DrawFont = nullptr;
      TDrawFont::ResetGlyphCaches();
    }
  } fontGone;
  // Made only after the sample pictures and fonts are written and the font is set up, since
  // painting needs them.
  Tux_OnLineTip& w = *MakeTips();
  w.Show();
  w.ShowTip(0);
  TFq_HInputDevice device;
  w.PaintTree(device);
  std::vector<uint16_t> shot;
  // Copies just the window's rectangle, row by row from the top left, the order in which the image
  // of kWidth by kHeight is compared.
  for (int32_t y = 0; y < Tux_OnLineTip::kHeight; ++y)
    for (int32_t x = 0; x < Tux_OnLineTip::kWidth; ++x)
      shot.push_back(Fb(w.Left + x, w.Top + y));
  // CheckGolden returns an empty string on a match, so on failure the test prints whatever text it
  // returned.
  EXPECT_EQ(fixtures::CheckGolden("tests/events/golden/online_tip.png", shot, Tux_OnLineTip::kWidth,
                                  Tux_OnLineTip::kHeight),
            "");

  w.Hide();
  Tux_Charge& fee = *MakeCharge();
  fee.Show();
  // Blanks the whole 800 by 600 screen, so that no pixels of the tip window are left in the second
  // picture.
  std::fill_n(FrameBuffer, 800 * 600, uint16_t(0));
  net_.Connect.DispatchBody(fixtures::FeeStatusBody(3, 100, "2026/12/1"));
  fee.PaintTree(device);
  shot.clear();
  for (int32_t y = 0; y < Tux_Charge::kHeight; ++y)
    for (int32_t x = 0; x < Tux_Charge::kWidth; ++x)
      shot.push_back(Fb(fee.Left + x, fee.Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/events/golden/fee_status.png", shot, Tux_Charge::kWidth,
                                  Tux_Charge::kHeight),
            "");
}

}  // namespace
