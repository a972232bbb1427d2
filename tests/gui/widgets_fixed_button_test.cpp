// Picture buttons: looks, clicks, toggle state, the icon and the frame
// animation, on exact pixels.
#include <string>
#include <vector>

#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"
#include "tests/gui/gui_fixture.h"

namespace {

constexpr fixtures::Rgb kNormal{0xF8, 0, 0};
constexpr fixtures::Rgb kHover{0, 0xFC, 0};
constexpr fixtures::Rgb kPressed{0, 0, 0xF8};
constexpr fixtures::Rgb kIcon{0xF8, 0xFC, 0};
constexpr fixtures::Rgb kDimIcon{0x40, 0x40, 0x40};
// Frame n of the animation strip.
constexpr fixtures::Rgb FrameColour(int32_t n) {
  return {uint8_t(0x20 * n), 0x80, 0x80};
}

class FixedButtonTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Three 20 x 10 looks stacked.
    fixtures::Picture looks(20, 30);
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = 0; x < 20; ++x)
        looks.At(x, y) = y < 10 ? kNormal : y < 20 ? kHover : kPressed;
    AddPicture("Btn", looks);
    // Four 20 x 10 frames stacked.
    fixtures::Picture strip(20, 40);
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 20; ++x)
        strip.At(x, y) = FrameColour(y / 10 + 1);
    AddPicture("Strip", strip);
    window_ = NewWindow("", 100, 100, 300, 200);
    button_ = new TFq_FixedButton(window_);
    button_->SetPicture("Btn", 40, 30, 20, 10, true, 0, 0, 20, 10);
    button_->Tag = 7;
    button_->OnLeftUp = [this] { calls_.push_back("up"); };
    button_->OnLeftUpTag = [this](int32_t tag) { calls_.push_back("tag" + std::to_string(tag)); };
  }
  // The colour at a point of the button (relative to its top-left corner),
  // drawn in a fresh frame.
  uint16_t Shown(int32_t x = 5, int32_t y = 5) {
    ClearFrameBuffer();
    Frame();
    return Fb(140 + x, 130 + y);
  }

  TFq_FixedForm* window_ = nullptr;
  TFq_FixedButton* button_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(FixedButtonTest, TheLookFollowsTheMouseAndAClickNeedsPressAndReleaseOnIt) {
  MoveMouse(10, 10);
  EXPECT_EQ(Shown(), To565(kNormal));
  MoveMouse(145, 135);
  Frame();
  EXPECT_EQ(Shown(), To565(kHover));
  EXPECT_EQ(Shown(19, 9), To565(kHover));
  PressAt(145, 135);
  EXPECT_EQ(button_->Look, 2);
  EXPECT_EQ(Shown(), To565(kPressed));
  ReleaseAt(146, 136);
  EXPECT_EQ(calls_, (std::vector<std::string>{"up", "tag7"}));
  EXPECT_EQ(Shown(), To565(kHover));
  EXPECT_EQ(sounds_.size(), 1u);  // the press sound

  // Released elsewhere: nothing fires and the look returns to normal.
  calls_.clear();
  PressAt(145, 135);
  ReleaseAt(300, 250);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(Shown(), To565(kNormal));
  EXPECT_FALSE(button_->PressedInside);

  // A disabled button takes no click.
  button_->Enabled = false;
  PressAt(145, 135);
  ReleaseAt(145, 135);
  EXPECT_TRUE(calls_.empty());
}

// An icon of one look standing in for a button: the rows below it are not
// its, so it keeps its normal look under the mouse and while pressed, and
// still clicks.
TEST_F(FixedButtonTest, WithoutAHoverLookTheNormalLookStaysUnderTheMouseAndThePress) {
  button_->HoverLook = false;
  MoveMouse(145, 135);
  Frame();
  EXPECT_EQ(Shown(), To565(kNormal));
  PressAt(145, 135);
  EXPECT_EQ(Shown(), To565(kNormal));
  ReleaseAt(145, 135);
  EXPECT_EQ(calls_, (std::vector<std::string>{"up", "tag7"}));
  EXPECT_EQ(Shown(), To565(kNormal));
}

TEST_F(FixedButtonTest, ToggleModeFlipsOnCompletedClicksAndShowsThePressedLook) {
  button_->ToggleMode = 1;
  PressAt(145, 135);
  ReleaseAt(145, 135);
  EXPECT_TRUE(button_->ToggleDown);
  MoveMouse(10, 10);
  EXPECT_EQ(Shown(), To565(kPressed));
  PressAt(145, 135);
  ReleaseAt(300, 250);  // not completed
  EXPECT_TRUE(button_->ToggleDown);
  PressAt(145, 135);
  ReleaseAt(145, 135);
  EXPECT_FALSE(button_->ToggleDown);
  MoveMouse(10, 10);
  EXPECT_EQ(Shown(), To565(kNormal));
  // StayDown keeps the pressed look without toggling.
  button_->StayDown = true;
  EXPECT_EQ(Shown(), To565(kPressed));
}

