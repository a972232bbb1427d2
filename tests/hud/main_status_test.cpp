/*
 * Checks the status bar by calling its draw and click methods directly or by painting whole
 * frames, then reading back frame-buffer pixels, the tip text and the state of its child icons.
 * The pictures are flat blocks of known colours, so a pixel tells which picture, or which row of
 * the digit strip, was drawn there. Input reaches the bar through player attributes, a mouse
 * position, a clock advanced by hand and global hooks. Hooks that capture test locals by reference
 * have to be cleared before another test runs.
 */
#include "hud/main_status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/widgets/element_icon_panel.h"
#include "hud/main_buttons.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "tests/hud/chat_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

constexpr fixtures::Rgb kEmptyBar{60, 60, 60};
constexpr fixtures::Rgb kHp{220, 30, 30};
constexpr fixtures::Rgb kSp{30, 30, 220};
constexpr fixtures::Rgb kBarBack{10, 10, 10};

constexpr uint16_t To565(fixtures::Rgb c) {
  // Keeps the top 5, 6 and 5 bits, so colours that differ only in the dropped low bits compare
  // equal: kHp {220, 30, 30} becomes 27, 7, 3.
  return uint16_t(((c.R >> 3) << 11) | ((c.G >> 2) << 5) | (c.B >> 3));
}

// Row r of the digit strip in its own colour, so a glyph tells its row.
constexpr fixtures::Rgb RowColour(int32_t r) {
  // Rows 0 to 11 run from red 40, green 200 to red 238, green 35. Nothing wraps in a byte, and the
  // steps are large enough to stay distinct after To565.
  return {uint8_t(40 + r * 18), uint8_t(200 - r * 15), uint8_t(100)};
}

class MainStatusTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    MouseInfo = &mouse_;
    // Parks the pointer far from the bar, so a test gets a hover tip only after moving the mouse
    // itself.
    MoveMouse(-1000, -1000);
    // The fills are two pixels smaller each way than the empty bar, which leaves a one-pixel rim
    // of kEmptyBar visible even around a full bar.
    AddPicture("Main_Empty", fixtures::Picture(100, 8, kEmptyBar));
    AddPicture("Main_Hp", fixtures::Picture(98, 6, kHp));
    AddPicture("Main_Sp", fixtures::Picture(98, 6, kSp));
    AddPicture("Main_Exp", fixtures::Picture(98, 6, kHp));
    AddPicture("Main_Status_1", fixtures::Picture(230, 100, kBarBack));
    // "Num_MainInfo": 12 rows of 10 x 4 (digits, the per-cent mark, then the
    // separator).
    fixtures::Picture digits(10, 48);
    for (int32_t r = 0; r < 12; ++r)
      for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 10; ++x)
          digits.At(x, r * 4 + y) = RowColour(r);
    AddPicture("Num_MainInfo", digits);
    bar_ = new TFq_MainStatus();
    MainStatus = bar_;
    // These four values are what the bar tips print: 25 over 205 gives "Hp:30/80" and 26 over 206
    // gives "Sp:10/40".
    player_->SetAttribute(205, 80);
    player_->SetAttribute(25, 30);
    player_->SetAttribute(206, 40);
    player_->SetAttribute(26, 10);
  }
  void TearDown() override {
    delete bar_;
    MainStatus = nullptr;
    // Drops lambdas that hold references to locals of the finished test.
    MainStatusLinks() = {};
    MouseInfo = nullptr;
    ChatTest::TearDown();
  }
  void MoveMouse(int32_t x, int32_t y) {
    mouse_.x = x;
    mouse_.y = y;
  }
  void Frame() {
    bar_->Visible = true;
    bar_->PaintTree(device_);
  }
  // Columns of colour c in row y, counted from x0 on.
  static int32_t Columns(int32_t x0, int32_t y, fixtures::Rgb c) {
    int32_t n = 0;
    // Counts every match in the row, not one unbroken run, so the row must hold no other pixels of
    // that colour.
    for (int32_t x = x0; x < 800; ++x)
      n += Fb(x, y) == To565(c);
    return n;
  }

  TMouseInfo mouse_;
  TFq_HInputDevice device_;
  TFq_MainStatus* bar_ = nullptr;
};

// A maximum of zero or less counts as full whatever the value is, so 0/0 gives 1 and no division
// by zero takes place.
TEST(MainStatusRatio, ClampsToZeroAndOneAndFillsForNoMaximum) {
  const struct {
    double value, max, ratio;
  } cases[] = {{50, 100, 0.5}, {150, 100, 1}, {-5, 100, 0}, {7, 0, 1}, {0, 0, 1}, {3, -2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.max));
    EXPECT_DOUBLE_EQ(TFq_MainStatus::BarRatio(c.value, c.max), c.ratio);
  }
}

