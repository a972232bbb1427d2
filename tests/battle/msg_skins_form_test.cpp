// The message-box look chooser: what it shows, what Confirm writes and
// applies, and a failed write.
#include "battle/ui/msg_skins_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/sample_screens.h"
#include "fixtures/sample_small_auto_windows.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"

namespace msg_skins_form_cases {

// Drives the message-box look chooser through opening, choosing and confirming or cancelling, then
// compares the three places that can hold a look: the form's marks, the box's MsgSkin and the
// character's file. The fixture gives the player and the LocalPlayerId link this one id, and
// FileText builds its file name from it. Tests set MsgSkin before Show, because Show takes its
// marks from there.
constexpr uint32_t kSkinCharId = 123;

class MsgSkinsTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    player_.Id = kSkinCharId;
    LocalPlayer = &player_;
    GuiLinks().LocalPlayerId = [] { return kSkinCharId; };
    box_ = std::make_unique<TFq_TalkMsgFormPlus>();
    MsgBox = box_.get();
    form_ = std::make_unique<TZi_MsgSkinsForm>();
    MsgSkinsForm = form_.get();
  }
  // The form goes first, and MsgBox is nulled before its box is freed, so the global does not
  // point at a dead box.
  void TearDown() override {
    form_.reset();
    MsgBox = nullptr;
    box_.reset();
    GuiLinks().LocalPlayerId = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  std::string FileText() {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(MsgSkinFileName(kSkinCharId), bytes)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }
  void ExpectMarks(bool one) {
    EXPECT_EQ(form_->LookOneMark->PictureName, one ? "btn_Check_1" : "btn_UnCheck_1");
    EXPECT_EQ(form_->LookTwoMark->PictureName, one ? "btn_UnCheck_1" : "btn_Check_1");
  }

  TPlayer player_;
  std::unique_ptr<TFq_TalkMsgFormPlus> box_;
  std::unique_ptr<TZi_MsgSkinsForm> form_;
};

TEST_F(MsgSkinsTest, ConfirmWritesAChangedLookAndAppliesIt) {
  box_->MsgSkin = 1;
  form_->Show();
  ExpectMarks(true);
  form_->ChoiceClick(2);
  ExpectMarks(false);
  form_->Confirm();
  EXPECT_EQ(box_->MsgSkin, 2);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(FileText(), "2\r\n");

  // The box reads the look back at the next world entry.
  box_->MsgSkin = 1;
  // MsgSkin was just put back to 1, so the 2 expected below can only come from the file.
  platform::ForgetDirectoryCache();
  box_->LoadMsgSkin();
  EXPECT_EQ(box_->MsgSkin, 2);
  form_->Show();
  ExpectMarks(false);
}

TEST_F(MsgSkinsTest, ConfirmingTheLookInUseWritesNothing) {
  box_->MsgSkin = 2;
  form_->Show();
  // No ChoiceClick came before, so the choice equals the look in use: the window closes without a
  // write.
  form_->Confirm();
  EXPECT_EQ(FileText(), "<none>");
  EXPECT_EQ(box_->MsgSkin, 2);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(MsgSkinsTest, CancelDropsTheChoice) {
  box_->MsgSkin = 1;
  form_->Show();
  form_->ChoiceClick(2);
  form_->CancelButton->OnLeftUp();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(box_->MsgSkin, 1);
  // Show must start again from the box's look 1, not from the dropped choice 2.
  form_->Show();
  ExpectMarks(true);
  EXPECT_EQ(FileText(), "<none>");
}

TEST_F(MsgSkinsTest, AFailedWriteKeepsTheLookAndTheWindow) {
  // The user folder is a file: nothing can be written below it.
  dir_.Write("user", std::string("not a folder"));
  platform::ForgetDirectoryCache();
  box_->MsgSkin = 1;
  form_->Show();
  form_->ChoiceClick(2);
  // Confirm may set MsgSkin and close the window only once the write has succeeded.
  form_->Confirm();
  EXPECT_EQ(box_->MsgSkin, 1);
  EXPECT_TRUE(form_->Visible);
}

TEST_F(MsgSkinsTest, TheChooserWithTheDarkLookChosen) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleSmallAutoWindowPictures(dir_.Path());
  platform::ForgetDirectoryCache();
  box_->MsgSkin = 2;
  form_->Show();
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  TFq_HInputDevice device;
  // Parks the pointer on the last pixel of the 800 x 600 buffer, so each run paints with the same
  // mouse position.
  device.InputMouseMove(0, 799, 599);
  form_->PaintTree(device);
  std::vector<uint16_t> crop;
  // Row by row, so pixel (x, y) lands at crop[y * kWidth + x].
  for (int32_t y = 0; y < TZi_MsgSkinsForm::kHeight; ++y)
    for (int32_t x = 0; x < TZi_MsgSkinsForm::kWidth; ++x)
      crop.push_back(Fb(form_->Left + x, form_->Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/msg_skins.png", crop,
                                  TZi_MsgSkinsForm::kWidth, TZi_MsgSkinsForm::kHeight),
            "");
}

}  // namespace msg_skins_form_cases
