// The EXP-bonus map list: the server's pages, the rows' GPS entries and
// buttons, paging, the two travels and the page counter's pixels.
#include "features/events/scene_exp_form.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/map_rules.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "fixtures/scene_exp_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/game_sockets.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::SceneExpRow;
using nettest::B;

constexpr uint16_t kHill = 10100, kCave = 10101;

// The GPS teleports' own builders (the GPS windows register them).
void GpsTeleports(net::Dispatcher&, net::Composer& builders) {
  // One lambda body serves two message kinds, 88/16 and 94/12, because both carry just the list
  // entry as a 32-bit number. Entry 3 under major 88 becomes the bytes 88, 16, 3, 0, 0, 0.
  for (const uint8_t major : {88, 94})
    builders.on(
        major, major == 88 ? 16 : 12,
        [major](uint8_t minor, uint32_t entry, net::BodyList& out) {
          out.add(net::Body(major, minor).u32(entry).take());
        },
        "GPS");
}

// Holds everything the form reaches through globals and links. The lambdas capture this fixture,
// so TearDown has to reset the links before the fixture's members go away.
class SceneExpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::TableFileWriter w(TFSceneData::Layout());
    namespace f = tables::scene_field;
    for (const auto& [id, name] :
         {std::pair<uint16_t, const char*>{10000, "House"}, {kHill, "Hill"}, {kCave, "Cave"}})
      w.Add().U16(f::Id, id).Str(f::Name, f::NameCapacity, name);
    tables::ListNoticeSink notices;
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty notice list after a good read.
    ASSERT_TRUE(scenes_.ReadBytes(w.Write(), {}, notices)) << notices.Notices.front();
    SceneTable = &scenes_;
    ChosenServerNumber = 103;  // branch 3
    player_.SceneNumber = kCave;
    LocalPlayer = &player_;
    MsgBox = &box_;
    ResetTravelListLinks();
    TTravelListLinks& l = TravelListLinks();
    l.GpsMode = [this] { return mode_; };
    l.GpsEntryCount = [this] { return int32_t(gps_.size()); };
    // Entries are numbered from 1 while the vector starts at 0, so entry 3 reads gps_[2]. Entry 0
    // therefore stays free to mean "not in the list", which the row tests rely on.
    l.GpsEntryText = [this](int32_t e) { return gps_[size_t(e - 1)].first; };
    l.GpsEntryMap = [this](int32_t e) { return gps_[size_t(e - 1)].second; };
    form_ = std::make_unique<TOq_SceneExpForm>();
    // The global only borrows the form; form_ keeps ownership.
    Oq_SceneExpForm = form_.get();
  }
  void TearDown() override {
    // The form is destroyed first, while the links, the message box, the player and the scene
    // table it was used with are still set.
    form_.reset();
    ResetTravelListLinks();
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    SceneTable = nullptr;
    ChosenServerNumber = 0;
  }
  void Receive(const std::string& body) {
    // The first byte is the major that selects the handler; the rest is passed as a view into
    // body, so body must be non-empty and outlive the call.
    session_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  std::vector<std::string> Sent() const { return session_.Sent(); }
  bool Shown(TFq_FixedButton* b) const { return b->Visible; }

  nettest::NetSession session_{RegisterSceneExpMessages, GpsTeleports};
  // The hill stands here twice, as entries 1 and 3, so that a lookup by map has to choose between
  // two matches. Map 12345 is left out on purpose.
  std::vector<std::pair<std::string, uint16_t>> gps_ = {
      {"Hill Windy slopes", kHill}, {"Cave Dark", kCave}, {"Hill Upper path", kHill}};
  uint8_t mode_ = 1;
  std::vector<std::pair<std::string, int32_t>> texts_;
  // Declared after texts_, which its callback appends to, so the recorder is destroyed before the
  // list.
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }};
  TFq_TalkMsgFormPlus box_;
  TFSceneData scenes_;
  TPlayer player_;
  std::unique_ptr<TOq_SceneExpForm> form_;
};

