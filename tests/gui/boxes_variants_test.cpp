// The message box variants: the timed box's rolling lines, the choice
// boxes' reminder and list places, the story box's hold on the world's
// interface and its buttons, the quiz box, and the text colours and fonts.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/font_writers.h"
#include "fixtures/strip_writers.h"
#include "graphics/digit_pictures.h"
#include "gui/boxes/box_links.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/frame_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/components/button.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "tests/gui/gui_fixture.h"
#include "text/font_hooks.h"

namespace {

// The timed box exists in every test because other boxes speak through it, such as the choice
// boxes with their reminder. Tests create the remaining boxes themselves and put them into the
// globals through which the boxes find each other.
class BoxVariantsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    FrameTime = 1000;
    timed_ = Add(new TGy_TalkMsgFormPlus_1());
    TimedMsgBox = timed_;
  }
  void TearDown() override {
    // Tests set these globals and leave them set, so they are cleared here before the windows go.
    // ChoiceMsgBox3 and PortraitMsgBox aren't among them: a test that sets one of those clears it
    // itself.
    TimedMsgBox = MsgBox = nullptr;
    TimedMsgBox2 = nullptr;
    StoryMsgBox = nullptr;
    ChoiceMsgBox = nullptr;
    ChoiceMsgBox2 = nullptr;
    QuizMsgBox = nullptr;
    // The links hold lambdas that refer to locals of the finished test, so they must not live on
    // into the next one.
    ResetBoxLinks();
    GuiTest::TearDown();
  }
  // Returns the box with its own type, so it can be created, registered and assigned to a global
  // in one expression.
  template <class T>
  T* Add(T* box) {
    handler_->AddWindow(box);
    return box;
  }
  // The clock moves first, so the update and the drawing both work with the new time.
  void Tick(uint32_t ms = 16) {
    FrameTime += ms;
    handler_->UpdateWindows();
    Frame();
  }
  // Frames until FrameTime reaches Until.
  void RunTo(uint32_t until) {
    // Stops on the last 16 ms step that isn't past the target, so it may end up to 15 ms early. A
    // test that needs a frame at or after some time T therefore asks for T + 16.
    while (FrameTime + 16 <= until)
      Tick();
  }
  std::vector<std::string> Queued() const {
    std::vector<std::string> texts;
    // The queue counts from 1 to QueueCount, oldest line first; slot 0 holds no message.
    for (int32_t i = 1; i <= timed_->QueueCount; ++i)
      texts.push_back(timed_->Queue[size_t(i)].Text);
    return texts;
  }

  TGy_TalkMsgFormPlus_1* timed_ = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(BoxVariantsTest, TheTimedBoxKeepsTheLastFiveLines) {
  // Single messages are added to the queue, while a text with line breaks replaces it. Five lines
  // is the limit. A sixth single message pushes out the oldest, but the unfinished last line of a
  // text finds no place in a full queue: six lines leave 1 to 5, seven leave 2 to 6.
  const struct {
    const char* name;
    Texts calls;
    Texts queued;
  } cases[] = {
      {"three messages pile up", {"a", "b", "c"}, {"a", "b", "c"}},
      {"a sixth removes the oldest", {"1", "2", "3", "4", "5", "6"}, {"2", "3", "4", "5", "6"}},
      {"three lines replace the queue", {"x", "y", "a\rb\rc"}, {"a", "b", "c"}},
      {"of seven lines 2 to 6 stay", {"1\r2\r3\r4\r5\r6\r7"}, {"2", "3", "4", "5", "6"}},
      {"the sixth line is dropped", {"1\r2\r3\r4\r5\r6"}, {"1", "2", "3", "4", "5"}},
      {"a closing break is no line", {"a\rb\r"}, {"a", "b"}},
      {"a single message after lines joins them", {"a\rb", "c"}, {"a", "b", "c"}},
      {"a long text is cut", {std::string(300, 'z')}, {std::string(255, 'z')}},
  };
  for (const auto& c : cases) {
    // The fixture's one box serves all cases, so each must start with an empty queue. No frame
    // runs within a case, so no line can time out.
    timed_->QueueClear();
    for (const std::string& text : c.calls)
      timed_->ShowMessage(text, 2000, false, false);
    EXPECT_EQ(Queued(), c.queued) << c.name;
    // For short texts the shown lines equal the queue. The 255-byte text is checked in the queue
    // alone.
    if (c.queued.front().size() < 32) {
      EXPECT_EQ(timed_->Lines, c.queued) << c.name;
    }
  }
}

TEST_F(BoxVariantsTest, OlderLinesLeaveOnTheirOwnTimeAndTheBoxWithTheNewest) {
  // Each line keeps its own end: this one 1000 + 2000 = 3000, the second 1016 + 5000 = 6016, the
  // third 1032 + 3000 = 4032.
  timed_->ShowMessage("first", 2000, false, false);
  Tick();
  timed_->ShowMessage("second", 5000, false, false);
  Tick();
  timed_->ShowMessage("third", 3000, false, false);
  const uint32_t third = FrameTime;
  Tick();
  Tick();
  Tick();
  ASSERT_TRUE(timed_->Opened);
  // The box's own time runs from the moment it was open, not from the call that showed the
  // message.
  const double opened = timed_->ShownAt;
  EXPECT_EQ(timed_->Lines, (Texts{"first", "second", "third"}));
  // The last frame before the first line's end is at 2984; the next RunTo ends at 3016, just past
  // 3000, and the line is gone.
  RunTo(1000 + 1999);
  EXPECT_EQ(timed_->Lines.size(), 3u);
  RunTo(1000 + 2016);
  EXPECT_EQ(timed_->Lines, (Texts{"second", "third"}));
  // The third line's time is past, but it stays until the box closes.
  RunTo(third + 3000);
  EXPECT_TRUE(timed_->Showing);
  EXPECT_EQ(timed_->Lines, (Texts{"second", "third"}));
  // The box stays for the 3000 ms of its newest message, counted from opening. The extra 16 ms
  // make sure a frame falls after that moment. The second line still has time left by then, but it
  // goes with the box.
  RunTo(uint32_t(opened) + 3016);
  EXPECT_FALSE(timed_->Showing);
  // Once the closing frames are over the queue must be empty, or the next message would join the
  // old lines.
  for (int i = 0; i < 8; ++i)
    Tick();
  EXPECT_FALSE(timed_->Visible);
  EXPECT_EQ(timed_->QueueCount, 0);
  // A new message starts a new list.
  timed_->ShowMessage("again", 1000, false, false);
  EXPECT_EQ(Queued(), Texts{"again"});
}

TEST_F(BoxVariantsTest, TheTimedBoxSitsUnderAVisibleMsgBoxAndTheMidScreenOneStays) {
  MsgBox = Add(new TFq_TalkMsgFormPlus());
  auto* mid = Add(new TGy_TalkMsgFormPlus_2());
  TimedMsgBox2 = mid;
  // The 50 px above the middle of the 600-row screen give 250, a place that must not change when
  // MsgBox appears.
  EXPECT_EQ(mid->FinalTop, 600 / 2 - 50);
  MsgBox->ShowMessageBox(
      "Sure?", false, [] {}, nullptr, false);
  timed_->ShowMessage("note", 2000, false, false);
  mid->ShowMessage("mid", 2000, false, false);
  for (int i = 0; i < 4; ++i)
    Tick();
  // The timed box gives way to the question and stands 10 px below its lower edge.
  EXPECT_EQ(timed_->Top, MsgBox->Top + MsgBox->Height + 10);
  EXPECT_EQ(mid->Top, 600 / 2 - 50);
  // Hiding works at once, but the timed box takes its own place again in its next update, hence
  // the frame in between.
  MsgBox->Hide();
  Tick();
  EXPECT_EQ(timed_->Top, timed_->FinalTop);
}

