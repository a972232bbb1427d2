// The news and link panels: the news text, titles and kind words, the read
// memory, the invitation line, which addresses reach the browser, the
// request 88/20 and the replies 88/25 and 88/28.
#include "features/events/forum_form.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/news_writers.h"
#include "fixtures/sample_font.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "platform/browser.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace {

using fixtures::NewsRecordFields;
using Records = std::vector<NewsRecordFields>;

// Records are numbered from 1, so record i lands in the panel's entry i: Titled("A", 12) gives
// titles A1 to A12, each with kind "1" and an address ending in the same text as its title.
Records Titled(const std::string& prefix, int n) {
  Records r;
  for (int i = 1; i <= n; ++i)
    r.push_back({"https://news.example/" + prefix + std::to_string(i), "1", "N",
                 prefix + std::to_string(i)});
  return r;
}

// A record counts when all four of its fields are ended by a carriage return and its kind is a
// number. Reading stops at the first record that fails this, so good records after it are lost
// too.
TEST(NewsText, CompleteRecordsUpToTwelveAndNothingAfterABrokenOne) {
  const std::string full = fixtures::NewsText(fixtures::SampleNewsRecords());
  Records badKind = Titled("K", 4);
  // Index 2 is the third record, so K1 and K2 are kept and the well-formed K4 is dropped along
  // with K3: the expected count is 2.
  badKind[2].Kind = "x3";
  const struct {
    const char* What;
    std::string Text;
    size_t Count;
  } cases[] = {
      {"twelve", full, 12},
      {"a thirteenth is not read", fixtures::NewsText(Titled("T", 13)), 12},
      {"empty", "", 0},
      {"last record's title not ended", full.substr(0, full.size() - 1), 11},
      {"a record cut inside its fields", fixtures::NewsText(Titled("T", 5)) + "https://x\r1\r", 5},
      {"a kind that is not a number", fixtures::NewsText(badKind), 2},
      {"an empty kind", std::string("https://a\r\rn\rt\r"), 0},
  };
  // The label in What is printed on failure, since the counts alone would not tell which text was
  // being parsed.
  for (const auto& c : cases)
    EXPECT_EQ(ParseNewsText(c.Text).size(), c.Count) << c.What;
  // A negative kind passes as a number, and the parser hands it on as text. Turning it into a word
  // is left to NewsKindWord.
  const std::vector<TNewsRecord> one = ParseNewsText("https://a/b\r-3\rnote\rtitle\r");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Address, "https://a/b");
  EXPECT_EQ(one[0].Kind, "-3");
  EXPECT_EQ(one[0].Note, "note");
  EXPECT_EQ(one[0].Title, "title");
}

// The limit is tested on the title's own length: 22 bytes pass unchanged, while 23 are cut to at
// most 20 bytes plus three dots.
TEST(NewsText, TitlesAreCutPast22BytesAndKindsBecomeWords) {
  const std::string t22(22, 'a'), t23(23, 'b');
  EXPECT_EQ(NewsTitle(t22), t22);
  EXPECT_EQ(NewsTitle(t23), std::string(20, 'b') + "...");
  // A Big5 character across byte 20 is dropped whole.
  const std::string big5 = std::string(19, 'c') + "\xA4\xA4" + "ddd";
  // The two-byte character fills bytes 20 and 21 of a 24-byte title. Cutting at 20 would leave
  // half of it, so the result is the 19 letters and the dots.
  EXPECT_EQ(NewsTitle(big5), std::string(19, 'c') + "...");
  // Here the character fills bytes 19 and 20 and ends exactly at the cut, so it stays. The title
  // is 23 bytes long, just over the limit.
  const std::string big5Fits = std::string(18, 'c') + "\xA4\xA4" + "ddd";
  EXPECT_EQ(NewsTitle(big5Fits), std::string(18, 'c') + "\xA4\xA4...");
  // Kinds 1 to 4 have words; other numbers are shown as they are. "007" becoming "7" shows that
  // the value is parsed and printed again, not copied.
  const struct {
    const char* Kind;
    const char* Word;
  } kinds[] = {{"1", "EXP"}, {"2", "Chat"}, {"3", "INT"}, {"4", "problem"},
               {"5", "5"},   {"0", "0"},    {"007", "7"}, {"-1", "-1"}};
  for (const auto& k : kinds)
    EXPECT_EQ(NewsKindWord(k.Kind), k.Word) << k.Kind;
}

