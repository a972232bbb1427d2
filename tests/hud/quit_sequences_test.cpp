// The settings window's log-out and exit and the disconnect notice's
// buttons: which requests go out, in which order against the calls into the
// main window and the login, and what they clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "hud/quit_links.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

using Lines = std::vector<std::string>;

// Requests are composed as "major/minor" and recorded when queued, in one
// list with every hook the sequences call.
class QuitSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tick counts in the tests are read against this clock, so it is set before anything else
    // runs.
    platform::SetClock(&clock_);
    connect_ = std::make_unique<TFConnect>();
    FConnect = connect_.get();
    SocketOpenedFlag = 1;
    TFConnect::SetComposer([this](uint8_t major, uint8_t minor, int32_t) {
      events_.push_back("send " + std::to_string(major) + "/" + std::to_string(minor));
      return std::string("x");
    });
    // Owned by the fixture through the global pointer; TearDown deletes it and then clears the
    // pointer.
    SendQueue = new StringQueue();
    SystemForm = &system_;
    SystemMsgBox = &systemBox_;
    MsgBox = &dialogueBox_;
    LocalPlayer = &player_;
    // The hooks are one shared set. Those that act add a line to events_, which makes their order
    // against the requests visible.
    TQuitLinks& hooks = QuitLinks();
    hooks.ReturnToServerSelect = [this] { events_.push_back("return"); };
    hooks.SetCloseMode = [this](uint8_t mode) {
      events_.push_back("close mode " + std::to_string(mode));
    };
    hooks.CloseMainWindow = [this] { events_.push_back("close"); };
    hooks.ClearTransitionFlag = [this] { events_.push_back("transition flag"); };
    hooks.StopDelivery = [this] { events_.push_back("stop delivery"); };
    hooks.DeleteReconnectFile = [this] { events_.push_back("reconnect file"); };
    hooks.RestartProgram = [this] { events_.push_back("restart"); };
    // A query, so it records nothing and just answers with the value a test has set.
    hooks.AutoReconnecting = [this] { return autoReconnecting_; };
    hooks.SetAutoReconnecting = [this] { events_.push_back("auto reconnect"); };
    hooks.ResumeAutoPlay = [this](uint8_t value) {
      events_.push_back("resume " + std::to_string(value));
    };
    // All three windows start open and the activity states start non-zero, so that closing and
    // clearing can be seen.
    system_.Visible = systemBox_.Visible = dialogueBox_.Visible = true;
    player_.FishingState = {1, 2, 3};
    player_.GatheringState = {4, 5, 6};
  }

  void TearDown() override {
    // Goes first because the hooks capture this fixture and must not survive it.
    ResetQuitLinks();
    LocalPlayer = nullptr;
    MsgBox = nullptr;
    SystemMsgBox = nullptr;
    SystemForm = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    TFConnect::SetComposer(nullptr);
    SocketOpenedFlag = 0;
    FConnect = nullptr;
    // The connection state is shared between tests, and one of them writes a disconnect reason
    // into it.
    net::ResetConnection();
    platform::SetClock(nullptr);
  }

  // Holds what log-out and exit have in common. The dialogue box is left out because they differ
  // there: log-out closes it, exit leaves it open.
  void ExpectActivitiesCleared() const {
    EXPECT_EQ(player_.FishingState, (std::array<uint8_t, 3>{}));
    EXPECT_EQ(player_.GatheringState, (std::array<uint8_t, 3>{}));
    EXPECT_FALSE(systemBox_.Visible);
    EXPECT_FALSE(system_.Visible);
  }

  platform::SteppedClock clock_{10'000};
  std::unique_ptr<TFConnect> connect_;
  TFq_SystemForm system_;
  TFq_TalkMsgFormPlus systemBox_;
  TFq_TalkMsgFormPlus dialogueBox_;
  TPlayer player_;
  Lines events_;
  bool autoReconnecting_ = false;
};

TEST_F(QuitSequenceTest, LogoutSendsBothLeaveRequestsInOrderAndReturns) {
  const uint32_t before = GetTickCount();
  system_.Logout();
  // Delivery stops before the two requests go out, and the return to the server list comes last,
  // after both have been queued.
  EXPECT_EQ(events_, (Lines{"transition flag", "stop delivery", "send 23/52", "send 23/54",
                            "reconnect file", "return"}));
  // The sequence must let at least 50 ticks pass. The unsigned difference stays right even if the
  // counter wraps.
  EXPECT_GE(GetTickCount() - before, 50u);
  EXPECT_FALSE(dialogueBox_.Visible);
  ExpectActivitiesCleared();
}

