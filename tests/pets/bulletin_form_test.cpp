// The bulletin window: 2/9 pieces build up in order, a new bulletin starts
// empty, text kept while hidden shows on opening, and the arrows scroll.
#include "features/pets/bulletin_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class BulletinFormTest : public PicDbTest {
 protected:
  Lines Shown() const {
    Lines out;
    for (const std::string& line : form_.Memo->Lines)
      if (!line.empty()) out.push_back(line);
    return out;
  }
  TBulletinForm form_;
};

TEST_F(BulletinFormTest, PiecesBuildUpInOrderAndANewBulletinStartsEmpty) {
  EXPECT_FALSE(form_.Visible);
  form_.AddText("Maintenance at noon.");
  form_.AddText("Event\rtonight");
  EXPECT_EQ(Shown(), (Lines{"Maintenance at noon.", "Event", "tonight"}));
  // Kept while hidden, shown by the frame's button; the button closes it.
  form_.Toggle();
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(Shown().size(), 3u);
  form_.Toggle();
  EXPECT_FALSE(form_.Visible);
  form_.ClearText();
  EXPECT_TRUE(Shown().empty());
  form_.AddText("New");
  EXPECT_EQ(Shown(), Lines{"New"});
}

TEST_F(BulletinFormTest, ALongBulletinWrapsAndTheArrowsScrollIt) {
  form_.Show();
  std::string text;
  for (int i = 0; i < 60; ++i)
    text += "line " + std::to_string(i) + "\r";
  form_.AddText(text);
  EXPECT_GE(form_.Memo->LineCount, 60);
  EXPECT_EQ(form_.Memo->TopLine, 0);
  form_.DownButton->OnLeftUp();
  EXPECT_EQ(form_.Memo->TopLine, 1);
  form_.UpButton->OnLeftUp();
  EXPECT_EQ(form_.Memo->TopLine, 0);
  // Wide text wraps at the memo's width.
  form_.ClearText();
  form_.AddText(std::string(200, 'x'));
  EXPECT_GT(Shown().size(), 1u);
  for (const std::string& line : Shown())
    EXPECT_LE(int32_t(line.size()), form_.Memo->CharsPerLine);
}

}  // namespace
