#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/base/gui_links.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_copy_form.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/chat_size_button.h"
#include "hud/chat_window.h"
#include "hud/talk_settings.h"
#include "platform/files.h"
#include "tests/hud/chat_fixture.h"

namespace {

// The mouse events the window manager gives the handle, in screen coordinates.
struct TSizeBtnDrag {
  TFq_SizeBtn& Handle;
  void Down(int32_t x, int32_t y) { Handle.LeftButtonDown(0, x, y); }
  void Move(int32_t x, int32_t y) { Handle.MouseMove(0, x, y); }
  void Up(int32_t x, int32_t y) { Handle.LeftButtonUp(0, x, y); }
};

class ChatLayout : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    main_ = std::make_unique<TTalkMsgForm>();
    world_ = std::make_unique<TWorldMsgForm>();
    TalkMsgForm = main_.get();
    WorldMsgForm = world_.get();
  }
  void TearDown() override {
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    main_.reset();
    world_.reset();
    ChatTest::TearDown();
  }
  static void Resize(TTalkMsgForm& log, int32_t left, int32_t top, int32_t w, int32_t h,
                     int32_t handleX, int32_t handleY) {
    log.SetPosition(left, top);
    log.Width = w;
    log.Height = h;
    log.ResizeHandle->SetPosition(handleX, handleY);
    log.ResizeHandle->Dragging = true;
    log.ResizeHandle->ApplyResize();
  }
  std::unique_ptr<TTalkMsgForm> main_;
  std::unique_ptr<TWorldMsgForm> world_;
};

}  // namespace

TEST_F(ChatLayout, TheHandleDecidesTheSize) {
  struct Case {
    int32_t handleX, handleY;
    int32_t width, height, top;
  } cases[] = {
      {496, 2, 512, 98, 477},    // the stored handle, not the stored size
      {150, 2, 216, 98, 477},    // at least 216 wide
      {496, 150, 512, 70, 505},  // released below the bottom: 70 high, kept above the band
      {900, 2, 800, 98, 477},    // the handle stays on the screen
      {497, 3, 512, 96, 479},    // sizes even, top odd
  };
  for (const Case& c : cases) {
    Resize(*main_, 0, 475, 520, 100, c.handleX, c.handleY);
    EXPECT_EQ(main_->Width, c.width) << c.handleX << "," << c.handleY;
    EXPECT_EQ(main_->Height, c.height) << c.handleX << "," << c.handleY;
    EXPECT_EQ(main_->Top, c.top) << c.handleX << "," << c.handleY;
    EXPECT_EQ(main_->ResizeHandle->Left, c.width - 16);
    EXPECT_EQ(main_->ResizeHandle->Top, 0);
    EXPECT_FALSE(main_->ResizeHandle->Dragging);
    // The list follows: 40 in, 50 narrower, 40 shorter.
    EXPECT_EQ(main_->ChatList->Width, c.width - 50);
    EXPECT_EQ(main_->ChatList->CharsPerLine, (c.width - 50) / 8);
  }
  // Not dragging: nothing happens.
  main_->ResizeHandle->SetPosition(100, 50);
  main_->ResizeHandle->ApplyResize();
  EXPECT_EQ(main_->Width, 512);
}

TEST_F(ChatLayout, TheTwoLogsStayStacked) {
  world_->Height = 80;
  Resize(*main_, 20, 400, 520, 100, 300, 10);
  EXPECT_EQ(world_->Left, 20);
  EXPECT_EQ(world_->Width, main_->Width);
  EXPECT_EQ(world_->Top, main_->Top - 80);
  EXPECT_EQ(world_->ResizeHandle->Left, main_->ResizeHandle->Left);
  EXPECT_EQ(world_->ChatList->Width, main_->Width - 50);

  Resize(*world_, 20, 300, 316, 80, 400, 20);
  EXPECT_EQ(main_->Left, world_->Left);
  EXPECT_EQ(main_->Width, 416);
  EXPECT_EQ(main_->Top, world_->Top + world_->Height);
  EXPECT_EQ(main_->ChatList->CharsPerLine, (416 - 50) / 8);
}

