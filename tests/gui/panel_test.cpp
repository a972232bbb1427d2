// Nine-slice panels and push buttons, on exact pixels.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "fixtures/font_writers.h"
#include "graphics/pic_db.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/components/button.h"
#include "gui/components/panel.h"
#include "gui/components/skin_cache.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/gui/gui_fixture.h"
#include "text/font_hooks.h"

namespace {

// A 30 x 60 skin of three 20-pixel looks whose every pixel tells where it
// comes from: red 8 x (column + 1), green 4 x (row + 1).
fixtures::Rgb SkinColour(int32_t x, int32_t y) {
  return {uint8_t(8 * (x + 1)), uint8_t(4 * (y + 1)), 0};
}
fixtures::Picture Skin() {
  fixtures::Picture p(30, 60);
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 0; x < 30; ++x)
      p.At(x, y) = SkinColour(x, y);
  return p;
}

class PanelTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    AddPicture("Skin", Skin());
    window_ = NewWindow("", 0, 0, 800, 600);
  }
  // Every pixel of the frame buffer against a function of the position
  // (0 outside the panel's box).
  void ExpectPanel(int32_t x0, int32_t y0, int32_t w, int32_t h,
                   const std::function<fixtures::Rgb(int32_t, int32_t)>& source) {
    int misses = 0;
    for (int32_t y = 0; y < 600 && misses < 5; ++y) {
      for (int32_t x = 0; x < 800 && misses < 5; ++x) {
        const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
        const uint16_t want = inside ? To565(source(x - x0, y - y0)) : 0;
        if (Fb(x, y) != want) {
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << Fb(x, y) << " want " << want;
          ++misses;
        }
      }
    }
  }
  TFq_FixedForm* window_ = nullptr;
};

// The skin column (or row) that a panel offset shows, written out for the
// sizes used here: borders 6, a middle of Tile pixels repeated.
int32_t Source(int32_t v, int32_t size, int32_t skin) {
  const int32_t tile = skin - 12;
  if (v < 6) return v;
  if (v >= size - 6) return v - size + skin;
  return 6 + (v - 6) % tile;
}

TEST_F(PanelTest, ALargePanelTilesItsEdgesAndCentreFromASmallSkin) {
  TFq_panel panel(window_);
  panel.SetPicture("Skin", 100, 50, 100, 40, true, 0, 0, 30, 20);
  Frame();
  // The top edge: 4 whole 18-pixel tiles from x = 6, then 16 columns.
  for (int32_t i = 0; i < 88; ++i)
    ASSERT_EQ(Fb(106 + i, 50), To565(SkinColour(6 + i % 18, 0))) << i;
  EXPECT_EQ(Fb(106 + 72 + 15, 50), To565(SkinColour(21, 0)));
  EXPECT_EQ(Fb(194, 50), To565(SkinColour(24, 0)));
  ExpectPanel(100, 50, 100, 40, [](int32_t x, int32_t y) {
    return SkinColour(Source(x, 100, 30), Source(y, 40, 20));
  });
}

TEST_F(PanelTest, APanelOfBordersOnlyDrawsItsCorners) {
  TFq_panel panel(window_);
  panel.SetPicture("Skin", 100, 50, 12, 12, true, 0, 0, 30, 20);
  Frame();
  ExpectPanel(100, 50, 12, 12, [](int32_t x, int32_t y) {
    return SkinColour(x < 6 ? x : x + 18, y < 6 ? y : y + 8);
  });
}

TEST_F(PanelTest, TheHoverLookIsTheNextRowAndTheIconIsCentred) {
  AddSolid("Icon", 10, 10, {0, 0, 0xF8});
  TFq_panel panel(window_);
  panel.SetPicture("Skin", 100, 50, 100, 40, true, 0, 0, 30, 20);
  panel.SetIcon("Icon", 2, 2, 4, 6);
  MoveMouse(120, 60);
  Frame();  // finds the skin: hit tests use it from the next frame
  Frame();  // the look is decided after drawing: the next frame shows it
  EXPECT_EQ(panel.Look, 1);
  ClearFrameBuffer();
  Frame();
  ExpectPanel(100, 50, 100, 40, [](int32_t x, int32_t y) {
    if (x >= 48 && x < 52 && y >= 17 && y < 23) return fixtures::Rgb{0, 0, 0xF8};
    return SkinColour(Source(x, 100, 30), Source(y, 40, 20) + 20);
  });
  MoveMouse(10, 10);
  Frame();
  EXPECT_EQ(panel.Look, 0);
  panel.HoverLook = false;
  MoveMouse(120, 60);
  Frame();
  EXPECT_EQ(panel.Look, 0);
}

