// The cross-server ranking pages: page titles, which page a 36/9 fills or
// replaces, the ranking order, the list of the shown page, oversized and
// short bodies, and the page limit.
#include "features/events/galaxy_rank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/ranking_writers.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using fixtures::GalaxyRankEntry;
using fixtures::GalaxyRankPageBody;
using Entries = std::vector<GalaxyRankEntry>;
using Lines = std::vector<std::string>;

// Numbers 96 to 99 stand for rounds, and not in numeric order: 99, 97, 98 and 96 are rounds 1 to
// 4. Other numbers, such as 95, are servers. Kinds 1 and 2 add a word; other kinds leave plain
// "game".
TEST(GalaxyRankTitleTest, RoundsServersAndKinds) {
  const struct {
    uint8_t Number, Kind;
    const char* Title;
  } cases[] = {
      {99, 1, "[Round 1]  PVP game"},    {97, 2, "[Round 2]  Melee game"},
      {98, 0, "[Round 3] game"},         {96, 3, "[Round 4] game"},
      {5, 1, "Rank 5 Server  PVP game"}, {95, 2, "Rank 95 Server  Melee game"},
      {0, 0, "Rank 0 Server game"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GalaxyRankPageTitle(c.Number, c.Kind), c.Title)
        << int(c.Number) << "/" << int(c.Kind);
}

// The window is not created here: the first page message does that, so Window() may be used only
// after a page has been received.
class GalaxyRankTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // The session is held by pointer so that it can be built after the base SetUp and released
    // before the base TearDown.
    session_ = std::make_unique<nettest::NetSession>(std::initializer_list<nettest::Family>{
        [](net::Dispatcher& h, net::Composer&) { RegisterGalaxyRankMessages(h); }});
  }
  void TearDown() override {
    // In a test that received no page the pointer may be null, and deleting null does nothing.
    delete Hv_GalaxyRankForm;
    session_.reset();
    PicDbTest::TearDown();
  }
  void Receive(const std::string& body) {
    session_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  static Lines Column(const TFq_SelectText* list) { return list->Lines; }
  TGalaxyRankForm& Window() { return *Hv_GalaxyRankForm; }

  std::unique_ptr<nettest::NetSession> session_;
};

// A page message fills the window without opening it; the separate show message makes it visible.
TEST_F(GalaxyRankTest, TheFirstPageIsShownAtOnceInRankingOrder) {
  Receive(GalaxyRankPageBody(5, 1,
                             Entries{{7, "Cid", 3}, {8, "Ann", 1}, {9, "Bo", 2}, {4, "Ann2", 1}}));
  ASSERT_NE(Hv_GalaxyRankForm, nullptr);
  EXPECT_FALSE(Window().Visible);
  EXPECT_EQ(Window().PageCount, 1);
  EXPECT_EQ(Window().ShownPage, 1);
  // Equal keys keep the order they came in.
  EXPECT_EQ(Column(Window().Names), (Lines{"Ann", "Ann2", "Bo", "Cid"}));
  // The server column follows the same order as the names. Sorted by key, the entries are Ann 1,
  // Ann2 1, Bo 2 and Cid 3, which puts servers 8, 4, 9 and 7 in these rows.
  EXPECT_EQ(Column(Window().Servers),
            (Lines{"Rank 8 Server", "Rank 4 Server", "Rank 9 Server", "Rank 7 Server"}));
  EXPECT_EQ(Window().Pages[0].Title, "Rank 5 Server  PVP game");
  EXPECT_EQ(Window().Pages[0].Count, 4);

  Receive(fixtures::GalaxyRankShowBody());
  EXPECT_TRUE(Window().Visible);
  // Both columns have room for thirteen rows of 20 pixels, so the rows draw.
  EXPECT_EQ(Window().Names->RowCount, 13);
  EXPECT_EQ(Window().Servers->RowCount, 13);
}

