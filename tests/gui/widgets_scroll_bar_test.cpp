// Scroll bars: the range-to-thumb arithmetic, page steps, drags, the page
// repeat on a stepped clock, and the drawing on exact pixels.
#include <functional>
#include <vector>

#include "gui/base/gui_links.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "tests/gui/gui_fixture.h"

namespace {

// Every pixel tells where it comes from: track pictures put the column in
// red and the row in green; thumb pictures the column in blue and the row
// in green.
fixtures::Rgb TrackColour(int32_t x, int32_t y) {
  return {uint8_t(8 * (x + 1)), uint8_t(4 * (y + 1)), 0};
}
fixtures::Rgb ThumbColour(int32_t x, int32_t y) {
  return {0, uint8_t(4 * (y + 1)), uint8_t(8 * (x + 1))};
}
fixtures::Picture Coded(int32_t w, int32_t h, fixtures::Rgb (*colour)(int32_t, int32_t)) {
  fixtures::Picture p(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      p.At(x, y) = colour(x, y);
  return p;
}

class ScrollBarTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    AddPicture("Track", Coded(10, 30, TrackColour));
    AddPicture("Thumb", Coded(18, 12, ThumbColour));  // three 6 x 12 looks side by side
    window_ = NewWindow("", 0, 0, 800, 600);
    bar_ = new TFq_ScrollButton(window_);
    bar_->SetPicture("Track", 100, 50, 20, 200, true, 0, 0, 10, 30);
    bar_->SetThumbPicture("Thumb", 0, 0, 6, 12);
    bar_->OnChange = [this] { changes_.push_back(bar_->Position); };
    bar_->OnPageDown = [this] { ++pageDowns_; };
    bar_->OnPageUp = [this] { ++pageUps_; };
  }
  void TearDown() override {
    FrameTime = 0;
    GuiTest::TearDown();
  }
  // One frame ms milliseconds after the last, with the frame clock read as
  // the shell reads it.
  void Tick(uint32_t ms) {
    clock_.Advance(ms);
    FrameTime = GetTickCount();
    Frame();
  }

  TFq_FixedForm* window_ = nullptr;
  TFq_ScrollButton* bar_ = nullptr;
  std::vector<int32_t> changes_;
  int pageDowns_ = 0;
  int pageUps_ = 0;
};

TEST_F(ScrollBarTest, RangeAndPositionMapOntoTheThumb) {
  const struct {
    int32_t total, page, track, thumbEnd, position;
    int32_t wantTotal, wantLength, wantMax, wantOffset;
    bool fires;
  } cases[] = {
      // A page larger than the range fills the track and never fires.
      {3, 10, 100, 5, 0, 10, 100, 0, 0, false},
      // The minimum thumb is twice the end piece.
      {1000, 10, 270, 7, 495, 1000, 14, 256, 128, true},
      {100, 20, 200, 5, 40, 100, 40, 160, 80, true},
      // Truncation toward zero: 3/7 x 100 = 42.86, 1/4 x 58 = 14.5.
      {7, 3, 100, 0, 4, 7, 42, 58, 58, true},
      {7, 3, 100, 0, 1, 7, 42, 58, 14, true},
      // SetPosition stores what it is given.
      {7, 3, 100, 0, 8, 7, 42, 58, 116, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << "/" << c.page << " at " << c.position);
    bar_->SetSize(20, c.track);
    bar_->Reset();
    bar_->SetThumbMargins(c.thumbEnd, 0);
    bar_->SetRange(c.total, c.page);
    changes_.clear();
    bar_->SetPosition(c.position);
    EXPECT_EQ(bar_->Total, c.wantTotal);
    EXPECT_EQ(bar_->ThumbLength, c.wantLength);
    EXPECT_EQ(bar_->MaxThumbOffset, c.wantMax);
    EXPECT_EQ(bar_->ThumbOffset, c.wantOffset);
    EXPECT_EQ(bar_->Position, c.position);
    EXPECT_EQ(changes_.size(), c.fires ? 1u : 0u);
  }
}