// The choice box with k choices under one line of text.
class ChoiceBoxTest : public BoxVariantsTest {
 protected:
  void SetUp() override {
    BoxVariantsTest::SetUp();
    // The box is put in the global as well as in choice_, as its type's other users expect to find
    // it there.
    ChoiceMsgBox = choice_ = Add(new THv_TalkMsgFormPlus());
  }
  void Ask(int32_t k) {
    std::string choices;
    // The break goes before every choice but the first, so the text doesn't end in a break and
    // gives exactly k lines: "choice 0", "choice 1" and so on.
    for (int32_t i = 0; i < k; ++i)
      choices += (i ? "\r" : "") + std::string("choice ") + std::to_string(i);
    choice_->AskChoice(
        "Which?", choices, [this](int32_t i) { chosen_.push_back(i); }, [this] { closed_ = true; },
        false, false);
    // Four frames open the box and leave it ready for clicks. Asking again with another k needs no
    // closing in between.
    for (int i = 0; i < 4; ++i)
      Tick();
    ASSERT_TRUE(choice_->Opened);
  }
  THv_TalkMsgFormPlus* choice_ = nullptr;
  std::vector<int32_t> chosen_;
  bool closed_ = false;
};

TEST_F(ChoiceBoxTest, APressBesideTheChoicesRemindsThePlayerToChoose) {
  Ask(3);
  const TPoint list = choice_->ChoicePanel->AbsolutePos();
  const TPoint close = choice_->CloseButton->AbsolutePos();
  // The edges are tested to the pixel. Three rows of 24 px end at 72, so a press at +72 is the
  // first one below the list; the Close button is 67 px wide, so +66 is still on it and +67 is
  // not. The strip to the right of the list counts as part of it, so a player reaching for the
  // scroll bar isn't told to choose.
  const struct {
    const char* name;
    int32_t x, y;
    bool reminded;
  } cases[] = {
      {"the map", 20, 20, true},
      {"a choice", list.X + 5, list.Y + 30, false},
      {"right of the list, over the scroll bar's place", list.X + 357 + 20, list.Y + 5, false},
      {"just below the list", list.X + 5, list.Y + 72, true},
      {"the Close button", close.X + 66, close.Y + 24, false},
      {"beside the Close button", close.X + 67, close.Y, true},
  };
  for (const auto& c : cases) {
    // The reminder of the previous case has to go from both the queue and the screen, or a case
    // expecting none would find it.
    timed_->QueueClear();
    timed_->Hide();
    choice_->CheckClick(c.x, c.y);
    EXPECT_EQ(timed_->Visible, c.reminded) << c.name;
    if (c.reminded) {
      // The trailing blank belongs to the text and is compared too.
      EXPECT_EQ(Queued(), Texts{"Choose "}) << c.name;
      EXPECT_EQ(timed_->DurationMs, 2000) << c.name;
    }
  }
}

TEST_F(ChoiceBoxTest, TheChoicesSitInTheMiddleStripAndScrollPastFour) {
  // Up to four choices the list has 24 px a row and the panel 12 px more: two give 48 and 60, four
  // give 96 and 108. Six would need 144, so both are held at 100 and the list scrolls.
  const struct {
    int32_t k;
    int32_t top, height, listHeight;
    bool scrolls;
  } cases[] = {
      // (4 - k) div 2 rows down from 215 - 180 = 35.
      {2, 35 + 24, 60, 48, false},
      {4, 35, 108, 96, false},
      {6, 35, 100, 100, true},
  };
  for (const auto& c : cases) {
    Ask(c.k);
    EXPECT_EQ(choice_->Width, 700);
    // Integer division gives 431 / 2 = 215, the same 215 from which the panel's 35 and the Close
    // button's 155 are reckoned.
    EXPECT_EQ(choice_->Top, (600 - 169) / 2);
    // 343 / 2 is rounded down to 171, and with the 20 px to the right the panel starts at 191.
    EXPECT_EQ(choice_->ChoicePanel->Left, (700 - 357) / 2 + 20) << c.k;
    EXPECT_EQ(choice_->ChoicePanel->Top, c.top) << c.k;
    EXPECT_EQ(choice_->ChoicePanel->Height, c.height) << c.k;
    EXPECT_EQ(choice_->ChoiceList->Height, c.listHeight) << c.k;
    EXPECT_EQ(choice_->ScrollBar->Visible, c.scrolls) << c.k;
    // The Close button under the text line, centred on the strip.
    EXPECT_EQ(choice_->CloseButton->Left, (700 - 67) / 2) << c.k;
    EXPECT_EQ(choice_->CloseButton->Top, 215 - 60) << c.k;
  }
}

// The second choice box: a plain message closes on a press on its strip
// and reminds of nothing; once choices wait, only they answer.
TEST_F(BoxVariantsTest, TheSecondChoiceBoxClosesAPlainMessageOnAPress) {
  THv_TalkMsgFormPlus_2* box = Add(new THv_TalkMsgFormPlus_2());
  bool closed = false;
  // A duration of 0 sets no time limit here, so the message waits for the press.
  box->ShowMessageCallback(
      "Hello", 0, [&closed] { closed = true; }, false, false);
  for (int i = 0; i < 4; ++i)
    Tick();
  const TPoint at = box->AbsolutePos();
  EXPECT_TRUE(box->HitTest(at.X + 350, at.Y + 80));
  // The lower edge itself is already outside: the strip covers the rows from 0 to Height - 1.
  EXPECT_FALSE(box->HitTest(at.X + 350, at.Y + box->Height));
  box->CheckClick(at.X + 350, at.Y + 80);
  // With no choices waiting, a press is just a press and the timed box stays empty.
  EXPECT_TRUE(Queued().empty()) << "nothing to choose yet";
  box->LeftButtonDown(ssLeft, at.X + 350, at.Y + 80);
  // Waits for the callback for up to 30 frames, 480 ms, rather than for a fixed number, because
  // the callback comes at the end of closing.
  for (int i = 0; i < 30 && !closed; ++i)
    Tick();
  EXPECT_TRUE(closed);

  box->AskChoice(
      "", "one\rtwo", [](int32_t) {}, {}, false, false);
  for (int i = 0; i < 4; ++i)
    Tick();
  EXPECT_FALSE(box->HitTest(at.X + 5, at.Y + 5)) << "only the list answers";
  // The same point that the box no longer claims as a hit is what brings up the reminder, so both
  // functions must agree on what lies beside the list.
  box->CheckClick(at.X + 5, at.Y + 5);
  EXPECT_EQ(Queued(), std::vector<std::string>{"Choose "});
}

