// The auxiliary stage windows: the test panel's requests and its stack of
// positions, the right it needs, the loading picture's frames and the help
// mode's leave button; the replies that show and hide them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "features/events/avg_manage.h"
#include "features/events/event_manage.h"
#include "fixtures/sample_font.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "tests/travel/stage_fixture.h"

namespace {
namespace stage_aux_cases {

using nettest::B;
using stage_test::kScene;
using stage_test::StageTest;
using Bodies = std::vector<std::string>;

// --- The test panel ------------------------------------------------------------------

class StageTestPanelTest : public StageTest {
 protected:
  // The panel is already open when a test body starts. Show succeeds here because the fixture's
  // player has a developer's account id; with another id it would leave the panel hidden.
  void SetUp() override {
    StageTest::SetUp();
    panel_ = StageTestPanel;
    panel_->Show();
  }
  void TearDown() override {
    // The teleport test fills the global MapNpcs table, so it is emptied here before the windows
    // go, and no NPC is carried into the next test.
    ClearMapNpcs();
    StageTest::TearDown();
  }
  // A press of the button, on the event it answers.
  void Press(THb_MenuForm::TButton b) {
    // A button holds a handler on one of its two events and the other is left unset, so both are
    // tested before they are called. A caller can then press a button without knowing which event
    // it answers.
    TFq_Button& button = *panel_->Buttons[b];
    if (button.OnLeftDown) button.OnLeftDown();
    if (button.OnLeftUp) button.OnLeftUp();
  }
  THb_MenuForm* panel_ = nullptr;
};

TEST_F(StageTestPanelTest, EachButtonSendsItsRequestsOnItsOwnEvent) {
  using M = THb_MenuForm;
  struct Case {
    M::TButton Button;
    bool OnPress;
    Bodies Sent;
  };
  // The order of the rows matters. Return runs before Record, while the stack is still empty, and
  // so sends eight zero bytes after 88/2. After a Record it would send the recorded scene and
  // position instead.
  const Case cases[] = {
      // The route walk's 88/1 cancels the GPS walk first.
      {M::kEnter, true, {B({88, 102}), B({88, 1, 0, 0, 0, 0})}},
      {M::kSuccess, false, {B({88, 4})}},
      {M::kFailure, false, {B({88, 3})}},
      {M::kClearRecord, false, {B({88, 5})}},
      {M::kEndReturn, false, {B({88, 5}), B({88, 6})}},
      {M::kReturn, true, {B({88, 2, 0, 0, 0, 0, 0, 0, 0, 0})}},
      {M::kRecord, true, {}},
      {M::kTop, true, {}},  // 88/7 makes no body
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(panel_->Buttons[c.Button]->Caption);
    ClearSent();
    TFq_Button& button = *panel_->Buttons[c.Button];
    // Besides the bodies, the event itself is fixed: a handler moved from press to release, or set
    // on both, fails here even if the same requests are sent.
    EXPECT_EQ(bool(button.OnLeftDown), c.OnPress);
    EXPECT_EQ(bool(button.OnLeftUp), !c.OnPress);
    Press(c.Button);
    EXPECT_EQ(SentOf(88), c.Sent);
  }
}

TEST_F(StageTestPanelTest, ReturnTakesTheRecordedPositionsLastFirstThenZeros) {
  // The first record holds the fixture's place: scene 10001 is 0x2711 and goes out as 0x11, 0x27,
  // 0, 0; X 300 goes as 44, 1 and Y 200 as 200, 0.
  Press(THb_MenuForm::kRecord);
  player_.SceneNumber = 0x1234;
  player_.PosX = 0x0506;
  player_.PosY = 0x0708;
  Press(THb_MenuForm::kRecord);
  EXPECT_EQ(panel_->Stack.Size(), 2u);
  // Three returns are made against two records. The third finds the stack empty and still sends a
  // request, with scene and position all zero.
  for (int i = 0; i < 3; ++i)
    Press(THb_MenuForm::kReturn);
  EXPECT_EQ(Sent(), (Bodies{B({88, 2, 0x34, 0x12, 0, 0, 0x06, 0x05, 0x08, 0x07}),
                            B({88, 2, 0x11, 0x27, 0, 0, 44, 1, 200, 0}),
                            B({88, 2, 0, 0, 0, 0, 0, 0, 0, 0})}));
  EXPECT_TRUE(panel_->Stack.Empty());
}

TEST_F(StageTestPanelTest, TeleportGoesToAMapNpcNamedInTheEditor) {
  // NPC 5 gives the one target that works: X 640 is 0x0280, sent as 0x80, 2, and Y 480 is 0x01E0,
  // sent as 0xE0, 1. The scene in the request is the player's own.
  MapNpcs[5] = std::make_unique<TMapNpc>(5);
  MapNpcs[5]->PosX = 640;
  MapNpcs[5]->PosY = 480;
  MapNpcs[100] = std::make_unique<TMapNpc>(100);
  MapNpcs[100]->PosX = player_.PosX;
  MapNpcs[100]->PosY = player_.PosY;
  EXPECT_EQ(panel_->Editor->Text, "NPCIDX");
  struct Case {
    const char* Text;
    bool Sends;
  };
  // The refused texts cover a word, zero, 101, the number 6 for which no NPC was made, a number
  // with a letter after it and a negative one. "5x" shows that the leading digits alone are not
  // accepted.
  for (const Case& c : {Case{"NPCIDX", false}, Case{"0", false}, Case{"101", false},
                        Case{"6", false}, Case{"5x", false}, Case{"-5", false},
                        Case{"100", false},  // the player stands there already
                        Case{"5", true}}) {
    SCOPED_TRACE(c.Text);
    ClearSent();
    panel_->Editor->SetText(c.Text);
    Press(THb_MenuForm::kTeleport);
    EXPECT_EQ(SentOf(88),
              c.Sends ? Bodies{B({88, 2, 0x11, 0x27, 0, 0, 0x80, 2, 0xE0, 1})} : Bodies{});
  }
  // Teleporting to an NPC records no position, so a later Return does not lead back from it.
  EXPECT_TRUE(panel_->Stack.Empty());
  // The editor empties when pressed.
  panel_->Editor->LeftButtonDown(ssLeft, panel_->Left + 115, panel_->Top + 70);
  EXPECT_EQ(panel_->Editor->Text, "");
}

TEST_F(StageTestPanelTest, WithoutTheDevelopersRightThePanelNeitherOpensNorSends) {
  // The right is taken away while the panel is open. The presses below therefore show that the
  // buttons check it themselves and do not rely on Show having done so.
  player_.CharId = 90'000;  // an ordinary account
  Press(THb_MenuForm::kRecord);
  for (const THb_MenuForm::TButton b :
       {THb_MenuForm::kEnter, THb_MenuForm::kSuccess, THb_MenuForm::kFailure,
        THb_MenuForm::kClearRecord, THb_MenuForm::kEndReturn, THb_MenuForm::kReturn,
        THb_MenuForm::kTeleport, THb_MenuForm::kTop})
    Press(b);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(panel_->Stack.Empty());
  // The panel is still visible from SetUp, so it has to be hidden first; otherwise the check after
  // Show could not tell a refused opening from an old one.
  panel_->Hide();
  panel_->Show();
  EXPECT_FALSE(panel_->Visible);
  // A game master's account has no such right either.
  player_.CharId = 150;
  panel_->Show();
  EXPECT_FALSE(panel_->Visible);
}

TEST(StageStack, PopZeroesTheRecordAndTheStackEmptiesCleanly) {
  THb_Stack stack;
  // The record starts with nines so that the zeros after Pop can come from nowhere but Pop on an
  // empty stack.
  THb_StackRecord r{9, 9, 9};
  stack.Pop(r);
  EXPECT_EQ(std::vector<int>({int(r.Map), r.X, r.Y}), std::vector<int>({0, 0, 0}));
  for (uint32_t i = 1; i <= 3; ++i)
    ASSERT_TRUE(stack.Push(i, uint16_t(i * 10), uint16_t(i * 100)));
  stack.Pop(r);
  EXPECT_EQ(std::vector<int>({int(r.Map), r.X, r.Y}), std::vector<int>({3, 30, 300}));
  // A stack freed with nodes still held (a long one included) leaks nothing.
  THb_Stack deep;
  // The list is made this long for the destructor that runs at the end of the test: freeing the
  // nodes by recursion could exhaust the call stack at such a depth.
  for (uint32_t i = 0; i < 200'000; ++i)
    deep.Push(i, 0, 0);
  EXPECT_EQ(deep.Size(), 200'000u);
}

// --- Loading picture -----------------------------------------------------------------

class StageLoadingTest : public StageTest {
 protected:
  // Four different colours, one for each 50-pixel band of the 120 by 200 picture, let a single
  // pixel tell which frame was drawn.
  static constexpr fixtures::Rgb kBands[4] = {
      {200, 40, 40}, {40, 40, 200}, {200, 200, 40}, {40, 200, 200}};

  void SetUp() override {
    StageTest::SetUp();
    fixtures::Picture pic(120, 200);
    for (int32_t f = 0; f < 4; ++f)
      fixtures::FillPictureRect(pic, 0, f * 50, 120, 50, kBands[f]);
    fixtures::WriteFileAt(dir_.Path(), "menu/skins/default/LoadingPic.bmp", fixtures::MakeBmp(pic));
    // The base SetUp made its windows before this picture was on disk, so remembered directory
    // contents and failed lookups are dropped before the form under test is created.
    platform::ForgetDirectoryCache();
    PicDB->ForgetMisses();
    form_ = std::make_unique<THb_LoadingForm>();
  }
  void TearDown() override {
    form_.reset();
    StageTest::TearDown();
  }
  // The colour in the middle of the window after a paint.
  uint16_t Painted() {
    // Paint draws the current frame and then moves on if enough time has passed. The pixel read
    // below therefore shows the frame from before that step.
    form_->Paint();
    // The window is 120 by 50, so its middle is 60 to the right and 25 down; a row of the frame
    // buffer has 800 pixels.
    return FrameBuffer[(form_->Top + 25) * 800 + form_->Left + 60];
  }
  static uint16_t Band(int32_t f) { return P565(kBands[f].R, kBands[f].G, kBands[f].B); }
  std::unique_ptr<THb_LoadingForm> form_;
};

TEST_F(StageLoadingTest, FourFramesOfAQuarterOfThePictureRunEveryFiftyMilliseconds) {
  EXPECT_EQ(std::vector<int>({form_->Left, form_->Top, form_->Width, form_->Height}),
            std::vector<int>({340, 275, 120, 50}));
  form_->Show();
  EXPECT_EQ(Painted(), Band(0));
  Step(50);
  EXPECT_EQ(Painted(), Band(0)) << "50 ms are not more than 50";
  EXPECT_EQ(form_->Frame, 0);
  for (int32_t f = 1; f <= 3; ++f) {
    // After 51 ms one paint still draws the old band and advances Frame and SrcY. The second
    // paint, with no time passed, shows the new band.
    Step(51);
    Painted();  // draws the frame before the step
    EXPECT_EQ(form_->Frame, f);
    EXPECT_EQ(form_->SrcY, 50 * f);
    EXPECT_EQ(Painted(), Band(f));
  }
  // From frame 3 the next step wraps SrcY to 0, and the step after that reaches frame 1 again.
  Step(51);
  Painted();
  EXPECT_EQ(form_->SrcY, 0);
  Step(51);
  Painted();
  EXPECT_EQ(form_->Frame, 1);
  // Shown again, the clock restarts, not the frame.
  Step(51);
  // The 51 ms before this call would have advanced the frame at the next paint. Show restarts the
  // wait, so the paint below leaves Frame at 1.
  form_->Show();
  EXPECT_EQ(Painted(), Band(1));
  EXPECT_EQ(form_->Frame, 1);
}

TEST_F(StageLoadingTest, TheServerShowsTheLoadingPictureAndTheRoomStateHidesIt) {
  Receive(B({88, 8}));
  EXPECT_TRUE(LoadingForm->Visible);
  HideStageLoading();
  EXPECT_FALSE(LoadingForm->Visible);
  // Hiding a second time must do no harm, as the picture may already be gone when the call comes.
  HideStageLoading();
  EXPECT_FALSE(LoadingForm->Visible);
}

// --- Help mode -----------------------------------------------------------------------

TEST_F(StageTest, LeavingTheHelpModeRunsTheKeptStepAndTellsTheServer) {
  TAvgManage cg;
  AvgManage = &cg;
  TEventManage events;
  EventManage = &events;
  player_.WalkBlocked = 1;  // the help mode's walk lock
  cg.KeptInstruction = {1, 2, 3, 4, 99, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};  // a step of no kind
  HelpModeForm->OpenWithLeaveAt(300, 200);
  EXPECT_TRUE(HelpModeForm->Visible);
  // Drawn, the full-screen window keeps its place.
  TFq_HInputDevice device;
  HelpModeForm->PaintTree(device);
  EXPECT_EQ(std::vector<int>(
                {HelpModeForm->Left, HelpModeForm->Top, HelpModeForm->Width, HelpModeForm->Height}),
            std::vector<int>({0, 0, 800, 600}));
  EXPECT_EQ(HelpModeForm->LeaveButton->AbsolutePos(), (TPoint{300, 200}));
  // One press does all of the leaving: the window hides, the walk lock is cleared, the kept
  // instruction is copied to the event manager and set running, and 88/8 is sent. As a reply, the
  // same pair of numbers shows the loading picture.
  HelpModeForm->LeaveButton->OnLeftDown();
  EXPECT_FALSE(HelpModeForm->Visible);
  EXPECT_EQ(player_.WalkBlocked, 0) << "walking is free again";
  EXPECT_EQ(events.Instruction, cg.KeptInstruction);
  EXPECT_EQ(events.Running, 1);
  EXPECT_EQ(Sent(), Bodies{B({88, 8})});
  // Both globals point at locals of this test and are cleared before those go. The server's 88/9
  // below is thus handled with no event manager set.
  EventManage = nullptr;
  AvgManage = nullptr;

  // The server ends the help mode too.
  HelpModeForm->Show();
  Receive(B({88, 9}));
  EXPECT_FALSE(HelpModeForm->Visible);
}

}  // namespace stage_aux_cases
}  // namespace