// Runs both panels against a temporary installation. Started programs go to opened_ and requests
// to session_, so a test can tell apart what reached the browser and what reached the server.
class ForumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::ClientSettings().Clear();
    // A page is expected to start as a program name plus one address. With any other argument
    // count "?" is recorded, which matches no expected address. Returning true reports the start
    // as successful, and no real browser runs.
    ProgramStarter() = [this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.size() == 2 ? argv[1] : "?");
      return true;
    };
    LocalPlayer = &player_;
    player_.Name = "Hero";
    InputDevice = &device_;
    news_ = new THv_ForumForm;
    // The global and news_ name the same panel, so a test can drive it directly and also see what
    // the link panel's news button does to it.
    Hv_ForumForm = news_;
    links_ = new TIY_ForumForm;
    IY_ForumForm = links_;
    // The two hooks share flashing_: once the icon has been flashed, the first hook answers true
    // for the rest of the test. flashes_ counts how often flashing was asked for.
    ForumLinks().ForumIconFlashing = [this] { return flashing_; };
    ForumLinks().FlashForumIcon = [this] {
      flashing_ = true;
      ++flashes_;
    };
  }
  void TearDown() override {
    // The hooks capture this fixture, so they are emptied before it goes away. The program starter
    // captures it as well and is set back to SpawnProgram below.
    ForumLinks() = {};
    // The panels are deleted while InputDevice and LocalPlayer still point at live objects; the
    // pointers are cleared afterwards.
    delete links_;
    delete news_;
    InputDevice = nullptr;
    LocalPlayer = nullptr;
    ProgramStarter() = SpawnProgram;
    platform::ClientSettings().Clear();
    platform::SetInstallRoot("");
    platform::ForgetDirectoryCache();
  }
  void WriteNews(const Records& records) { WriteText("txt/News.txt", fixtures::NewsText(records)); }
  // The directory cache is dropped after each write, so a file added or replaced between two calls
  // of Show is found by the second one.
  void WriteText(const std::string& relative, const std::string& text) {
    dir_.Write(relative, fixtures::Bytes(text.begin(), text.end()));
    platform::ForgetDirectoryCache();
  }
  void Receive(const std::string& body) {
    // The first byte selects the handler and the rest is its body. The text must not be empty,
    // because substr(1) would throw.
    session_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // Clicks the title of entry i (or the invitation line when i is 0).
  void ClickOn(int i) {
    // Entry positions are relative to the panel, while the mouse works in screen coordinates, so
    // the panel's own position is added.
    const TPoint at = news_->AbsolutePos();
    const TPoint p = i == 0 ? TPoint{THv_ForumForm::kInvitationX, THv_ForumForm::kInvitationY}
                            : TPoint{THv_ForumForm::EntryPos(i).X + THv_ForumForm::kTitleOffset,
                                     THv_ForumForm::EntryPos(i).Y};
    // The small offsets put the pointer inside the line's box instead of on its corner. The
    // position must be set before Click, which takes no coordinates and goes by the input device.
    device_.SetMousePos(at.X + p.X + 2, at.Y + p.Y + 6);
    news_->Click();
  }
  // Entries are indexed by their number on the panel, 1 to 12, with no shift by one.
  bool Visited(int i) const { return news_->Entries[size_t(i)].Visited != 0; }

  fixtures::TempDir dir_;
  nettest::NetSession session_{{RegisterForumMessages}};
  TPlayer player_;
  TFq_HInputDevice device_;
  THv_ForumForm* news_ = nullptr;
  TIY_ForumForm* links_ = nullptr;
  std::vector<std::string> opened_;
  bool flashing_ = false;
  int flashes_ = 0;
};

// One Show must read the file, fill the entries and turn kinds into words. The second half repeats
// it with the news source switched off.
TEST_F(ForumTest, ShowLoadsTheEntriesInTheirColumnsWithKindWords) {
  WriteNews(fixtures::SampleNewsRecords());
  news_->Show();
  ASSERT_TRUE(news_->Visible);
  EXPECT_EQ(news_->Entries[1].Title, "Title 1");
  EXPECT_EQ(news_->Entries[12].Address, "https://news.example/12");
  EXPECT_EQ(news_->Entries[12].Note, "Note12");
  EXPECT_EQ(news_->Entries[3].KindWord, "INT");
  EXPECT_EQ(news_->Entries[4].KindWord, "problem");
  // Entries 1 to 6 stand in the left column and 7 to 12 in the right one. Rows are 20 pixels
  // apart, but each column is split into two groups of three: entry 3 is at 185 and entry 4 at
  // 246, a step of 61.
  const struct {
    int Entry, X, Y;
  } places[] = {{1, 33, 145}, {3, 33, 185},  {4, 33, 246},
                {6, 33, 286}, {7, 306, 145}, {12, 306, 286}};
  for (const auto& p : places) {
    EXPECT_EQ(THv_ForumForm::EntryPos(p.Entry).X, p.X) << p.Entry;
    EXPECT_EQ(THv_ForumForm::EntryPos(p.Entry).Y, p.Y) << p.Entry;
  }
  // No news source: the panel shows, the addresses are gone and the titles
  // stay.
  platform::ClientSettings().Set("news.source", "");
  // The panel is hidden and shown again because the changed setting takes effect when the news is
  // loaded by Show.
  news_->Hide();
  news_->Show();
  EXPECT_TRUE(news_->Visible);
  EXPECT_EQ(news_->Entries[1].Address, "");
  EXPECT_EQ(news_->Entries[1].Title, "Title 1");
}

