/*
 * Requests and replies of major 63 are checked from both ends: Send builds a body from the login
 * window, the account record and the item file size, and the queued bytes are compared exactly,
 * while DispatchBody feeds in replies whose effects show in the player, the record and the
 * windows. The mask and the file size are both part of a login body, so the fixture pins them. The
 * account number parser and the item file check are also tested directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "login/login_messages.h"
#include "tests/login/login_world.h"

namespace {

using nettest::B;
using Strings = std::vector<std::string>;

// Records the slot instead of entering the game, so the reconnection test can see which character
// would have been chosen.
struct SpyCharacters : TFq_SelectCharacter {
  std::vector<int> Entered;
  void EnterGame(uint8_t Mode) override { Entered.push_back(Mode); }
};

// The protocol world plus the character list, a fixed mask and a known item
// file size; the login record and the hooks are put back afterwards.
class LoginMessages : public ::testing::Test {
 protected:
  LoginMessages() {
    SelectCharacterForm = &characters_;
    savedItemFileSize_ = ItemFileSize;
    ItemFileSize = 123'456;
    SetLoginMaskSource([] { return uint8_t(0x5A); });
    ResetLoginAccount();
  }
  // Runs before the members are destroyed, so SelectCharacterForm is already null when characters_
  // goes away.
  ~LoginMessages() override {
    ResetLoginAccount();
    SetLoginMaskSource(nullptr);
    ItemFileSize = savedItemFileSize_;
    SelectCharacterForm = nullptr;
  }

  // Send takes the account and password from these two texts, so they must be filled before a 63/1
  // or 63/4 request.
  void TypeLogin(const std::string& account, const std::string& password) {
    w_.Login.AccountText = account;
    w_.Login.PasswordText = password;
  }

  logintest::LoginWorld w_{RegisterLoginMessages};
  SpyCharacters characters_;
  int64_t savedItemFileSize_ = 0;
};

// For "AB102" the 63/1 body holds the password length 4, the number 102 as four bytes low first,
// the prefix 'A' 'B', two fixed bytes, the password, the check length 6, the mask 0x5A and the
// masked digits of 123456: '1' is 0x31 ^ 0x5A = 0x6B. With no item file the length is 0 but the
// mask is still sent. An account shorter than two characters sends two spaces as its prefix. The
// named login 63/4 instead carries the whole account, preceded by its length.
TEST_F(LoginMessages, RequestBodies) {
  struct Case {
    const char* name;
    std::string account;
    std::string password;
    int64_t itemFileSize;
    uint8_t minor;
    uint32_t arg;
    std::string body;
  };
  const Case cases[] = {
      {"login", "AB102", "abcd", 123'456, 1, 0,
       B({0x3F, 0x01, 0x04, 0x66, 0x00, 0x00, 0x00, 'A',  'B',  0x8B, 0x04, 0x61,
          0x62, 0x63, 0x64, 0x06, 0x5A, 0x6B, 0x68, 0x69, 0x6E, 0x6F, 0x6C})},
      {"login without an item file", "AB102", "abcd", 0, 1, 0,
       B({0x3F, 1, 4, 0x66, 0, 0, 0, 'A', 'B', 0x8B, 0x04, 'a', 'b', 'c', 'd', 0, 0x5A})},
      {"short account", "A", "pw", 0, 1, 0,
       B({0x3F, 1, 2, 0, 0, 0, 0, ' ', ' ', 0x8B, 0x04, 'p', 'w', 0, 0x5A})},
      {"named login", "player1", "abcd", 7, 4, 0,
       B({0x3F, 4,   7,   'p', 'l', 'a',  'y',  'e', 'r',  '1',
          4,    'a', 'b', 'c', 'd', 0x8B, 0x04, 1,   0x5A, '7' ^ 0x5A})},
      {"leave", "", "", 0, 0, 0, B({0x3F, 0})},
      {"choose slot 1", "", "", 0, 2, 1, B({0x3F, 2, 1})},
      {"choose slot 2", "", "", 0, 2, 2, B({0x3F, 2, 2})},
      {"back from creation", "", "", 0, 3, 0, B({0x3F, 3})},
      {"cancel the test account", "", "", 0, 102, 0, B({0x3F, 102})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w_.ClearSent();
    TypeLogin(c.account, c.password);
    ItemFileSize = c.itemFileSize;
    w_.Connect.Send(63, c.minor, c.arg);
    EXPECT_EQ(w_.Sent(), Strings{c.body});
  }
}

TEST_F(LoginMessages, RefusedRequestsQueueNothing) {
  // Account 102 is a game master's: no second character.
  w_.Player.AccountNumber = 102;
  w_.Connect.Send(63, 2, 2);
  w_.Connect.Send(63, 2, 0);
  // 256 would become 0 if cut to the single slot byte, so the argument has to be checked at full
  // width.
  w_.Connect.Send(63, 2, 256);
  w_.Connect.Send(63, 5, 0);  // no such request
  w_.Connect.Send(63, 100, 0);
  EXPECT_TRUE(w_.Sent().empty());
  // Slot 1 still passes for the same account, so the refusals above concern the slot and not the
  // account as a whole.
  w_.Connect.Send(63, 2, 1);
  EXPECT_EQ(w_.Sent(), Strings{B({0x3F, 2, 1})});

  // Without a login window there is nothing to log in with.
  IDPassoredForm = nullptr;
  // The accepted slot choice is still recorded and would hide whether the next two requests queue
  // anything.
  w_.ClearSent();
  w_.Connect.Send(63, 1, 0);
  w_.Connect.Send(63, 4, 0);
  EXPECT_TRUE(w_.Sent().empty());
}

TEST_F(LoginMessages, LoginPreparesTheLocalPlayerAndLeavingClearsIt) {
  // A leftover number shows that a login with an unreadable number overwrites it with 0 and does
  // not keep the old one.
  w_.Player.AccountNumber = 999;
  TypeLogin("AB1o", "secret");
  w_.Connect.Send(63, 1, 0);  // "1o" is no number: account 0
  EXPECT_EQ(w_.Player.AccountNumber, 0u);
  EXPECT_EQ(LoginAccount().AccountName, "AB1o");
  EXPECT_EQ(LoginAccount().RememberedPassword, kRememberedPasswordPlaceholder);
  for (const std::string& body : w_.Sent())
    EXPECT_EQ(body.find("000000"), body.npos);  // the placeholder never goes out

  TypeLogin("AB77", "secret");
  w_.Connect.Send(63, 1, 0);
  EXPECT_EQ(w_.Player.AccountNumber, 77u);

  // A named account carries no number, so 63/4 must clear the one left from an earlier login.
  w_.Player.AccountNumber = 5;
  TypeLogin("named", "secret");
  w_.Connect.Send(63, 4, 0);
  EXPECT_EQ(w_.Player.AccountNumber, 0u);
  EXPECT_EQ(LoginAccount().AccountName, "named");

  w_.Player.Id = 4'500'077;
  w_.Player.AccountNumber = 77;
  w_.Connect.Send(63, 0, 0);
  EXPECT_EQ(w_.Player.Id, 0u);
  EXPECT_EQ(w_.Player.AccountNumber, 0u);
}

// Bodies of minors 1, 4 and 101 contain a password. They are sent but skipped by the capture,
// which stays armed until a body without one comes along.
TEST_F(LoginMessages, PasswordBodiesAreNeverCaptured) {
  LoginAccount().TestAccountPassword = "newpw";
  TypeLogin("AB102", "abcd");
  for (const uint8_t minor : {1, 4, 101}) {
    SCOPED_TRACE(int(minor));
    net::Connection().CaptureProtocol = true;
    w_.Connect.Send(63, minor, 0);
    EXPECT_EQ(CapturedProtocolBody, "");
    EXPECT_TRUE(net::Connection().CaptureProtocol);  // still waiting for a plain body
  }
  // Shows that the 101 request really went out, so the empty capture does not come from a missing
  // send.
  EXPECT_EQ(w_.Sent().back(), B({0x3F, 101, 5, 'n', 'e', 'w', 'p', 'w'}));
  w_.Connect.Send(63, 2, 1);
  EXPECT_EQ(CapturedProtocolBody, B({0x3F, 2, 1}));
}

// The password length is one byte, so 255 characters is the most that fits. With 256 the request
// raises before it queues a body or touches the account number, which stays 9.
TEST_F(LoginMessages, OverlongPasswordRaisesAndQueuesNothing) {
  TypeLogin("AB102", std::string(256, 'x'));
  w_.Player.AccountNumber = 9;
  EXPECT_THROW(w_.Connect.Send(63, 1, 0), net::RangeError);
  EXPECT_THROW(w_.Connect.Send(63, 4, 0), net::RangeError);
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_EQ(w_.Player.AccountNumber, 9u);
  TypeLogin("AB102", std::string(255, 'x'));
  w_.Connect.Send(63, 1, 0);
  ASSERT_EQ(w_.Sent().size(), 1u);
  // The cast is needed because a plain char may be signed and would then compare as -1.
  EXPECT_EQ(uint8_t(w_.Sent()[0][2]), 255);
}

// The first two characters are skipped and the rest must be digits only, up to 2147483647. Signs,
// spaces, stray letters and larger values all give 0; nothing is clamped or partly read.
TEST(LoginAccountNumber, FromTheThirdCharacterOn) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"AB102", 102},
      {"AB0", 0},
      {"AB", 0},
      {"A", 0},
      {"", 0},
      {"AB2147483647", 2147483647u},
      {"AB2147483648", 0},
      {"AB99999999999", 0},
      {"AB-5", 0},
      {"AB+5", 0},
      {"AB1 ", 0},
      {"AB 1", 0},
      {"AB1o2", 0},
      {"AB007", 7},
  };
  for (const auto& [account, number] : cases)
    EXPECT_EQ(AccountNumberOf(account), number) << account;
}

// Each decimal digit is XORed with the mask, so a mask of 0 leaves "9" readable. A size of zero or
// below gives an empty check.
TEST(LoginItemFileCheck, MaskedDecimalSize) {
  EXPECT_EQ(ItemFileCheck(123'456, 0x5A), B({0x6B, 0x68, 0x69, 0x6E, 0x6F, 0x6C}));
  EXPECT_EQ(ItemFileCheck(9, 0), "9");
  EXPECT_EQ(ItemFileCheck(0, 0x5A), "");
  EXPECT_EQ(ItemFileCheck(-1, 0x5A), "");
}

TEST_F(LoginMessages, RepliesAreRouted) {
  // The number arrives as four bytes, low byte first: 0x66 0 0 0 is 102.
  EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 2, 0x66, 0, 0, 0})));
  EXPECT_EQ(w_.Player.AccountNumber, 102u);
  // A short account number reads as 0 and is survived.
  EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 2, 0x66})));
  EXPECT_EQ(w_.Player.AccountNumber, 0u);

  EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 3, 'a', 'c', 'c'})));
  EXPECT_EQ(LoginAccount().AccountText, "acc");

  const std::string list = B({63, 1, 1, 3, 'A', 'n', 'n'});
  EXPECT_TRUE(w_.Connect.DispatchBody(list));
  // The list is stored without its major byte, so it begins with the minor. Outside a reconnection
  // it only waits for a choice and enters nobody.
  EXPECT_EQ(characters_.CharacterListBody, list.substr(1));
  EXPECT_TRUE(characters_.Entered.empty());

  // The test account's window takes the offer and then the new number.
  EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 100, 2, 'a', 'b'})));
  EXPECT_EQ(w_.TestAccount.TestAccount, "ab");
  EXPECT_TRUE(w_.TestAccount.Visible);
  EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 101, 1, 2, 3, 4})));
  EXPECT_EQ(w_.Player.AccountNumber, 0x04030201u);
  EXPECT_FALSE(w_.TestAccount.Visible);

  EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 50})));  // other minors are ignored
  EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 0})));
}

TEST_F(LoginMessages, TestAccountNoticesShowTheirText) {
  const std::pair<uint8_t, const char*> cases[] = {
      {102, "Account cancel"},
      {103, "Same IP can use 20accounts a day"},
      {104, "Server is busy"},
  };
  for (const auto& [minor, text] : cases) {
    EXPECT_TRUE(w_.Connect.DispatchBody(B({63, minor})));
    EXPECT_EQ(w_.Timed.Text, text);
  }
  // The open test-account window is refused: back to the login window.
  w_.TestAccount.Show();
  // Hidden first, so that its being visible afterwards can only come from the notice. The notice
  // also resets the account number, here 9, to 0.
  w_.Login.Hide();
  w_.Player.AccountNumber = 9;
  EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 104})));
  EXPECT_FALSE(w_.TestAccount.Visible);
  EXPECT_TRUE(w_.Login.Visible);
  EXPECT_EQ(w_.Player.AccountNumber, 0u);
  // Without the window the text alone is shown.
  CBAccChangePass = nullptr;
  w_.Timed.Text.clear();
  EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 102})));
  EXPECT_EQ(w_.Timed.Text, "Account cancel");
}

// Entry needs ReconnectState 2 and slot 1 or 2. States 1 and 3 enter nobody even with a valid
// slot, and in state 2 slots 0 and 3 are ignored.
TEST_F(LoginMessages, ReconnectEntersWithTheNamedSlotOnly) {
  struct Case {
    uint8_t state;
    uint8_t slot;
    std::vector<int> entered;
  };
  const Case cases[] = {
      {2, 1, {1}}, {2, 2, {2}}, {2, 0, {}}, {2, 3, {}}, {1, 2, {}}, {3, 1, {}},
  };
  for (const Case& c : cases) {
    // Names the case by two digits, such as 21 for state 2 with slot 1.
    SCOPED_TRACE(int(c.state) * 10 + c.slot);
    characters_.Entered.clear();
    w_.System.ReconnectState = c.state;
    LoginAccount().ReconnectSlot = c.slot;
    EXPECT_TRUE(w_.Connect.DispatchBody(B({63, 1})));
    EXPECT_EQ(characters_.Entered, c.entered);
  }
}

}  // namespace
