/*
 * Tests the emoticon panel of a chat bar, from finding the icon under the mouse to drawing codes
 * as pictures. A press and a release over an icon type its two-character code into the text box,
 * or into the mail memo when that has the focus. Hovering and pressing change the picture behind
 * an icon, and time moves the animation on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_emoticon_panel.h"
#include "tests/hud/chat_fixture.h"

namespace {

constexpr fixtures::Rgb kRed{0xFF, 0, 0};
constexpr fixtures::Rgb kBlue{0, 0, 0xFF};

// A bar at (0, 500) with a 60-byte text box and its panel (icon 1 at
// (425, 413), ten a row 23 apart, rows 20 apart).
class EmoticonPanel : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    bar_ = std::make_unique<TFq_panel>();
    bar_->SetPosition(0, 500);
    box_ = new TFq_Editor(bar_.get());
    box_->SetMaxLength(60);
    panel_ = std::make_unique<TChatEmoticonPanel>(*bar_, box_, false);
    panel_->ToggleEmoticonPanel();
  }
  // The panel was built with a reference to the bar, so it is destroyed before the bar.
  void TearDown() override {
    panel_.reset();
    bar_.reset();
    ChatTest::TearDown();
  }
  void Click(int32_t x, int32_t y) {
    panel_->EmoticonMouseDown(x, y);
    panel_->EmoticonMouseUp(x, y);
  }
  std::unique_ptr<TFq_panel> bar_;
  TFq_Editor* box_ = nullptr;
  std::unique_ptr<TChatEmoticonPanel> panel_;
};

}  // namespace

TEST_F(EmoticonPanel, ChoosingTypesTheCodeWhileThereIsRoom) {
  EXPECT_EQ(panel_->EmoticonUnder(425, 413), 1);
  // Icon 12 is the second in the second row: 425 + 23 = 448 and 413 + 20 = 433. Icons are 16 wide,
  // so + 15 is still inside, while 441 is the first pixel of the gap after icon 1.
  EXPECT_EQ(panel_->EmoticonUnder(448 + 15, 433 + 15), 12);
  EXPECT_EQ(panel_->EmoticonUnder(441, 413), 0);  // between two icons
  box_->SetText("hi");
  Click(430, 420);
  EXPECT_EQ(box_->Text, "hi@|");
  Click(450, 435);
  EXPECT_EQ(box_->Text, "hi@|8(");

  // One byte of room: only the pressed look.
  box_->SetText(std::string(59, 'x'));
  Click(430, 420);
  EXPECT_EQ(box_->Text, std::string(59, 'x'));
  EXPECT_EQ(panel_->EmoticonBacks[1]->PictureName, "back_expre_3");

  panel_->CloseEmoticonPanel();
  box_->SetText("");
  Click(430, 420);
  EXPECT_EQ(box_->Text, "");
  EXPECT_FALSE(panel_->EmoticonIcons[30]->Visible);
}

TEST_F(EmoticonPanel, APressReleasedOffTheIconsEndsAndHoverComesBack) {
  panel_->EmoticonMouseDown(430, 420);
  EXPECT_TRUE(panel_->EmoticonPressed);
  panel_->EmoticonHover(453, 420);
  EXPECT_EQ(panel_->EmoticonBacks[2]->PictureName, "back_expre");  // no hover while pressed
  panel_->EmoticonMouseUp(10, 10);
  EXPECT_FALSE(panel_->EmoticonPressed);
  panel_->EmoticonHover(453, 420);
  EXPECT_EQ(panel_->EmoticonBacks[2]->PictureName, "back_expre_2");
  EXPECT_EQ(panel_->EmoticonBacks[1]->PictureName, "back_expre");
}

TEST_F(EmoticonPanel, TheMailMemoTakesTheCodeWhenItHasTheFocus) {
  std::string mail;
  bool mailFocus = false;
  panel_->MailMemoFocused = [&] { return mailFocus; };
  panel_->TypeIntoMail = [&](char c) { mail += c; };
  panel_->ChooseTarget();
  EXPECT_EQ(panel_->EmoticonTarget, 2);
  // Both places claim the focus here, and the mail memo wins: target 1 is the memo, target 2 the
  // text box.
  mailFocus = true;
  box_->Focused = true;
  panel_->ChooseTarget();
  EXPECT_EQ(panel_->EmoticonTarget, 1);
  Click(430, 420);
  EXPECT_EQ(mail, "@|");
  EXPECT_EQ(box_->Text, "");
}

TEST_F(EmoticonPanel, TextBoxCodesAreDrawnFromTheFirstVisibleByte) {
  AddEmoticon(13, kRed, kBlue);
  // The second code starts at byte 4 and the view at byte 1, so it is 3 cells of 8 pixels in: 200
  // + 24 = 224.
  panel_->DrawTextEmoticons(":)ab:)", 1, 200, 300);
  // The first code starts left of the box: only the second one, 3 cells in.
  EXPECT_EQ(Fb(224, 300), To565(kRed));
  EXPECT_EQ(Fb(239, 315), To565(kRed));
  EXPECT_EQ(Fb(216, 300), 0);
  EXPECT_EQ(Fb(200, 300), 0);
  for (int i = 0; i < 6; ++i)
    panel_->DrawTextEmoticons(":)ab:)", 1, 200, 300);
  EXPECT_EQ(Fb(224, 300), To565(kBlue));

  const uint32_t t0 = 5000;
  panel_->Animate(t0);
  const uint8_t frame = panel_->PanelFrame;
  // A frame lasts 500 ms: 499 after the last change nothing moves, at exactly 500 the next frame
  // comes.
  panel_->Animate(t0 + 499);
  EXPECT_EQ(panel_->PanelFrame, frame);
  panel_->Animate(t0 + 500);
  EXPECT_NE(panel_->PanelFrame, frame);
  EXPECT_EQ(panel_->EmoticonIcons[5]->SrcY, 16 * panel_->PanelFrame);
}