// Number and kind together identify a page. A match replaces the old page in its place; otherwise
// a new page is added at the end.
TEST_F(GalaxyRankTest, ThePageOfTheSameNumberAndKindIsReplacedAndAnotherKindIsAnotherPage) {
  Receive(GalaxyRankPageBody(5, 1, Entries{{1, "Old1", 1}, {1, "Old2", 2}, {1, "Old3", 3}}));
  Receive(GalaxyRankPageBody(5, 2, Entries{{2, "Melee", 1}}));
  EXPECT_EQ(Window().PageCount, 2);
  // Only the shown page's arrival refills the list.
  EXPECT_EQ(Column(Window().Names), (Lines{"Old1", "Old2", "Old3"}));

  // The new page is shorter than the old one, so leftovers such as Old3 would show up here. Key 4
  // sorts before key 9, which puts New1 first although it was sent second.
  Receive(GalaxyRankPageBody(5, 1, Entries{{3, "New2", 9}, {3, "New1", 4}}));
  ASSERT_EQ(Window().PageCount, 2);
  EXPECT_EQ(Window().Pages[0].Count, 2);
  EXPECT_EQ(Window().Entries[0].size(), 2u);
  EXPECT_EQ(Column(Window().Names), (Lines{"New1", "New2"}));
  EXPECT_EQ(Window().Pages[1].Title, "Rank 5 Server  Melee game");

  // The arrows turn to the pages that exist.
  Window().NextButton->OnLeftUp();
  EXPECT_EQ(Window().ShownPage, 2);
  EXPECT_EQ(Column(Window().Names), (Lines{"Melee"}));
  // Turning past the last page, or before the first one below, stays where it is and does not wrap
  // around.
  Window().NextButton->OnLeftUp();
  EXPECT_EQ(Window().ShownPage, 2);
  Window().PrevButton->OnLeftUp();
  Window().PrevButton->OnLeftUp();
  EXPECT_EQ(Window().ShownPage, 1);
  EXPECT_EQ(Column(Window().Names), (Lines{"New1", "New2"}));
}

// The count is a u16 and the page has room for 101 entries: only whole
// entries the body holds are read, at most 101.
TEST_F(GalaxyRankTest, OnlyWholeEntriesPresentAreReadAndAtMost101) {
  const auto many = [](size_t n) {
    Entries e;
    // The loop index is also the ranking key. With at most 150 entries it fits in a byte, so the
    // keys do not repeat.
    for (size_t i = 0; i < n; ++i)
      e.push_back({1, "P" + std::to_string(i), uint8_t(i)});
    return e;
  };
  // The announced count is an upper bound, not a promise: 65,535 with three entries sent keeps
  // three, and 2 with three sent keeps two. A count with one of its two bytes missing is taken as
  // 0 and gives an empty page.
  const struct {
    const char* What;
    std::string Body;
    size_t Kept;
  } cases[] = {
      {"count above the entries sent", GalaxyRankPageBody(1, 1, many(3), 65'535), 3},
      {"count below the entries sent", GalaxyRankPageBody(1, 1, many(3), 2), 2},
      {"a cut last entry", GalaxyRankPageBody(1, 1, many(3)).substr(0, 5 + 3 * 72 - 1), 2},
      {"more than the page holds", GalaxyRankPageBody(1, 1, many(150)), 101},
      {"a short count reads as 0", std::string("\x24\x09\x01\x01\x05", 5), 0},
  };
  // All bodies carry number 1 and kind 1, so each case replaces the page of the one before, and
  // one page is left at the end.
  for (const auto& c : cases) {
    Receive(c.Body);
    EXPECT_EQ(Window().Entries[0].size(), c.Kept) << c.What;
    EXPECT_EQ(Window().Pages[0].Count, c.Kept) << c.What;
    EXPECT_EQ(Window().Names->Lines.size(), c.Kept) << c.What;
  }
  EXPECT_EQ(Window().PageCount, 1);
}

TEST_F(GalaxyRankTest, AMissingHeaderByteAndA256thPageAreRefused) {
  // The body ends after the page number, so the kind is missing. Unlike a short count, this is
  // refused with an exception, and no page is left behind, as the 255 pages counted below show.
  EXPECT_THROW(Receive(std::string("\x24\x09\x05", 3)), net::RangeError);
  for (int i = 0; i < 255; ++i)
    Receive(GalaxyRankPageBody(uint8_t(i), uint8_t(i % 2 + 1), Entries{{1, "A", 1}}));
  ASSERT_EQ(Window().PageCount, 255);
  // The loop used numbers 0 to 254, so number 255 needs a new page. The refusal must leave both
  // the counter and the stored pages unchanged.
  EXPECT_THROW(Receive(GalaxyRankPageBody(255, 2, Entries{{1, "B", 1}})), net::RangeError);
  EXPECT_EQ(Window().PageCount, 255);
  EXPECT_EQ(Window().Pages.size(), 255u);
  // A page already kept is still replaced.
  Receive(GalaxyRankPageBody(0, 1, Entries{{1, "C", 1}, {1, "D", 2}}));
  // Number 0 had kind 0 % 2 + 1 = 1, so this message matches the first page. That page is still
  // the shown one, so the list is refilled at once.
  EXPECT_EQ(Column(Window().Names), (Lines{"C", "D"}));
}

}  // namespace