// A short text keeps what it holds and still shows the panel.
TEST_F(ForumTest, AShortNewsTextShowsThePanelWithTheEntriesRead) {
  const std::string full = fixtures::NewsText(Titled("S", 5));
  // The sixth record has an ended address and kind, but its note is cut. Records are taken whole
  // or not at all, so entry 6 stays blank, its complete address included.
  WriteText("txt/News.txt", full + "https://news.example/cut\r2\rhalf");
  news_->Show();
  EXPECT_TRUE(news_->Visible);
  EXPECT_EQ(news_->Entries[5].Title, "S5");
  EXPECT_EQ(news_->Entries[6].Address, "");
  EXPECT_EQ(news_->Entries[6].Title, "");
  // The last entry that was read must still work as a link although the list behind it is short.
  ClickOn(5);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://news.example/S5"});
}

// Opening an entry has three effects: a request carrying its number, the page in the browser, and
// a read mark that outlives a reload.
TEST_F(ForumTest, FollowingAnEntrySendsItsNumberAndRemembersTheTitle) {
  WriteNews(Titled("A", 12));
  news_->Show();
  ClickOn(5);
  EXPECT_EQ(session_.Sent(), std::vector<std::string>{fixtures::ForumLinkRequest(5)});
  EXPECT_EQ(opened_, std::vector<std::string>{"https://news.example/A5"});
  EXPECT_TRUE(Visited(5));
  EXPECT_EQ(news_->LastLink, 5);
  // Show reads the file again and rebuilds the entries, so a mark that is still there afterwards
  // must come from the read memory.
  news_->Hide();
  news_->Show();
  EXPECT_TRUE(Visited(5)) << "still read after a reload";
  EXPECT_FALSE(Visited(4));
  // Outside every title box nothing is followed.
  session_.ClearSent();
  device_.SetMousePos(0, 0);
  news_->Click();
  EXPECT_TRUE(session_.Sent().empty());
  // Valid entry numbers run from 1 to 12. The values just outside both ends are ignored without a
  // request.
  news_->OpenEntry(0);
  news_->OpenEntry(13);
  EXPECT_TRUE(session_.Sent().empty());
}

// The memory holds 20 titles, and a title takes its place when it is shown, not when it is opened.
// Titles that find no room can still be followed, but their read state is not kept.
TEST_F(ForumTest, TheTwentyFirstTitleIsNeverRemembered) {
  WriteNews(Titled("A", 12));
  news_->Show();
  WriteNews(Titled("B", 12));  // B1..B8 fill the memory, B9..B12 find no room
  news_->Show();
  // A1 to A12 take places 1 to 12, so B1 to B8 take 13 to 20. The places count from 1, which makes
  // B8 the last.
  EXPECT_EQ(news_->ReadMemory[20].Title, "B8");
  news_->OpenEntry(8);
  news_->OpenEntry(9);
  // The reload sets the marks again from the memory. B8 has a place there and B9 has none, so
  // their marks differ although both were opened.
  news_->Show();
  EXPECT_TRUE(Visited(8));
  EXPECT_FALSE(Visited(9)) << "the 21st title has no record";
}