TEST_F(ScrollBarTest, AFullPageIgnoresWheelPagesAndDrags) {
  bar_->SetRange(3, 10);
  bool handled = false;
  bar_->WheelDown(0, {}, handled);
  bar_->PageDown();
  bar_->PageUp();
  bar_->PageDownThumb();
  bar_->CheckThumbPress(110, 60);
  bar_->MouseMove(ssLeft, 110, 150);
  EXPECT_EQ(bar_->Position, 0);
  EXPECT_EQ(bar_->ThumbOffset, 0);
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(pageDowns_ + pageUps_, 0);
  // A direct line step on an empty span keeps the thumb at the start.
  bar_->LineDown();
  EXPECT_EQ(bar_->Position, 0);
  EXPECT_EQ(bar_->ThumbOffset, 0);
}

TEST_F(ScrollBarTest, SetTotalKeepsThePageInsideTheRange) {
  bar_->SetRange(100, 10);
  bar_->SetPosition(80);
  changes_.clear();
  bar_->SetTotal(50);
  EXPECT_EQ(bar_->Position, 40);
  EXPECT_EQ(changes_, std::vector<int32_t>{40});
  bar_->SetTotal(5);  // raised to the page
  EXPECT_EQ(bar_->Total, 10);
  EXPECT_EQ(bar_->Position, 0);
  EXPECT_EQ(bar_->ThumbOffset, 0);
  // Reset keeps the page size, so an empty total is still a full page.
  bar_->Reset();
  EXPECT_EQ(bar_->ThumbLength, 200);
  EXPECT_EQ(bar_->PageSize, 10);
  bar_->SetTotal(0);
  EXPECT_EQ(bar_->Total, 10);
}

TEST_F(ScrollBarTest, SetTrackHeightLeavesTheMinimumAndTheMaximumAlone) {
  bar_->SetThumbMargins(7, 0);
  bar_->SetRange(1000, 10);
  bar_->SetTrackHeight(300);
  EXPECT_EQ(bar_->Height, 300);
  EXPECT_EQ(bar_->ThumbLength, 3);
  EXPECT_EQ(bar_->MaxThumbOffset, 186);
  bar_->SetRange(10, 20);
  bar_->SetTrackHeight(120);
  EXPECT_EQ(bar_->ThumbLength, 120);
}

TEST_F(ScrollBarTest, LineAndPageStepsClampButTheThumbPagerDoesNot) {
  bar_->SetRange(25, 10);
  bar_->LineUp();
  EXPECT_EQ(bar_->Position, 0);
  bar_->SetPosition(14);
  bar_->LineDown();
  bar_->LineDown();
  EXPECT_EQ(bar_->Position, 15);
  EXPECT_EQ(bar_->ThumbOffset, bar_->MaxThumbOffset);
  bar_->SetPosition(0);
  changes_.clear();

  std::vector<int32_t> positions{bar_->Position};
  std::vector<int32_t> offsets{bar_->ThumbOffset};
  for (int i = 0; i < 3; ++i) {
    bar_->PageDownThumb();
    positions.push_back(bar_->Position);
    offsets.push_back(bar_->ThumbOffset);
  }
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 10, 20, 20}));
  // At 10 the vertical thumb already sits at the end (10 + 10 > 15).
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 120, 120, 120}));
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(pageDowns_, 0);

  for (int i = 0; i < 3; ++i) {
    bar_->PageUp();
    positions.push_back(bar_->Position);
  }
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 10, 20, 20, 10, 0, 0}));
  EXPECT_EQ(pageUps_, 3);
  bar_->PageDown();
  bar_->PageDown();
  EXPECT_EQ(bar_->Position, 15);
  EXPECT_EQ(pageDowns_, 2);

  // A horizontal pager places the thumb by the mapping, beyond the end.
  bar_->SetSize(200, 20);
  bar_->SetVertical(false);
  bar_->SetPosition(0);
  bar_->PageDownThumb();
  EXPECT_EQ(bar_->ThumbOffset, 80);  // 10 / 15 x 120
  bar_->PageDownThumb();
  EXPECT_EQ(bar_->ThumbOffset, 160);
}

