// Control trees: drawing and hit order, hidden windows, pixel hit tests,
// hint bubbles and the tree's own bookkeeping.
#include <functional>
#include <memory>
#include <optional>

#include "gui/base/gui_links.h"
#include "gui/components/component.h"
#include "gui/forms/fixed_form.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "tests/gui/gui_fixture.h"

namespace {

// The channels use bits that a 565 pixel keeps. Green is 0xFC and not 0xFF because a picture pixel
// of pure full green is stored as colour 0, which a pixel hit test takes for a hole.
constexpr fixtures::Rgb kGrey{0x80, 0x80, 0x80};
constexpr fixtures::Rgb kRed{0xF8, 0, 0};
constexpr fixtures::Rgb kGreen{0, 0xFC, 0};
constexpr uint16_t kFrameBlue = 0x001F;  // TColor $FF0000

// The parent deletes its children, so callers must not delete the returned image. With the source
// flag false the four zeros are ignored and the source is 0, 0, w, h.
TFq_Image* NewImage(TFq_GrBasic* parent, const std::string& picture, int32_t left, int32_t top,
                    int32_t w, int32_t h) {
  auto* image = new TFq_Image(parent);
  image->SetPicture(picture, left, top, w, h, false, 0, 0, 0, 0);
  return image;
}

using TreeTest = GuiTest;

TEST_F(TreeTest, FirstChildDrawsOnTopAndWinsTheHitTestAndAChildWinsOverItsParent) {
  AddSolid("Grey", 100, 100, kGrey);
  AddSolid("Red", 40, 40, kRed);
  AddSolid("Green", 40, 40, kGreen);
  TFq_FixedForm* window = NewWindow("Grey", 100, 100, 100, 100);
  TFq_Image* first = NewImage(window, "Red", 10, 10, 40, 40);
  TFq_Image* second = NewImage(window, "Green", 30, 30, 40, 40);
  // On the screen the first child covers 110 to 149 both ways and the second 130 to 169, so
  // 140,140 lies in both and 160,160 in the second alone.
  const struct {
    int32_t x, y;
    TFq_GrBasic* hit;
    fixtures::Rgb pixel;
  } cases[] = {
      {140, 140, first, kRed},     // both children: the first one
      {160, 160, second, kGreen},  // only the second
      {115, 115, first, kRed},     // the first over its parent
      {105, 190, window, kGrey},   // the window alone
  };
  for (const auto& c : cases) {
    MoveMouse(c.x, c.y);
    Frame();
    EXPECT_EQ(device_.FStopObject, c.hit) << c.x << "," << c.y;
    EXPECT_EQ(Fb(c.x, c.y), To565(c.pixel)) << c.x << "," << c.y;
  }
  // The window covers 100 to 199, so these are the nearest pixels outside its corner and its right
  // edge.
  EXPECT_EQ(Fb(99, 99), 0);
  EXPECT_EQ(Fb(200, 150), 0);
}

TEST_F(TreeTest, AVisibleControlInAHiddenWindowNeitherDrawsNorReacts) {
  AddSolid("Red", 40, 40, kRed);
  TFq_FixedForm* window = NewWindow("", 100, 100, 100, 100, /*show=*/false);
  TFq_Image* control = NewImage(window, "Red", 10, 10, 40, 40);
  int fired = 0;
  // All the handlers share one counter, so a single stray call shows.
  control->OnLeftDown = control->OnLeftUp = control->OnRightDown = control->OnRightUp =
      control->OnWheelUp = control->OnWheelDown = [&] { ++fired; };
  control->OnLeftDownTag = control->OnLeftUpTag = control->OnRightDownTag = control->OnRightUpTag =
      control->OnDblClickTag = [&](int32_t) { ++fired; };
  MoveMouse(120, 120);
  Frame();
  EXPECT_EQ(device_.FStopObject, nullptr);
  EXPECT_EQ(Fb(120, 120), 0);

  bool handled = false;
  // Calling the control directly passes by the mouse routing: the control itself must notice that
  // a window above it is hidden, although its own Visible is set.
  const std::function<void()> events[] = {
      [&] { control->LeftButtonDown(0, 120, 120); },
      [&] { control->LeftButtonUp(0, 120, 120); },
      [&] { control->RightButtonDown(0, 120, 120); },
      [&] { control->RightButtonUp(0, 120, 120); },
      [&] { control->DblClick(); },
      [&] {
        control->WheelUp(0, {120, 120}, handled);
      },
      [&] {
        control->WheelDown(0, {120, 120}, handled);
      },
  };
  for (const auto& event : events)
    event();
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(sounds_.empty());
  // Shown, the same calls all arrive.
  window->Visible = true;
  for (const auto& event : events)
    event();
  // The two button presses and two releases fire a plain and a tagged handler each, which makes 8;
  // the double click adds 1 and the two wheel turns 2.
  EXPECT_EQ(fired, 11);
}

TEST_F(TreeTest, PixelHitTestMissesOverColourZero) {
  fixtures::Picture mask(10, 10, kRed);
  mask.At(3, 3) = {0, 255, 0};  // pure green is stored as colour 0
  AddPicture("Mask", mask);
  // It has no picture but still answers hits with its rectangle, which makes it the expected hit
  // wherever the control gives none.
  TFq_FixedForm* window = NewWindow("", 200, 200, 50, 50);
  TFq_Image* control = NewImage(window, "Mask", 0, 0, 10, 10);
  Frame();  // the picture is found while drawing
  const struct {
    int32_t x, y;
    bool pixelTest;
    TFq_GrBasic* hit;
  } cases[] = {
      {203, 203, true, window},  // the colour-0 pixel lets the window below answer
      {205, 205, true, control},
      {203, 203, false, control},  // the rectangle alone
      {210, 203, false, window},   // right edge excluded
  };
  for (const auto& c : cases) {
    control->PixelHitTest = c.pixelTest;
    MoveMouse(c.x, c.y);
    // FStopObject is brought up to date by a frame, not by the mouse move alone.
    Frame();
    EXPECT_EQ(device_.FStopObject, c.hit) << c.x << "," << c.y << " " << c.pixelTest;
  }
}

// The hint bubble's outline, where it is drawn.
struct Bubble {
  // No height is kept, because the bubble is 23 rows tall in every case below.
  int32_t left, top, width;
};

TEST_F(TreeTest, HintBubbleIsClampedToTheScreenAndMovesLeftOfTheItemPopup) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 800, 600);
  // The widths are 8 pixels a character plus 7: 31 for "abc", 87 for ten characters. A free bubble
  // starts at x - 1, y - 26. At x = 790 it would pass the right edge, so it moves to 767; at y =
  // 10 it would start at -16, so it drops by 50 to 34. Beside the pop-up it ends at x + 31
  // instead: 400 + 31 - 87 = 344, while 20 + 31 - 87 = -36 is clamped to 2. A pop-up from row 298
  // lies below the bubble's last row, 296, and moves nothing.
  const struct {
    const char* name;
    int32_t x, y;
    const char* hint;
    std::optional<TPoint> popup;  // the item pop-up's Left, Top while visible
    Bubble bubble;
  } cases[] = {
      {"plain", 300, 300, "abc", {}, {299, 274, 31}},
      {"right edge", 790, 300, "abc", {}, {800 - 2 - 31, 274, 31}},
      {"top edge", 300, 10, "abc", {}, {299, 10 - 26 + 50, 31}},
      {"left of pop-up", 400, 300, "abcdefghij", TPoint{500, 250}, {400 + 31 - 87, 274, 87}},
      {"pop-up lower", 400, 300, "abcdefghij", TPoint{500, 298}, {399, 274, 87}},
      {"pop-up, left edge", 20, 300, "abcdefghij", TPoint{500, 250}, {2, 274, 87}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFrameBuffer();
    if (c.popup) {
      GuiLinks().VisibleItemPopup = [p = *c.popup](int32_t& left, int32_t& top) {
        left = p.X;
        top = p.Y;
        return true;
      };
    } else {
      // The hook outlives a case, so one without a pop-up has to clear it.
      GuiLinks().VisibleItemPopup = nullptr;
    }
    // Destroyed at the end of each round, which also takes it out of the window's children.
    TFq_Image control(window);
    control.SetPosition(c.x, c.y);
    control.SetHint(c.hint);
    control.DrawHint();
    const Bubble& b = c.bubble;
    const int32_t right = b.left + b.width - 1, bottom = b.top + 22;
    // The four corners fix the outline's place and size; the pixels just outside it on three sides
    // must still be black.
    EXPECT_EQ(Fb(b.left, b.top), kFrameBlue);
    EXPECT_EQ(Fb(right, b.top), kFrameBlue);
    EXPECT_EQ(Fb(b.left, bottom), kFrameBlue);
    EXPECT_EQ(Fb(right, bottom), kFrameBlue);
    EXPECT_EQ(Fb(b.left - 1, b.top + 5), 0);
    EXPECT_EQ(Fb(right + 1, b.top + 5), 0);
    EXPECT_EQ(Fb(b.left + 5, bottom + 1), 0);
    EXPECT_NE(Fb(b.left + 1, b.top + 1), 0);  // the translucent fill
    EXPECT_NE(Fb(b.left + 1, b.top + 1), kFrameBlue);
  }
}