// The world's interface windows, as the boxes hide and show them.
class InterfaceTest : public BoxVariantsTest {
 protected:
  void SetUp() override {
    BoxVariantsTest::SetUp();
    TBoxLinks& h = BoxLinks();
    // The links read the fixture's flags at the time of the call, so a test changes the state of
    // the game by setting a member.
    h.InWorld = [this] { return inWorld_; };
    h.MiniGameRunning = [this] { return miniGame_; };
    h.CutSceneRunning = [this] { return cutScene_; };
    // Makes one recorder for each window: "+bar" for shown, "-bar" for hidden. All write to the
    // same list, so the tests check the order of the calls too. The captured name is a string
    // literal and outlives the link.
    auto record = [this](const char* name) {
      return [this, name](bool shown) { calls_.push_back(std::string(shown ? "+" : "-") + name); };
    };
    h.ShowButtonBar = record("bar");
    h.ShowChatLog = record("chat");
    h.ShowInputBar = record("input");
    h.ShowTimedEffectBar = record("effects");
    h.ShowMiniMapFrame = record("map");
    StoryMsgBox = story_ = Add(new TAvgMsgForm());
  }
  // Hands over the calls so far and starts an empty list, so each check sees just what happened
  // since the one before.
  Texts Take() { return std::exchange(calls_, {}); }
  TAvgMsgForm* story_ = nullptr;
  // The one state in which the boxes may switch the interface: in the world, with no mini game and
  // no cut-scene.
  bool inWorld_ = true, miniGame_ = false, cutScene_ = false;
  Texts calls_;
};

TEST_F(InterfaceTest, TheStoryBoxHidesTheInterfaceAndBringsItBackWithTheMap) {
  story_->Show();
  EXPECT_TRUE(story_->Shown);
  // The map isn't among the windows hidden here, yet it is among those shown again on Hide.
  EXPECT_EQ(Take(), (Texts{"-bar", "-chat", "-input", "-effects"}));
  story_->Hide();
  EXPECT_FALSE(story_->Shown);
  EXPECT_EQ(Take(), (Texts{"+bar", "+chat", "+input", "+effects", "+map"}));
  // Each round starts from the normal state and turns over a single flag: out of the world, then
  // in a mini game, then in a cut-scene. Any one of them is enough to leave the interface alone.
  for (bool* off : {&inWorld_, &miniGame_, &cutScene_}) {
    inWorld_ = true;
    miniGame_ = cutScene_ = false;
    *off = !*off;
    story_->Show();
    story_->Hide();
    EXPECT_EQ(Take(), Texts{});
  }
}

TEST_F(InterfaceTest, AChoiceBoxLeavesTheInterfaceHiddenWhileTheStoryBoxIsShown) {
  auto* choice = Add(new THv_TalkMsgFormPlus());
  ChoiceMsgBox = choice;
  choice->Show();
  // Unlike the story box, the choice box hides the map too.
  EXPECT_EQ(Take(), (Texts{"-bar", "-chat", "-input", "-effects", "-map"}));
  story_->Show();
  // The story box's own calls are thrown away, so the next check sees the choice box alone.
  Take();
  choice->Hide();
  // Bringing the interface back here would put it over the story box, which is still shown and has
  // hidden it.
  EXPECT_EQ(Take(), Texts{});
  story_->Hide();
  Take();
  // With the story box gone, the same pair of calls hides and restores everything again.
  choice->Show();
  choice->Hide();
  EXPECT_EQ(Take(), (Texts{"-bar", "-chat", "-input", "-effects", "-map", "+bar", "+chat", "+input",
                           "+effects", "+map"}));
}

TEST_F(InterfaceTest, StoryLinesAdvanceByThemselvesInAutoDialogue) {
  // The line has no duration, so until auto dialogue is switched on it would wait for the player.
  story_->ShowMessage("first line", 0, false, false);
  for (int i = 0; i < 4; ++i)
    Tick();
  ASSERT_TRUE(story_->Opened);
  EXPECT_TRUE(story_->AutoButton->Visible);
  EXPECT_FALSE(story_->MaxButton->Visible);
  story_->AutoClick();
  EXPECT_FALSE(story_->Showing);  // the current line closes at once
  // A 20-byte line stays 20 x 30 + 1000 ms after it has opened.
  story_->ShowMessage(std::string(20, 'a'), 0, false, false);
  // The time is already worked out when the message is shown: 20 x 30 + 1000 = 1600.
  EXPECT_EQ(story_->DurationMs, 1600);
  for (int i = 0; i < 4; ++i)
    Tick();
  const double opened = story_->ShownAt;
  // RunTo never goes past its target, so this frame is surely before the end; the next one is at
  // least 1601 ms after opening and so surely past it.
  RunTo(uint32_t(opened) + 1599);
  EXPECT_TRUE(story_->Showing);
  RunTo(uint32_t(opened) + 1616);
  EXPECT_FALSE(story_->Showing);
}

TEST_F(InterfaceTest, TheStorySpeakerTalksWithTheFaceOfItsPortraitIndex) {
  std::vector<std::vector<uint32_t>> states;
  // Each call is kept as one row of id, kind and face, so a repeated call would show up as a
  // second row.
  BoxLinks().SetActorState = [&](uint32_t id, uint8_t kind, uint8_t face) {
    states.push_back({id, kind, face});
  };
  // Portraits count from 1 and faces from 0: portrait 3 gives face 2. Zero and negative portraits
  // give face 0 instead of wrapping round in the unsigned byte.
  const struct {
    int32_t portrait;
    uint8_t face;
  } cases[] = {{3, 2}, {1, 0}, {0, 0}, {-4, 0}};
  for (const auto& c : cases) {
    states.clear();
    story_->SetSpeaker(c.portrait, 19436, 3);
    EXPECT_EQ(story_->Face, c.face) << c.portrait;
    EXPECT_EQ(states, (std::vector<std::vector<uint32_t>>{{19436, 3, c.face}})) << c.portrait;
  }
  // The face stays through the next line.
  story_->SetSpeaker(5, 1, 3);
  story_->ShowMessage("line", 0, false, false);
  // Portrait 5 gave face 4, and showing a line must not set it back.
  EXPECT_EQ(story_->Face, 4);
  // The same NPC whose portrait stands 40 px further right in the story box; its neighbour's
  // number shows that the match is exact.
  EXPECT_TRUE(TAvgMsgForm::IsShiftedNpc(19436));
  EXPECT_FALSE(TAvgMsgForm::IsShiftedNpc(19437));
}

TEST_F(InterfaceTest, TheHiddenStoryBoxComesBackOnAClick) {
  story_->ShowMessage("line", 0, false, false);
  for (int i = 0; i < 4; ++i)
    Tick();
  story_->HideDialogClick();
  // At 593 just the top 7 rows of the box remain on the 600-row screen.
  EXPECT_EQ(story_->Left, 100);
  EXPECT_EQ(story_->Top, 593);
  // The click moves the box at once, but the buttons are switched in the next update, so a frame
  // must pass before they are checked.
  Tick();
  EXPECT_FALSE(story_->AutoButton->Visible);
  EXPECT_TRUE(story_->MaxButton->Visible);
  // The release restores the box without regard to its coordinates. The box returns to 50, which
  // centres its 700 px on the 800 px screen.
  story_->LeftButtonUp(0, 0, 0);
  EXPECT_EQ(story_->Left, 50);
  EXPECT_EQ(story_->Top, 405);
  Tick();
  EXPECT_TRUE(story_->AutoButton->Visible);
  EXPECT_FALSE(story_->MaxButton->Visible);
  // A photo hides the four buttons until the frame function has taken it.
  story_->PhotoClick();
  Tick();
  EXPECT_FALSE(story_->AutoButton->Visible);
  EXPECT_FALSE(story_->PhotoButton->Visible);
}