TEST_F(ScrollBarTest, TheWheelStepsLinesOnlyWhileTheWindowIsShown) {
  bar_->SetRange(100, 20);
  bool handled = false;
  bar_->WheelDown(0, {}, handled);
  bar_->WheelDown(0, {}, handled);
  bar_->WheelUp(0, {}, handled);
  EXPECT_EQ(changes_, (std::vector<int32_t>{1, 2, 1}));
  window_->Hide();
  bar_->WheelDown(0, {}, handled);
  EXPECT_EQ(bar_->Position, 1);
}

TEST_F(ScrollBarTest, DraggingTheThumbFollowsTheMouseAndClampsAtTheEnds) {
  bar_->SetRange(100, 20);  // thumb 40 long, 160 of travel
  PressAt(110, 60);
  ASSERT_TRUE(bar_->Dragging);
  EXPECT_EQ(bar_->PressY, 60);
  EXPECT_TRUE(sounds_.empty());  // a scroll bar press is silent
  const struct {
    int32_t y, offset, position;
  } moves[] = {{140, 80, 40}, {61, 1, 0}, {900, 160, 80}, {-50, 0, 0}, {143, 83, 41}};
  for (const auto& m : moves) {
    bar_->MouseMove(ssLeft, 110, m.y);
    EXPECT_EQ(bar_->ThumbOffset, m.offset) << m.y;
    EXPECT_EQ(bar_->Position, m.position) << m.y;
  }
  EXPECT_EQ(changes_.size(), 5u);
  // The thumb stays where the mouse put it, under the mouse.
  MoveMouse(110, 140);
  Frame();
  EXPECT_EQ(bar_->ThumbLook, 2);

  // Shift or Ctrl with the button: no move; a drag event ends the drag.
  bar_->MouseMove(ssLeft | ssShift, 110, 60);
  bar_->MouseMove(ssLeft | ssCtrl, 110, 60);
  EXPECT_EQ(bar_->ThumbOffset, 83);
  bar_->MouseDrag(ssLeft | ssShift, 110, 60);
  EXPECT_FALSE(bar_->Dragging);
  EXPECT_EQ(bar_->ThumbOffset, 83);

  // The release ends a drag as well.
  PressAt(110, 140);
  ASSERT_TRUE(bar_->Dragging);
  bar_->MouseDrag(ssLeft, 110, 150);
  EXPECT_EQ(bar_->ThumbOffset, 93);
  ReleaseAt(110, 150);
  EXPECT_FALSE(bar_->Dragging);
  bar_->MouseMove(ssLeft, 110, 60);
  EXPECT_EQ(bar_->ThumbOffset, 93);
}

TEST_F(ScrollBarTest, AHeldPressOnTheTrackPagesEveryHundredMilliseconds) {
  bar_->SetThumbMargins(5, 0);
  bar_->SetRange(1000, 10);  // thumb 10 long; a page moves it about 2 pixels
  Tick(30);
  PressAt(110, 200);
  EXPECT_TRUE(bar_->RepeatPageDown);
  EXPECT_EQ(bar_->Position, 0);  // nothing at the press itself
  // The press frame itself counts as the last check; the first step comes
  // on the next frame more than 100 ms later, then every fourth 30 ms frame
  // (strictly more than 100 ms).
  std::vector<int32_t> positions;
  Tick(150);
  positions.push_back(bar_->Position);
  for (int i = 0; i < 8; ++i) {
    Tick(30);
    positions.push_back(bar_->Position);
  }
  EXPECT_EQ(positions, (std::vector<int32_t>{10, 10, 10, 10, 20, 20, 20, 20, 30}));
  EXPECT_EQ(pageDowns_, 3);
  EXPECT_EQ(bar_->ThumbLook, 2);

  // Off the bar the repeat stops for good.
  MoveMouse(300, 200);
  Tick(200);
  EXPECT_FALSE(bar_->RepeatPageDown);
  MoveMouse(110, 200);
  Tick(200);
  EXPECT_EQ(bar_->Position, 30);

  // A press above the thumb pages up until the mouse meets the thumb.
  bar_->SetPosition(500);  // thumb at 95 .. 104
  PressAt(110, 120);
  EXPECT_TRUE(bar_->RepeatPageUp);
  Tick(150);
  EXPECT_EQ(bar_->Position, 490);
  MoveMouse(110, 50 + bar_->ThumbOffset + 2);
  Tick(150);
  EXPECT_FALSE(bar_->RepeatPageUp);
  EXPECT_EQ(bar_->Position, 490);
  EXPECT_EQ(bar_->ThumbLook, 1);

  // The release clears a running repeat.
  PressAt(110, 240);
  EXPECT_TRUE(bar_->RepeatPageDown);
  ReleaseAt(110, 240);
  EXPECT_FALSE(bar_->RepeatPageDown);
}

