/*
 * Paints the item pop-up into the frame buffer and checks colours by counting pixels. The fixture
 * builds on the chat fixture for fonts and the buffer, adds a frame picture and loads two items.
 * The test shows an icon, confirms which rows hold the model text, clears the buffer, paints and
 * then looks inside and just outside the window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "hud/popups/pop_info_form.h"
#include "items/item_icon.h"
#include "platform/display_globals.h"
#include "tests/hud/chat_fixture.h"
#include "tests/support/item_fixture.h"

namespace popup_paint_test {

namespace itf = tables::item_field;
// Full red and green with no blue in 5-6-5 bits; the next one is full red alone.
constexpr uint16_t kYellow565 = 0xFFE0;
constexpr uint16_t kRed565 = 0xF800;

class PopupPaint : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    UseFonts();
    fixtures::Picture frame(50, 50, {0, 255, 0});  // the see-through key
    // Colours the first row and column; the remaining pixels keep the key colour, so the fill can
    // show through them.
    for (int32_t i = 0; i < 50; ++i)
      frame.At(i, 0) = frame.At(0, i) = fixtures::Rgb{200, 170, 110};
    AddPicture("panel4", frame);
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, 1001, "Sword").U8(itf::EquipPos, 1);
    AddItem(w, 1005, "Cloak").U8(itf::EquipRestriction, 2);
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
  }
  void TearDown() override {
    ItemTable = nullptr;
    ChatTest::TearDown();
  }
  // Pixels of one colour in the text row of line i.
  int32_t CountInLine(const TFq_PopInfoForm& form, int32_t i, uint16_t colour) const {
    int32_t n = 0;
    for (int32_t y = form.Top + 10 + 20 * i; y < form.Top + 26 + 20 * i; ++y)
      for (int32_t x = form.Left + 10; x < form.Left + form.Width - 10; ++x)
        n += Fb(x, y) == colour;
    return n;
  }
  std::unique_ptr<TFItem> items_;
};

TEST_F(PopupPaint, LinesAreYellowAndTheModelLinesRedOverATranslucentFill) {
  TFq_PopInfoForm form;
  TWk_ItemImage icon;
  icon.ItemId = 1001;
  icon.LookItemId = 1005;
  icon.SetPosition(100, 100);
  icon.SetSize(32, 32);
  form.ShowItemInfo(&icon);
  // These must hold before pixels mean anything, because the colour checks below look at rows 5
  // and 6 by number.
  ASSERT_EQ(form.Lines[5], "Model: Cloak");
  ASSERT_EQ(form.Lines[6], "Only for female");
  // Clears to black, so that any other value found later comes from this Paint.
  ClearFrameBuffer();
  form.Paint();
  EXPECT_GT(CountInLine(form, 0, kYellow565), 0);
  EXPECT_EQ(CountInLine(form, 0, kRed565), 0);
  for (int32_t i : {5, 6}) {
    EXPECT_GT(CountInLine(form, i, kRed565), 0) << form.Lines[size_t(i)];
    EXPECT_EQ(CountInLine(form, i, kYellow565), 0) << form.Lines[size_t(i)];
  }
  // Inside the frame, away from the text: the blue fill over the black frame
  // buffer, the frame's middle left see-through.
  const uint16_t fill = Fb(form.Left + form.Width - 8, form.Top + form.Height - 8);
  EXPECT_NE(fill, 0);
  // Blue and red both have 5 bits here, so they compare directly.
  EXPECT_GT(fill & 0x1F, (fill >> 11) & 0x1F) << "more blue than red";
  EXPECT_EQ(Fb(form.Left + form.Width + 2, form.Top + 20), 0) << "nothing beside the window";
}

}  // namespace popup_paint_test