TEST_F(FixedButtonTest, PressFiresTheClickOnlyForAShownEnabledButton) {
  button_->Visible = false;  // its own visibility is not asked
  button_->Press();
  EXPECT_EQ(calls_, (std::vector<std::string>{"up", "tag7"}));
  EXPECT_EQ(button_->Look, 2);
  EXPECT_TRUE(sounds_.empty());
  calls_.clear();
  button_->Enabled = false;
  button_->Press();
  button_->Enabled = true;
  window_->Hide();
  button_->Press();
  EXPECT_TRUE(calls_.empty());
}

TEST_F(FixedButtonTest, TheIconIsCentredOverTheButtonAndKeepsItsLook) {
  fixtures::Picture icons(4, 12);
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 4; ++x)
      icons.At(x, y) = y < 4 ? kIcon : y >= 8 ? kDimIcon : fixtures::Rgb{1, 1, 1};
  AddPicture("Icons", icons);
  button_->SetIcon("Icons", 0, 0, 4, 4);
  MoveMouse(145, 135);
  Frame();
  ClearFrameBuffer();
  Frame();
  // The button's centre is (150, 135); the 4 x 4 icon covers 148..151 x 133..136.
  for (int32_t y = 130; y < 140; ++y) {
    for (int32_t x = 140; x < 160; ++x) {
      const bool icon = x >= 148 && x < 152 && y >= 133 && y < 137;
      EXPECT_EQ(Fb(x, y), To565(icon ? kIcon : kHover)) << x << "," << y;
    }
  }
  // Leaving the button keeps the hover look of a button with an icon.
  MoveMouse(10, 10);
  EXPECT_EQ(Shown(0, 0), To565(kHover));
  button_->IconDimmed = true;
  EXPECT_EQ(Shown(9, 4), To565(kDimIcon));
}

TEST_F(FixedButtonTest, SetAnimationChoosesItsFrameRange) {
  const struct {
    std::string name;
    int32_t frameHeight, first, last;
    int32_t wantIndex, wantCount, wantFirst, wantLast;
  } cases[] = {
      {"Strip", 10, 0, 0, 1, 4, 1, 4},
      {"Strip", 10, 9, 0, 1, 4, 1, 4},
      {"Strip", 10, 3, 2, 1, 4, 3, 3},
      {"Strip", 10, 2, 3, 1, 4, 2, 3},
      {"Strip", 20, 0, 4, 1, 2, 1, 2},
      // No frame height, or more frames than a byte counts: no animation.
      {"Strip", 0, 1, 4, -1, 0, 0, 0},
      {"Strip", -5, 1, 4, -1, 0, 0, 0},
      {"Tall", 1, 1, 4, -1, 0, 0, 0},
      {"Missing", 10, 1, 4, -1, 0, 1, 1},
  };
  AddSolid("Tall", 2, 256, {0x80, 0x80, 0x80});
  const int32_t strip = PicDB->IndexOfName("Strip");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.name << " " << c.frameHeight << " " << c.first << ".." << c.last);
    button_->SetAnimation(c.name, 0, 0, 20, c.frameHeight, 100, c.first, c.last);
    EXPECT_EQ(button_->AnimIndex, c.wantIndex == 1 ? strip : -1);
    EXPECT_EQ(button_->FrameCount, c.wantCount);
    EXPECT_EQ(button_->FirstFrame, c.wantFirst);
    EXPECT_EQ(button_->LastFrame, c.wantLast);
  }
}

TEST_F(FixedButtonTest, TheAnimationAdvancesAtMostOnceADrawnFrame) {
  button_->SetAnimation("Strip", 0, 0, 20, 10, 100, 2, 3);
  button_->StartAnimation();
  std::vector<int32_t> frames;
  for (int i = 0; i < 10; ++i) {
    clock_.Advance(30);
    Frame();
    frames.push_back(button_->Frame);
  }
  // At 30 ms a frame, a 100 ms period changes frame every fourth frame.
  EXPECT_EQ(frames, (std::vector<int32_t>{2, 2, 2, 3, 3, 3, 3, 2, 2, 2}));
  EXPECT_EQ(Shown(), To565(FrameColour(2)));
  // A hidden button's animation stands still.
  button_->Visible = false;
  clock_.Advance(1000);
  Frame();
  EXPECT_EQ(button_->Frame, 2);
  button_->Visible = true;
  // Stopped, it shows its own looks again.
  button_->StopAnimation();
  MoveMouse(10, 10);
  EXPECT_EQ(Shown(), To565(kNormal));
}

TEST_F(FixedButtonTest, TheCaptionIsCentredWhenItIsSet) {
  button_->SetFontSize(1);
  button_->SetCaption("OK");
  EXPECT_EQ(button_->CaptionX, 40 + (20 - 2 * 10) / 2);
  EXPECT_EQ(button_->CaptionY, 30 + (10 - 19) / 2);
  button_->SetFontSize(9);  // unknown: the cell stays
  EXPECT_EQ(button_->CharWidth, 10);
  button_->SetPosition(0, 0);
  EXPECT_EQ(button_->CaptionX, 40);
}

}  // namespace