TEST_F(BoxVariantsTest, TheQuizBoxSitsAtTheTopWithoutItsCloseButton) {
  QuizMsgBox = Add(new TKz_TalkMsgFormPlus_2());
  // A countdown left over from an earlier question; asking a new one must reset it to -1, which
  // stands for none.
  QuizMsgBox->Countdown = 5;
  QuizMsgBox->AskChoice(
      "Question?", "yes\rno", [](int32_t) {}, [] {}, false, false);
  // Taken before any frame has run, so that the height after opening can be compared with what the
  // question was given at the start.
  const int32_t measured = QuizMsgBox->FinalHeight + 11;
  EXPECT_EQ(QuizMsgBox->Countdown, -1);
  EXPECT_EQ(QuizMsgBox->FinalTop, 10);
  for (int i = 0; i < 4; ++i)
    Tick();
  EXPECT_EQ(QuizMsgBox->Height, measured - 11);
  // The box is given a close callback, but that alone doesn't bring up the button.
  EXPECT_FALSE(QuizMsgBox->CloseButton->Visible);

  // The quiz game's countdown, in the white digits under the middle.
  AddPicture("Num_White5_1", fixtures::MakeGlyphStrip(8, 10, fixtures::kDigitGlyphs, 1));
  // The digits are loaded after the strip has been added, as loading takes them from there.
  LoadNumberPictures();
  // Copies 48 x 36 pixels around the place of the countdown. A copy is needed because the frame
  // buffer is cleared for the next picture.
  const auto region = [] {
    const int32_t x = QuizMsgBox->Left + QuizMsgBox->Width / 2;
    const int32_t y = QuizMsgBox->FinalHeight - 33;
    std::vector<uint16_t> pixels;
    for (int32_t dy = -12; dy < 24; ++dy)
      for (int32_t dx = -24; dx < 24; ++dx)
        pixels.push_back(Fb(x + dx, y + dy));
    return pixels;
  };
  std::vector<std::vector<uint16_t>> drawn;
  // The first and last rounds have no countdown. Their equal pictures show that the difference in
  // the middle one comes from the digits and not from anything else that changes between frames.
  for (const int32_t countdown : {-1, 7, -1}) {
    QuizMsgBox->Countdown = countdown;
    ClearFrameBuffer();
    Frame();
    drawn.push_back(region());
  }
  EXPECT_NE(drawn[1], drawn[0]);
  EXPECT_EQ(drawn[2], drawn[0]);
  // The digit pictures are shared beyond this test, so they are dropped again.
  ResetDigitPictures();
}

// A speaker set on the common box: its head portrait beside the text and
// the blinking "next" arrow under it.
TEST_F(BoxVariantsTest, ASpeakersPortraitAndTheNextArrowShowOnlyWithASpeaker) {
  // Two colours that tell the arrow's frames apart: the upper ten rows of the picture are one
  // frame, the lower ten the other.
  const fixtures::Rgb up{0xF8, 0, 0}, down{0, 0xFC, 0};
  fixtures::Picture arrow(20, 20, up);
  for (int32_t y = 10; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x)
      arrow.At(x, y) = down;
  AddPicture("Icon_Nextone_1", arrow);
  std::vector<TPoint> portraits;
  BoxLinks().DrawSpeaker = [&](const TFq_TalkMsgFormPlus&, int32_t x, int32_t y) {
    portraits.push_back({x, y});
  };
  MsgBox = Add(new TFq_TalkMsgFormPlus());
  // A speaker alone brings the portrait, but the arrow also needs a message without buttons, since
  // a question is answered and not clicked on.
  const struct {
    const char* name;
    uint32_t speaker;
    bool withOk;
    bool portrait, arrow;
  } cases[] = {
      {"an NPC speaker", 7, false, true, true},
      {"no speaker", 0, false, false, false},
      {"a question", 7, true, true, false},
  };
  for (const auto& c : cases) {
    // The speaker is set before the message is shown because the box is measured there, and the
    // portrait's width goes into it.
    MsgBox->SpeakerId = c.speaker;
    MsgBox->SpeakerLookType = 0;
    MsgBox->SpeakerFrameW = 40;
    MsgBox->SpeakerFrameH = 80;
    MsgBox->SpeakerName = "Ann";
    if (c.withOk) {
      MsgBox->ShowMessageBox(
          "Hello", false, [] {}, nullptr, false);
    } else {
      MsgBox->ShowMessage("Hello", 0, false, false);
    }
    // Five letters of 8 px and the margins give 131. With a speaker come 40 for the frame and 30
    // beside it, 201 in all, which is already more than the 170 a question needs at least.
    const int32_t plainWidth = 5 * 8 + 50 + 31 + 10;
    EXPECT_EQ(MsgBox->FinalWidth,
              c.speaker ? std::max(plainWidth + 40 + 30, c.withOk ? 170 : 0) : plainWidth)
        << c.name;
    for (int i = 0; i < 4; ++i)
      Tick();
    // The opening frames have drawn the portrait too. Clearing the list leaves the calls of the
    // single frame that follows.
    portraits.clear();
    ClearFrameBuffer();
    Frame();
    const TPoint p = MsgBox->AbsolutePos();
    // An NPC's portrait stands at the right, its frame height under the top.
    const std::vector<TPoint> expected{{p.X + MsgBox->FinalWidth - 20 - 40, p.Y + 80 + 20}};
    EXPECT_EQ(portraits, c.portrait ? expected : std::vector<TPoint>{}) << c.name;
    const int32_t ax = p.X + MsgBox->FinalWidth / 2 - 10;
    const int32_t ay = p.Y + MsgBox->FinalHeight - 10 - 25;
    // Five pixels inside the arrow's corner, a point that both frames cover.
    const uint16_t first = Fb(ax + 5, ay + 5);
    if (c.arrow) {
      EXPECT_TRUE(first == To565(up) || first == To565(down)) << c.name;
      // A quarter of a second is enough for the arrow to change to its other frame, whichever was
      // showing first.
      Tick(250);
      EXPECT_NE(Fb(ax + 5, ay + 5), first) << c.name;  // the other frame
    } else {
      // Both colours are ruled out, since either frame could have been the one showing.
      EXPECT_NE(first, To565(up)) << c.name;
      EXPECT_NE(first, To565(down)) << c.name;
    }
    MsgBox->Hide();
    // Hiding forgets the speaker, so whoever shows the next line must set it again.
    EXPECT_EQ(MsgBox->SpeakerId, 0u) << c.name;
  }
}