TEST_F(ForumTest, OnlyHttpsAddressesOpenAndEveryLinkIsStillReported) {
  // Besides other schemes, this covers a relative path, plain http, a line break inside an https
  // address, an empty address and a leading space. The check is therefore on the whole text, not
  // on whether "https" occurs in it.
  const std::vector<std::string> refused = {"file:///etc/passwd",       "javascript:alert(1)",
                                            "news/page.html",           "http://news.example/",
                                            "https://news.example/\nx", "",
                                            " https://news.example/"};
  Records records;
  // The title number comes from the current size, giving T1 to T7. The eighth record is the one
  // address that may open.
  for (const std::string& a : refused)
    records.push_back({a, "2", "N", "T" + std::to_string(records.size() + 1)});
  records.push_back({"https://news.example/ok", "2", "N", "Fine"});
  WriteNews(records);
  news_->Show();
  for (size_t i = 1; i <= records.size(); ++i)
    news_->OpenEntry(int32_t(i));
  // Eight entries are followed and one page opens, yet eight requests go out: reporting a link
  // does not depend on whether its address was accepted.
  EXPECT_EQ(opened_, std::vector<std::string>{"https://news.example/ok"});
  ASSERT_EQ(session_.Sent().size(), records.size()) << "88/20 goes out for a refused link too";
  EXPECT_EQ(session_.Sent()[0], fixtures::ForumLinkRequest(1));
  size_t refusals = 0;
  // Each refusal must leave one line in the log, the empty address included, so seven lines are
  // expected.
  for (const std::string& line : session_.Log.Lines())
    refusals += line.find("Page address refused") != std::string::npos;
  EXPECT_EQ(refusals, refused.size());
}

// The line appears when Data/Url.dat supplies an address. It is reported as link 99, which lies
// outside the entry numbers 1 to 12.
TEST_F(ForumTest, TheInvitationLineComesFromUrlDatAndReports99) {
  WriteNews(Titled("A", 12));
  news_->Show();
  EXPECT_EQ(news_->Invitation, 0);
  // Paint is called before the checks because it settles the picture, the height and the place of
  // the close button for the current state.
  news_->Paint();
  EXPECT_EQ(news_->PictureName, "Form_forum_1");
  EXPECT_EQ(news_->Height, THv_ForumForm::kPlainHeight);
  EXPECT_EQ(news_->CloseButton->Top, 317);
  ClickOn(0);
  EXPECT_TRUE(session_.Sent().empty()) << "no invitation line to click";

  // The address is the first line without its line ending, either CR LF as here or LF alone as
  // further down. The second line is ignored.
  WriteText("Data/Url.dat", "https://invite.example/x\r\njavascript:ignored\r\n");
  news_->Show();
  EXPECT_EQ(news_->Invitation, 1);
  EXPECT_EQ(news_->InvitationAddress, "https://invite.example/x");
  news_->Paint();
  EXPECT_EQ(news_->PictureName, "Form_forum_3");
  EXPECT_EQ(news_->Height, THv_ForumForm::kHeight);
  // The taller panel pushes the close button down by 71 pixels, from 317 to 388.
  EXPECT_EQ(news_->CloseButton->Top, 388);
  ClickOn(0);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://invite.example/x"});
  EXPECT_EQ(session_.Sent(), std::vector<std::string>{fixtures::ForumLinkRequest(99)});

  // An invitation address that is not https opens nothing but is reported.
  session_.ClearSent();
  WriteText("Data/Url.dat", "file:///home/x\n");
  news_->Show();
  ClickOn(0);
  // opened_ was not cleared, so a size of 1 means it still holds just the earlier invitation page.
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_EQ(session_.Sent(), std::vector<std::string>{fixtures::ForumLinkRequest(99)});
}

// A flag of 1 leaves the icon alone. With another value the icon is flashed unless it is flashing
// already, which is why the order of these three notices matters.
TEST_F(ForumTest, TheNewsNoticeFlashesTheIconOnceUnlessItsFlagIsOne) {
  Receive(fixtures::NewsNoticeBody(1));
  EXPECT_EQ(flashes_, 0);
  Receive(fixtures::NewsNoticeBody(0));
  EXPECT_EQ(flashes_, 1);
  Receive(fixtures::NewsNoticeBody(2));
  EXPECT_EQ(flashes_, 1) << "already flashing";
}

// A reward of 0 shows nothing. Otherwise the box names the local player and the amount and stays
// for 2000 milliseconds; the recorder joins text and time so that one comparison checks both.
TEST_F(ForumTest, TheReadRewardShowsTheEarnedExpOnly) {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{[&](const std::string& text, int32_t ms) {
    shown.push_back(text + " @" + std::to_string(ms));
  }};
  Receive(fixtures::ReadRewardBody(0));
  EXPECT_TRUE(shown.empty());
  Receive(fixtures::ReadRewardBody(1234));
  EXPECT_EQ(shown, std::vector<std::string>{"Hero EXP gained: 1234 @2000"});
}

