// The sightseeing window: the offer that opens it, the one answer each close
// sends, and the companion's values drawn as bars and numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/companion_rules.h"
#include "features/events/event_manage.h"
#include "features/travel/sight_see_form.h"
#include "fixtures/sample_craft_sightsee.h"
#include "fixtures/sample_font.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "hud/main_status.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace {
namespace sight_see_cases {

using nettest::B;

// Two colours that stay distinct once packed to 565, so a pixel read back tells the filled bar
// from the empty one.
constexpr fixtures::Rgb kBar{200, 40, 40};
constexpr fixtures::Rgb kEmpty{20, 20, 24};

// Runs the window against a real message dispatcher and frame buffer. Offers go in through net_,
// answers are read back from net_.Sent(), and the globals point at the fixture's own player,
// events and status objects.
class SightSeeTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleCraftSightSeePictures(dir_.Path());
    // A bar 100 pixels wide fills one pixel per value point.
    WriteBmp("menu/skins/default/Main_Hp.bmp", Solid(100, 6, kBar));
    // Two pixels larger each way than the bar, so the empty picture still shows on the row above
    // the filled part.
    WriteBmp("menu/skins/default/Main_Empty.bmp", Solid(102, 8, kEmpty));
    fixtures::WriteSampleFonts(dir_.Path());
    // The fonts must already be on disk here, since the object is given their folder.
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    LocalPlayer = &player_;
    EventManage = &events_;
    status_ = std::make_unique<TFq_MainStatus>();
    MainStatus = status_.get();
    form_ = std::make_unique<TSightSeeForm>();
    SightSeeForm = form_.get();
    // Index 1 is the row of PartnerTable that the bar test fills, so the id and the values belong
    // to the same companion.
    companion_ = CompanionIdOfIndex(1);
  }
  // Takes things down in the reverse order of SetUp. Each global is cleared before its object
  // dies, except DrawFont, which is deleted through the global itself. The glyph caches are
  // static, outlive that object and need their own reset.
  void TearDown() override {
    SightSeeForm = nullptr;
    form_.reset();
    MainStatus = nullptr;
    status_.reset();
    EventManage = nullptr;
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }

  void Offer(const std::string& payload) { net_.Connect.Handlers.DispatchMessage(87, payload); }
  // The id travels low byte first: 12001 is 0x2EE1, so the body ends in 0xE1, 0x2E.
  std::string OfferBody(uint8_t flag, uint16_t id) const {
    return B({1, flag, id & 0xFF, id >> 8});
  }
  // A click is a press and a release at one point 5 pixels inside the button; place is the
  // button's number from 1 to 6.
  void Release(int32_t place) {
    TFq_panel& b = *form_->PlaceButtons[size_t(place)];
    b.LeftButtonDown({}, b.Left + 5, b.Top + 5);
    b.LeftButtonUp({}, b.Left + 5, b.Top + 5);
  }
  static void ClearFrameBuffer() { std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0)); }
  void Frame() { form_->PaintTree(device_); }
  // Columns of the bar's colour along row y up to the number, which covers
  // the full bar's last column.
  static int32_t BarColumns(int32_t y) {
    // Each matching pixel adds 1. A full bar of 100 columns therefore counts 99, as its last
    // column lies under the number.
    int32_t n = 0;
    for (int32_t x = TSightSeeForm::kBarX; x < TSightSeeForm::kValueX; ++x)
      n += Fb(x, y) == To565(kBar);
    return n;
  }
  static uint16_t To565(fixtures::Rgb c) { return P565(c.R, c.G, c.B); }

  TPlayer player_;
  TEventManage events_;
  TFq_HInputDevice device_;
  std::unique_ptr<TFq_MainStatus> status_;
  std::unique_ptr<TSightSeeForm> form_;
  uint16_t companion_ = 0;
  nettest::NetSession net_{RegisterSightSeeMessages};
};

