// The program's wiring of the cursor object: fed the follow-the-mouse flag
// and the world's state.
#include <gtest/gtest.h>

#include "app/links.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db_links.h"
#include "platform/cursors.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

TEST(CursorLinks, TheCursorObjectReadsTheShellsState) {
  WireGraphicsLinks();
  TMouseInfo mouse;
  MouseInfo = &mouse;
  const auto shown = [] { return platform::CurrentCursors().ScreenCursor(); };

  Cursor = new Tux_Cursor();
  EXPECT_EQ(shown(), 12);

  TForm1 form;
  Form1 = &form;
  form.HoldWalkActive = 1;
  Cursor->SetCursor(0);
  EXPECT_EQ(shown(), 9);

  // In the world, with no actor set to say the scene is ready, the pointer
  // holds; outside it the normal kind shows.
  TFCtrl ctrl;
  FCtrl = &ctrl;
  ctrl.InWorld = 1;
  mouse.SetCursorKind(4);
  Cursor->Update();
  EXPECT_EQ(shown(), 9);
  ctrl.InWorld = 0;
  Cursor->Update();
  EXPECT_EQ(shown(), 4);

  delete Cursor;
  Cursor = nullptr;
  FCtrl = nullptr;
  Form1 = nullptr;
  MouseInfo = nullptr;
  CursorLinks() = {};
  PicDBLinks() = {};
}

}  // namespace