TEST_F(ChatLayout, EnteringTheWorldReadsTheLayout) {
  int requests = 0;
  ChatLinks().SendLayoutRequest = [&] { ++requests; };
  TFq_InputBar bar;
  InputBar = &bar;
  bar.Channel = 1;

  // No files: the defaults, and the world log takes the main log's place.
  main_->LoadChatSettings();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(main_->DisplayMode, 1);
  EXPECT_EQ(main_->Width, 512);
  EXPECT_EQ(main_->Top, 477);
  EXPECT_EQ(main_->Height, 98);
  EXPECT_EQ(main_->ChatList->CharsPerLine, 57);
  EXPECT_FALSE(main_->WorldSeparated);
  EXPECT_EQ(world_->Width, 512);
  EXPECT_EQ(world_->Top + world_->Height, main_->Top);
  EXPECT_EQ(bar.Channel, 2);
  EXPECT_EQ(bar.MarkedChannel(), 2);

  // Saved, then read back at the next entry.
  ASSERT_TRUE(platform::CreateDir("user"));
  for (int i = 0; i < 3; ++i) {  // created empty, then completed, then current
    main_->SaveChatSettings();
    world_->SaveChatSettings();
  }
  main_->DisplayMode = 0;
  main_->WorldSeparated = true;
  Resize(*main_, 30, 475, 520, 100, 296, 20);
  bar.Channel = 4;  // both files keep the bar's channel
  main_->SaveChatSettings();
  world_->SaveChatSettings();

  TTalkMsgForm again;
  TWorldMsgForm againWorld;
  TalkMsgForm = &again;
  WorldMsgForm = &againWorld;
  again.LoadChatSettings();
  EXPECT_EQ(again.DisplayMode, 0);
  EXPECT_TRUE(again.WorldSeparated);
  EXPECT_EQ(again.Left, 30);
  EXPECT_EQ(again.Width, main_->Width);
  EXPECT_EQ(again.Height, main_->Height);
  EXPECT_TRUE(again.ResizeHandle->Visible);
  EXPECT_EQ(againWorld.Top + againWorld.Height, again.Top);
  // The world file's channel goes in unselected.
  EXPECT_EQ(bar.Channel, 4);
  EXPECT_EQ(bar.MarkedChannel(), 2);
  InputBar = nullptr;
  TalkMsgForm = main_.get();
  WorldMsgForm = world_.get();
}

TEST_F(ChatLayout, EachFrameKeepsTheWorldLogAboveAndStepsTheTicker) {
  TFq_HInputDevice device;
  Resize(*main_, 0, 475, 520, 100, 496, 2);
  world_->Height = 80;
  main_->Visible = true;
  main_->WorldSeparated = true;
  main_->TickerQueue = {"news"};
  world_->PaintTree(device);
  EXPECT_TRUE(world_->Visible);
  EXPECT_EQ(world_->Top, 575 - 98 - 80);  // the main log reaches the bottom band
  main_->PaintTree(device);
  EXPECT_EQ(main_->SeparateButton->Top, -80 - 17);
  EXPECT_EQ(main_->TickerText.size(), 59u);  // 60 spaces, one stepped out

  // While the detachable window shows, it runs the ticker instead.
  TForm6 detached;
  detached.Visible = true;
  Form6 = &detached;
  main_->TickerText.clear();
  main_->PaintTree(device);
  EXPECT_TRUE(main_->TickerText.empty());
  EXPECT_FALSE(main_->SeparateButton->Visible);
  Form6 = nullptr;

  main_->WorldSeparated = false;
  world_->PaintTree(device);
  EXPECT_FALSE(world_->Visible);
}

// The separate button sits just above the top-most log shown: over the
// world log's scroll bar, over the world log, over the own scroll bar, or
// over the mode button.
TEST_F(ChatLayout, EachFramePutsTheSeparateButtonAboveTheTopLog) {
  TFq_HInputDevice device;
  Resize(*main_, 0, 475, 520, 100, 496, 2);
  world_->Height = 80;
  world_->Top = 300;
  main_->Visible = true;
  main_->ModeButton->Top = 60;
  struct Case {
    const char* what;
    bool world, worldScroll, ownScroll;
    int32_t top;
  } cases[] = {
      {"world log with its scroll bar", true, true, true, -80 - 17},
      {"world log without one", true, false, true, -29},
      {"own scroll bar", false, true, true, -17},
      {"mode button", false, false, false, 60 - 17},
  };
  for (const Case& c : cases) {
    world_->Visible = c.world;
    world_->ScrollBar->Visible = c.worldScroll;
    main_->ScrollBar->Visible = c.ownScroll;
    main_->SeparateButton->Top = 0;
    main_->PaintTree(device);
    EXPECT_EQ(main_->SeparateButton->Top, c.top) << c.what;
    EXPECT_EQ(main_->SeparateButton->Left, 0) << c.what;
    EXPECT_TRUE(main_->SeparateButton->Visible) << c.what;
  }
}

TEST_F(ChatLayout, EachFrameBringsAnOffScreenHandleBack) {
  struct Case {
    int32_t left, after;
  } cases[] = {{795, 776}, {-3, 776}, {786, 776}, {785, 785}, {0, 0}};
  TFq_HInputDevice device;
  main_->Visible = true;
  for (const Case& c : cases) {
    main_->ResizeHandle->Left = c.left;
    main_->PaintTree(device);
    EXPECT_EQ(main_->ResizeHandle->Left, c.after) << c.left;
    EXPECT_EQ(main_->Width, 473) << "no drag, no resize";
  }
  // During a drag the handle's new place resizes the pair at once.
  main_->ResizeHandle->Left = 900;
  main_->ResizeHandle->Dragging = true;
  main_->PaintTree(device);
  EXPECT_FALSE(main_->ResizeHandle->Dragging);
  EXPECT_EQ(main_->Width, 792);
  EXPECT_EQ(main_->ResizeHandle->Left, 776);
}