// Text drawn with a font whose every glyph is one dot at its top-left.
class BoxTextTest : public BoxVariantsTest {
 protected:
  void SetUp() override {
    // The font files must be in the folder before CreateDrawFont reads them.
    fixtures::WriteTopLeftDotFontFolder(dir_);
    BoxVariantsTest::SetUp();
    CreateDrawFont();
  }
  void TearDown() override {
    // The font is freed in the reverse order of the set-up, before the base takes its own things
    // down.
    FreeDrawFont();
    BoxVariantsTest::TearDown();
  }
  // The dots of a colour in a band of rows, left to right; the big font
  // blends its dots, so colours match within a step.
  static std::vector<TPoint> Dots(int32_t top, int32_t bottom, fixtures::Rgb colour) {
    // The tolerance also covers the 16-bit pixels: five bits of full red come back as 248 and not
    // 255, so an exact comparison would never find white.
    const auto near = [](int32_t a, int32_t b) { return a - b <= 16 && b - a <= 16; };
    std::vector<TPoint> dots;
    // Rows are the outer loop, so the dots come left to right within a row and from top to bottom
    // across rows. Callers that compare X values pass a band of one row.
    for (int32_t y = top; y < bottom; ++y) {
      for (int32_t x = 0; x < 800; ++x) {
        const uint16_t c = Fb(x, y);
        if (near((c >> 11) << 3, colour.R) && near(((c >> 5) & 0x3F) << 2, colour.G) &&
            near((c & 0x1F) << 3, colour.B))
          dots.push_back({x, y});
      }
    }
    return dots;
  }
};

TEST_F(BoxTextTest, BoxTextIsWhiteAndTheStripsUseTheBigFont) {
  const fixtures::Rgb white{0xFF, 0xFF, 0xFF}, yellow{0xFF, 0xFF, 0};
  timed_->ShowMessage("ab", 0, false, false);
  for (int i = 0; i < 4; ++i)
    Tick();
  ClearFrameBuffer();
  Frame();
  // The glyph's dot lies in its top row, so the two letters leave their two dots in this one row.
  const int32_t y = timed_->Top + timed_->TextMarginT + 2;
  EXPECT_EQ(Dots(y, y + 1, white).size(), 2u);
  // The whole screen is searched, so yellow text anywhere would fail, not just in the line above.
  EXPECT_TRUE(Dots(0, 600, yellow).empty());
  timed_->Hide();

  // The choice strip: 24-pixel glyphs 12 pixels apart, centred, 30 px right.
  ChoiceMsgBox = Add(new THv_TalkMsgFormPlus());
  ChoiceMsgBox->ShowMessage("abcd", 0, false, false);
  for (int i = 0; i < 4; ++i)
    Tick();
  ClearFrameBuffer();
  Frame();
  const int32_t top = (600 - 169) / 2;
  // The big font's line starts 27 px higher than the common line place at margin + 2.
  const int32_t lineY = top + ChoiceMsgBox->TextMarginT + 2 - 27;
  // The strip starts at 50; four glyphs of 12 px centred in 700 add 326, and the shift adds 30.
  // The first dot is at 406, the others at 418, 430 and 442.
  const int32_t x0 = (800 - 700) / 2 + (700 - 4 * 12) / 2 + 30;
  std::vector<int32_t> xs;
  for (const TPoint& p : Dots(lineY, lineY + 1, white))
    xs.push_back(p.X);
  EXPECT_EQ(xs, (std::vector<int32_t>{x0, x0 + 12, x0 + 24, x0 + 36}));
}

// A full figure stands where its box puts it: at the right of a plain box,
// at the left of the story and choice strips, measured standing on the left
// and in its pose on the right; its name shows under it (not beside a player
// on the right of a plain box).
TEST_F(BoxTextTest, AFullFigureStandsWhereItsBoxPutsItWithItsNameUnder) {
  const fixtures::Rgb white{0xFF, 0xFF, 0xFF};
  std::vector<TPoint> figures;
  BoxLinks().DrawFullSpeaker = [&](const TFq_TalkMsgFormPlus&, int32_t x, int32_t y) {
    figures.push_back({x, y});
  };
  // Counts calls for a head portrait: with a full figure there must be none, or the speaker would
  // be drawn twice.
  int32_t heads = 0;
  BoxLinks().DrawSpeaker = [&](const TFq_TalkMsgFormPlus&, int32_t, int32_t) { ++heads; };
  auto* plain = Add(new TFq_TalkMsgFormPlus());
  StoryMsgBox = Add(new TAvgMsgForm());
  ChoiceMsgBox = Add(new THv_TalkMsgFormPlus());
  ChoiceMsgBox2 = Add(new THv_TalkMsgFormPlus_2());
  enum Kind { kPlain, kStory, kChoice, kChoice2 };
  // On the left a player's place comes from the figure width, 60 / 2 + 45 = 75; on the right from
  // the frame width, 40 / 2 + 45 = 65, and 15 px higher. An NPC doesn't use these widths. In the
  // plain box it is counted from the right edge: -2000 - 73 stands for 73 px left of it.
  const struct {
    const char* name;
    Kind box;
    uint8_t look;
    bool right, speakerRight, longChoice;
    int32_t dx, dy;  // from the box's left and top; dx < -1000: from its right
    bool named;
  } cases[] = {
      {"plain, player, left", kPlain, 3, false, false, false, 60 / 2 + 45, 85, true},
      {"plain, player, right", kPlain, 3, true, false, false, 40 / 2 + 45, 70, true},
      {"plain, player beside the text", kPlain, 3, true, true, false, 40 / 2 + 45, 70, false},
      {"plain, NPC", kPlain, 0, false, false, false, -2000 - 73, 70, true},
      {"plain, NPC, right", kPlain, 0, true, false, false, -2000 - 73, 70, true},
      {"story, player, left", kStory, 3, false, false, false, 5 + 63, 95, true},
      {"story, player, right", kStory, 3, true, false, false, 5 + 63, 80, true},
      {"story, NPC, left", kStory, 0, false, false, false, 5 + 63, 95, true},
      {"story, NPC, right", kStory, 0, true, false, false, 63, 95, true},
      {"choice, player", kChoice, 3, false, false, false, 60 / 2 + 5 + 45, 95, true},
      {"choice, NPC", kChoice, 0, false, false, false, 5 + 63, 95, true},
      {"lower choice, short choices", kChoice2, 0, false, false, false, 5 + 63, 95, true},
      {"lower choice, a long choice", kChoice2, 0, false, false, true, 246 + 63, 95, true},
      {"lower choice, player, a long choice", kChoice2, 3, false, false, true, 30 + 246 + 45, 95,
       true},
  };
  for (const auto& c : cases) {
    // The casts give the branches one common type, as the conditional expression can't find the
    // shared base of the different boxes by itself.
    TFq_TalkMsgFormPlus* box = c.box == kPlain    ? plain
                               : c.box == kStory  ? static_cast<TFq_TalkMsgFormPlus*>(StoryMsgBox)
                               : c.box == kChoice ? static_cast<TFq_TalkMsgFormPlus*>(ChoiceMsgBox)
                                                  : ChoiceMsgBox2;
    if (c.box == kChoice2) {
      // 43 bytes is one more than a choice may have before the lower box makes room, which moves
      // the figure 246 px to the right.
      box->AskChoiceOnly(
          "Hi", c.longChoice ? std::string(43, 'c') : "yes\rno", [](int32_t) {}, false, false);
    } else {
      box->ShowMessage("Hi", 0, false, false);
    }
    // The speaker is set after the message has been shown, so the box keeps the size of a plain
    // one and the figure's place follows from the drawing alone.
    box->SpeakerId = 7;
    box->FullFigure = true;
    box->SpeakerLookType = c.look;
    box->SpeakerFrameW = 40;
    box->SpeakerFigureW = 60;
    box->SpeakerName = "Ann";
    box->PortraitRight = c.right;
    if (c.speakerRight) box->SpeakerRight = true;
    for (int i = 0; i < 4; ++i)
      Tick();
    // Drops what the opening frames recorded; the single frame below must draw exactly one figure.
    figures.clear();
    heads = 0;
    ClearFrameBuffer();
    Frame();
    const TPoint p = box->AbsolutePos();
    // Turns the table's offset into a screen place: -2073 becomes the right edge minus 73.
    const int32_t x = c.dx < -1000 ? p.X + box->Width + (c.dx + 2000) : p.X + c.dx;
    const int32_t y = p.Y + c.dy;
    EXPECT_EQ(figures, (std::vector<TPoint>{{x, y}})) << c.name;
    EXPECT_EQ(heads, 0) << c.name;
    std::vector<int32_t> nameXs;
    // The name is 36 px below the figure's point. "Ann" is 24 px wide and centred on x, so its
    // dots are at x - 12, x - 4 and x + 4; the limits keep other text in the same row out of the
    // comparison.
    for (const TPoint& d : Dots(y + 36, y + 36 + 1, white))
      if (d.X >= x - 12 && d.X < x + 12) nameXs.push_back(d.X);
    EXPECT_EQ(nameXs,
              c.named ? (std::vector<int32_t>{x - 12, x - 4, x + 4}) : std::vector<int32_t>{})
        << c.name;
    box->Hide();
  }
}

