/*
 * Server-sent bodies 103/1, 104/15 and 0/4 go through the real dispatcher here, and the tests
 * check what they leave in the settings window, the login record and the server list. A move logs
 * out first, then stores an address, a delay and a reconnect slot, and falls due once the stepped
 * clock has passed the delay. The fixture swaps in a settings window that records the log-out
 * instead of performing it, so the order of the two steps can be checked.
 */
#include "login/interserver_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/server_ini.h"
#include "login/login_messages.h"
#include "login/server_notice.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;

// The settings window with its log-out recorded: the hop must end the game
// first and only then arm the reconnection.
struct RecordingSystemForm : TFq_SystemForm {
  // The base log-out is not called, so the fields armed by the move stay readable. SwitchState is
  // copied at the moment of the call, which is what proves the order.
  void Logout() override {
    ++Logouts;
    armedAtLogout = SwitchState;
  }
  int Logouts = 0;
  // Starts outside the 0 and 1 seen in SwitchState, so a log-out that never ran cannot pass for
  // one that came before arming.
  uint8_t armedAtLogout = 255;
};

struct HopWorld : logintest::LoginWorld {
  HopWorld()
      : LoginWorld{[](net::Dispatcher& h, net::Composer&) { RegisterInterserverMessages(h); },
                   RegisterHelloMessages} {
    SystemForm = &Hopper;
    SelectServerForm = &List;
    // The replacement text has to be in place before Rows.Load() reads it. Section 95 supplies the
    // interserver's address, port included.
    SetServerIniReplacement("01[Home]\r\nGate*10.0.0.1\r\n95[Inter]\r\nInter*10.9.9.9:7000\r\n");
    List.Rows.Load();
    LoginAccount().AccountName = "Xy1234";
    // The stored account "old" differs from AccountName on purpose: after a hop ReconnectAccount
    // must be "Xy1234", while the password given here is kept.
    Login.SetReconnect("old", "pass99");
  }
  ~HopWorld() {
    ClearServerIniReplacement();
    ResetLoginAccount();
    SelectServerForm = nullptr;
  }
  // ASSERT_TRUE leaves only this helper, so a test carries on after a body that was not handled.
  void Receive(const std::string& body) { ASSERT_TRUE(Connect.DispatchBody(body)); }

  RecordingSystemForm Hopper;
  TFq_SelectServer List;
};

