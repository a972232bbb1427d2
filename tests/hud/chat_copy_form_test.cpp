/*
 * Tests the pair of buttons that copies a chat line to the clipboard. A click on a line in one of
 * four message lists hands over the line number and position; the copy window remembers the line
 * and whether it came from the world log, and places its buttons there. When Copy is pressed, the
 * visibility of Form6 decides between the attached and the detached lists, and the message goes to
 * the clipboard without its speaker. The tests reach all of this through global pointers, which
 * the fixture sets before each test and clears after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_copy_form.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "platform/clipboard.h"
#include "tests/hud/chat_fixture.h"

namespace {

class ChatCopy : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    platform::SetClipboard(&clip_);
    TalkMsgForm = main_.get();
    WorldMsgForm = world_.get();
    DetachedTalkMsgForm = detachedMain_.get();
    DetachedWorldMsgForm = detachedWorld_.get();
    TalkCopyForm = &copy_;
    Form6 = &form6_;
    // Each list gets different text, so a copy from the wrong list shows up at once. The order
    // matters too: the tests name lines by index, 0 to 2 in the main list.
    main_->ChatList->AddText("(Team)Ann:main line", 5, true, 0, false);
    main_->ChatList->AddText("(System):server going down", 0, true, 0, false);
    main_->ChatList->AddText("(Team)Ann:\xA7\x41\xA6\x6E:)", 5, true, 0, false);
    world_->ChatList->AddText("(World)Bo:world line", 5, true, 0, false);
    detachedMain_->ChatList->AddText("(Team)Ann:detached main", 5, true, 0, false);
    detachedWorld_->ChatList->AddText("(World)Bo:detached world", 5, true, 0, false);
  }
  void TearDown() override {
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    DetachedTalkMsgForm = nullptr;
    DetachedWorldMsgForm = nullptr;
    TalkCopyForm = nullptr;
    Form6 = nullptr;
    platform::SetClipboard(nullptr);
    ChatTest::TearDown();
  }
  platform::MemoryClipboard clip_;
  TForm6 form6_;
  TTalkForm copy_;
  std::unique_ptr<TTalkMsgForm> main_ = std::make_unique<TTalkMsgForm>();
  std::unique_ptr<TWorldMsgForm> world_ = std::make_unique<TWorldMsgForm>();
  std::unique_ptr<TTalkMsgForm> detachedMain_ = std::make_unique<TTalkMsgForm>();
  std::unique_ptr<TTalkMsgForm> detachedWorld_ = std::make_unique<TTalkMsgForm>();
};

TEST_F(ChatCopy, StartsHiddenWithItsButtonsAtTheirFirstPlaces) {
  EXPECT_FALSE(copy_.Visible);
  EXPECT_EQ(copy_.Line, 0);
  EXPECT_FALSE(copy_.FromWorldLog);
  EXPECT_EQ(copy_.CopyButton->Left, 100);
  EXPECT_EQ(copy_.CopyButton->Top, 475);
  EXPECT_EQ(copy_.CancelButton->Left, 100);
  EXPECT_EQ(copy_.CancelButton->Top, 500);
  EXPECT_EQ(copy_.CopyButton->Width, 56);
  EXPECT_EQ(copy_.CancelButton->Height, 25);
}

TEST_F(ChatCopy, RightClickingALineTogglesTheButtonsBesideIt) {
  TFq_CharMsg& list = *world_->ChatList;
  list.OnCopyLine(list, 0, 150, 300);
  EXPECT_TRUE(copy_.Visible);
  EXPECT_TRUE(copy_.FromWorldLog);
  EXPECT_EQ(copy_.Line, 0);
  // One above the other, ending at the line.
  EXPECT_EQ(copy_.CopyButton->Left, 160);
  EXPECT_EQ(copy_.CopyButton->Top, 250);
  EXPECT_EQ(copy_.CancelButton->Left, 160);
  EXPECT_EQ(copy_.CancelButton->Top, 275);
  list.OnCopyLine(list, 0, 150, 300);
  EXPECT_FALSE(copy_.Visible);

  main_->ChatList->OnCopyLine(*main_->ChatList, 1, 150, 300);
  EXPECT_TRUE(copy_.Visible);
  EXPECT_FALSE(copy_.FromWorldLog);
  EXPECT_EQ(copy_.Line, 1);
  detachedWorld_->ChatList->OnCopyLine(*detachedWorld_->ChatList, 0, 0, 60);
  EXPECT_TRUE(copy_.FromWorldLog);  // the detached window's world log
  copy_.CancelButton->OnLeftUp();
  EXPECT_FALSE(copy_.Visible);
}

TEST_F(ChatCopy, CopyPutsTheWholeMessageOfTheRightListOnTheClipboard) {
  struct Case {
    bool detached;
    bool world;
    int32_t line;
    std::string text;
  };
  // The expected text starts after the first colon. The third row has another colon in its smiley,
  // which must survive, so cutting at the last colon would fail here.
  const Case cases[] = {
      {false, false, 0, "main line"},
      {false, false, 1, "server going down"},   // a system line: the text after "(System):"
      {false, false, 2, "\xA7\x41\xA6\x6E:)"},  // Big5 bytes go over unchanged
      {false, true, 0, "world line"},
      {true, false, 0, "detached main"},
      {true, true, 0, "detached world"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    form6_.Visible = c.detached;
    copy_.FromWorldLog = c.world;
    copy_.SetLine(c.line);
    copy_.Show();
    copy_.CopyButton->OnLeftUp();
    EXPECT_EQ(clip_.GetText(), c.text);
    EXPECT_FALSE(copy_.Visible);
  }
}

TEST_F(ChatCopy, WithoutTheSourceLogTheClipboardIsOnlyEmptied) {
  clip_.SetText("old");
  form6_.Visible = true;
  DetachedWorldMsgForm = nullptr;
  copy_.FromWorldLog = true;
  // The old text must go even when there is no list to read from; otherwise a later paste would
  // bring back something unrelated to the line chosen.
  copy_.CopyLine();
  EXPECT_EQ(clip_.GetText(), "");
}

TEST_F(ChatCopy, TheButtonsAreDrawnOneAboveTheOtherEndingAtTheLine) {
  AddPicture("Btn_Copy", fixtures::Picture(56, 25, {255, 0, 0}));
  AddPicture("Btn_Cancel_4", fixtures::Picture(56, 25, {0, 0, 255}));
  ClearFrameBuffer();
  copy_.MoveTo(150, 300);
  copy_.Show();
  TFq_HInputDevice device;
  // The mouse is put far from both buttons, so that they are painted in their normal look.
  device.InputMouseMove(0, 700, 10);
  copy_.PaintTree(device);
  // The checks take opposite corners of each button: 160 to 215 is 56 pixels wide, and rows 250 to
  // 274 and 275 to 299 are 25 each. The four points just outside must stay black.
  EXPECT_EQ(Fb(160, 250), 0xF800);
  EXPECT_EQ(Fb(215, 274), 0xF800);
  EXPECT_EQ(Fb(160, 275), 0x001F);
  EXPECT_EQ(Fb(215, 299), 0x001F);
  EXPECT_EQ(Fb(159, 260), 0);
  EXPECT_EQ(Fb(216, 260), 0);
  EXPECT_EQ(Fb(160, 249), 0);
  EXPECT_EQ(Fb(160, 300), 0);
}

}  // namespace