// The full figure blinks for 50 ms once every 6000 + Random(2000) ms; the
// third choice box never blinks.
TEST_F(BoxVariantsTest, TheFullFigureBlinksOncePerPeriod) {
  // The generator must be in place before the box is made, because the box has its period right
  // after that: 6000 + 500 = 6500.
  platform::ScriptedRng rng({500});
  platform::SetRng(&rng);
  auto* box = Add(new TFq_TalkMsgFormPlus());
  ChoiceMsgBox3 = Add(new THv_TalkMsgFormPlus_2());
  EXPECT_EQ(box->BlinkPeriod, 6500);
  // The same figure is set on both boxes, so the one difference left is that the second is known
  // as ChoiceMsgBox3.
  for (TFq_TalkMsgFormPlus* b : {box, static_cast<TFq_TalkMsgFormPlus*>(ChoiceMsgBox3)}) {
    b->ShowMessage("Hi", 0, false, false);
    b->SpeakerId = 7;
    b->FullFigure = true;
  }
  std::vector<uint32_t> closed;
  // The clock ends the loop after 875 frames; the count is just a guard against a clock that
  // stands still. 15000 leaves room for the second blink, which is due after 14000.
  for (int i = 0; i < 1000 && FrameTime < 15000; ++i) {
    Tick();
    EXPECT_FALSE(ChoiceMsgBox3->Blinking);
    if (box->Blinking) closed.push_back(FrameTime);
  }
  // The fixture doesn't clear this global, so the test does.
  ChoiceMsgBox3 = nullptr;
  // The generator is a local object and must be taken out before it goes out of scope.
  platform::SetRng(nullptr);
  // The eyes close at the first frame past 1000 + 6500, for under 50 ms
  // (frames come 16 ms apart), then again one period later.
  ASSERT_FALSE(closed.empty());
  // Frames fall at 1000 + 16 n, so the first one past 7500 comes less than 16 ms later, at 7512.
  EXPECT_GE(closed.front(), 7500u);
  EXPECT_LT(closed.front(), 7516u);
  // Counts the closed frames of the first blink. At 16 ms a frame, 50 ms hold three or four of
  // them, depending on how the blink falls between the frames.
  size_t firstRun = 0;
  while (firstRun < closed.size() && closed[firstRun] < closed.front() + 50)
    ++firstRun;
  EXPECT_GE(firstRun, 3u);
  EXPECT_LE(firstRun, 4u);
  ASSERT_GT(closed.size(), firstRun);
  // The first closed frame after that run must belong to the next period, so the eyes were open
  // all the time between.
  EXPECT_GE(closed[firstRun], closed.front() + 6500);
}

