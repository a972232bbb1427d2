// The dialogue and message box: button layouts, answers and their
// callbacks, time-outs, Esc, plain messages closed by a click, and the
// box look read from the player's file.
#include <string>
#include <vector>

#include "gui/base/gui_links.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/components/button.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/gui/gui_fixture.h"

namespace {

// All tests here work on one box, reached both through box_ and through the global MsgBox. The
// clock starts at 1000, so the expected times below can be worked out frame by frame.
class BoxesTalkTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    FrameTime = 1000;
    box_ = new TFq_TalkMsgFormPlus();
    handler_->AddWindow(box_);
    MsgBox = box_;
  }
  void TearDown() override {
    // The global goes first, so that nothing run by the base tear-down can reach the box through
    // it.
    MsgBox = nullptr;
    GuiTest::TearDown();
  }
  // The clock moves before the update and the drawing, so both see the new time.
  void Tick(uint32_t ms = 16) {
    FrameTime += ms;
    handler_->UpdateWindows();
    Frame();
  }
  void Open() {
    // From 1000 the three frames fall at 1016, 1032 and 1048; the timed question below counts on
    // these steps. A failed assertion here leaves just this helper, and the calling test goes on.
    for (int i = 0; i < 3; ++i)
      Tick();
    ASSERT_TRUE(box_->Opened);
  }
  void RunClose() {
    // Six frames, 96 ms, are enough for the closing run to end and hide the box.
    for (int i = 0; i < 6; ++i)
      Tick();
  }
  // A click in the middle of a child button.
  void ClickOn(TFq_Button* b) {
    // AbsolutePos gives screen coordinates, which the simulated mouse needs; Left and Top are
    // relative to the parent.
    const TPoint p = b->AbsolutePos();
    PressAt(p.X + b->Width / 2, p.Y + b->Height / 2);
    ReleaseAt(p.X + b->Width / 2, p.Y + b->Height / 2);
  }
  // Relative to the box, so the expected layouts don't depend on where the box stands on the
  // screen.
  TPoint At(TFq_Button* b) const { return {b->Left, b->Top}; }

  TFq_TalkMsgFormPlus* box_ = nullptr;
  std::vector<std::string> calls_;
  TFq_TalkMsgFormPlus::Hook Record(const std::string& name) {
    // The name is captured by copy because the parameter is gone by the time the button calls
    // back.
    return [this, name] { calls_.push_back(name); };
  }
};

TEST_F(BoxesTalkTest, OkAloneSitsLeftOfTheMiddleAndAnswersOnce) {
  box_->ShowMessageBox("Sure?", true, Record("ok"), nullptr, false);
  EXPECT_EQ(handler_->ModalPanel, box_);
  // 5 bytes: at least 170 wide; the OK button ends 20 px left of the middle.
  EXPECT_EQ(box_->FinalWidth, 170);
  EXPECT_EQ(box_->FinalHeight, 145);
  // The right edge of the button is at 85 - 20 = 65.
  EXPECT_EQ(box_->OkButton->Left + box_->OkButton->Width, 170 / 2 - 20);
  EXPECT_EQ(box_->OkButton->Top, 95);
  EXPECT_FALSE(box_->OkButton->Visible);  // not before the box is open
  Open();
  EXPECT_TRUE(box_->OkButton->Visible);
  EXPECT_FALSE(box_->CancelButton->Visible);
  ClickOn(box_->OkButton);
  EXPECT_EQ(calls_, std::vector<std::string>{"ok"});
  // Showing falls with the click itself, while Visible holds until the closing frames have run.
  EXPECT_FALSE(box_->Showing);
  RunClose();
  EXPECT_FALSE(box_->Visible);
  EXPECT_EQ(handler_->ModalPanel, nullptr);
  // Checked again after closing, because the closing run must not call the callback a second time.
  EXPECT_EQ(calls_, std::vector<std::string>{"ok"});
}