// The vertical bar: ends, tiled middle and remainder of the track; the thumb
// centred across it with its own ends and tiled middle.
TEST_F(ScrollBarTest, AVerticalBarTilesTrackAndThumbOnExactPixels) {
  bar_->SetPicture("Track", 100, 50, 10, 47, true, 0, 0, 10, 30);
  bar_->SetThumbMargins(3, 5);
  bar_->SetRange(100, 50);  // thumb 23 long, 24 of travel
  bar_->SetPosition(50);
  ASSERT_EQ(bar_->ThumbLength, 23);
  ASSERT_EQ(bar_->ThumbOffset, 24);
  bar_->ThumbLook = 1;
  ClearFrameBuffer();
  bar_->Paint();
  const auto trackRow = [](int32_t v) {
    if (v < 5) return v;
    if (v >= 42) return v - 47 + 30;
    return v < 25 ? v : v - 20;  // one whole 20-row tile, then 17 rows
  };
  const auto thumbRow = [](int32_t u) {
    if (u < 3) return u;
    if (u >= 20) return u - 20 + 9;
    return u < 15 ? 3 + (u - 3) % 6 : u - 15 + 3;  // two 6-row tiles, then 5 rows
  };
  int misses = 0;
  for (int32_t y = 40; y < 110 && misses < 5; ++y) {
    for (int32_t x = 90; x < 120 && misses < 5; ++x) {
      const int32_t bx = x - 100;
      const int32_t by = y - 50;
      uint16_t want = 0;
      if (bx >= 0 && bx < 10 && by >= 0 && by < 47) want = To565(TrackColour(bx, trackRow(by)));
      if (bx >= 2 && bx < 8 && by >= 24 && by < 47)
        want = To565(ThumbColour(6 + bx - 2, thumbRow(by - 24)));
      if (Fb(x, y) != want) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << Fb(x, y) << " want " << want;
        ++misses;
      }
    }
  }
}