// The slot follows from the account number: 4'499'999 still gives slot 1, 4'500'000 gives slot 2.
TEST(InterserverMove, ArmsTheReconnectionToAListedAddress) {
  struct Case {
    const char* name;
    std::string body;
    uint32_t account;
    std::string address;  // empty: the first listed server
    uint32_t delay;
    bool interserver;
    uint8_t slot;
  };
  const Case cases[] = {
      {"to the interserver", B({103, 1, 1}), 4'499'999, "10.9.9.9:7000", 3, true, 1},
      {"second character", B({103, 1, 1}), 4'500'000, "10.9.9.9:7000", 3, true, 2},
      {"back home", B({103, 1, 2}), 12, "", 5, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HopWorld w;
    w.Player.AccountNumber = c.account;
    w.Receive(c.body);
    EXPECT_EQ(w.Hopper.Logouts, 1);
    EXPECT_EQ(w.Hopper.armedAtLogout, 0) << "logged out before the move is armed";
    EXPECT_EQ(w.Hopper.SwitchState, 1);
    EXPECT_EQ(w.Hopper.SwitchAddress, c.address);
    EXPECT_EQ(w.Hopper.SwitchHasAddress, !c.address.empty());
    EXPECT_EQ(w.Hopper.SwitchDelaySeconds, c.delay);
    EXPECT_EQ(w.Hopper.OnInterserver, c.interserver);
    EXPECT_EQ(w.Hopper.ReconnectState, 1);
    EXPECT_EQ(LoginAccount().ReconnectSlot, c.slot);
    EXPECT_EQ(w.Login.ReconnectAccount, "Xy1234");
    EXPECT_EQ(w.Login.ReconnectPassword, "pass99");
  }
}

// Way 2 waits 5 seconds: at 4'999 ms the move is not due, one millisecond later it is.
TEST(InterserverMove, DueOnlyAfterItsDelayOnTheClock) {
  HopWorld w;
  w.Receive(B({103, 1, 2}));
  w.Clock.Advance(4'999);
  EXPECT_FALSE(w.Hopper.SwitchDue());
  w.Clock.Advance(1);
  EXPECT_TRUE(w.Hopper.SwitchDue());
}

TEST(InterserverMove, UnknownWaysAndShortBodiesDoNothing) {
  for (const std::string& body : {B({103, 1, 3}), B({103, 1, 0}), B({103, 1})}) {
    HopWorld w;
    // Dispatched directly because Receive insists on success, and the result for a short body is
    // left open here.
    w.Connect.DispatchBody(body);
    EXPECT_EQ(w.Hopper.Logouts, 0);
    EXPECT_EQ(w.Hopper.SwitchState, 0);
    EXPECT_EQ(w.Hopper.ReconnectState, 0);
  }
}

TEST(InterserverMove, WithoutAListedInterserverNoAddressIsUsed) {
  HopWorld w;
  SetServerIniReplacement("01[Home]\r\nGate*10.0.0.1\r\n");
  // The constructor has already loaded rows with an interserver, so they must be loaded again for
  // the new text to count.
  w.List.Rows.Load();
  w.Receive(B({103, 1, 1}));
  EXPECT_FALSE(w.Hopper.SwitchHasAddress);
  EXPECT_EQ(w.Hopper.SwitchAddress, "");
}

// A hop needs a last address, a number other than 255 and no phone lock. If one of these fails,
// the log-out still happens but SwitchState stays 0.
TEST(MoveBack, GoesToTheLastListedServerOrJustLogsOut) {
  struct Case {
    const char* name;
    std::string last;
    uint8_t number;
    bool phoneLock;
    bool hops;
  };
  const Case cases[] = {
      {"last server", "10.0.0.1", 7, false, true},
      {"no address", "", 7, false, false},
      {"number 255", "10.0.0.1", 255, false, false},
      {"phone lock", "10.0.0.1", 7, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HopWorld w;
    w.List.Rows.LastServerAddress = c.last;
    w.List.Rows.LastServerNumber = c.number;
    w.List.Rows.ServerNumber = 1;
    w.PhoneLock.PhoneLockMark = c.phoneLock;
    w.Receive(B({104, 15}));
    EXPECT_EQ(w.Hopper.Logouts, 1);
    EXPECT_EQ(w.Hopper.SwitchState, c.hops ? 1 : 0);
    if (!c.hops) continue;
    EXPECT_EQ(w.Hopper.SwitchAddress, "10.0.0.1");
    EXPECT_EQ(w.Hopper.SwitchDelaySeconds, 3u);
    EXPECT_TRUE(w.Hopper.OnInterserver);
    // The list's current server changes from 1 to the last server's 7.
    EXPECT_EQ(w.List.Rows.ServerNumber, 7);
  }
}

TEST(InterserverMove, AServerNoticeForgetsThePendingMove) {
  HopWorld w;
  w.Receive(B({103, 1, 1}));
  w.Receive(B({0, 4}));
  EXPECT_EQ(w.Hopper.SwitchState, 0);
  // Ten seconds is well past the 3 second delay of this move, so only the cleared state can keep
  // it from being due.
  w.Clock.Advance(10'000);
  EXPECT_FALSE(w.Hopper.SwitchDue());
}

TEST(InterserverMove, TheWorldEntryKeepsTheFlagOnlyAtTheInterserver) {
  struct Case {
    std::string address;
    bool interserver;
  };
  for (const Case& c : {Case{"10.9.9.9:7000", true}, Case{"10.0.0.1", false}, Case{"", false}}) {
    SCOPED_TRACE(c.address);
    TFq_SystemForm form;
    form.InterserverAddress = "10.9.9.9:7000";
    form.PrepareServerHop(c.address, 3);
    // Set by hand after the hop is prepared, so each case starts from true and a false result must
    // come from EnteredAfterHop comparing the addresses. The address is used up either way.
    form.OnInterserver = true;
    form.EnteredAfterHop();
    EXPECT_EQ(form.OnInterserver, c.interserver);
    EXPECT_EQ(form.SwitchAddress, "");
    EXPECT_FALSE(form.SwitchHasAddress);
  }
}

}  // namespace