TEST_F(PanelTest, APanelHitTestsThroughItsSkin) {
  fixtures::Picture skin = Skin();
  skin.At(8, 2) = {0, 255, 0};  // colour 0: a hole in the first tile of the top edge
  AddPicture("Holed", skin);
  TFq_panel panel(window_);
  panel.SetPicture("Holed", 100, 50, 100, 40, true, 0, 20, 30, 20);
  Frame();
  const struct {
    int32_t x, y;
    bool hit;
  } cases[] = {
      {108, 52, false},       // the hole itself
      {108 + 18, 52, false},  // the same skin pixel, one tile on
      {109, 52, true},       {108, 53, true},
      {199, 89, true},       {200, 60, false},  // right edge excluded
  };
  for (const auto& c : cases)
    EXPECT_EQ(panel.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  panel.PixelHitTest = false;
  EXPECT_TRUE(panel.HitTest(108, 52));
  // Without a skin a pixel-tested panel is never hit.
  TFq_panel bare(window_);
  bare.SetPicture("Missing", 300, 50, 40, 40, true, 0, 0, 30, 20);
  Frame();
  EXPECT_FALSE(bare.HitTest(310, 60));
}

// The skin with key pixels in a corner, on each edge, in the centre and in
// the hover row, and one whole row of key: the composed block must let the
// screen show through exactly where the pieces do.
fixtures::Picture HoledSkin() {
  fixtures::Picture p = Skin();
  for (const auto& [x, y] : {std::pair{0, 0},
                             {10, 1},
                             {15, 10},
                             {27, 9},
                             {2, 12},
                             {29, 19},
                             {12, 18},
                             {5, 25},
                             {16, 31}})
    p.At(x, y) = {0, 0, 0};
  for (int32_t x = 0; x < 30; ++x)
    p.At(x, 14) = {0, 0, 0};
  return p;
}

class SkinBlockTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    AddPicture("Holed", HoledSkin());
    SkinBlocks().Clear();
  }
  void TearDown() override {
    SkinBlocks().Enabled = true;
    SkinBlocks().Clear();
    PanelTest::TearDown();
  }
  // One frame over a patterned screen, the skins drawn piece by piece or
  // from their blocks; the whole screen as it ends.
  std::vector<uint16_t> Screen(bool blocks) {
    SkinBlocks().Enabled = blocks;
    for (size_t i = 0; i < 800 * 600; ++i)
      FrameBuffer[i] = uint16_t(0x1000 + i % 4093);
    Frame();
    return {FrameBuffer, FrameBuffer + 800 * 600};
  }
  // The block drawn (once made, once found) against the pieces.
  void ExpectBlocksDrawThePieces(const std::string& what) {
    const std::vector<uint16_t> pieces = Screen(false);
    for (const char* pass : {"made", "found"}) {
      const std::vector<uint16_t> blocks = Screen(true);
      const auto miss = std::mismatch(pieces.begin(), pieces.end(), blocks.begin());
      if (miss.first != pieces.end()) {
        const size_t at = size_t(miss.first - pieces.begin());
        ADD_FAILURE() << what << " (" << pass << "): pixel " << at % 800 << "," << at / 800
                      << " is " << *miss.second << ", the pieces draw " << *miss.first;
      }
    }
  }
};

TEST_F(SkinBlockTest, AComposedSkinDrawsWhatItsPiecesDraw) {
  const struct {
    const char* what;
    int32_t x, y, w, h;
    int32_t left, top, right, bottom;  // borders
    int32_t srcX, srcW;
    uint8_t look;
    bool composed;  // false: drawn piece by piece
  } cases[] = {
      {"large", 100, 50, 100, 40, 6, 6, 6, 6, 0, 30, 0, true},
      {"hover look", 100, 50, 100, 40, 6, 6, 6, 6, 0, 30, 1, true},
      {"borders only", 100, 50, 12, 12, 6, 6, 6, 6, 0, 30, 0, true},
      {"a middle of one pixel", 100, 50, 13, 13, 6, 6, 6, 6, 0, 30, 0, true},
      {"uneven borders", 100, 50, 57, 33, 2, 0, 9, 3, 0, 30, 0, true},
      {"no borders", 100, 50, 45, 27, 0, 0, 0, 0, 0, 30, 0, true},
      {"one pixel", 100, 50, 1, 1, 0, 0, 0, 0, 0, 30, 0, true},
      {"cut by the top left", -20, -7, 100, 40, 6, 6, 6, 6, 0, 30, 0, true},
      {"cut by the bottom right", 760, 580, 100, 40, 6, 6, 6, 6, 0, 30, 0, true},
      {"a source past the picture", 100, 50, 70, 30, 6, 6, 6, 6, 10, 30, 0, true},
      {"overlapping borders", 100, 50, 8, 9, 6, 6, 6, 6, 0, 30, 0, true},
      {"a border wider than the panel", 100, 50, 5, 30, 6, 6, 6, 6, 0, 30, 0, false},
      {"a border taller than the panel", 100, 50, 30, 5, 6, 6, 6, 6, 0, 30, 0, false},
      {"a negative border", 100, 50, 40, 40, -2, 6, 6, 6, 0, 30, 0, false},
      {"the largest block", 0, 0, 128, 256, 6, 6, 6, 6, 0, 30, 0, true},
      {"larger than a block", 0, 0, 129, 256, 6, 6, 6, 6, 0, 30, 0, false},
  };
  for (const auto& c : cases) {
    SkinBlocks().Clear();
    TFq_panel panel(window_);
    panel.SetPicture("Holed", c.x, c.y, c.w, c.h, true, c.srcX, 0, c.srcW, 20);
    panel.SetBorders(c.left, c.top, c.right, c.bottom);
    panel.HoverLook = false;
    panel.Look = c.look;
    ExpectBlocksDrawThePieces(c.what);
    EXPECT_EQ(SkinBlocks().Count(), c.composed ? 1u : 0u) << c.what;
  }
}