// The frame a question takes: the wide frame beside the local player's own
// look on the right, in "JRP" cut-scenes and (on the portrait box) for the
// special look; a cut-scene role puts the speaker in the movie pose.
TEST_F(BoxVariantsTest, TheWideLayoutFollowsTheSpeakerAndTheCutScene) {
  bool jrp = false, match = false, role = false;
  uint8_t mode = 0;
  TBoxLinks& h = BoxLinks();
  // The links return the locals by reference, so each case changes the scene just by assigning to
  // them.
  h.MovieJrp = [&] { return jrp; };
  h.LocalLookMatchesType = [&] { return match; };
  h.MovieRolePose = [&] { return role; };
  h.ViewMode = [&] { return mode; };
  MsgBox = Add(new TFq_TalkMsgFormPlus());
  PortraitMsgBox = Add(new TKz_TalkMsgFormPlus_1());
  enum Box { kMsg, kPortrait };
  // The player's own look takes the wide frame when three things meet: kind 1, the flag and a
  // matching look. The cases around it take away one at a time and fall back to the narrow frame.
  // The movie role needs a cut-scene mode in the same way: in mode 0 it has no effect.
  const struct {
    const char* name;
    Box box;
    uint8_t kind, look;
    bool flag, jrp, match, role;
    uint8_t mode, skin;
    const char* picture;
    int32_t frameTop, marginL, chars;
    bool right, moviePose, movieTalk, measured;
  } cases[] = {
      {"an NPC", kMsg, 3, 0, true, false, false, false, 0, 1, "panel22", 25, 50, 40, false, false,
       false, true},
      {"the light skin", kMsg, 3, 0, true, false, false, false, 0, 0, "Form_Talk_3", 25, 50, 40,
       false, false, false, true},
      {"the player's own look", kMsg, 1, 3, true, false, true, false, 0, 1, "Form_AvgOutFrame", 405,
       10, 45, true, false, false, false},
      {"another look", kMsg, 1, 3, true, false, false, false, 0, 1, "panel22", 25, 50, 40, false,
       false, false, true},
      {"without the flag", kMsg, 1, 3, false, false, true, false, 0, 1, "panel22", 25, 50, 40,
       false, false, false, true},
      {"another player", kMsg, 2, 3, true, false, true, false, 0, 1, "panel22", 25, 50, 40, false,
       false, false, true},
      {"a JRP cut-scene", kMsg, 1, 3, true, true, true, false, 1, 1, "Form_AvgOutFrame", 405, 10,
       45, false, false, true, false},
      {"a JRP cut-scene, no flag", kMsg, 3, 0, false, true, false, false, 1, 1, "Form_AvgOutFrame",
       405, 10, 45, false, false, true, true},
      // The movie pose takes the speaker off the right, so the text is measured.
      {"a movie role", kMsg, 1, 3, true, false, true, true, 3, 1, "Form_AvgOutFrame", 405, 10, 45,
       false, true, false, true},
      {"a movie role outside the movie", kMsg, 3, 0, true, false, false, true, 0, 1, "panel22", 25,
       50, 40, false, false, false, true},
      {"portrait: an NPC", kPortrait, 3, 0, true, false, false, false, 0, 0, "Form_Talk_3", 25, 50,
       40, false, false, false, true},
      {"portrait: the special look", kPortrait, 3, 250, true, false, false, false, 0, 1,
       "Form_AvgOutFrame", 405, 200, 45, true, false, false, false},
      {"portrait: the player's own look", kPortrait, 1, 3, true, false, true, false, 0, 1,
       "Form_AvgOutFrame", 405, 200, 45, true, false, false, false},
      {"portrait: JRP with the flag", kPortrait, 3, 0, true, true, false, false, 1, 0,
       "Form_AvgOutFrame", 405, 10, 45, false, false, true, false},
      {"portrait: JRP without", kPortrait, 3, 0, false, true, false, false, 1, 0, "panel22", 25, 50,
       40, false, false, true, true},
      {"portrait: a movie role", kPortrait, 3, 0, true, false, false, true, 4, 1, "panel22", 425,
       50, 40, false, true, false, true},
  };
  for (const auto& c : cases) {
    TFq_TalkMsgFormPlus* box = c.box == kMsg ? MsgBox : PortraitMsgBox;
    // The skin is set on the common box even when the portrait box is tested, because the portrait
    // box goes by the player's choice there: skin 0 gives it "Form_Talk_3".
    MsgBox->MsgSkin = c.skin;
    jrp = c.jrp;
    match = c.match;
    role = c.role;
    mode = c.mode;
    // All of this must be set before the message is shown, as the layout is chosen in that call.
    // No frame runs before the checks.
    box->SpeakerId = 7;
    box->SpeakerKind = c.kind;
    box->SpeakerLookType = c.look;
    box->SpeakerFlag = c.flag;
    box->ShowMessage("Hello", 0, false, false);
    EXPECT_EQ(box->PictureName, c.picture) << c.name;
    EXPECT_EQ(box->FinalTop, c.frameTop) << c.name;
    EXPECT_EQ(box->TextMarginL, c.marginL) << c.name;
    EXPECT_EQ(box->CharsPerLine, c.chars) << c.name;
    EXPECT_EQ(box->PortraitRight, c.right) << c.name;
    EXPECT_EQ(box->MoviePose, c.moviePose) << c.name;
    // The movie pose has a place of its own, so with it the portrait must not change sides.
    EXPECT_EQ(box->NoPortraitSwap, c.moviePose) << c.name;
    EXPECT_EQ(box->MovieTalk, c.movieTalk) << c.name;
    EXPECT_EQ(box->MovieTalkMark, c.movieTalk) << c.name;
    // The wide frame keeps its picture's size.
    const int32_t frameW = c.box == kMsg ? 700 : 768;
    // Both sides must agree: a fixed layout has exactly the picture's size, and a measured one
    // must differ from it in width or height.
    EXPECT_EQ(box->FinalWidth == frameW && box->FinalHeight == 169, !c.measured) << c.name;
    // Ends the line before the next case sets another speaker and layout on the same box.
    box->Hide();
  }
  // Cleared here because the fixture's tear-down leaves this global alone.
  PortraitMsgBox = nullptr;
}

// The "JRP" mark ends with the cut-scene: a line in the world or just after
// a cut-scene clears it, one inside a cut-scene keeps it.
TEST_F(BoxVariantsTest, ALineOutsideACutSceneEndsTheJrpMark) {
  uint8_t mode = 0;
  int32_t cleared = 0;
  BoxLinks().ViewMode = [&] { return mode; };
  BoxLinks().ClearMovieJrp = [&] { ++cleared; };
  // Modes 0 and 2 end the mark, while 1, 3 and 4 keep it. The calls are counted, so clearing it
  // twice for one line would fail as well.
  for (const auto& [m, clears] : {std::pair{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 0}}) {
    mode = uint8_t(m);
    cleared = 0;
    // The timed box stands for the others here: any line it shows is enough to end the mark.
    timed_->ShowMessage("x", 0, false, false);
    EXPECT_EQ(cleared, clears) << m;
  }
}

// A head portrait's place follows the NPC table's marks: placed by its
// frame height, the tall figure 2068 50 px higher, and lower in a "JRP"
// cut-scene (the name only half as much); a tall NPC makes the box higher.
TEST_F(BoxTextTest, AnNpcPortraitFollowsItsTableMarks) {
  const fixtures::Rgb white{0xFF, 0xFF, 0xFF};
  std::vector<TPoint> heads;
  BoxLinks().DrawSpeaker = [&](const TFq_TalkMsgFormPlus&, int32_t x, int32_t y) {
    heads.push_back({x, y});
  };
  bool jrp = false;
  BoxLinks().MovieJrp = [&] { return jrp; };
  MsgBox = Add(new TFq_TalkMsgFormPlus());
  // The usual place is the frame height and 20 px, 80 + 20 = 100. Placing by height adds 6 and
  // figure 2068 takes away 50. The cut-scene adds 20 to the portrait but 10 to the name. A tall
  // mark makes the box 68 px higher whatever the figure's number, and a player's look ignores all
  // these marks.
  const struct {
    const char* name;
    uint8_t look;
    bool placed, tall;
    uint16_t figure;
    bool jrp;
    int32_t dx, dy, nameDy, grows;  // dx < -1000: from the box's right
  } cases[] = {
      {"an NPC", 0, false, false, 0, false, -2000 - 20 - 40, 100, 100, 0},
      {"placed by its height", 0, true, false, 0, false, -2000 - 20 - 40, 106, 106, 0},
      {"the tall figure 2068", 0, false, true, 2068, false, -2000 - 20 - 40, 50, 50, 68},
      {"another tall figure", 0, false, true, 2000, false, -2000 - 20 - 40, 100, 100, 68},
      {"in a JRP cut-scene", 0, false, false, 0, true, -2000 - 20 - 100, 120, 110, 0},
      {"a player look there", 3, true, true, 2068, true, 20 + 30, 100, 100, 0},
  };
  // Taken from the first case, which therefore has to stay the ordinary NPC: the growth of the
  // others is measured against it.
  int32_t plainHeight = 0;
  for (const auto& c : cases) {
    jrp = c.jrp;
    MsgBox->SpeakerId = 7;
    MsgBox->SpeakerKind = 3;
    MsgBox->SpeakerLookType = c.look;
    MsgBox->SpeakerFrameW = 40;
    MsgBox->SpeakerFrameH = 80;
    MsgBox->SpeakerName = "Ann";
    // The marks are set before the line is shown, since a tall NPC changes the height the box is
    // given there.
    MsgBox->SpeakerPlacedByHeight = c.placed;
    MsgBox->SpeakerTall = c.tall;
    MsgBox->SpeakerFigureNo = c.figure;
    MsgBox->ShowMessage("Hi", 0, false, false);
    if (plainHeight == 0) plainHeight = MsgBox->FinalHeight;
    // (The cut-scene's wide frame has margins of its own.)
    if (!c.jrp) {
      EXPECT_EQ(MsgBox->FinalHeight - plainHeight, c.grows) << c.name;
    }
    for (int i = 0; i < 4; ++i)
      Tick();
    heads.clear();
    ClearFrameBuffer();
    Frame();
    const TPoint p = MsgBox->AbsolutePos();
    // For an NPC the place is counted back from the right edge: -2060 becomes 60 px left of it,
    // the 40 px frame and a 20 px margin.
    const int32_t x = c.dx < -1000 ? p.X + MsgBox->FinalWidth + (c.dx + 2000) : p.X + c.dx;
    EXPECT_EQ(heads, (std::vector<TPoint>{{x, p.Y + c.dy}})) << c.name;
    std::vector<int32_t> nameXs;
    // The name has an offset of its own in the table because in a cut-scene it moves less than the
    // portrait; its dots are 16 px below that.
    const int32_t nameY = p.Y + c.nameDy + 16;
    for (const TPoint& d : Dots(nameY, nameY + 1, white))
      if (d.X >= x - 12 && d.X < x + 12) nameXs.push_back(d.X);
    EXPECT_EQ(nameXs, (std::vector<int32_t>{x - 12, x - 4, x + 4})) << c.name;
    MsgBox->Hide();
  }
}