TEST_F(BoxesTalkTest, ButtonLayoutsOfTheQuestions) {
  const struct {
    const char* name;
    std::function<void()> ask;
    // The places stand in the order of the buttons array below. Negative values such as -2 and -35
    // are real places: a button may begin left of the box.
    std::vector<TPoint> ok_cancel_complete_close;  // {-1,-1}: hidden
  } cases[] = {
      {"ok+cancel",
       [&] { box_->ShowMessageBox("Sure?", false, Record("ok"), Record("cancel"), false); },
       {{-2, 95}, {105, 95}, {-1, -1}, {-1, -1}}},
      {"three",
       [&] {
         box_->AskThree("Sure?", false, Record("ok"), Record("cancel"), Record("close"), false);
       },
       {{-35, 95}, {138, 95}, {-1, -1}, {51, 95}}},
      {"four",
       [&] {
         box_->AskFour("Sure?", false, Record("ok"), Record("cancel"), Record("complete"),
                       Record("close"), false);
       },
       {{-35, 85}, {52, 115}, {138, 85}, {51, 85}}},
  };
  for (const auto& c : cases) {
    // Each question is asked while the previous one is still open and unanswered, so a layout must
    // also undo the one before it: "four" has to bring back the Complete button that "three"
    // hides.
    c.ask();
    Open();
    TFq_Button* buttons[] = {box_->OkButton, box_->CancelButton, box_->CompleteButton,
                             box_->CloseButton};
    for (size_t i = 0; i < 4; ++i) {
      // X alone marks a hidden button, so -1 can't be used as a real left edge in this table.
      const bool shown = c.ok_cancel_complete_close[i].X != -1;
      EXPECT_EQ(buttons[i]->Visible, shown) << c.name << " " << i;
      if (shown) {
        EXPECT_EQ(At(buttons[i]), c.ok_cancel_complete_close[i]) << c.name << " " << i;
      }
    }
  }
  EXPECT_TRUE(calls_.empty());  // each new question dropped the old callbacks
}

TEST_F(BoxesTalkTest, EachButtonCallsItsOwnCallback) {
  const char* names[] = {"ok", "cancel", "complete", "close"};
  for (size_t pick = 0; pick < 4; ++pick) {
    calls_.clear();
    box_->AskFour("Which?", false, Record("ok"), Record("cancel"), Record("complete"),
                  Record("close"), false);
    Open();
    TFq_Button* buttons[] = {box_->OkButton, box_->CancelButton, box_->CompleteButton,
                             box_->CloseButton};
    ClickOn(buttons[pick]);
    // The calls are compared after the closing run, so a second callback made while closing would
    // show up too.
    RunClose();
    EXPECT_EQ(calls_, std::vector<std::string>{names[pick]});
    EXPECT_FALSE(box_->Visible);
  }
}

TEST_F(BoxesTalkTest, ATimedQuestionLeftAloneTimesOutOnce) {
  box_->AskTimed("Join?", 5000, Record("ok"), Record("cancel"), Record("timeout"), false, false);
  Open();
  // The limit is 1032 + 5000 = 6032. This frame at 6028 is still before it, and the next one at
  // 6038 is past it.
  Tick(4980);  // 6028: the time counts from the second opening step (1032)
  EXPECT_TRUE(box_->Showing);
  Tick(10);
  EXPECT_FALSE(box_->Showing);
  RunClose();
  EXPECT_EQ(calls_, std::vector<std::string>{"timeout"});
  // More frames after the box has closed must not report the time-out again.
  RunClose();
  EXPECT_EQ(calls_, std::vector<std::string>{"timeout"});
}