TEST_F(MainStatusTest, HpAndSpBarsShowTheTruncatedShareOverTheEmptyBar) {
  // The expected width is 98 times the clamped ratio, rounded down: 1 of 3 gives 32.67, so 32
  // columns, and 199 of 200 gives 97.51, so 97.
  const struct {
    bool hp;
    int32_t max, value, columns;
  } cases[] = {
      {true, 100, 50, 49}, {true, 0, 0, 98}, {true, 100, 250, 98},      {true, 100, 0, 0},
      {true, 100, -40, 0}, {true, 3, 1, 32}, {false, 65535, 65535, 98}, {false, 200, 199, 97},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.max));
    ClearFrameBuffer();
    if (c.hp)
      bar_->DrawHpBar(c.max, c.value, {10, 20});
    else
      bar_->DrawSpBar(c.max, c.value, {10, 20});
    EXPECT_EQ(Columns(0, 22, c.hp ? kHp : kSp), c.columns);
    // With no filled columns, the first inner pixel belongs to the empty bar and cannot be
    // compared with the fill colour.
    if (c.columns > 0) {
      EXPECT_EQ(Fb(11, 21), To565(c.hp ? kHp : kSp));
    }
    EXPECT_EQ(Fb(10, 20), To565(kEmptyBar));   // the empty bar's corner stays
    EXPECT_EQ(Fb(109, 27), To565(kEmptyBar));  // and its far end
    // The pixel just after the fill. For a full bar this is x = 109, the right rim of the empty
    // bar.
    EXPECT_EQ(Fb(11 + c.columns, 22), To565(kEmptyBar));
  }
}

TEST_F(MainStatusTest, DigitRowsPlaceGlyphsThreePixelsCloserThanTheirWidth) {
  // Glyphs are 10 wide but advance by 7, so each one covers the last three columns of the glyph
  // before it. The 1 at 100 is therefore visible only up to 106.
  bar_->DrawHpDigits(12, 345, {100, 50}, false);
  // 1, 2, the separator, then 3, 4, 5.
  const struct {
    int32_t x, row;
  } glyphs[] = {{100, 1}, {107, 2}, {114, 11}, {121, 3}, {128, 4}, {135, 5}};
  for (const auto& g : glyphs) {
    SCOPED_TRACE(g.x);
    EXPECT_EQ(Fb(g.x, 50), To565(RowColour(g.row)));
    EXPECT_EQ(Fb(g.x, 53), To565(RowColour(g.row)));
    EXPECT_EQ(Fb(g.x, 54), 0);
  }
  EXPECT_EQ(Fb(120, 50), To565(RowColour(11)));  // the separator, left of the 3
  // Nothing overlaps the last glyph, so it keeps its full width, from 135 to 144.
  EXPECT_EQ(Fb(144, 50), To565(RowColour(5)));
  EXPECT_EQ(Fb(145, 50), 0);
}

TEST_F(MainStatusTest, GoldMovesTheLockIconWithItsLength) {
  // The lock stands 5 pixels after the last digit's advance with its bottom on the digits' lower
  // edge. For 12345 that is x = 40 + 35 + 5 = 80, and y = 109 - 16 = 93 when locked or 109 - 18 =
  // 91 when unlocked.
  const struct {
    int32_t gold;
    uint8_t unlocked;
    TPoint lock;
  } cases[] = {
      // Label: the digits start at (40, 105); glyphs 7 apart, 4 high.
      {7, 0, {40 + 7 + 5, 105 + 4 - 16}},
      {12345, 0, {40 + 35 + 5, 105 + 4 - 16}},
      {12345, 1, {40 + 35 + 5, 105 + 4 - 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gold);
    // The drawing takes the icon height from this stored state, not from the player, so the loop
    // sets it directly.
    bar_->LockStateShown = c.unlocked;
    bar_->DrawGoldDigits(c.gold, {5, 104}, true);
    EXPECT_EQ(bar_->LockPos, c.lock);
  }
  player_->SecurityLockSet = 1;
  player_->SecurityUnlocked = 1;
  bar_->UpdateLockIcon();
  EXPECT_EQ(bar_->LockIcon->PictureName, "Icon_UnSavelock");
  EXPECT_EQ(bar_->LockIcon->Height, 18);
  EXPECT_EQ(bar_->LockIcon->Hint, "Security lock: unlocked");
  EXPECT_TRUE(bar_->LockIcon->Visible);
  player_->SecurityUnlocked = 0;
  player_->SecurityLockSet = 0;
  // Picture and height still follow the unlocked flag when the lock byte is 0; only the visibility
  // goes.
  bar_->UpdateLockIcon();
  EXPECT_EQ(bar_->LockIcon->PictureName, "Icon_Savelock");
  EXPECT_EQ(bar_->LockIcon->Height, 16);
  EXPECT_FALSE(bar_->LockIcon->Visible);
}

TEST_F(MainStatusTest, LockIconNeedsTheLockFeatureAndTheLockByte) {
  const struct {
    uint8_t lockSet;
    int feature;  // -1: the trade-lock window is not wired
    bool shown;
  } cases[] = {
      {1, -1, true}, {0, -1, false}, {1, 1, true}, {1, 0, false}, {0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.lockSet) << " " << c.feature);
    // A null hook counts as the feature being on, so with -1 the lock byte alone decides.
    UsabilityLinks().LockFeatureOn = nullptr;
    if (c.feature >= 0) UsabilityLinks().LockFeatureOn = [on = c.feature == 1] { return on; };
    player_->SecurityLockSet = c.lockSet;
    // Starts from the opposite state, so an update that leaves Visible untouched fails the case.
    bar_->LockIcon->Visible = !c.shown;
    bar_->UpdateLockIcon();
    EXPECT_EQ(bar_->LockIcon->Visible, c.shown);
  }
  UsabilityLinks().LockFeatureOn = nullptr;
}