// The story box centres an NPC's portrait on its strip, NPC 19436 40 px
// further right, and its "next" arrow follows the cut-scene's offset.
TEST_F(BoxVariantsTest, TheStoryPortraitAndArrowFollowTheCutScene) {
  const fixtures::Rgb red{0xF8, 0, 0};
  // The whole picture has one colour, so the check doesn't depend on which of the two frames is
  // showing.
  AddPicture("Icon_Nextone_1", fixtures::Picture(20, 20, red));
  std::vector<TPoint> heads;
  BoxLinks().DrawSpeaker = [&](const TFq_TalkMsgFormPlus&, int32_t x, int32_t y) {
    heads.push_back({x, y});
  };
  // Unequal values of opposite sign, so that swapped axes or a wrong sign would move the arrow to
  // another place.
  BoxLinks().CutSceneOffset = [] { return TPoint{5, -3}; };
  StoryMsgBox = Add(new TAvgMsgForm());
  for (const auto& [id, shift] : {std::pair{7u, 0}, {19436u, 40}}) {
    // The second round repeats the same line with the other NPC; nothing but the portrait's 40 px
    // may change, and the arrow must stay.
    StoryMsgBox->ShowMessage("line", 0, false, false);
    StoryMsgBox->SpeakerId = id;
    StoryMsgBox->SpeakerLookType = 0;
    StoryMsgBox->SpeakerFrameH = 80;
    for (int i = 0; i < 4; ++i)
      Tick();
    heads.clear();
    ClearFrameBuffer();
    Frame();
    const TPoint p = StoryMsgBox->AbsolutePos();
    EXPECT_EQ(heads, (std::vector<TPoint>{{p.X + 63 + shift, p.Y + 128 - 24}})) << id;
    // The offset's 5 is the fourth term: 350 - 10 + 5 + 287 = 632. Its -3 in the next line gives
    // 169 - 10 - 25 - 3 + 30 = 161.
    const int32_t ax = p.X + 700 / 2 - 10 + 5 + 287;
    const int32_t ay = p.Y + 169 - 10 - 25 - 3 + 30;
    // The first and the last pixel of the 20 x 10 frame are red and the one to the left of it is
    // not, which fixes the arrow's place exactly.
    EXPECT_EQ(Fb(ax, ay), To565(red)) << id;
    EXPECT_EQ(Fb(ax + 19, ay + 9), To565(red)) << id;
    EXPECT_NE(Fb(ax - 1, ay), To565(red)) << id;
    StoryMsgBox->Hide();
  }
}

// Beside a full figure the lower choice list moves 17 px right for each
// choice over 42 bytes, and its scroll bar (past three choices) 2 px more.
TEST_F(BoxVariantsTest, LongChoicesBesideAFullFigureMoveRight) {
  ChoiceMsgBox2 = Add(new THv_TalkMsgFormPlus_2());
  const std::string long43(43, 'c'), long42(42, 'c');
  // Two choices of 43 bytes give 2 x 17 = 34, while 42 bytes give nothing. In the last case one
  // long choice moves the list by 17, and the four choices make it scroll, which brings the bar's
  // own 2 px.
  const struct {
    const char* name;
    bool full;
    std::string choices;
    int32_t shift, barShift;
  } cases[] = {
      {"two long choices", true, long43 + "\r" + long43 + "\rno", 34, 0},
      {"42 bytes are not long", true, long42 + "\rno", 0, 0},
      {"without a full figure", false, long43 + "\r" + long43 + "\rno", 0, 0},
      {"a scrolled list", true, long43 + "\ra\rb\rc", 17, 2},
  };
  for (const auto& c : cases) {
    // The same question is first asked without a figure. The differences then show the shift
    // alone, whatever the normal places are.
    ChoiceMsgBox2->FullFigure = false;
    ChoiceMsgBox2->AskChoiceOnly(
        "Which?", c.choices, [](int32_t) {}, false, false);
    const int32_t left = ChoiceMsgBox2->ChoicePanel->Left;
    const int32_t bar = ChoiceMsgBox2->ScrollBar->Left;
    // The figure must be set before asking, because the list gets its place in that call and no
    // frame runs here.
    ChoiceMsgBox2->FullFigure = c.full;
    ChoiceMsgBox2->AskChoiceOnly(
        "Which?", c.choices, [](int32_t) {}, false, false);
    EXPECT_EQ(ChoiceMsgBox2->ChoicePanel->Left - left, c.shift) << c.name;
    EXPECT_EQ(ChoiceMsgBox2->ScrollBar->Left - bar, c.barShift) << c.name;
    ChoiceMsgBox2->Hide();
  }
}

// Several lines of the choice strips start 7 px further right while the
// lower box shows a full figure.
TEST_F(BoxTextTest, ChoiceLinesMakeRoomForTheLowerBoxsFullFigure) {
  const fixtures::Rgb white{0xFF, 0xFF, 0xFF};
  ChoiceMsgBox2 = Add(new THv_TalkMsgFormPlus_2());
  std::vector<int32_t> firstXs;
  // The round without a figure comes first and gives the starting point for the other.
  for (const bool full : {false, true}) {
    ChoiceMsgBox2->FullFigure = full;
    // Two lines are needed, as the shift is for texts of several lines.
    ChoiceMsgBox2->ShowMessage("ab\rcd", 0, false, false);
    for (int i = 0; i < 4; ++i)
      Tick();
    ClearFrameBuffer();
    Frame();
    // These lines start 5 px above the common line place; the one-row band takes the dots of the
    // first line.
    const int32_t lineY = ChoiceMsgBox2->AbsolutePos().Y + ChoiceMsgBox2->TextMarginT + 2 - 5;
    const std::vector<TPoint> dots = Dots(lineY, lineY + 1, white);
    ASSERT_FALSE(dots.empty()) << full;
    // In a single row the dots run left to right, so the first one is the start of the line.
    firstXs.push_back(dots.front().X);
    ChoiceMsgBox2->Hide();
  }
  // Without the figure the line starts 110 + 23 = 133 px from the left edge of the strip, and with
  // it at 140.
  EXPECT_EQ(firstXs[0], ChoiceMsgBox2->AbsolutePos().X + (700 - 480) / 2 + 23);
  EXPECT_EQ(firstXs[1] - firstXs[0], 7);
}

}  // namespace
