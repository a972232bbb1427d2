// The message panel: opening and closing, display time, modality, the
// closing callback, markup sounds and the drawn panel; the tip boxes.
#include <string>
#include <vector>

#include "gui/base/gui_links.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/boxes/tip_box.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/gui/gui_fixture.h"

namespace {

class BoxesPanelTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    FrameTime = 1000;
    panel_ = new TFq_ShortMsgPanel();
    handler_->AddWindow(panel_);
    panel_->FinalTop = 100;
  }
  // One frame pass: the per-frame tick, then drawing.
  void Tick(uint32_t ms = 16) {
    FrameTime += ms;
    handler_->UpdateWindows();
    Frame();
  }
  struct Geometry {
    int32_t left, top, width, height;
    friend bool operator==(const Geometry&, const Geometry&) = default;
  };
  Geometry Now() const { return {panel_->Left, panel_->Top, panel_->Width, panel_->Height}; }

  TFq_ShortMsgPanel* panel_ = nullptr;
};

TEST_F(BoxesPanelTest, OpensOverThreeFramesAndClosesOverFour) {
  panel_->ShowMessage("Hello", 0, false, false);
  // 5 bytes: 60 x 38 when open, centred at 370; steps of 13 and 5 pixels.
  EXPECT_EQ(panel_->FinalWidth, 60);
  EXPECT_EQ(panel_->FinalHeight, 38);
  EXPECT_EQ(panel_->FinalLeft, 370);
  const struct {
    Geometry geometry;
    bool opened;
  } opening[] = {
      {{384, 110, 32, 18}, false},  // a thin centred strip
      {{370, 110, 60, 18}, false},  // full width
      {{370, 100, 60, 38}, true},   // full height, the lines appear
  };
  for (const auto& step : opening) {
    FrameTime += 16;
    panel_->Update();
    EXPECT_EQ(Now(), step.geometry);
    EXPECT_EQ(panel_->Opened, step.opened);
  }
  panel_->LeftButtonUp(0, 0, 0);
  FrameTime = 2000;
  const struct {
    Geometry geometry;
    bool visible;
  } closing[] = {
      {{370, 102, 60, 33}, true},
      {{370, 102, 60, 33}, true},
      {{384, 110, 32, 18}, true},
      {{384, 110, 32, 18}, false},
  };
  for (const auto& step : closing) {
    panel_->Update();
    EXPECT_FALSE(panel_->Opened);
    EXPECT_EQ(Now(), step.geometry);
    EXPECT_EQ(panel_->Visible, step.visible);
    FrameTime += 16;
  }
  EXPECT_TRUE(panel_->Lines.empty());
}

TEST_F(BoxesPanelTest, ATimedMessageClosesItsDisplayTimeAfterOpening) {
  panel_->ShowMessage("Hi", 3000, false, false);
  for (int i = 0; i < 3; ++i)
    Tick();  // fully open; the time counts from 1032
  ASSERT_TRUE(panel_->Opened);
  FrameTime = 4031;
  Frame();
  EXPECT_TRUE(panel_->Showing);
  FrameTime = 4032;
  Frame();
  EXPECT_FALSE(panel_->Showing);
  for (int i = 0; i < 4; ++i)
    Tick();
  EXPECT_FALSE(panel_->Visible);
}

TEST_F(BoxesPanelTest, AClickClosesAndAnUntimedMessageStays) {
  panel_->ShowMessage("Hello", 0, false, false);
  for (int i = 0; i < 3; ++i)
    Tick();
  Tick(600'000);
  EXPECT_TRUE(panel_->Showing);
  PressAt(380, 110);
  ReleaseAt(380, 110);
  EXPECT_FALSE(panel_->Showing);
  for (int i = 0; i < 4; ++i)
    Tick();
  EXPECT_FALSE(panel_->Visible);
}

TEST_F(BoxesPanelTest, TheCallbackRunsOnceAfterHidingAndReleasingModality) {
  std::vector<std::pair<bool, bool>> calls;  // visible, still modal
  panel_->ShowMessageCallback(
      "Modal", 0, [&] { calls.emplace_back(panel_->Visible, handler_->ModalPanel != nullptr); },
      true, false);
  EXPECT_EQ(handler_->ModalPanel, panel_);
  for (int i = 0; i < 3; ++i)
    Tick();
  // A modal panel takes the input wherever the mouse is.
  MoveMouse(5, 5);
  Frame();
  EXPECT_EQ(device_.FStopObject, panel_);
  EXPECT_EQ(device_.FFocusedObject, panel_);
  panel_->Showing = false;
  for (int i = 0; i < 6; ++i)
    Tick();
  EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_EQ(handler_->ModalPanel, nullptr);
}

TEST_F(BoxesPanelTest, ANewCallbackReplacesTheOldAndACallbackMayAskAgain) {
  int first = 0, second = 0, third = 0;
  panel_->ShowMessageCallback(
      "one", 0, [&] { ++first; }, false, false);
  panel_->ShowMessageCallback(
      "two", 0,
      [&] {
        ++second;
        panel_->ShowMessageCallback(
            "three", 0, [&] { ++third; }, false, false);
      },
      false, false);
  panel_->Close();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(panel_->Visible);  // asked again from the callback
  panel_->Close();
  EXPECT_EQ(third, 1);
  panel_->Close();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 1);
}

