/*
 * Checks how an element number becomes a picture name and a hint, and how the HP and SP gauges
 * turn a value and a maximum into a bar width. The icon tests mostly read the panel's fields after
 * SetElement, and one draws a frame to see the icon inside its window. The gauge tests call the
 * draw functions directly and count bar-coloured pixels in the frame buffer. Pictures are solid
 * colours registered by name, so a single pixel tells which picture was drawn there.
 */
#include "gui/widgets/element_icon_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/pic_db.h"
#include "tests/gui/gui_fixture.h"

namespace {

class ElementIconTest : public GuiTest {};

// A caller's own text wins over the built-in hint. Elements 9 and 255 have no built-in hint but
// still get a picture name, as the name is formed from the number without a range check.
TEST_F(ElementIconTest, SetElementPicksPictureAndHint) {
  const struct {
    uint8_t element;
    const char* hintText;
    const char* picture;
    const char* hint;  // empty: no hint shown
  } cases[] = {
      {7, "", "Icon_Element_7_1", "Hades"},  {7, "Own words", "Icon_Element_7_1", "Own words"},
      {0, "", "Icon_Element_0_1", "None"},   {1, "", "Icon_Element_1_1", "Eart"},
      {8, "", "Icon_Element_8_1", "Animal"}, {9, "", "Icon_Element_9_1", ""},
      {255, "", "Icon_Element_255_1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.element));
    TGy_ElementIconPanel icon;
    // An earlier hint must not survive: for element 9 it has to become empty and ShowHint false.
    icon.SetHint("old");
    icon.SetElement(c.element, 4, 5, 16, 17, c.hintText, 0, false);
    EXPECT_EQ(icon.PictureName, c.picture);
    EXPECT_EQ(icon.Hint, c.hint);
    EXPECT_EQ(icon.ShowHint, *c.hint != '\0');
    EXPECT_EQ(icon.ClassTag, "panel");
  }
}

TEST_F(ElementIconTest, MinusOneKeepsTheGeometry) {
  TGy_ElementIconPanel icon;
  icon.SetElement(3, 10, 20, 30, 40, "", 2, true);
  // Each -1 leaves that one field as it was, while picture, hint, cursor and hover look are
  // replaced on every call.
  icon.SetElement(5, -1, -1, -1, -1, "", 0, false);
  EXPECT_EQ(icon.Left, 10);
  EXPECT_EQ(icon.Top, 20);
  EXPECT_EQ(icon.Width, 30);
  EXPECT_EQ(icon.Height, 40);
  EXPECT_EQ(icon.PictureName, "Icon_Element_5_1");
  EXPECT_EQ(icon.CursorKind, 0);
  EXPECT_FALSE(icon.HoverLook);
  EXPECT_EQ(icon.Hint, "Light");
  // The four values are judged separately: left and width change, top and height stay.
  icon.SetElement(6, 1, -1, 12, -1, "", 7, true);
  EXPECT_EQ(icon.Left, 1);
  EXPECT_EQ(icon.Top, 20);
  EXPECT_EQ(icon.Width, 12);
  EXPECT_EQ(icon.Height, 40);
  EXPECT_EQ(icon.CursorKind, 7);
  EXPECT_TRUE(icon.HoverLook);
}

TEST_F(ElementIconTest, IconDrawsAsAChildOfItsWindow) {
  AddSolid("Window", 200, 100, {10, 10, 10});
  AddSolid("Icon_Element_4_1", 16, 16, {0, 200, 40});
  TFq_FixedForm* window = NewWindow("Window", 100, 50, 200, 100);
  auto* icon = new TGy_ElementIconPanel(window);
  icon->SetElement(4, 20, 30, 16, 16, "", 0, false);
  Frame();
  // Child positions are relative to the window: 100 + 20 and 50 + 30 give (120, 80). At 16 x 16
  // the last icon pixel is (135, 95), and the next one diagonally shows the window again.
  EXPECT_EQ(Fb(120, 80), To565({0, 200, 40}));
  EXPECT_EQ(Fb(135, 95), To565({0, 200, 40}));
  EXPECT_EQ(Fb(136, 96), To565({10, 10, 10}));
}

class GaugeTest : public GuiTest {
 protected:
  static constexpr fixtures::Rgb kBar{220, 30, 30};
  static constexpr fixtures::Rgb kEmpty{60, 60, 60};
  void SetUp() override {
    GuiTest::SetUp();
    ClearFrameBuffer();
  }
  // Columns of the bar colour in row y.
  static int BarColumns(int32_t y) {
    int n = 0;
    for (int32_t x = 0; x < 800; ++x)
      n += Fb(x, y) == To565(kBar);
    return n;
  }
};

// The bar is 78 wide and any fraction rounds up: 1/100 gives 0.78, so 1 column, and 99/100 gives
// 77.22, so 78. A small positive value therefore stays visible, while zero and negative values
// draw no bar.
TEST_F(GaugeTest, BarWidthIsTheCeilingOfItsShare) {
  AddSolid("Main_Hp", 78, 6, kBar);
  AddSolid("Main_Empty", 82, 10, kEmpty);
  const struct {
    int32_t value, max, columns;
  } cases[] = {
      {1, 3, 26},  {2, 3, 52},    {3, 3, 78}, {0, 3, 0},
      {1, 100, 1}, {99, 100, 78}, {7, 3, 78},  // over the maximum: the whole bar, no more
      {-5, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.max));
    ClearFrameBuffer();
    DrawHpGauge(c.value, c.max, {100, 200}, {102, 202});
    EXPECT_EQ(Fb(100, 200), To565(kEmpty));  // the empty picture, whole
    // The far corner of the 82 x 10 empty picture placed at (100, 200). The bar covers at most x
    // 102 to 179 and y 202 to 207, which leaves a border of 2 and puts row 204 inside the bar.
    EXPECT_EQ(Fb(181, 209), To565(kEmpty));
    EXPECT_EQ(BarColumns(204), c.columns);
    if (c.columns > 0) {
      // The bar is cut from the right, so its first column is present at any width above 0.
      EXPECT_EQ(Fb(102, 202), To565(kBar));
    }
  }
}

TEST_F(GaugeTest, PicturesByDefaultOrByIndex) {
  const int32_t sp = AddSolid("Main_Sp", 40, 4, kBar);
  AddSolid("Main_Empty", 50, 8, kEmpty);
  DrawSpGauge(1, 2, {10, 10}, {10, 12});
  EXPECT_EQ(BarColumns(12), 20);
  // Without "Main_Hp" the HP gauge draws nothing at all, not even its frame.
  ClearFrameBuffer();
  // "Main_Empty" is registered here, so a blank pixel shows that the missing bar picture stops the
  // frame as well.
  DrawHpGauge(1, 2, {10, 10}, {10, 12});
  EXPECT_EQ(Fb(10, 10), 0);
  // Pictures given by index need no default names.
  const int32_t empty = AddSolid("Frame", 50, 8, kEmpty);
  // A quarter of the 40-wide bar picture gives 10 columns.
  DrawHpGauge(1, 4, {10, 30}, {10, 32}, sp, empty);
  EXPECT_EQ(Fb(10, 30), To565(kEmpty));
  EXPECT_EQ(BarColumns(32), 10);
  // A maximum of 0 or less draws no gauge.
  ClearFrameBuffer();
  // Both default SP pictures exist, so only the maximum can stop the drawing, and it must do so
  // before the frame is drawn.
  DrawSpGauge(1, 0, {10, 10}, {10, 12});
  DrawSpGauge(1, -3, {10, 10}, {10, 12});
  EXPECT_EQ(Fb(10, 10), 0);
  EXPECT_EQ(BarColumns(12), 0);
}

}  // namespace
