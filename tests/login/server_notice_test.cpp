/*
 * Tests how a server notice, a message of major 0 whose minor is the code, turns into a kept
 * reason text and a closing window with a fitting set of buttons. DispatchBody takes the raw bytes
 * to the handler, which composes the reason, sets up the windows, answers with a hello and starts
 * a transition. The world built in a test holds the windows and records what was sent, so the
 * table of codes gets a fresh one for each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "login/login_replies.h"
#include "login/server_notice.h"
#include "platform/files.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

// The hello family, with the main window's transition recorded.
struct NoticeWorld : logintest::LoginWorld {
  NoticeWorld() : LoginWorld{RegisterHelloMessages} {
    LoginReplyLinks().StartTransition = [this](uint8_t kind) { Transitions.push_back(kind); };
  }
  // The callback captures this and sits in links that are reached from outside the world, so it is
  // emptied before the object goes.
  ~NoticeWorld() { LoginReplyLinks().StartTransition = {}; }
  std::vector<int> Transitions;
};

TEST(Hello, IsTheSingleByteZeroForAnyMinor) {
  NoticeWorld w;
  w.Connect.Send(0, 0, 0);
  w.Connect.Send(0, 9, 1234);
  EXPECT_EQ(w.Sent(), (Strings{B({0}), B({0})}));
  w.ClearSent();
  SocketOpenedFlag = 0;
  w.Connect.Send(0, 0, 0);
  EXPECT_TRUE(w.Sent().empty());
}

TEST(ServerNotice, KeptReasonAndButtons) {
  struct Case {
    uint8_t code;
    uint32_t playerId;
    std::string reason;
    // Back, exit, update, second exit, text box.
    std::string buttons;
  };
  // The button string has a fixed place per control: "-XU-T" means exit, update and text box
  // shown, back and second exit hidden. The player id can change the reason: for code 20 the ids 7
  // and 16 get the worded text, while 17 and 1000 get "DC: 20". Code 77 gives the same text for
  // both of its ids, and a code without a text of its own, such as 200, falls back to the 255
  // reason.
  const Case cases[] = {
      {17, 1000, "17:Update game files", "-XU-T"},
      {20, 1000, "DC: 20", "---XT"},
      {20, 7, "20:Server is down", "---XT"},
      {20, 16, "20:Server is down", "---XT"},
      {20, 17, "DC: 20", "---XT"},
      {77, 1000, "Server unavailable", "BX-XT"},
      {77, 7, "Server unavailable", "BX-XT"},
      {200, 1000, "255:Unable to connect", "---XT"},
      {0, 1000, "255:Unable to connect", "---XT"},
      {39, 1000, "255:Unable to connect", "---XT"},
      {82, 1000, "82:", "---X-"},
      {4, 1000, "DC: 4", "BX-XT"},
      {16, 6, "16:Illegal login IP ", "---XT"},
      {83, 1000, "83:\xB3\xE6\xA4\x40IP\xB3\x73\xBD\x75\xBC\xC6\xA4\x77\xB9\x46\xA4\x57\xAD\xAD",
       "---XT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    NoticeWorld w;
    // The reason depends on this id, and a notice can also reset the id to 0, so the text has to
    // be composed before the reset.
    w.Player.Id = c.playerId;
    w.WillClose.ExitButton2.Visible = true;  // kept by back-and-exit codes
    EXPECT_TRUE(w.Connect.DispatchBody(B({0, c.code})));
    EXPECT_EQ(net::Connection().DisconnectReason, c.reason);
    EXPECT_EQ(w.WillClose.Text, c.reason);
    EXPECT_TRUE(w.WillClose.Visible);
    const TQo_WillCloseForm1& f = w.WillClose;
    const std::string buttons = {f.BackButton.Visible ? 'B' : '-', f.ExitButton.Visible ? 'X' : '-',
                                 f.UpdateButton.Visible ? 'U' : '-',
                                 f.ExitButton2.Visible ? 'X' : '-', f.TextBox.Visible ? 'T' : '-'};
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(f.PictureName, c.code == 82 ? "Form_IPLouckERR" : "");
    // Every notice answers with one hello and starts transition 1.
    EXPECT_EQ(w.Sent(), Strings{B({0})});
    EXPECT_EQ(w.Transitions, std::vector<int>{1});
    EXPECT_EQ(w.System.ReconnectState, 3);
  }
}

TEST(ServerNotice, IpLockShowsThePictureWithoutTheTextBox) {
  NoticeWorld w;
  w.Connect.DispatchBody(B({0, 82}));
  EXPECT_EQ(w.WillClose.PictureName, "Form_IPLouckERR");
  EXPECT_EQ(std::vector<int32_t>({w.WillClose.PictureX, w.WillClose.PictureY,
                                  w.WillClose.PictureWidth, w.WillClose.PictureHeight}),
            std::vector<int32_t>({300, 80, 200, 150}));
  EXPECT_FALSE(w.WillClose.TextBox.Visible);
}

TEST(ServerNotice, SideWindowsAndLoginState) {
  NoticeWorld w;
  w.Player.Id = 42;
  w.Player.AccountNumber = 102;
  w.PhoneLock.Visible = true;
  w.TestAccount.Visible = true;
  w.System.AutoReconnect = 1;
  w.Login.AutoLogin = true;
  w.Connect.DispatchBody(B({0, 19}));
  EXPECT_FALSE(w.PhoneLock.Visible);
  EXPECT_FALSE(w.TestAccount.Visible);
  EXPECT_EQ(w.Player.Id, 0u);
  EXPECT_EQ(w.Player.AccountNumber, 0u);
  EXPECT_TRUE(w.Timed.Visible);
  EXPECT_EQ(w.Timed.Text, "Account cancel");
  EXPECT_EQ(w.Timed.DurationMs, 2'000);
  // Only the update notice turns the automatic reconnection off.
  EXPECT_EQ(w.System.AutoReconnect, 1);
  EXPECT_TRUE(w.Login.AutoLogin);
  // The same world takes a second notice, so the two flags that survived code 19 are the ones code
  // 17 clears.
  w.Connect.DispatchBody(B({0, 17}));
  EXPECT_EQ(w.System.AutoReconnect, 0);
  EXPECT_FALSE(w.Login.AutoLogin);
}

TEST(ServerNotice, UpdateNoticeRemovesTheMarksOfAnOldInstallation) {
  // The sizes are one byte apart. A talk.dat smaller than kFreshTalkFileSize makes the notice
  // delete both marker files; at that size or above they stay.
  for (const uintmax_t talkSize : {uintmax_t(830'499), uintmax_t(830'500)}) {
    SCOPED_TRACE(talkSize);
    fixtures::TempDir dir;
    dir.Write("DATA/talk.dat", std::string());
    std::filesystem::resize_file(dir.Path() + "/DATA/talk.dat", talkSize);
    dir.Write("Update2.dat", std::string("2"));
    dir.Write("update3.dat", std::string("3"));
    platform::SetInstallRoot(dir.Path());
    platform::ForgetDirectoryCache();
    {
      NoticeWorld w;
      w.Connect.DispatchBody(B({0, 17}));
      EXPECT_TRUE(w.WillClose.Visible);
    }
    const bool kept = talkSize >= kFreshTalkFileSize;
    EXPECT_EQ(std::filesystem::exists(dir.Path() + "/Update2.dat"), kept);
    EXPECT_EQ(std::filesystem::exists(dir.Path() + "/update3.dat"), kept);
    platform::SetInstallRoot(".");
    platform::ForgetDirectoryCache();
  }
}

TEST(ServerNotice, WithoutACodeNothingHappens) {
  NoticeWorld w;
  EXPECT_FALSE(w.Connect.DispatchBody(B({0})));
  EXPECT_FALSE(w.WillClose.Visible);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.Log.Lines(),
            Strings{"error: 0,- [hello and server notices]: 00 (message without a minor)"});
}

TEST(ServerNotice, EveryCodeHasAReasonOrTheFallback) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    const std::string reason = ComposeNoticeReason(uint8_t(code), 1000);
    const bool own = NoticeReasonText(uint8_t(code)) != nullptr;
    if (!own) {
      EXPECT_EQ(reason, "255:Unable to connect") << code;
    } else if (reason.rfind("DC: ", 0) == 0) {
      EXPECT_EQ(reason, "DC: " + std::to_string(code));
    }
  }
}

}  // namespace