TEST_F(BoxesPanelTest, TheTopStaysClearOfTheScreenEdge) {
  bool inBattle = false;
  GuiLinks().LocalPlayerInBattleRole = [&] { return inBattle; };
  for (const auto& [battle, top] : {std::pair<bool, int32_t>{false, 10}, {true, 40}}) {
    inBattle = battle;
    panel_->FinalTop = 5;
    panel_->ShowMessage("x", 0, false, false);
    Frame();
    EXPECT_EQ(panel_->FinalTop, top);
    EXPECT_EQ(panel_->Top, top);
  }
}

TEST_F(BoxesPanelTest, TheSoundOfAnSSpanPlaysOnceWhenTheLinesFirstDraw) {
  const struct {
    std::string text;
    std::vector<std::string> played;
  } cases[] = {
      {"#Swav0151Hello/#S", {"sound\\wav0151.wav"}},
      {"#S..\\abcdx/#S", {}},  // not a plain name: nothing plays
      {"#S../abcdx/#S", {}},
  };
  // What the refused names would reach, were they taken.
  WriteWave("abcdx.wav");
  platform::ForgetDirectoryCache();
  for (const auto& c : cases) {
    sounds_.clear();
    panel_->ShowMessage(c.text, 0, false, false);
    Tick();
    Tick();
    EXPECT_TRUE(sounds_.empty());
    for (int i = 0; i < 3; ++i)
      Tick();
    std::vector<std::string> played;
    for (const PlayedSound& s : sounds_) {
      if (s.File.rfind("sound\\wav0151", 0) == 0 || s.File.find("abcd") != std::string::npos) {
        played.push_back(s.File);
      }
    }
    EXPECT_EQ(played, c.played) << c.text;
  }
}

// Drawn under the address checker: a lone lead byte at a line end, a span
// boundary inside a pair, spans past the counted bytes, an emote cut by a
// boundary.
TEST_F(BoxesPanelTest, OddMarkedUpTextsDrawWithinTheirBytes) {
  std::string longText;
  for (int i = 0; i < 9; ++i)
    longText += std::string(38, 'a') + "\r";
  longText += "#Bbold/#B :)";
  const std::string texts[] = {
      "#Rab/#R\xA4",
      "#Ra\xA4/#R\x40"
      "b",
      std::string(39, 'a') + "\xA4#Bx/#B",
      longText,
      ":#B)/#B",
      "#E/#E#E/#E#E/#E",
      "",
  };
  for (const std::string& t : texts) {
    panel_->ShowMessage(t, 0, false, true);
    for (int i = 0; i < 5; ++i)
      Tick();
    EXPECT_TRUE(panel_->Opened) << t;
  }
}

TEST_F(BoxesPanelTest, FaceCodesPickTheSpeakerFace) {
  const struct {
    std::string text;
    uint8_t face;
  } cases[] = {{"#F3hi/#F", 3}, {"#F12hi/#F", 12}, {"#F1/#Fhi", 1}, {"hi", 0}};
  for (const auto& c : cases) {
    panel_->ShowMessage(c.text, 0, false, false);
    for (int i = 0; i < 4; ++i)
      Tick();
    EXPECT_EQ(panel_->Face, c.face) << c.text;
  }
}

