#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ride_offsets.h"
#include "fixtures/ride_adjust_writer.h"
#include "login/create_character.h"
#include "login/login_replies.h"
#include "net/queues.h"
#include "platform/files.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

// The protocol world plus the character list and the game control's flags
// the replies read and set; the hooks and the stage counter are put back
// afterwards.
class LoginReplies : public ::testing::Test {
 protected:
  LoginReplies() {
    SelectCharacterForm = &characters_;
    GroundStage = 0;
    TLoginReplyLinks& links = ::LoginReplyLinks();
    links.InWorld = [this] { return inWorld_; };
    links.MarkLoggedIn = [this] { loggedIn_ = true; };
  }
  ~LoginReplies() override {
    ::LoginReplyLinks() = {};
    GroundStage = 0;
    SelectCharacterForm = nullptr;
  }

  // Major 1 is sensitive in the program's list.
  logintest::LoginWorld w_{RegisterLoginReplies, [](net::Dispatcher& handlers, net::Composer&) {
                             handlers.markSensitive(1);
                           }};
  TFq_SelectCharacter characters_;
  bool inWorld_ = false;
  bool loggedIn_ = false;
};

// Four bytes of seconds, low byte first.
std::string Seconds(uint8_t minor, uint32_t s) {
  return B({1, minor, int(s & 0xFF), int((s >> 8) & 0xFF), int((s >> 16) & 0xFF), int(s >> 24)});
}