// The horizontal slider: the fill runs from the left edge to the thumb's
// left edge; the thumb, taller than the track, stands out above and below.
TEST_F(ScrollBarTest, AHorizontalSliderDrawsItsFillUpToTheThumb) {
  AddPicture("HTrack", Coded(20, 8, TrackColour));
  AddPicture("HThumb", Coded(8, 36, ThumbColour));  // three 8 x 12 looks stacked
  AddSolid("Fill", 1, 8, {0xF8, 0, 0xF8});
  TFq_ScrollButton slider(window_);
  slider.SetPicture("HTrack", 200, 300, 60, 8, true, 0, 0, 20, 8);
  slider.SetVertical(false);
  slider.SetThumbPicture("HThumb", 0, 0, 8, 12);
  slider.SetFillPicture("Fill", 0, 0, 1, 8);
  slider.SetThumbMargins(3, 4);
  slider.SetRange(100, 1);
  slider.SetPosition(70);
  ASSERT_EQ(slider.ThumbLength, 6);
  ASSERT_EQ(slider.ThumbOffset, 38);  // 70 / 99 x 54
  ClearFrameBuffer();
  slider.Paint();
  const auto trackColumn = [](int32_t v) {
    if (v < 4) return v;
    if (v >= 56) return v - 60 + 20;
    return v < 52 ? 4 + (v - 4) % 12 : v - 52 + 4;  // four 12-column tiles, then 4
  };
  int misses = 0;
  for (int32_t y = 290; y < 320 && misses < 5; ++y) {
    for (int32_t x = 190; x < 270 && misses < 5; ++x) {
      const int32_t bx = x - 200;
      const int32_t by = y - 300;
      uint16_t want = 0;
      if (bx >= 0 && bx < 60 && by >= 0 && by < 8)
        want = bx <= 38 ? To565({0xF8, 0, 0xF8}) : To565(TrackColour(trackColumn(bx), by));
      // Thumb columns 38 .. 43 (two 3-column ends), rows -2 .. 9.
      if (bx >= 38 && bx < 44 && by >= -2 && by < 10)
        want = To565(ThumbColour(bx < 41 ? bx - 38 : bx - 41 + 5, by + 2));
      if (Fb(x, y) != want) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << Fb(x, y) << " want " << want;
        ++misses;
      }
    }
  }
  // Inset ends leave the last fill column (under the thumb's edge) in view.
  slider.ThumbInset = 1;
  ClearFrameBuffer();
  slider.Paint();
  EXPECT_EQ(Fb(238, 300), To565({0xF8, 0, 0xF8}));
  EXPECT_EQ(Fb(239, 300), To565(ThumbColour(0, 2)));
  EXPECT_EQ(Fb(242, 300), To565(ThumbColour(7, 2)));
  EXPECT_EQ(Fb(243, 300), To565(TrackColour(7, 0)));
  EXPECT_EQ(Fb(239, 298), To565(ThumbColour(0, 0)));
  // The thumb is hit a track height above and below the track.
  EXPECT_TRUE(slider.HitTest(240, 292));
  EXPECT_TRUE(slider.ThumbHit(240, 315));
  EXPECT_FALSE(slider.HitTest(240, 291));
  EXPECT_FALSE(slider.HitTest(240, 316));
  EXPECT_FALSE(slider.HitTest(250, 292));
}

TEST_F(ScrollBarTest, APercentSliderTakesItsHintFromTheOwnerOfTheValue) {
  TPerScrollBar slider(window_);
  slider.Tag = 1;
  slider.SetRange(100, 1);
  slider.SetPosition(40);
  slider.UpdateHint();
  EXPECT_TRUE(slider.Hint.empty());  // a plain slider has no hint
  slider.Kind = 2;
  slider.UpdateHint();
  EXPECT_TRUE(slider.Hint.empty());  // nobody tells the value yet
  GuiLinks().PercentText = [](int32_t which, int32_t percent) {
    return std::to_string(which * 1000 + percent);
  };
  slider.UpdateHint();
  EXPECT_EQ(slider.Hint, "1040");
  EXPECT_TRUE(slider.ShowHint);
}

}  // namespace

namespace {

// Pictures no longer than their two ends, and ranges at the edges of the
// integers: drawn and stepped without a fault (sanitizers watch).
TEST_F(ScrollBarTest, DegenerateBarsAndExtremeRangesStayDefined) {
  bar_->SetPicture("Track", 100, 50, 10, 47, true, 0, 0, 10, 30);
  bar_->SetThumbMargins(6, 15);  // no middle in either picture
  bar_->SetRange(INT32_MAX, 1);
  bar_->SetPosition(INT32_MAX);
  bar_->LineDown();
  EXPECT_EQ(bar_->Position, INT32_MAX - 1);
  bar_->PageDown();
  bar_->PageDownThumb();
  bar_->SetPosition(-5);
  bar_->PageUp();
  EXPECT_EQ(bar_->Position, 0);
  bar_->SetPosition(INT32_MIN);
  bar_->PageUp();
  EXPECT_EQ(bar_->Position, 0);
  ClearFrameBuffer();
  bar_->Paint();
  // The ends alone: the top five rows of the track, the thumb's first end.
  EXPECT_EQ(Fb(100, 50 + 14), To565(TrackColour(0, 14)));
  EXPECT_EQ(Fb(102, 50), To565(ThumbColour(0, 0)));
  bar_->SetVertical(false);
  bar_->SetSize(0, 0);
  bar_->Paint();
}

}  // namespace