TEST_F(MainStatusTest, GuildInvitePickArmsModeEighteenWithTheTeamCursor) {
  std::vector<uint8_t> modes;
  MainButtonsLinks().SetupMouse = [&modes](uint8_t mode) { modes.push_back(mode); };
  mouse_.SetCursorKind(0);
  bar_->BeginGuildInvitePick();
  EXPECT_EQ(modes, std::vector<uint8_t>{18});
  EXPECT_EQ(mouse_.NormalKind, 2);
  // The hook refers to the local modes vector, so it is cleared before that goes out of scope.
  MainButtonsLinks() = {};
}

TEST_F(MainStatusTest, LockIconAndBottleClicks) {
  std::vector<std::string> calls;
  // The box writes to the same list as the hooks, so the final comparison also checks the order of
  // messages and actions.
  fixtures::RecordingTimedMsgBox box(
      [&calls](const std::string& text, int32_t) { calls.push_back(text); });
  TMainStatusLinks& h = MainStatusLinks();
  h.ToggleUnlockWindow = [&calls] { calls.push_back("unlock window"); };
  h.HealTeamHp = [&calls] { calls.push_back("hp"); };
  h.HealTeamSp = [&calls] { calls.push_back("sp"); };
  player_->SecurityUnlocked = 0;
  bar_->LockIconClick();
  player_->SecurityUnlocked = 1;
  bar_->LockIconClick();
  bar_->BottleButtonClick();
  // Outside battle one bottle click heals HP and then SP; with this role set, it only shows the
  // refusal.
  player_->BattleRole = 1;
  bar_->BottleButtonClick();
  EXPECT_EQ(calls, (std::vector<std::string>{"unlock window",
                                             "Unlocked! But will be locked upon next login", "hp",
                                             "sp", "Can't use bottle in battle"}));
}

