// The program's wiring of the hook tables that reach the login windows: the
// test-account replies.
#include <gtest/gtest.h>

#include <string>

#include "app/links.h"
#include "login/login_messages.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"

namespace {

TEST(LoginLinks, TestAccountRepliesReachTheirWindows) {
  THv_CBAccChangePass pass;
  TPhoneLockForm lock;
  CBAccChangePass = &pass;
  PhoneLockForm = &lock;
  WireLoginLinks();

  TestAccountLinks().RevTestAccount(std::string("\x64\x02q1", 4));
  LoginReplyLinks().RevPhoneLock(std::string("\x0B\x01", 2));
  EXPECT_TRUE(pass.Visible);
  EXPECT_TRUE(lock.Visible);

  TestAccountLinks() = {};
  LoginReplyLinks() = {};
  CBAccChangePass = nullptr;
  PhoneLockForm = nullptr;
}

}  // namespace