TEST_F(TreeTest, HintNeedsTextAndAControlOfTheChatWindowDrawsOnlyWhileItIsActive) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 800, 600);
  TFq_Image control(window);
  control.SetPosition(300, 300);
  // Each call up to the scan lacks one condition: the text, ShowHint, a chat display, or an active
  // chat window. An empty hook counts as "no display" or "not active".
  control.DrawHint();  // no hint set
  control.SetHint("abc");
  control.ShowHint = false;
  control.DrawHint();
  window->HintsOnChatWindow = true;
  control.ShowHint = true;
  control.DrawHint();  // no chat window
  platform::NullDisplay chat;
  GuiLinks().ChatDisplay = [&] { return &chat; };
  control.DrawHint();  // not active
  GuiLinks().ChatWindowActive = [] { return true; };
  GuiLinks().ChatDisplay = nullptr;
  control.DrawHint();  // active without a display
  GuiLinks().ChatDisplay = [&] { return &chat; };
  GuiLinks().ChatWindowActive = nullptr;
  // The scan also proves that a hint meant for the chat window does not fall back to the main
  // screen.
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      ASSERT_EQ(Fb(x, y), 0) << x << "," << y;
  // On the main screen the bubble appears through the frame pass, for the
  // control under the mouse.
  window->HintsOnChatWindow = false;
  window->Left = 0;
  MoveMouse(305, 305);
  // A new control has no width or height, so the mouse could not be over it before this.
  control.SetSize(20, 20);
  Frame();
  EXPECT_EQ(device_.FStopObject, &control);
  EXPECT_EQ(Fb(299, 274), kFrameBlue);
}