// The count of non-empty names decides, not their position: one gives 50, two give 110, three give
// 180.
TEST(SceneExpBonus, GrowsWithTheNumberOfNamesWhereverTheyStand) {
  const struct {
    std::array<std::string, 3> Names;
    int32_t Bonus;
  } cases[] = {
      {{"", "", ""}, 0},     {{"", "A", ""}, 50},    {{"A", "", "B"}, 110},
      {{"", "A", "B"}, 110}, {{"A", "B", "C"}, 180},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TOq_SceneExpForm::BonusOf(c.Names), c.Bonus) << c.Names[0] << c.Names[1];
}

TEST_F(SceneExpTest, APageFillsRowsFromTheGpsListWithButtonsOnlyOnThisBranch) {
  form_->Show();
  // Expected back as the 14 letters alone: the two-byte character is dropped whole, so no half of
  // it is left at the end of the name.
  const std::string long16 = "ABCDEFGHIJKLMN\xA4\xA3";  // a Big5 pair at bytes 15-16
  Receive(fixtures::SceneExpPageBody(
      7, {SceneExpRow{3, kHill, {"A", "", "B"}}, SceneExpRow{3, 12345, {long16, "", ""}},
          SceneExpRow{4, kCave, {"", "", ""}}, SceneExpRow{0, kCave, {"X", "Y", "Z"}}}));
  const auto& rows = form_->Rows;
  // The total is the server's own figure, 7 here, although the page brings just four rows.
  EXPECT_EQ(form_->Total, 7);
  // The last matching entry wins; its text after the first blank describes.
  EXPECT_EQ(std::tuple(rows[1].GpsEntry, rows[1].Description, rows[1].Bonus),
            std::tuple(3, std::string("Upper path"), 110));
  EXPECT_TRUE(Shown(form_->GoToButtons[1]) && Shown(form_->TeleportButtons[1]));
  // A map the GPS list lacks: its names and bonus but no buttons.
  EXPECT_EQ(std::tuple(rows[2].GpsEntry, rows[2].Names[0], rows[2].Bonus),
            std::tuple(0, std::string("ABCDEFGHIJKLMN"), 50));
  EXPECT_FALSE(Shown(form_->GoToButtons[2]) || Shown(form_->TeleportButtons[2]));
  // Another branch and branch 0 (here 3): found, but no buttons.
  for (const int32_t r : {3, 4}) {
    // Both rows are for the cave, which is the second GPS entry. The lookup succeeds whatever the
    // branch; it is the buttons that depend on it.
    EXPECT_EQ(rows[size_t(r)].GpsEntry, 2) << r;
    EXPECT_FALSE(Shown(form_->GoToButtons[size_t(r)]) || Shown(form_->TeleportButtons[size_t(r)]))
        << r;
  }
  EXPECT_EQ(rows[4].Bonus, 180);
  EXPECT_EQ(rows[5].Map, 0);
  // The teleport service has no walk.
  mode_ = 2;
  form_->Show();
  EXPECT_EQ(form_->TeleportButtons[1]->PictureName, "Btn_Teleport");
  Receive(fixtures::SceneExpPageBody(7, {SceneExpRow{3, kHill, {"A", "", ""}}}));
  EXPECT_TRUE(Shown(form_->TeleportButtons[1]));
  EXPECT_FALSE(Shown(form_->GoToButtons[1]));
}

TEST_F(SceneExpTest, PagesWrapForwardStopAtTheFirstAndAskTheServerEachTime) {
  EXPECT_EQ(SceneExpPageShown(), 0u);
  form_->Show();
  Receive(fixtures::SceneExpPageBody(12, {SceneExpRow{3, kHill, {"A", "", ""}}}));
  // Twelve entries at five rows a page need three pages, the last one partly filled.
  EXPECT_EQ(form_->PageCount(), 3);
  form_->PrevPage();  // nothing on page 1
  // From page 1 this goes to 2, 3 and back to 1.
  for (int32_t i = 0; i < 3; ++i)
    form_->NextPage();
  EXPECT_EQ(SceneExpPageShown(), 1u);
  form_->NextPage();
  form_->PrevPage();
  // Each change clears the page until its reply comes.
  EXPECT_EQ(form_->Rows[1].Map, 0);
  EXPECT_FALSE(Shown(form_->TeleportButtons[1]));
  const auto page = [](uint8_t n) { return B({97, 0, n, 0, 0, 0}); };
  // Show asks for page 1, the refused step back sends nothing, the loop asks for 2, 3 and 1, and
  // the last two steps for 2 and 1. Returning to a page already seen still sends a request.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{page(1), page(2), page(3), page(1), page(2), page(1)}));
  form_->Hide();
  EXPECT_EQ(SceneExpPageShown(), 0u);
}