TEST_F(SkinBlockTest, AResizeALookOrASkinChangeIsDrawnFromANewBlock) {
  TFq_panel panel(window_);
  panel.SetPicture("Holed", 100, 50, 100, 40, true, 0, 0, 30, 20);
  panel.HoverLook = false;
  ExpectBlocksDrawThePieces("first");
  panel.Width = 77;
  panel.Height = 31;
  ExpectBlocksDrawThePieces("resized");
  panel.Look = 2;
  ExpectBlocksDrawThePieces("pressed look");
  EXPECT_EQ(SkinBlocks().Count(), 3u);

  // A skin change decodes the new skin into the same picture, at its size.
  fixtures::Picture blue = HoledSkin();
  for (int32_t x = 0; x < 30; ++x)
    blue.At(x, 45) = {0, 0, 0xF8};
  dir_.Write("Menu/Blue/Holed.bmp", fixtures::MakeBmp(blue));
  platform::ForgetDirectoryCache();
  PicDB->ReloadBmpFromFolder(ExeDir + "Menu\\Blue\\", "Holed", 0);
  ExpectBlocksDrawThePieces("new skin");
  EXPECT_EQ(Fb(100, 50 + 5), To565({0, 0, 0xF8}));  // row 45 is row 5 of the pressed look
}

TEST_F(SkinBlockTest, TheBlocksStayWithinTheirBudget) {
  TFq_panel panel(window_);
  panel.SetPicture("Holed", 0, 0, 180, 180, true, 0, 0, 30, 20);
  // 22 to 65 KB a block: 120 sizes pass the budget.
  for (int32_t i = 0; i < 120; ++i) {
    panel.Height = 180 - i;
    Screen(true);
    EXPECT_LE(SkinBlocks().BytesHeld(), SkinBlockCache::kBudgetBytes);
  }
  EXPECT_LT(SkinBlocks().Count(), 120u);
  // The ten drawn last are still there; the first went first.
  const uint64_t made = SkinBlocks().Made();
  for (int32_t i = 110; i < 120; ++i) {
    panel.Height = 180 - i;
    Screen(true);
  }
  EXPECT_EQ(SkinBlocks().Made(), made);
  panel.Height = 180;
  ExpectBlocksDrawThePieces("after evictions");
  EXPECT_EQ(SkinBlocks().Made(), made + 1);
}

class ButtonTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    button_ = new TFq_Button(window_);
    button_->SetPicture("Skin", 100, 100, 100, 30, true, 0, 0, 30, 20);
    button_->OnLeftUp = [this] { clicks_.push_back("OnLeftUp"); };
    button_->OnLeftUpTag = [this](int32_t tag) {
      clicks_.push_back("OnLeftUpTag " + std::to_string(tag));
    };
    button_->Tag = 4;
    window_->SetHandler(handler_);  // made after its window was registered
    Frame();
  }
  TFq_Button* button_ = nullptr;
  std::vector<std::string> clicks_;
};