TEST_F(TreeTest, TreeBookkeeping) {
  auto* root = new TFq_Image();
  auto* a = new TFq_Image(root);
  auto* b = new TFq_Image(root);
  auto* grandchild = new TFq_Image(a);
  EXPECT_EQ(root->ChildCount, 2);
  EXPECT_EQ(grandchild->Root(), root);
  a->SetPosition(10, 20);
  grandchild->SetPosition(1, 2);
  root->SetPosition(100, 200);
  // The offsets add up along the parents: 100 + 10 + 1 and 200 + 20 + 2. No size was set, so right
  // and bottom equal left and top in the rectangle below.
  EXPECT_EQ(grandchild->AbsolutePos(), (TPoint{111, 222}));
  EXPECT_EQ(grandchild->AbsoluteRect(), Rect(111, 222, 111, 222));

  // Removing an object that is not a child leaves the list alone.
  root->RemoveChild(grandchild);
  EXPECT_EQ(root->ChildCount, 2);
  EXPECT_EQ(grandchild->Parent, a);
  // A new parent takes the child over; a loop is refused.
  b->AddChild(grandchild);
  EXPECT_EQ(a->ChildCount, 0);
  EXPECT_EQ(b->Children, std::vector<TFq_GrBasic*>{grandchild});
  // The root is above the grandchild by way of b, so accepting it as a child would close a ring,
  // and walks up to the root would never end.
  grandchild->AddChild(root);
  EXPECT_EQ(root->Parent, nullptr);
  // Adding a child that is already there must not list it twice, or deleting the parent would meet
  // it twice.
  b->AddChild(grandchild);
  EXPECT_EQ(b->ChildCount, 1);

  // Without a source rectangle the whole picture of the given size is used.
  a->SetPicture("X", 5, 6, 30, 40, true, 1, 2, 3, 4);
  EXPECT_EQ((std::array{a->SrcX, a->SrcY, a->SrcW, a->SrcH}), (std::array{1, 2, 3, 4}));
  a->SetPicture("X", 5, 6, 30, 40, false, 1, 2, 3, 4);
  EXPECT_EQ((std::array{a->SrcX, a->SrcY, a->SrcW, a->SrcH}), (std::array{0, 0, 30, 40}));
  // -1 means that no picture was found; none named "X" was added.
  EXPECT_EQ(a->PictureIndex, -1);
  // Right and bottom are the first column and row past the control: 5 + 30 and 6 + 40. The centre
  // is 5 + 15, 6 + 20.
  EXPECT_EQ((std::array{a->Right(), a->Bottom(), a->CenterX(), a->CenterY()}),
            (std::array{35, 46, 20, 26}));

  // A deleted control must take itself out of its parent's list, or deleting root below would free
  // it again.
  delete b;  // frees the grandchild and leaves root
  EXPECT_EQ(root->Children, std::vector<TFq_GrBasic*>{a});
  delete root;
}

TEST_F(TreeTest, AReleaseRightAfterTheInventorySkipFlagFiresNothingOnce) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 100, 100);
  int skip = 1, ups = 0, tags = 0;
  // Returns true once and clears the flag in the same call, so the first release is swallowed and
  // the next one counts.
  GuiLinks().ConsumeSkipRelease = [&] {
    const bool was = skip == 1;
    skip = 0;
    return was;
  };
  window->OnLeftUp = [&] { ++ups; };
  window->OnLeftUpTag = [&](int32_t tag) { tags += tag; };
  window->Tag = 5;
  window->LeftButtonUp(0, 1, 1);
  EXPECT_EQ(skip, 0);
  EXPECT_EQ(ups, 0);
  window->LeftButtonUp(0, 1, 1);
  EXPECT_EQ(ups, 1);
  // The tags are summed: 5 means that the handler ran once, with the window's own Tag.
  EXPECT_EQ(tags, 5);
}

}  // namespace