TEST_F(SceneExpTest, ASixthRowIsARangeErrorAfterFiveRowsAreStored) {
  form_->Show();
  std::vector<SceneExpRow> rows;
  for (uint16_t r = 1; r <= 6; ++r)
    rows.push_back(SceneExpRow{3, uint16_t(kHill + r), {"A", "", ""}});
  // The error comes while reading row 6, so the total and rows 1 to 5 are already stored and stay
  // so.
  EXPECT_THROW(Receive(fixtures::SceneExpPageBody(30, rows)), net::RangeError);
  EXPECT_EQ(form_->Rows[5].Map, kHill + 5);
  EXPECT_EQ(form_->Total, 30);
  // Cut short inside a row: a missing byte raises, nothing is read beyond.
  std::string cut = fixtures::SceneExpPageBody(5, {SceneExpRow{3, kHill, {"AB", "", ""}}});
  cut.resize(cut.size() - 4);
  EXPECT_THROW(Receive(cut), net::RangeError);
}

TEST_F(SceneExpTest, TeleportAsksInItemModeSendsAtOnceInServiceModeAndIsRefusedInATeam) {
  form_->Show();
  Receive(fixtures::SceneExpPageBody(
      2, {SceneExpRow{3, kHill, {"A", "", ""}}, SceneExpRow{3, 12345, {"A", "", ""}}}));
  // Drops the page request that Show sent, so the checks below see teleport messages alone.
  session_.ClearSent();
  form_->Teleport(2);  // no GPS entry: nothing
  EXPECT_EQ(box_.Text, "");
  form_->Teleport(1);
  EXPECT_EQ(box_.Text, "Port to Hill Consumes 1 Point. Are you sure?");
  EXPECT_TRUE(Sent().empty());
  box_.OkClick();
  // The number sent is the GPS entry, 3, not the row, 1, and it goes out after the player
  // confirms.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({88, 16, 3, 0, 0, 0})});
  EXPECT_FALSE(form_->Visible);

  session_.ClearSent();
  mode_ = 2;
  form_->Show();
  Receive(fixtures::SceneExpPageBody(1, {SceneExpRow{3, kHill, {"A", "", ""}}}));
  session_.ClearSent();
  player_.TeamRole = 2;
  form_->Teleport(1);
  EXPECT_EQ(texts_, (std::vector<std::pair<std::string, int32_t>>{{"Cant do in team", 1000}}));
  player_.TeamRole = 0;
  form_->Teleport(1);
  // In mode 2 the request leaves without a confirming click and under the other major, 94.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({94, 12, 3, 0, 0, 0})});
  EXPECT_FALSE(form_->Visible);
}

TEST_F(SceneExpTest, GoToWalksTheFirstStoredRouteToTheMapFromTheCurrentMapsPlace) {
  // Route 1 leads elsewhere; routes 2 and 3 lead to the hill, through the
  // cave at point 2.
  player_.GpsRouteCount = 3;
  player_.GpsRoute[1].StepId = kCave;
  // Two routes end at the same map, so the expected step of 2 proves that the search stops at the
  // first match.
  for (const uint16_t s : {2, 3}) {
    TGpsStep& step = player_.GpsRoute[s];
    step.StepId = kHill;
    step.PointCount = 3;
    // Points count from 1 and index 0 is filler. The player stands in the cave, point 2, so the
    // walk starts there rather than at point 1.
    step.PointMap = {0, 10050, kCave, kHill};
  }
  form_->Show();
  Receive(fixtures::SceneExpPageBody(1, {SceneExpRow{3, kHill, {"A", "", ""}}}));
  player_.TeamRole = 2;
  form_->GoTo(1);
  EXPECT_TRUE(form_->Visible);
  player_.TeamRole = 0;
  form_->GoTo(1);
  EXPECT_EQ(std::tuple(player_.GpsStep, player_.GpsStartPoint), std::tuple(2, 2));
  EXPECT_EQ(player_.FollowMode, 0);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(texts_.front(), (std::pair<std::string, int32_t>{"Cant do in team", 1000}));
}

