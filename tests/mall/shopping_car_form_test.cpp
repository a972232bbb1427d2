// The mall's cart window: its refusals on Show, the quantity editors by
// category, removing a line, the total, and a golden frame with two lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/mall/mall_links.h"
#include "features/mall/shopping_car_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "tests/mall/mall_card_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/timed_msg_box.h"

namespace shopping_car_form_cases {
namespace {

using namespace mall_card_fixture;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// Runs the cart window against the manager's cart, without a server. Tests put lines straight into
// the manager, call Paint to bring editors and total up to date, then check both sides. Timed
// messages are recorded in shown_ instead of being displayed.
class CartWindow : public MallDrawTest {
 protected:
  void SetUp() override {
    MallDrawTest::SetUp();
    MallLinks() = {};
    window_ = std::make_unique<TKz_ShoppingCarForm>();
    ShoppingCarForm = window_.get();
  }
  void TearDown() override {
    window_.reset();
    MallLinks() = {};
    MallDrawTest::TearDown();
  }
  bool WithScreenPictures() const override { return true; }

  // Cart lines count from 1: the count is raised first, so the first line lands in Cart[1] and
  // CartQty[1]. Both arrays must be filled at the same index.
  void AddLine(const TMallOffer& o, uint8_t qty) {
    TKz_ShoppingManager& m = *manager_;
    ++m.CartCount;
    m.Cart[m.CartCount] = o;
    m.CartQty[m.CartCount] = qty;
    m.CartChanged = 1;
  }
  // Paint also does bookkeeping: it takes typed quantities into the cart and recomputes the total,
  // so tests call it after a change and before checking.
  void Paint() { window_->Paint(); }
  TFq_Editor& Editor(int32_t row) { return *window_->QuantityEditors[size_t(row)]; }

