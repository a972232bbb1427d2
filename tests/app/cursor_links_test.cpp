// The program's wiring of the cursor object: created by the loading routine,
// updated by the frame, shown at once by the in-game frame, and fed the
// follow-the-mouse flag and the world's state.
#include <gtest/gtest.h>

#include "app/links.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db_links.h"
#include "platform/cursors.h"
#include "shell/frame/in_game_links.h"
#include "shell/frame/shell_links.h"
#include "shell/input/input_links.h"
#include "shell/loading/window_factories.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

TEST(CursorLinks, TheShellReachesTheCursorObject) {
  WireShellLinks();
  WireGraphicsLinks();
  TMouseInfo mouse;
  MouseInfo = &mouse;
  const auto shown = [] { return platform::CurrentCursors().ScreenCursor(); };

  shell::ShellLinks().UpdateCursor();  // no cursor object yet: nothing
  shell::LoadingLinks().CreateCursor();
  Tux_Cursor* first = Cursor;
  shell::LoadingLinks().CreateCursor();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Cursor, first);
  EXPECT_EQ(shown(), 12);

  TForm1 form;
  Form1 = &form;
  form.HoldWalkActive = 1;
  shell::InGameLinks().SetCursor(0);
  EXPECT_EQ(shown(), 9);

  // In the world, with no actor set to say the scene is ready, the pointer
  // holds; outside it the normal kind shows.
  TFCtrl ctrl;
  FCtrl = &ctrl;
  ctrl.InWorld = 1;
  mouse.SetCursorKind(4);
  shell::ShellLinks().UpdateCursor();
  EXPECT_EQ(shown(), 9);
  ctrl.InWorld = 0;
  shell::ShellLinks().UpdateCursor();
  EXPECT_EQ(shown(), 4);

  EXPECT_FALSE(shell::InputLinks().ShowingUseCursor());
  mouse.InBattle = true;
  EXPECT_TRUE(shell::InputLinks().ShowingUseCursor());

  delete Cursor;
  Cursor = nullptr;
  FCtrl = nullptr;
  Form1 = nullptr;
  MouseInfo = nullptr;
  CursorLinks() = {};
  PicDBLinks() = {};
  shell::ResetShellLinks();
  shell::ResetLoadingLinks();
  shell::ResetInGameLinks();
  shell::ResetInputLinks();
}

}  // namespace