TEST_F(ChatLayout, ModeZeroFillsTheTranslucentBackground) {
  main_->SetPosition(100, 100);
  main_->DisplayMode = 0;
  PanelAlpha = 50;
  main_->Paint();
  EXPECT_EQ(Fb(150, 150), 0);  // 50 less than 50: no fill
  PanelAlpha = 200;            // as the program starts
  main_->Paint();
  // (Left + 10, Top + 4), Width - 15 by Height - 5.
  EXPECT_NE(Fb(110, 104), 0);
  EXPECT_NE(Fb(100 + 473 - 6, 100 + 86 - 2), 0);
  EXPECT_EQ(Fb(109, 150), 0);
  EXPECT_EQ(Fb(110, 103), 0);
  EXPECT_EQ(Fb(100 + 473 - 5, 150), 0);
  EXPECT_EQ(Fb(150, 100 + 86 - 1), 0);
}

TEST_F(ChatLayout, DraggingTheHandleResizesThePair) {
  main_->SetPosition(0, 475);
  main_->Width = 473;
  main_->Height = 86;
  main_->ResizeHandle->Left = 457;
  world_->Height = 80;
  TSizeBtnDrag drag{*main_->ResizeHandle};

  // Left of x = 200 the log stays 216 wide; a move off the screen top is ignored.
  drag.Down(462, 480);
  EXPECT_EQ(main_->ResizeHandle->GrabX, 5);
  EXPECT_EQ(main_->ResizeHandle->GrabY, 5);
  drag.Move(195, 405);
  drag.Move(195, 2);
  EXPECT_EQ(main_->ResizeHandle->Left, 190);
  EXPECT_EQ(main_->ResizeHandle->Top, -75);
  drag.Up(195, 405);
  EXPECT_EQ(main_->Width, 216);
  EXPECT_EQ(main_->Height, 160);
  EXPECT_EQ(main_->Top, 401);
  EXPECT_EQ(world_->Width, 216);
  EXPECT_EQ(world_->Top, 321);

  // Past the right edge the handle is held on the screen.
  drag.Down(205, 406);
  drag.Move(905, 420);
  EXPECT_EQ(main_->ResizeHandle->Left, 785);
  drag.Up(905, 420);
  EXPECT_EQ(main_->Width, 800);
  EXPECT_EQ(main_->Height, 146);
  EXPECT_EQ(main_->Top, 415);

  // A release the handle never saw: the next frame without the mouse over it ends the drag.
  main_->ResizeHandle->Visible = true;
  drag.Down(789, 420);
  drag.Move(500, 420);
  TFq_HInputDevice device;
  device.InputMouseMove(0, 10, 10);
  main_->ResizeHandle->PaintTree(device);
  EXPECT_FALSE(main_->ResizeHandle->Dragging);
  EXPECT_EQ(main_->Width, 510);
  EXPECT_EQ(world_->Width, 510);
}

TEST_F(ChatLayout, MovingEitherLogMovesThePair) {
  struct Case {
    bool world;  // the world log is the one dragged
    bool docked;
    int32_t x, y;
    int32_t mainLeft, mainTop, worldLeft, worldTop;
  } cases[] = {
      {false, false, 50, 300, 50, 300, 50, 220},
      {false, false, 50, 5, 50, 0, 50, -80},        // the top edge snaps
      {false, false, 50, 520, 50, 496, 50, 409},    // stops with its bottom at 582
      {false, true, 0, 300, -9, 300, -9, 220},      // docked: the left edge tucks in
      {false, true, 400, 540, 327, 541, 327, 409},  // docked: held on the right and bottom
      {true, false, 60, 200, 60, 280, 60, 200},
      {true, false, 60, 460, 60, 489, 60, 460},  // the main log stays above the input bar
  };
  main_->Height = 86;
  world_->Height = 80;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world << c.docked << " " << c.x << "," << c.y);
    TTalkMsgForm& dragged = c.world ? static_cast<TTalkMsgForm&>(*world_) : *main_;
    dragged.Grabbed = true;
    dragged.Docked = c.docked;
    dragged.GrabX = dragged.GrabY = 0;
    dragged.MouseMove(0, c.x, c.y);
    EXPECT_EQ(main_->Left, c.mainLeft);
    EXPECT_EQ(main_->Top, c.mainTop);
    EXPECT_EQ(world_->Left, c.worldLeft);
    EXPECT_EQ(world_->Top, c.worldTop);
  }
}

TEST_F(ChatLayout, HoveringTheLogClosesTheCopyButtons) {
  TTalkForm copy;
  TalkCopyForm = &copy;
  copy.Show();
  main_->SetPosition(30, 300);
  main_->MouseMove(0, 200, 320);
  EXPECT_FALSE(copy.Visible);
  EXPECT_EQ(main_->Left, 30);  // not dragged: not moved
  EXPECT_EQ(main_->Top, 300);
  TalkCopyForm = nullptr;
}
