#include <gtest/gtest.h>

#include "platform/message_box.h"

namespace {

TEST(MessageBox, RecordsWhatWasAskedAndAnswersThePreset) {
  platform::RecordingMessageBox box;
  box.Answer = 1;
  platform::SetMessageBoxService(&box);
  platform::ShowMessage("\xA4\xA4\xA4\xE5 text");  // game bytes kept as they are
  EXPECT_EQ(platform::MessageBoxes().Show("Title", "Sure?", {"Yes", "No"}), 1);
  ASSERT_EQ(box.Log.size(), 2u);
  EXPECT_EQ(box.Log[0].Text, "\xA4\xA4\xA4\xE5 text");
  EXPECT_EQ(box.Log[0].Buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(box.Log[1].Title, "Title");
  EXPECT_EQ(box.Log[1].Buttons, (std::vector<std::string>{"Yes", "No"}));
  platform::SetMessageBoxService(nullptr);
  // The default service records too, so a headless run never blocks.
  EXPECT_NE(&platform::MessageBoxes(), &box);
  EXPECT_NE(dynamic_cast<platform::RecordingMessageBox*>(&platform::MessageBoxes()), nullptr);
}

}  // namespace