TEST_F(MainStatusTest, BarTipsStartTenPixelsIntoTheBars) {
  // At rest the anchor is (2, 15): the HP bar at (118, 40), its tip from 128.
  const struct {
    int32_t x, y;
    const char* tip;
  } cases[] = {
      {128, 41, "Hp:30/80"}, {225, 45, "Hp:30/80"}, {120, 41, ""},
      {226, 41, ""},         {124, 51, "Sp:10/40"}, {118, 51, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    MoveMouse(c.x, c.y);
    Frame();
    EXPECT_EQ(bar_->TipShown, c.tip);
  }
}

TEST_F(MainStatusTest, RankIconTipNamesTheRankAndItsExploits) {
  AddPicture("Icon_Army_major1", fixtures::Picture(16, 16, kHp));
  // The icon's hover area ends with its 16 pixels, at 315, while the large flag extends it to take
  // in 317. Exploits of -1 leave out the second tip line, and ranks 0 and 12 fall outside the
  // range that has names.
  const struct {
    int32_t rank, exploits;
    TPoint mouse;
    bool large;
    const char* tip;
    bool drawn;
  } cases[] = {
      {11, 12, {300, 300}, false, "Colonel\nExploit:12", true},
      {11, -1, {315, 315}, false, "Colonel", true},
      {11, 5, {317, 317}, false, "", true},
      {11, 5, {317, 317}, true, "Colonel\nExploit:5", true},
      {1, -1, {300, 300}, false, "Recruit", false},  // no picture loaded
      {0, 5, {300, 300}, false, "", false},
      {12, 5, {300, 300}, false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    ClearFrameBuffer();
    // The icon is drawn here without a full frame, so the tip of the previous case is cleared by
    // hand.
    bar_->TipShown.clear();
    MoveMouse(c.mouse.X, c.mouse.Y);
    bar_->DrawRankIcon(c.rank, {300, 300}, c.exploits, 0, c.large);
    EXPECT_EQ(bar_->TipShown, c.tip);
    EXPECT_EQ(Fb(300, 300) == To565(kHp), c.drawn);
  }
}

TEST_F(MainStatusTest, PowerAndExpTipsAndEmptyNeedFillsTheExpBar) {
  player_->SetAttribute(66, 150);
  MoveMouse(10, 40);  // (−1, 20) from the anchor, inside the gauge's first band
  Frame();
  EXPECT_EQ(bar_->TipShown, "Pow:150/100");
  // Without level tables the need is 0: a full bar, the true numbers.
  player_->SetUnsignedAttribute(36, 777);
  // The frame above painted the HP bar across row 46 in the same colour as "Main_Exp", and its
  // pixels would be counted too.
  ClearFrameBuffer();
  MoveMouse(-1000, -1000);
  bar_->DrawExpOf(*player_, {5, 156}, false);
  EXPECT_EQ(Columns(0, 46, kHp), 98);  // "Main_Exp" at (74, 45)
  MoveMouse(90, 46);
  bar_->DrawExpOf(*player_, {5, 156}, false);
  EXPECT_EQ(bar_->TipShown, "Exp:777/0");
}

TEST_F(MainStatusTest, ElementComesFromTheAttributeNotTheSetter) {
  player_->SetAttribute(24, 3);
  // The setter only records ElementShown; painting picks the picture from attribute 24, hence 3
  // and not 5.
  bar_->SetElementIcon(5);
  Frame();
  EXPECT_EQ(bar_->ElementIcon->PictureName, "Icon_Element_3_1");
  EXPECT_EQ(bar_->ElementShown, 5);
}

TEST_F(MainStatusTest, JobIconOnlyForTheFourJobs) {
  // Jobs 7 and 10 are the ends of the accepted range, and 6 and 11 lie just outside it.
  const struct {
    int32_t job;
    const char* hint;
  } cases[] = {{7, "Berserk"}, {10, "Envoy"}, {6, ""}, {11, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    player_->SetAttribute(31, c.job);
    Frame();
    EXPECT_EQ(bar_->JobIcon->Visible, *c.hint != '\0');
    if (*c.hint) {
      EXPECT_EQ(bar_->JobIcon->Hint, c.hint);
    }
  }
}

TEST_F(MainStatusTest, BattleModeSlidesTheBarOutThenHandsOver) {
  std::vector<int> slides;
  TGY_FuncBtnForm funcBar;
  FuncBtnForm = &funcBar;
  funcBar.Show();
  bool battleBarVisible = false;
  MainStatusLinks().SlideBattleBar = [&](uint8_t m) { slides.push_back(m); };
  MainStatusLinks().BattleBarVisible = [&] { return battleBarVisible; };
  const int32_t w = 230 + 2;  // background width + home x
  bar_->SetBattleMode(1);
  EXPECT_EQ(bar_->SlideMode, 2);
  EXPECT_FALSE(funcBar.Visible) << "the function bar goes";
  clock_.Advance(250);
  Frame();
  // Halfway through the 500 ms slide the bar has moved half of 232 pixels, so X is -116.
  EXPECT_EQ(bar_->Current.X, -int32_t(std::ceil(250.0 * w / 500)) - 0);
  EXPECT_TRUE(bar_->Shown);
  battleBarVisible = true;
  // Brings the total to 510 ms, past the end of the slide. The next frame hides the bar and calls
  // SlideBattleBar with 1.
  clock_.Advance(260);
  Frame();
  EXPECT_FALSE(bar_->Shown);
  EXPECT_EQ(bar_->SlideMode, 3);
  EXPECT_EQ(slides, std::vector<int>{1});
  EXPECT_EQ(bar_->Current.X, -w);
  bar_->SetBattleMode(1);  // the same mode does nothing
  EXPECT_EQ(slides.size(), 1u);
  bar_->SetBattleMode(0);
  EXPECT_EQ(slides, (std::vector<int>{1, 2}));
  EXPECT_TRUE(funcBar.Visible) << "the function bar comes back";
  // The battle bar's own slide-out end brings the bar back in.
  battleBarVisible = false;
  // Called by hand in place of the battle bar. The bar is shown at once, then slides back to its
  // home x of 2, where SlideStart returns to 0.
  bar_->StartSlide(1);
  EXPECT_TRUE(bar_->Shown);
  clock_.Advance(600);
  Frame();
  EXPECT_EQ(bar_->Current.X, 2);
  EXPECT_EQ(bar_->SlideStart, 0);
  // funcBar is a local, so the global pointer must not outlive this test.
  FuncBtnForm = nullptr;
}

}  // namespace
