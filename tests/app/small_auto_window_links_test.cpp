// The program's wiring of the return log's timed logout: the reply leaves
// the world from the next frame, and the messages queued behind it wait.
#include <gtest/gtest.h>

#include <string>

#include "app/links.h"
#include "battle/ui/auto_play_return_log.h"
#include "battle/ui/msg_skins_form.h"
#include "fixtures/return_log_writers.h"
#include "hud/system_form_links.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

// Queues a return log message and a plain one behind it, then empties the queue twice with no
// frame in between. The first message may only note the logout in DeferredAction, and that pending
// action holds back the second.
TEST(ReturnLogLinks, ATimedLogoutWaitsForTheFrameAndHoldsBackTheRestOfTheBatch) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  WireBattleLinks();
  WireNetLinks();
  TForm1 form;
  TFCtrl ctrl;
  Form1 = &form;
  FCtrl = &ctrl;
  ctrl.InWorld = 1;
  TAutoPlayGoHomeSaveForm log;
  AutoPlayReturnLog = &log;
  TFConnect connect;
  FConnect = &connect;
  RegisterReturnLogMessages(connect.Handlers);
  int later = 0;
  // This handler stands in for whatever follows the logout; its counter shows whether the second
  // message was delivered.
  connect.Handlers.on(
      2, 1, [&](std::string_view) { ++later; }, "test");
  StringQueue received;
  ReceiveQueue = &received;
  received.push_back(fixtures::ReturnReasonBody(6));
  // The two bytes, 2 and 1, are the pair the counting handler is registered under.
  received.push_back(std::string("\x02\x01", 2));

  // The first pass takes one of the two messages and stops, leaving one queued.
  net::Wk_DelRevQueue();
  EXPECT_EQ(log.Entries.size(), 1u);
  EXPECT_EQ(form.DeferredAction, kDeferredReturnToServerList);
  EXPECT_EQ(ctrl.InWorld, 1) << "nothing left the world inside the handler";
  EXPECT_EQ(later, 0) << "the rest of the batch waits";
  EXPECT_EQ(received.size(), 1u);
  // No frame has run, so DeferredAction is still set and this pass must deliver nothing.
  net::Wk_DelRevQueue();
  EXPECT_EQ(later, 0) << "and keeps waiting until the frame has left the world";

  // The globals point at locals of this test, so they are cleared before those go out of scope.
  ReceiveQueue = nullptr;
  FConnect = nullptr;
  AutoPlayReturnLog = nullptr;
  FCtrl = nullptr;
  Form1 = nullptr;
  platform::SetClock(nullptr);
  ReceiveQueueLinks() = {};
  ResetReturnLogLinks();
}

TEST(MsgSkinsLinks, TheSettingsEntryTogglesTheChooser) {
  WireBattleLinks();
  TZi_MsgSkinsForm chooser;
  MsgSkinsForm = &chooser;
  // The same link is called twice: the first call shows the chooser, the second hides it.
  SystemFormLinks().ToggleMsgSkins();
  EXPECT_TRUE(chooser.Visible);
  SystemFormLinks().ToggleMsgSkins();
  EXPECT_FALSE(chooser.Visible);
  MsgSkinsForm = nullptr;
}

}  // namespace