  std::unique_ptr<TKz_ShoppingCarForm> window_;
  // Declared before timed_, whose callback appends to it.
  Shown shown_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

TEST_F(CartWindow, ControlsAtTheirPlaces) {
  EXPECT_FALSE(window_->Visible);
  // The division drops the half pixel: 213 / 2 gives 106, the left edge used in the row rectangle
  // below.
  EXPECT_EQ(window_->Left, (800 - 587) / 2);
  EXPECT_EQ(window_->Top, 21);
  EXPECT_EQ(window_->Width, 587);
  EXPECT_EQ(window_->Height, 549);
  const auto at = [](const TFq_GrBasic* c) {
    return std::vector<int32_t>{c->Left, c->Top, c->Width, c->Height};
  };
  EXPECT_EQ(at(window_->CloseButton), (std::vector<int32_t>{565, 23, 17, 17}));
  EXPECT_EQ(at(window_->ReturnButton), (std::vector<int32_t>{153, 520, 88, 25}));
  EXPECT_EQ(at(window_->PayButton), (std::vector<int32_t>{252, 520, 88, 25}));
  EXPECT_EQ(at(window_->ExitButton), (std::vector<int32_t>{350, 520, 88, 25}));
  EXPECT_EQ(at(window_->RemoveButtons[10]), (std::vector<int32_t>{516, 463, 56, 25}));
  EXPECT_EQ(at(window_->QuantityEditors[1]), (std::vector<int32_t>{429, 82, 28, 14}));
  EXPECT_EQ(window_->RemoveButtons[3]->Tag, 3);
  EXPECT_EQ(Editor(1).MaxLength, 2);
  EXPECT_EQ(Editor(1).InputFilter, 1);
  EXPECT_EQ(Editor(1).Alignment, 2);
  // Row rectangles include the window's own corner (106, 21), unlike the controls' positions,
  // which are relative to it. Rows are 43 pixels apart, so row 8 runs from 391 to 431.
  EXPECT_EQ(window_->RowRects[8], (TRect{106 + 78, 21 + 43 * 8 + 26, 106 + 181, 21 + 43 * 8 + 66}));
}

TEST_F(CartWindow, ShowRefusals) {
  struct Case {
    uint8_t Game;
    bool Quiz;
    bool Visible;
  } cases[] = {{0, false, true}, {5, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Game));
    MallLinks().MiniGameType = [&] { return c.Game; };
    MallLinks().QuizVisible = [&] { return c.Quiz; };
    // Starting from a visible window shows that a refused Show also closes one that is already
    // open.
    window_->Visible = true;
    window_->Show();
    EXPECT_EQ(window_->Visible, c.Visible);
  }
  // A refusal says nothing.
  EXPECT_TRUE(shown_.empty());
}

TEST_F(CartWindow, EmptyCartShowsTotalZeroAndTheButtonsOnly) {
  window_->Show();
  Paint();
  EXPECT_EQ(manager_->CartTotal, 0);
  EXPECT_EQ(manager_->CartTop, 0);
  for (int32_t r = 1; r <= 10; ++r) {
    EXPECT_FALSE(window_->RemoveButtons[size_t(r)]->Visible);
    EXPECT_FALSE(Editor(r).Visible);
    EXPECT_EQ(Editor(r).Text, "");
  }
  for (TFq_FixedButton* b : {window_->ReturnButton, window_->PayButton, window_->ExitButton})
    EXPECT_TRUE(b->Visible);
}

TEST_F(CartWindow, QuantityEditorsByCategory) {
  AddLine(Offer(kHerb, 1), 1);               // category 1: read-only "1"
  AddLine(Offer(kHerb, 3), 2);               // stacking category 3: editable
  // The editor shows pieces, not packs: 3 packs of 10 make 30.
  AddLine(Offer(kHerb, 4, 10, 100, 10), 3);  // category 4, pack 10: read-only 30
  AddLine(Offer(kSword, 3), 1);              // does not stack: read-only "1"
  Paint();
  EXPECT_EQ(manager_->CartTop, 1);
  EXPECT_TRUE(Editor(1).ReadOnly);
  EXPECT_EQ(Editor(1).Text, "1");
  EXPECT_FALSE(Editor(2).ReadOnly);
  EXPECT_EQ(Editor(2).Text, "2");
  EXPECT_TRUE(Editor(3).ReadOnly);
  EXPECT_EQ(Editor(3).Text, "30");
  EXPECT_TRUE(Editor(4).ReadOnly);
  EXPECT_EQ(Editor(4).Text, "1");
  EXPECT_TRUE(Editor(4).Visible);
  EXPECT_FALSE(Editor(5).Visible);
  // Typed into the category-3 line: above 50 becomes 50 on the next frame.
  for (const auto& [typed, kept] :
       {std::pair{"75", 50}, std::pair{"51", 50}, std::pair{"50", 50}, std::pair{"7", 7}}) {
    SCOPED_TRACE(typed);
    Editor(2).SetText(typed);
    Paint();
    EXPECT_EQ(Editor(2).Text, std::to_string(kept));
    EXPECT_EQ(manager_->CartQty[2], kept);
  }
  // Emptied: 0.
  Editor(2).SetText("");
  Paint();
  EXPECT_EQ(Editor(2).Text, "0");
  EXPECT_EQ(manager_->CartQty[2], 0);
}

TEST_F(CartWindow, TotalSumsTheLines) {
  // 90 percent of 125 is 112.5, rounded to 113 before multiplying: 2 x 113 + 10 = 236. Rounding
  // only the sum of 225 + 10 would give 235.
  AddLine(Offer(kHerb, 3, 125, 90), 2);  // 113 a piece
  AddLine(Offer(kHerb, 3, 10, 100), 1);
  Paint();
  EXPECT_EQ(manager_->CartTotal, 236);
}

TEST_F(CartWindow, RemovingTheSecondOfThree) {
  AddLine(Offer(kHerb, 3), 1);
  AddLine(Offer(kSword, 3), 2);
  AddLine(Offer(kExpScroll, 3), 3);
  Paint();
  // The third line moves up with its quantity and the place it leaves is cleared. The editors are
  // refreshed within the call, as no Paint follows before they are checked.
  window_->RemoveClick(2);
  EXPECT_EQ(manager_->CartCount, 2);
  EXPECT_EQ(manager_->Cart[1].ItemId, kHerb);
  EXPECT_EQ(manager_->Cart[2].ItemId, kExpScroll);
  EXPECT_EQ(manager_->CartQty[2], 3);
  EXPECT_EQ(manager_->Cart[3].ItemId, 0);
  EXPECT_EQ(manager_->CartQty[3], 0);
  EXPECT_EQ(shown_, (Shown{{"in [Sword] removed", 1500}}));
  EXPECT_EQ(Editor(2).Text, "3");
  EXPECT_EQ(Editor(3).Text, "");
  // A row without a line removes nothing.
  window_->RemoveClick(3);
  // Row 3 now lies past the two remaining lines, 0 is below the first row and 11 is beyond the ten
  // rows. None of them may change the cart or show a message.
  window_->RemoveClick(0);
  window_->RemoveClick(11);
  EXPECT_EQ(manager_->CartCount, 2);
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(CartWindow, ReturnAndExit) {
  window_->Show();
  window_->ReturnClick();
  EXPECT_FALSE(window_->Visible);
  // Shown again so that ExitClick has an open window to hide.
  window_->Show();
  window_->ExitClick();
  EXPECT_FALSE(window_->Visible);
}

TEST_F(CartWindow, GoldenWithTwoLines) {
  // One line at full price and one at half: 120 + 4 x 20 = 200.
  AddLine(Offer(kCritBlade, 3, 120, 100), 1);
  AddLine(Offer(kTicket, 3, 40, 50, 1), 4);
  window_->Show();
  // Clearing after Show leaves only what the next paint draws in the compared picture.
  Clear();
  TFq_HInputDevice device;
  // PaintTree, unlike the plain Paint used elsewhere, draws the child controls too, so buttons and
  // editors are part of the picture.
  window_->PaintTree(device);
  EXPECT_EQ(manager_->CartTotal, 200);
  // CheckGolden returns an empty text on a match; comparing with "" makes a failure print its
  // reason.
  EXPECT_EQ(fixtures::CheckGolden("tests/mall/golden/cart_two_lines.png",
                                  Crop(window_->Left, window_->Top, 587, 549), 587, 549),
            "");
}

}  // namespace
}  // namespace shopping_car_form_cases