TEST_F(ButtonTest, AClickNeedsThePressAndTheReleaseOnTheButton) {
  PressAt(110, 110);
  EXPECT_EQ(button_->ButtonLook, 2);
  EXPECT_TRUE(button_->PressedInside);
  ReleaseAt(110, 110);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"OnLeftUp", "OnLeftUpTag 4"}));
  EXPECT_EQ(button_->ButtonLook, 1);
  ASSERT_EQ(sounds_.size(), 1u);  // the press sound only
  EXPECT_EQ(sounds_[0].File, "sound\\wav0151.wav");

  // Pressed on it, released elsewhere.
  clicks_.clear();
  PressAt(110, 110);
  ReleaseAt(300, 300);
  // Pressed elsewhere, released on it.
  PressAt(300, 300);
  ReleaseAt(110, 110);
  // Pressed on it, the mouse leaves for a frame and comes back.
  PressAt(110, 110);
  MoveMouse(300, 300);
  Frame();
  ReleaseAt(110, 110);
  EXPECT_TRUE(clicks_.empty());
  // A disabled button neither takes the press nor clicks.
  button_->Enabled = false;
  PressAt(110, 110);
  ReleaseAt(110, 110);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(ButtonTest, LooksFollowTheMouseAStayDownButtonAndAModalPanel) {
  MoveMouse(110, 110);
  Frame();
  EXPECT_EQ(button_->ButtonLook, 1);
  ClearFrameBuffer();
  Frame();  // the pieces come from the hover row; borders are 4
  EXPECT_EQ(Fb(100, 100), To565(SkinColour(0, 20)));
  EXPECT_EQ(Fb(104, 104), To565(SkinColour(4, 24)));
  button_->StayDown = true;
  for (const auto& [x, y] : {std::pair{110, 110}, std::pair{300, 300}}) {
    MoveMouse(x, y);
    Frame();
    EXPECT_EQ(button_->ButtonLook, 2) << x;
  }
  button_->StayDown = false;
  auto* panel = new TFq_ShortMsgPanel();
  handler_->AddWindow(panel);
  panel->ShowModal();
  PressAt(110, 110);
  EXPECT_EQ(button_->ButtonLook, 0);
  ReleaseAt(110, 110);
  EXPECT_EQ(button_->ButtonLook, 0);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(ButtonTest, TheIconFollowsTheLookWhenAsked) {
  fixtures::Picture icons(4, 12);
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 4; ++x)
      icons.At(x, y) = {0, 0, uint8_t(0x40 * (y / 4 + 1))};
  AddPicture("Icons", icons);
  const struct {
    bool follows, dimmed;
    int32_t row;
  } cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 1}, {true, true, 2}};
  MoveMouse(110, 110);  // hover: look 1
  for (const auto& c : cases) {
    button_->SetIconEx("Icons", 0, 0, 4, 4, c.follows);
    button_->IconDimmed = c.dimmed;
    Frame();
    ASSERT_EQ(button_->ButtonLook, 1);
    EXPECT_EQ(Fb(148, 113), To565({0, 0, uint8_t(0x40 * (c.row + 1))})) << c.follows << c.dimmed;
  }
}

TEST_F(ButtonTest, TheCaptionIsCentredInCharacterCells) {
  const struct {
    uint8_t fontSize;
    const char* caption;
    int32_t x, y;
  } cases[] = {
      {0, "abcde", 100 + 30, 100 + 7},
      {1, "abcde", 100 + 25, 100 + 5},
      {2, "ab", 100 + 38, 100 + 3},
      {0, "a caption much wider than the button", 100 - 94, 100 + 7},
  };
  for (const auto& c : cases) {
    button_->SetFontSize(c.fontSize);
    button_->SetCaption(c.caption);
    EXPECT_EQ(button_->CaptionX, c.x) << c.caption;
    EXPECT_EQ(button_->CaptionY, c.y) << c.caption;
  }
  button_->SetFontSize(7);  // unknown: the cell stays
  EXPECT_EQ((std::array{button_->CharWidth, button_->CharHeight}), (std::array{8, 15}));
  // Moving the button moves the caption at the next drawing.
  button_->SetFontSize(0);
  button_->SetCaption("abcde");
  button_->Left = 200;
  Frame();
  EXPECT_EQ(button_->CaptionX, 230);
}

// Captions drawn with a font whose every glyph is one dot at its top-left.
class CaptionTest : public ButtonTest {
 protected:
  void SetUp() override {
    fixtures::WriteTopLeftDotFontFolder(dir_);
    ButtonTest::SetUp();
    CreateDrawFont();
  }
  void TearDown() override {
    FreeDrawFont();
    ButtonTest::TearDown();
  }
};

TEST_F(CaptionTest, AFiveByteCaptionOnAHundredPixelButtonStartsThirtyPixelsIn) {
  button_->SetCaption("abcde");
  ClearFrameBuffer();
  Frame();
  // One white dot per character (the default colour), 8 pixels apart, from
  // x = 130.
  std::vector<int32_t> dots;
  for (int32_t x = 100; x < 200; ++x)
    if (Fb(x, 107) == 0xFFFF) dots.push_back(x);
  EXPECT_EQ(dots, (std::vector<int32_t>{130, 138, 146, 154, 162}));
}

}  // namespace
