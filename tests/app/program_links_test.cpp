// The program's wiring of the hook tables that reach the login windows: the
// main window and the game control.
#include <gtest/gtest.h>

#include <string>

#include "app/links.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "net/game_sockets.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "shell/main_form.h"
#include "shell/net/socket_events.h"
#include "shell/world/game_control.h"

namespace {

TEST(LoginLinks, RepliesReachTheMainWindowAndTheGameControl) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  WireLoginLinks();
  const TLoginReplyLinks& replies = LoginReplyLinks();
  EXPECT_FALSE(replies.InWorld());  // neither exists yet
  replies.MarkLoggedIn();
  replies.StartTransition(1);
  TForm1 form;
  TFCtrl ctrl;
  Form1 = &form;
  FCtrl = &ctrl;
  ctrl.InWorld = 1;
  EXPECT_TRUE(replies.InWorld());
  replies.MarkLoggedIn();
  replies.StartTransition(1);
  EXPECT_EQ(ctrl.LoggedIn, 1);
  EXPECT_EQ(form.TransKind, 1);
  // The character list leaves its entry to the main window's deferred step.
  LoginWindowsLinks().DeferAction(3);
  EXPECT_EQ(form.DeferredAction, 3);
  EXPECT_EQ(form.DeferredSince, Now());
  LoginWindowsLinks().ClearLoggedIn();
  EXPECT_EQ(ctrl.LoggedIn, 0);
  FCtrl = nullptr;
  Form1 = nullptr;
  platform::SetClock(nullptr);
  LoginReplyLinks() = {};
  LoginWindowsLinks() = {};
}

}  // namespace