// Columns are 72 pixels apart and rows 75, so button 5 stands at 544 + 72 = 616 and 114 + 75 =
// 189.
TEST_F(SightSeeTest, PlaceButtonsStandInTwoRowsOfThreeAndTheWindowCoversTheScreen) {
  const int32_t lefts[] = {544, 616, 688, 544, 616, 688};
  const int32_t tops[] = {114, 114, 114, 189, 189, 189};
  for (int32_t n = 1; n <= 6; ++n) {
    const TFq_panel& b = *form_->PlaceButtons[size_t(n)];
    EXPECT_EQ(b.Left, lefts[n - 1]) << n;
    EXPECT_EQ(b.Top, tops[n - 1]) << n;
    EXPECT_EQ(b.PictureName, "Btn_SightSee" + std::to_string(n));
    EXPECT_EQ(b.Tag, n);
  }
  EXPECT_EQ(form_->Width, 800);
  EXPECT_EQ(form_->Height, 600);
  EXPECT_FALSE(form_->Movable);
  EXPECT_FALSE(form_->EscClosable);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(SightSeeTest, OnlyFlagOneOpensTheWindowAndAShortBodyNamesCompanionZero) {
  const struct {
    std::string Body;
    bool Opens;
    uint16_t Companion;
  } cases[] = {
      {OfferBody(0, 12001), false, 0},
      {OfferBody(2, 12001), false, 0},
      {OfferBody(1, 12001), true, 12001},
      {B({1, 1, 7}), true, 0},  // the id cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(uint8_t(c.Body[1])));
    // The base class's Hide is named outright because the form's own Hide sends an answer when it
    // closes an open window, which would spoil the check that nothing was sent.
    form_->TFq_FixedForm::Hide();
    form_->CompanionId = 0;
    Offer(c.Body);
    EXPECT_EQ(form_->Visible, c.Opens);
    EXPECT_EQ(form_->CompanionId, c.Companion);
  }
  EXPECT_TRUE(net_.Sent().empty()) << "an offer answers nothing";
}

TEST_F(SightSeeTest, ASecondOfferChangesTheCompanionAndKeepsTheChoice) {
  Offer(OfferBody(1, 12001));
  // Set directly, because clicking a place button would close the window.
  form_->Place = 4;
  Offer(OfferBody(1, 12002));
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->CompanionId, 12002);
  EXPECT_EQ(form_->Place, 4) << "Show does nothing while the window is open";
}

TEST_F(SightSeeTest, EachCloseSendsOneAnswerAndEndsTheNpcTalk) {
  Offer(OfferBody(1, companion_));
  Release(5);
  EXPECT_FALSE(form_->Visible);
  // Comparing the whole list also proves that the click sent a single message: 87, 1 and the
  // place.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({87, 1, 5})});
  EXPECT_EQ(events_.Continue, 1);

  // Closed by anything else, the answer carries no place; a hide of the
  // closed window sends nothing more.
  net_.ClearSent();
  Offer(OfferBody(1, companion_));
  EXPECT_EQ(form_->Place, 0) << "every opening forgets the last place";
  form_->Hide();
  form_->Hide();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({87, 1, 0})});
}

TEST_F(SightSeeTest, ValuesDrawAsBarsOfAHundredWithTheirNumbers) {
  // Values 1..6 of the companion's entry, on rows 357 .. 477.
  const int32_t values[] = {150, 0, 1, 50, 100, 7};
  // Must be filled before the frame is painted. Column 0 holds value 1, and 150 still fits the
  // byte, so the limit of 100 is applied by the drawing.
  for (int32_t i = 0; i < 6; ++i)
    player_.PartnerTable[1][size_t(i)] = uint8_t(values[i]);
  Offer(OfferBody(1, companion_));
  ClearFrameBuffer();
  Frame();
  const int32_t expected[] = {99, 0, 1, 50, 99, 7};  // 99: full
  for (int32_t i = 0; i < 6; ++i) {
    // Row y shows only the empty picture; two rows down lies inside the filled bar, which is where
    // its columns are counted.
    const int32_t y = TSightSeeForm::kValueRows[size_t(i)];
    EXPECT_EQ(BarColumns(y + 2), expected[i]) << "value " << values[i];
    EXPECT_EQ(Fb(TSightSeeForm::kBarX, y), To565(kEmpty)) << "the empty bar under it";
  }
  // The numbers stand right of the bars, white.
  int32_t white = 0;
  // A band around the first value row, 357, wide enough for the digits of 150.
  for (int32_t y = 355; y < 370; ++y)
    for (int32_t x = TSightSeeForm::kValueX; x < TSightSeeForm::kValueX + 30; ++x)
      white += Fb(x, y) == P565(255, 255, 255);
  EXPECT_GT(white, 0);
  // The place cards, the heading and the detail panels are drawn.
  EXPECT_NE(Fb(550 + 5, 90 + 5), 0);
  EXPECT_NE(Fb(544 + 2, 114 + 2), 0);

  // A closed window draws nothing.
  form_->Hide();
  // Without this the pixels of the previous frame would still be counted.
  ClearFrameBuffer();
  Frame();
  EXPECT_EQ(CountDrawn(), 0);
}

}  // namespace sight_see_cases
}  // namespace