// The drawn panel: a skin of one colour covers the panel's rectangle exactly,
// and the emote ":)" draws the first frame of its icon over the text, the
// second after seven paints.
TEST_F(BoxesPanelTest, GoldenPanelWithAnEmote) {
  const fixtures::Rgb skin{0, 0, 0xF8};
  const fixtures::Rgb frame0{0xF8, 0, 0};
  const fixtures::Rgb frame1{0, 0xFC, 0};
  AddSolid("Skin", 20, 20, skin);
  fixtures::Picture icon(16, 32, frame0);
  for (int32_t y = 16; y < 32; ++y) {
    for (int32_t x = 0; x < 16; ++x)
      icon.At(x, y) = frame1;
  }
  AddPicture("icon_expre_13", icon);
  panel_->SetPicture("Skin", 0, 100, 20, 20, true, 0, 0, 20, 20);
  panel_->ShowMessage(":)", 0, false, false);
  for (int i = 0; i < 3; ++i) {
    FrameTime += 16;
    panel_->Update();
  }
  ASSERT_TRUE(panel_->Opened);
  // 2 bytes: 36 x 38 at (382, 100); the line starts at 382 + 10, the icon
  // 3 pixels left of it, 8 pixels below the top.
  const int32_t left = 382, top = 100, w = 36, h = 38, iconX = 389, iconY = 108;
  auto expected = [&](int32_t x, int32_t y, uint16_t iconColour) -> uint16_t {
    if (x < left || y < top || x >= left + w || y >= top + h) return 0;
    if (x >= iconX && x < iconX + 16 && y >= iconY && y < iconY + 16) return iconColour;
    return To565(skin);
  };
  for (int paint = 1; paint <= 7; ++paint) {
    ClearFrameBuffer();
    MoveMouse(0, 0);
    Frame();
    if (paint != 1 && paint != 7) continue;
    const uint16_t iconColour = paint < 7 ? To565(frame0) : To565(frame1);
    int wrong = 0;
    for (int32_t y = top - 4; y < top + h + 4; ++y) {
      for (int32_t x = left - 4; x < left + w + 4; ++x) {
        if (Fb(x, y) != expected(x, y, iconColour)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "paint " << paint;
  }
}

TEST_F(BoxesPanelTest, TipBoxesAreSizedByTheirTextAndKeptOnTheScreen) {
  const uint16_t frame = To565({0, 0, 0xFF});  // $FF0000 is blue
  const struct {
    int32_t x, y;
    size_t len;
    int32_t left, top, w, h;
  } cases[] = {
      {500, 300, 45, 174, 256, 326, 44},
      {500, 300, 10, 414, 276, 86, 24},
      {50, 20, 45, 2, 26, 326, 44},      // moved right and 50 down
      {900, 700, 10, 712, 546, 86, 24},  // kept inside 800 wide and above 570
  };
  for (const auto& c : cases) {
    ClearFrameBuffer();
    DrawTipBox(c.x, c.y, std::string(c.len, 'a'), 0xFFFFFF, 0xF98B3D, 0xFF0000);
    const int32_t r = c.left + c.w - 1, b = c.top + c.h - 1;
    EXPECT_EQ(Fb(c.left, c.top), frame) << c.len << " at " << c.x;
    EXPECT_EQ(Fb(r, b), frame) << c.len << " at " << c.x;
    EXPECT_EQ(Fb(c.left - 1, c.top), 0) << c.len << " at " << c.x;
    EXPECT_EQ(Fb(r + 1, b), 0) << c.len << " at " << c.x;
    EXPECT_EQ(Fb(r, b + 1), 0) << c.len << " at " << c.x;
  }
  // Words go to the next line whole: 72 letters and blanks take three
  // lines of 40 here, so the box is 64 high.
  ClearFrameBuffer();
  const std::string words =
      std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(10, 'c');
  DrawTipBox(500, 300, words, 0xFFFFFF, 0xF98B3D, 0xFF0000);
  EXPECT_EQ(Fb(174, 236), frame);
  EXPECT_EQ(Fb(174, 235), 0);
  ClearFrameBuffer();
  DrawTipBox(500, 300, "", 0xFFFFFF, 0xF98B3D, 0xFF0000);
  DrawTipBoxEx(100, 100, "", 27, 16, 0xFFFFFF, 0xF98B3D, 0xFF0000);
  DrawTipBoxEx(100, 100, "abc", 0, 16, 0xFFFFFF, 0xF98B3D, 0xFF0000);
  EXPECT_EQ(Fb(100, 100), 0);
  // Ex: a fixed width, its top-left corner at the point.
  DrawTipBoxEx(100, 100, std::string(30, 'a'), 27, 16, 0xFFFFFF, 0xF98B3D, 0xFF0000);
  EXPECT_EQ(Fb(100, 100), frame);
  EXPECT_EQ(Fb(100 + 27 * 8 + 5, 100 + 16 * 2 + 3), frame);
  EXPECT_EQ(Fb(100 + 27 * 8 + 6, 100), 0);
}

}  // namespace