TEST_F(LoginReplies, LockNoticesShowTheDaysLeft) {
  struct Case {
    std::string body;
    std::string text;
  };
  const Case cases[] = {
      {Seconds(8, 0), "Char is locked yet1Day "},
      {Seconds(8, 86'399), "Char is locked yet1Day "},
      {Seconds(8, 86'400), "Char is locked yet2Day "},
      {Seconds(10, 21'600'000), "Acct locked"},
      {Seconds(10, 21'686'400), "Account still locked252Day "},
      {Seconds(10, 21'513'600), "Account still locked250Day "},
      {Seconds(12, 172'800), "IP blockded yet3Day "},
      {Seconds(12, 0xFFFFFFFF), "IP blockded yet49711Day "},
      // Fewer than four bytes of seconds read as 0.
      {B({1, 8, 0x80, 0x51}), "Char is locked yet1Day "},
      {B({1, 10}), "Account still locked1Day "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The notice as made (a window cannot be assigned), with the update button up.
    TQo_WillCloseForm1& notice = w_.WillClose;
    notice.Visible = false;
    notice.Text.clear();
    notice.TextBox.Visible = true;
    notice.BackButton.Visible = notice.ExitButton.Visible = notice.ExitButton2.Visible = false;
    notice.SetPicture("", 0, 0, 0, 0);
    notice.UpdateButton.Visible = true;
    EXPECT_TRUE(w_.Connect.DispatchBody(c.body));
    EXPECT_EQ(w_.WillClose.Text, c.text);
    EXPECT_TRUE(w_.WillClose.Visible);
    EXPECT_TRUE(w_.WillClose.BackButton.Visible);
    EXPECT_TRUE(w_.WillClose.ExitButton.Visible);
    EXPECT_FALSE(w_.WillClose.UpdateButton.Visible);
  }
}

TEST_F(LoginReplies, RefusalsReturnToAnEmptyLoginWindow) {
  const std::pair<uint8_t, const char*> cases[] = {
      {5, "Unable to connect, try again"},
      {6, "Wrong password"},
      {7, "Server not responding, try again"},
  };
  for (const auto& [minor, text] : cases) {
    SCOPED_TRACE(text);
    w_.Login.Visible = false;
    w_.Login.AccountText = "AB102";
    w_.Login.PasswordText = "abcd";
    w_.Timed.Text.clear();
    EXPECT_TRUE(w_.Connect.DispatchBody(B({1, minor})));
    EXPECT_TRUE(w_.Login.Visible);
    EXPECT_EQ(w_.Login.AccountText, "");
    EXPECT_EQ(w_.Login.PasswordText, "");
    EXPECT_EQ(w_.Timed.Text, text);
    EXPECT_EQ(w_.Timed.DurationMs, 2'000);

    // In the game world the refusal does nothing.
    inWorld_ = true;
    w_.Login.Visible = false;
    w_.Login.PasswordText = "abcd";
    w_.Timed.Text.clear();
    EXPECT_TRUE(w_.Connect.DispatchBody(B({1, minor})));
    EXPECT_FALSE(w_.Login.Visible);
    EXPECT_EQ(w_.Login.PasswordText, "abcd");
    EXPECT_EQ(w_.Timed.Text, "");
    inWorld_ = false;
  }
}

TEST_F(LoginReplies, OpenCreationReadsTheSecondByteOnlyAfterZero) {
  struct Case {
    std::string body;
    std::vector<int> hook;  // NoPasswordStep, UseAccountPasswordForm
  };
  const Case cases[] = {
      {B({1, 3, 1}), {1, 0}},
      {B({1, 3, 1, 9}), {1, 0}},
      {B({1, 3, 0, 1}), {0, 1}},
  };
  TGY_CreateCharacter creation;
  CreateCharacterForm = &creation;
  for (const Case& c : cases) {
    creation.NoPasswordStep = creation.UseAccountPasswordForm = 99;
    creation.Hide();
    w_.Player.Id = 0;
    w_.Player.AccountNumber = 5'000;
    loggedIn_ = false;
    characters_.Visible = true;
    const uint32_t stage = GroundStage;
    EXPECT_TRUE(w_.Connect.DispatchBody(c.body));
    EXPECT_EQ((std::vector<int>{creation.NoPasswordStep, creation.UseAccountPasswordForm}), c.hook);
    EXPECT_TRUE(creation.Visible) << "the creation window opens";
    EXPECT_EQ(w_.Player.Id, 5'000u);
    EXPECT_TRUE(loggedIn_);
    EXPECT_FALSE(characters_.Visible);
    EXPECT_EQ(GroundStage, stage + 1);
  }
  CreateCharacterForm = nullptr;
}

TEST_F(LoginReplies, ShortBodiesRaiseAndTheNextMessageStillArrives) {
  TGY_CreateCharacter creation;
  CreateCharacterForm = &creation;
  std::vector<uint32_t> left;
  ::LoginReplyLinks().PlayerLeft = [&](uint32_t id) { left.push_back(id); };
  w_.Player.AccountNumber = 77;
  characters_.Visible = true;

  // 1/3 without its byte, and 1/3 at 0 without the second: both raise, the
  // first after setting the id and hiding the list.
  EXPECT_FALSE(w_.Connect.DispatchBody(B({1, 3})));
  EXPECT_EQ(w_.Player.Id, 77u);
  EXPECT_TRUE(loggedIn_);
  EXPECT_FALSE(characters_.Visible);
  EXPECT_FALSE(w_.Connect.DispatchBody(B({1, 3, 0})));
  EXPECT_FALSE(w_.Connect.DispatchBody(B({1})));  // no minor
  EXPECT_FALSE(creation.Visible) << "no creation window";
  EXPECT_EQ(GroundStage, 0u);
  // Major 1 is logged by code and length only.
  for (const std::string& line : w_.Log.Lines())
    EXPECT_EQ(line.find("01 03"), line.npos) << line;
  EXPECT_EQ(w_.Log.Lines().size(), 3u);

  // The receive loop goes on with the next body of the frame.
  net::Wk_AddRevQueue(B({1, 3}));
  net::Wk_AddRevQueue(B({1, 1, 0x39, 0x30, 0, 0}));
  net::Wk_DelRevQueue();
  EXPECT_EQ(left, (std::vector<uint32_t>{12'345}));
  CreateCharacterForm = nullptr;
}

TEST_F(LoginReplies, PayloadsAreHandedOnWhole) {
  Strings got;
  std::vector<uint32_t> left;
  ::LoginReplyLinks().RecvServerInfo = [&](std::string_view p) {
    got.push_back("info " + std::string(p));
  };
  ::LoginReplyLinks().PlayerLeft = [&](uint32_t id) { left.push_back(id); };

  EXPECT_TRUE(w_.Connect.DispatchBody(B({1, 9, 0x4D, 0x04, 1, 'S'})));
  EXPECT_TRUE(w_.Connect.DispatchBody(B({1, 11, 2})));
  EXPECT_TRUE(w_.Connect.DispatchBody(B({1, 32, 7})));
  EXPECT_TRUE(w_.Connect.DispatchBody(B({1, 1, 1, 0, 0, 0})));
  EXPECT_TRUE(w_.Connect.DispatchBody(B({1, 1, 1})));  // a short id reads as 0
  EXPECT_EQ(got, (Strings{"info " + B({9, 0x4D, 0x04, 1, 'S'})}));
  EXPECT_TRUE(w_.PhoneLock.PhoneLockMark);  // 1/11 reaches the phone lock window
  EXPECT_EQ(left, (std::vector<uint32_t>{1, 0}));

  // Other minors are ignored; without hooks nothing happens either.
  ::LoginReplyLinks() = {};
  for (const int minor : {0, 1, 2, 4, 9, 11, 13, 31, 32, 33, 255})
    EXPECT_TRUE(w_.Connect.DispatchBody(B({1, minor, 0, 0, 0, 0}))) << minor;
  EXPECT_FALSE(w_.WillClose.Visible);
}

// 1/32: the ride-pet adjust file is read again, so an edited file applies
// from the next frame.
TEST_F(LoginReplies, ReloadingRidePetsReadsTheEditedAdjustFile) {
  const std::string savedRoot = platform::InstallRoot();
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  fixtures::WriteRideAdjustFile(dir.Path(), {"npccount=1", "npcpic=2500", "pose=sit"});
  Pv_TRidePet ride;
  RidePet = &ride;
  EXPECT_EQ(ride.FilePose(2500), 46);
  fixtures::WriteRideAdjustFile(dir.Path(), {"npccount=1", "npcpic=2500", "pose=stand"});
  EXPECT_TRUE(w_.Connect.DispatchBody(B({1, 32})));
  EXPECT_EQ(ride.FilePose(2500), 8);
  RidePet = nullptr;
  EXPECT_TRUE(w_.Connect.DispatchBody(B({1, 32}))) << "nothing to reload";
  platform::SetInstallRoot(savedRoot);
  platform::ForgetDirectoryCache();
}

}  // namespace