TEST_F(BoxesTalkTest, AnAnsweredTimedQuestionNeverTimesOut) {
  box_->AskTimed("Join?", 5000, Record("ok"), Record("cancel"), Record("timeout"), false, false);
  Open();
  ClickOn(box_->OkButton);
  RunClose();
  // Ten seconds is far beyond the 5000 ms limit, so a time-out that outlived the answer would be
  // recorded here.
  Tick(10'000);
  EXPECT_EQ(calls_, std::vector<std::string>{"ok"});
}

TEST_F(BoxesTalkTest, EscAnswersOnlyWithTheCloseButtonShown) {
  // Without a Close button Esc does nothing at all; in particular it doesn't count as Cancel.
  box_->ShowMessageBox("Sure?", false, Record("ok"), Record("cancel"), false);
  Open();
  uint16_t esc = 27;
  box_->KeyDown(esc, 0);
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(box_->Showing);
  box_->AskThree("Sure?", false, Record("ok"), Record("cancel"), Record("close"), false);
  Open();
  uint16_t other = 13;
  // Enter comes first and must leave no trace: the list of calls below holds the answer to Esc
  // alone.
  box_->KeyDown(other, 0);
  box_->KeyDown(esc, 0);
  EXPECT_EQ(calls_, std::vector<std::string>{"close"});
  EXPECT_FALSE(box_->Showing);
}

TEST_F(BoxesTalkTest, APressClosesABoxWithoutButtonsOnly) {
  box_->ShowMessageBox("Sure?", false, Record("ok"), nullptr, false);
  Open();
  const TPoint p = box_->AbsolutePos();
  // Near the top right corner, far above the button row, so the press hits the box but no button.
  PressAt(p.X + 160, p.Y + 10);
  ReleaseAt(p.X + 160, p.Y + 10);
  EXPECT_TRUE(box_->Showing);
  int closed = 0;
  box_->ShowMessageCallback(
      "Just so", 0, [&] { ++closed; }, false, false);
  Open();
  // The position is read again, since the new text may have given the box another size and place.
  const TPoint q = box_->AbsolutePos();
  PressAt(q.X + box_->Width / 2, q.Y + 10);
  // The press alone closes the box, with no release sent. The callback is counted after the
  // closing frames.
  EXPECT_FALSE(box_->Showing);
  RunClose();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(BoxesTalkTest, AQuestionAskedFromACallbackLosesItsButtons) {
  box_->ShowMessageBox(
      "First", false,
      [&] {
        calls_.push_back("ok");
        // The second question is set up while OkClick of the first is still running. Its OK
        // callback doesn't survive the return from OkClick, so the text "Second" stays on a box
        // that nobody can answer with OK.
        box_->ShowMessageBox("Second", false, Record("ok2"), nullptr, false);
      },
      nullptr, false);
  Open();
  box_->OkClick();
  EXPECT_EQ(box_->Text, "Second");
  EXPECT_FALSE(bool(box_->OnOK));
  Open();
  EXPECT_FALSE(box_->OkButton->Visible);
  EXPECT_EQ(calls_, std::vector<std::string>{"ok"});
}

TEST_F(BoxesTalkTest, TheOtherWindowsHideWhileTheBoxIsShown) {
  box_->ShowMessage("Hello", 0, false, false);
  EXPECT_TRUE(handler_->OnlyMarked);
  // Close gives the other windows back at once, without waiting for a frame.
  box_->Close();
  EXPECT_FALSE(handler_->OnlyMarked);
  box_->SetHideOthers(false);
  box_->ShowMessage("Hello", 0, false, false);
  EXPECT_FALSE(handler_->OnlyMarked);
}

TEST_F(BoxesTalkTest, TheBoxLookComesFromThePlayersFile) {
  // The player's number becomes part of the file name: 77 gives 77MsgSkin.txt.
  GuiLinks().LocalPlayerId = [] { return 77u; };
  ASSERT_TRUE(platform::CreateDir("user"));
  // With no file yet, loading replaces the 5 by the default 1 and writes that default to a new
  // file.
  box_->MsgSkin = 5;
  box_->LoadMsgSkin();
  EXPECT_EQ(box_->MsgSkin, 1);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::ReadWholeFile("user\\77MsgSkin.txt", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).substr(0, 1), "1");
  // The first line counts, with blanks around the number ignored: " 3 \r\n9" gives 3. Text that is
  // no number and an empty file both give 1.
  const struct {
    std::string content;
    uint8_t skin;
  } cases[] = {{"2\r\n", 2}, {"1", 1}, {"two\r\n", 1}, {"", 1}, {" 3 \r\n9", 3}};
  for (const auto& c : cases) {
    ASSERT_TRUE(
        platform::WriteFileAtomic("user\\77MsgSkin.txt", c.content.data(), c.content.size()));
    // A 9 is no expected result, so a load that left the field untouched would fail in every case.
    box_->MsgSkin = 9;
    box_->LoadMsgSkin();
    EXPECT_EQ(box_->MsgSkin, c.skin) << c.content;
  }
}

}  // namespace