TEST_F(QuitSequenceTest, ExitSendsOnlyTheFishingEndThenClosesWithoutAsking) {
  system_.ExitGame();
  // Unlike log-out, the request goes out before delivery stops, and 23/52 is not sent. The close
  // mode has to be set before the window is told to close.
  EXPECT_EQ(events_, (Lines{"send 23/54", "stop delivery", "reconnect file", "return",
                            "close mode 2", "close"}));
  EXPECT_TRUE(dialogueBox_.Visible);
  ExpectActivitiesCleared();
}

// The notice's back button: the automatic reconnection is armed only with
// the option on and either the auto-battle switch or the login's flag set;
// the auto-play value goes along when there is one.
TEST_F(QuitSequenceTest, TheNoticeGoesBackAndArmsTheReconnectionWhenItApplies) {
  struct Case {
    uint8_t Option, AutoBattle;
    bool LoginFlag;
    uint32_t AutoPlay;
    Lines Events;
  };
  // The rows are: option off; option on with neither trigger; the battle switch with no auto-play
  // value, so no resume; and the login flag with value 7, which is handed on.
  const Case cases[] = {
      {0, 1, true, 7, {"return"}},
      {1, 0, false, 7, {"return"}},
      {1, 1, false, 0, {"auto reconnect", "return"}},
      {1, 0, true, 7, {"auto reconnect", "resume 7", "return"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Option) << int(c.AutoBattle) << c.LoginFlag);
    // All rows share one fixture, so the events of the row before are dropped.
    events_.clear();
    TQo_WillCloseForm1 notice;
    notice.Visible = true;
    notice.Text = "Unable to connect";
    // Hidden text box, picture and reason are put in place so that the checks below see each one
    // reset.
    notice.TextBox.Visible = false;
    notice.SetPicture("Form_IPLouckERR", 300, 80, 200, 150);
    net::Connection().DisconnectReason = "Unable to connect";
    system_.AutoReconnect = c.Option;
    system_.ReconnectState = 2;
    player_.AutoPlayRunning = c.AutoBattle;
    // The auto-play value is read from RemoteSlot, which holds 8 bits; keep the values in the
    // table below 256.
    player_.RemoteSlot = uint8_t(c.AutoPlay);
    autoReconnecting_ = c.LoginFlag;
    notice.BackToServerList();
    EXPECT_EQ(events_, c.Events);
    EXPECT_FALSE(notice.Visible);
    EXPECT_EQ(notice.Text, "");
    EXPECT_TRUE(notice.TextBox.Visible);
    EXPECT_EQ(notice.PictureName, "");
    EXPECT_EQ(net::Connection().DisconnectReason, "");
    // The state moves from 2 to 3 in every row, whether or not the reconnection was armed.
    EXPECT_EQ(system_.ReconnectState, 3);
  }
}

TEST_F(QuitSequenceTest, TheNoticeExitClosesAsTheWindowDoesAndUpdateRestarts) {
  TQo_WillCloseForm1 notice;
  notice.Visible = true;
  const uint32_t before = GetTickCount();
  notice.ExitGame();
  // No close mode is set on this path, and at least 100 ticks pass before it returns.
  EXPECT_EQ(events_, (Lines{"close"}));
  EXPECT_GE(GetTickCount() - before, 100u);
  EXPECT_FALSE(notice.Visible);
  events_.clear();
  notice.RunUpdater();
  // The restart is requested first, then this window closes in mode 2, as in the settings window's
  // exit.
  EXPECT_EQ(events_, (Lines{"restart", "close mode 2", "close"}));
}

TEST_F(QuitSequenceTest, WithoutTheirOwnersTheSequencesStillSendAndNeverFail) {
  // With the hooks gone only the composer can still record, so the list shows requests alone.
  ResetQuitLinks();
  LocalPlayer = nullptr;
  system_.Logout();
  system_.ExitGame();
  TQo_WillCloseForm1 notice;
  notice.BackToServerList();
  notice.ExitGame();
  notice.RunUpdater();
  // The first two come from log-out and the third from exit; the notice's three buttons add no
  // request. Without a player the sequences skip the activity states and still send.
  EXPECT_EQ(events_, (Lines{"send 23/52", "send 23/54", "send 23/54"}));
}

}  // namespace