TEST_F(ForumTest, TheLinkPanelOpensItsConfiguredPagesAndTheNewsPanel) {
  platform::ClientSettings().Set("forum.link1", "https://board.example/");
  platform::ClientSettings().Set("forum.link2", "https://fans.example/");
  platform::ClientSettings().Set("forum.link3", "file:///etc/passwd");
  // Tags 0 and 4 lie outside the three links and open nothing. Link 3 is configured, but its file
  // address is refused, so two pages are left.
  for (const int tag : {0, 1, 2, 3, 4})
    links_->OpenLink(tag);
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://board.example/", "https://fans.example/"}));
  opened_.clear();
  // The button passes on its own tag, so this checks that the button at index 2 is wired to link
  // 2.
  links_->LinkButtons[2]->OnLeftUpTag(links_->LinkButtons[2]->Tag);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://fans.example/"});
  EXPECT_TRUE(session_.Sent().empty()) << "the link panel tells the server nothing";
  EXPECT_FALSE(news_->Visible);
  // No news file was written in this test, so the news panel must also open when it has nothing to
  // load.
  links_->NewsButton->OnLeftUp();
  EXPECT_TRUE(news_->Visible);
}

}  // namespace

namespace forum_paint_test {
namespace {

// The titles on pixels: red before they are read, purple after, white with
// an outline of their colour under the mouse.
class ForumPaintTest : public PicDbTest {
 protected:
  // The order matters: the base fixture prepares the installation, the fonts and the news are
  // written into it, the font is loaded, and Show comes last because it reads the news file.
  void SetUp() override {
    // The picture fixture points the program folder at its installation.
    savedExeDir_ = ExeDir;
    PicDbTest::SetUp();
    fixtures::WriteSampleFonts(dir_.Path());
    const std::string text = fixtures::NewsText(fixtures::SampleNewsRecords());
    Write("txt/News.txt", fixtures::Bytes(text.begin(), text.end()));
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    InputDevice = &device_;
    // The pointer rests in the screen corner, away from the titles, so none is drawn as hovered
    // until a test moves it.
    device_.SetMousePos(0, 0);
    news_.Show();
  }
  void TearDown() override {
    InputDevice = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
    // Put back after the base TearDown, the reverse of SetUp, which saved the value before the
    // base fixture ran.
    ExeDir = savedExeDir_;
  }
  // Pixels of one colour inside entry i's title box.
  int InTitle(int i, TColor colour) const {
    const TPoint at = news_.AbsolutePos();
    const TPoint p = THv_ForumForm::EntryPos(i);
    const int32_t x0 = at.X + p.X + THv_ForumForm::kTitleOffset;
    // The box is as wide as the title's bytes times the character width. The loops below add two
    // pixels on the left, right and top, so an outline around the letters is counted too.
    const int32_t w = THv_ForumForm::kCharWidth * int32_t(news_.Entries[size_t(i)].Title.size());
    int n = 0;
    for (int32_t y = at.Y + p.Y - 2; y < at.Y + p.Y + 16; ++y)
      for (int32_t x = x0 - 2; x < x0 + w + 2; ++x)
        n += Fb(x, y) == ColorToRGB565(colour);
    return n;
  }

  TFq_HInputDevice device_;
  std::string savedExeDir_;
  THv_ForumForm news_;
};

// Colours keep red in the lowest byte, so 0x0000FF is red. InTitle converts them to the 16-bit
// format of the frame buffer before comparing.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kPurple = 0x800080;
constexpr TColor kWhite = 0xFFFFFF;

TEST_F(ForumPaintTest, TitlesAreRedUntilReadThenPurpleAndWhiteUnderTheMouse) {
  // The mark is set directly, so this test depends on painting alone. Entry 4 stays unread and
  // serves as the comparison.
  news_.Entries[5].Visited = 1;
  news_.Paint();
  EXPECT_GT(InTitle(4, kRed), 0);
  EXPECT_EQ(InTitle(4, kPurple), 0);
  EXPECT_GT(InTitle(5, kPurple), 0);
  EXPECT_EQ(InTitle(5, kRed), 0);
  EXPECT_EQ(InTitle(5, kWhite), 0);

  // The frame buffer is blackened first; otherwise pixels left by the first Paint would be counted
  // with those of the second.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  const TPoint at = news_.AbsolutePos();
  const TPoint p = THv_ForumForm::EntryPos(5);
  device_.SetMousePos(at.X + p.X + THv_ForumForm::kTitleOffset + 1, at.Y + p.Y + 1);
  news_.Paint();
  EXPECT_GT(InTitle(5, kWhite), 0);
  EXPECT_GT(InTitle(5, kPurple), 0) << "the outline keeps the title's colour";
  EXPECT_EQ(InTitle(4, kWhite), 0);
}

}  // namespace
}  // namespace forum_paint_test