namespace {

TEST_F(BoxesTalkTest, AChoiceListOfSevenLinesScrollsAndReportsTheLineChosen) {
  std::vector<int32_t> chosen;
  // The three kinds of line break are mixed on purpose; "\r\n" must count as one break, or the
  // list would get an eighth, empty line.
  box_->AskChoice(
      "Where to?", "one\rtwo\r\nthree\nfour\rfive\rsix\rseven",
      [&](int32_t i) { chosen.push_back(i); }, Record("close"), false, false);
  ASSERT_EQ(box_->ChoiceList->Count(), 7);
  // Rows are 20 px high and the list stops growing at five of them: seven lines would need 140 px
  // but get 100, hence the scroll bar. The two lines further down get their full 40.
  EXPECT_EQ(box_->ChoiceList->Height, 100);
  EXPECT_EQ(box_->ChoicePanel->Height, 110);
  EXPECT_FALSE(box_->ChoicePanel->Visible);
  Open();
  EXPECT_TRUE(box_->ChoicePanel->Visible);
  EXPECT_TRUE(box_->ChoiceList->Visible);
  EXPECT_TRUE(box_->ScrollBar->Visible);
  EXPECT_TRUE(box_->CloseButton->Visible);
  const TPoint list = box_->ChoiceList->AbsolutePos();
  // The middle of the third row, 50 px down, which is reported as index 2 because rows count from
  // 0.
  PressAt(list.X + 20, list.Y + 2 * 20 + 10);
  ReleaseAt(list.X + 20, list.Y + 2 * 20 + 10);
  EXPECT_EQ(chosen, std::vector<int32_t>{2});
  EXPECT_FALSE(box_->Showing);
  EXPECT_EQ(box_->ChoiceList->Count(), 0);  // emptied with the buttons

  box_->AskChoice(
      "Where to?", "one\rtwo", [&](int32_t i) { chosen.push_back(i); }, Record("close"), false,
      false);
  EXPECT_EQ(box_->ChoiceList->Height, 40);
  Open();
  EXPECT_FALSE(box_->ScrollBar->Visible);
  uint16_t esc = 27;
  box_->KeyDown(esc, 0);
  // A single "close" for both lists shows that choosing a line in the first one didn't also call
  // its close callback.
  EXPECT_EQ(calls_, std::vector<std::string>{"close"});
  EXPECT_EQ(chosen, std::vector<int32_t>{2});
}

}  // namespace

namespace {

// A long answer under a short question: the list is as wide as the answer,
// so no answer wraps over the row below it; short answers leave the box as
// wide as its question makes it.
TEST_F(BoxesTalkTest, EveryAnswerKeepsToItsRowUnderAShortQuestion) {
  const auto noChoice = [](int32_t) {};
  // Short answers give the width that the question alone asks for, the measure for the cases
  // below.
  box_->AskChoice("Hm?", "No.\rYes.", noChoice, Record("close"), false, false);
  const int32_t questionWidth = box_->FinalWidth;
  const std::string longAnswer = "Tell me about the well and the dry summer.";
  // The second case has six lines, one more than fit without scrolling, and puts the long answer
  // last, so the width must come from all the lines and not just the first or the visible ones.
  const struct {
    std::string choices;
    int32_t lines;
  } cases[] = {{longAnswer + "\rNo.", 2}, {"a\rb\rc\rd\re\r" + longAnswer, 6}};
  for (const auto& c : cases) {
    box_->AskChoice("Hm?", c.choices, noChoice, Record("close"), false, false);
    ASSERT_EQ(box_->ChoiceList->Count(), c.lines);
    // Eight pixels for each byte and 4 spare: the 42 bytes need 340 px.
    EXPECT_GE(box_->ChoiceList->Width, int32_t(longAnswer.size()) * 8 + 4) << c.lines;
    EXPECT_LE(box_->ChoicePanel->Left + box_->ChoicePanel->Width, box_->FinalWidth) << c.lines;
    EXPECT_GT(box_->FinalWidth, questionWidth);
  }
}

}  // namespace