TEST_F(SceneExpTest, GoToWithoutARouteOrOnACastleSceneStays) {
  form_->Show();
  Receive(fixtures::SceneExpPageBody(1, {SceneExpRow{3, kHill, {"A", "", ""}}}));
  form_->GoTo(1);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(player_.GpsStep, 0);
  player_.SceneNumber = CastleScenes[0];
  form_->GoTo(1);
  // The whole list is compared, so the missing route above gave no notice. The castle notice
  // appears although there is still no route.
  EXPECT_EQ(texts_,
            (std::vector<std::pair<std::string, int32_t>>{{"GPS not available here", 1000}}));
}

// The picture fixture points ExeDir at its folder; the tests after these
// find their files where they left them.
class PageCounterTest : public PicDbTest {
 protected:
  void SetUp() override {
    // Saved before the base SetUp changes ExeDir, and put back after the base TearDown so that the
    // restored value is the last one written.
    exeDir_ = ExeDir;
    PicDbTest::SetUp();
  }
  void TearDown() override {
    PicDbTest::TearDown();
    ExeDir = exeDir_;
  }
  std::string exeDir_;
};

// Twelve cells 3 x 2 in colours by cell: the digits, the per-cent sign and
// the separator (cell 11).
TEST_F(PageCounterTest, PageDigitsEndBeforeTheSeparatorAndTheCountFollowsIt) {
  // Cell n fills pixel rows 2n and 2n + 1, so twelve cells need 24 rows. Its red value, 20n + 8,
  // tells the cells apart: 28 for digit 1, 228 for the separator.
  fixtures::Picture strip(3, 24);
  for (int32_t n = 0; n < 12; ++n)
    for (int32_t y = 2 * n; y < 2 * n + 2; ++y)
      for (int32_t x = 0; x < 3; ++x)
        strip.At(x, y) = fixtures::Rgb{uint8_t(20 * n + 8), 200, 40};
  dir_.Write("menu/skins/default/Num_MainInfo.bmp", fixtures::MakeBmp(strip));
  // Makes the file lookup notice the picture just written.
  platform::ForgetDirectoryCache();
  // A zeroed frame lets the checks for 0 below prove that nothing was drawn at those columns.
  std::fill(FrameBuffer, FrameBuffer + size_t(ScreenWidth) * ScreenHeight, uint16_t(0));
  DrawTravelPageCounter(10, 20, 169, 444, 12, 3);
  // Samples one pixel row, 464, which is the origin's 20 plus the offset 444.
  const auto at = [](int32_t x) { return FrameBuffer[size_t(464) * ScreenWidth + size_t(x)]; };
  const auto digit = [](int32_t n) { return P565(uint8_t(20 * n + 8), 200, 40); };
  // "12": from 170 - 2 * 3 - 1 = 163 (+ 10); the separator at 180; "3" at 183.
  EXPECT_EQ(at(172), 0);
  EXPECT_EQ(at(173), digit(1));
  EXPECT_EQ(at(176), digit(2));
  EXPECT_EQ(at(178), digit(2));
  // Column 179 is the one-pixel gap between the page digits, which end at 178, and the separator
  // at 180.
  EXPECT_EQ(at(179), 0);
  EXPECT_EQ(at(180), digit(11));
  EXPECT_EQ(at(182), digit(11));
  EXPECT_EQ(at(183), digit(3));
  // The count's single digit covers 183 to 185, so 186 must be untouched.
  EXPECT_EQ(at(186), 0);
}

}  // namespace
