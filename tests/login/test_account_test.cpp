/*
 * Tests the road of a test account: the server offers an account name, the player types a password
 * twice, the rules accept or refuse it, and the server's reply leads to a further login request.
 * The rule functions are tested alone first, then through the window, whose Rev methods take what
 * the server sends. The window works with the login window, the player and the connection through
 * global pointers, so the fixture points these at its own members and clears them afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gui/lists/editor.h"
#include "login/login_messages.h"
#include "login/login_windows.h"
#include "login/register_windows.h"
#include "login/test_account_windows.h"
#include "net/connect.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/support/recorded_windows.h"

namespace {

struct RuleCase {
  const char* Password;
  const char* Again;
  const char* Refusal;  // "" when accepted
  int32_t DurationMs;
};

TEST(TestAccountPasswordRules, FirstFailingRuleWins) {
  // Lengths from 4 to 12 pass: 12 characters are accepted and 13 refused. "a.b" breaks two rules,
  // and the earlier check decides the text. A space is refused like punctuation. An accepted
  // password has an empty text and a duration of 0.
  const RuleCase cases[] = {
      {"abcd", "abcd", "", 0},
      {"ABCdef123456", "ABCdef123456", "", 0},
      {"ABCdef1234567", "ABCdef1234567", "Password exceed 12 chars", 2'000},
      {"abc", "abc", "Password below 4 ch", 2'000},
      // Punctuation is reported before the length.
      {"a.b", "a.b", "Incorrect pass", 3'000},
      {"abcd", "abce", "Pass not match", 2'000},
      {"ab cd", "ab cd", "Incorrect pass", 3'000},
      {"", "", "Password below 4 ch", 2'000},
  };
  for (const RuleCase& c : cases) {
    const TPasswordRefusal r = CheckTestAccountPassword(c.Password, c.Again);
    EXPECT_EQ(r.Text, c.Refusal) << c.Password;
    EXPECT_EQ(r.DurationMs, c.DurationMs) << c.Password;
  }
}

TEST(TestAccountPasswordRules, SecondPasswordKeepsToSixToTenAndDiffersFromThePassword) {
  // Here 6 and 10 characters are the edges that pass, 5 and 11 the nearest that fail. "secret1"
  // has a valid length and matches its repeat, so it is the comparison with the third argument
  // that refuses it.
  const RuleCase cases[] = {
      {"abcdef", "abcdef", "", 0},
      {"abcdef1234", "abcdef1234", "", 0},
      {"abcde", "abcde", "Pass below 6 chars", 2'000},
      {"abcdef12345", "abcdef12345", "Pass exceeds 10 char", 2'000},
      {"secret1", "secret1", "Can't use same pass", 2'000},
      {"abc-def", "abc-def", "Incorrect pass", 3'000},
      {"abcdef", "abcdeg", "Pass not match", 2'000},
  };
  for (const RuleCase& c : cases) {
    const TPasswordRefusal r = CheckSecondPasswordRules(c.Password, c.Again, "secret1");
    EXPECT_EQ(r.Text, c.Refusal) << c.Password;
    EXPECT_EQ(r.DurationMs, c.DurationMs) << c.Password;
  }
}

// The window with the login road's objects around it; requests are recorded
// by a stand-in composer, with the password the 63/101 builder would read.
class TestAccountWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLoginAccount();
    FConnect = &connect_;
    SendQueue = &queue_;
    SocketOpenedFlag = 1;
    TFConnect::SetComposer([this](uint8_t major, uint8_t minor, int32_t arg) {
      sent_.emplace_back(major, minor, arg);
      // ConfirmPassword leaves the shared password empty when it returns, so the value is copied
      // while the request is being composed.
      if (major == 63 && minor == 101) passwordAtSend_ = LoginAccount().TestAccountPassword;
      return std::string("x");
    });
    LocalPlayer = &player_;
    IDPassoredForm = &login_;
    SelectCharacterForm = &select_;
    CBAccChangePass = &window_;
    PhoneLockForm = &lock_;
  }
  void TearDown() override {
    // The globals point into this fixture and the composer captures it, so all of them are cleared
    // before its members are destroyed.
    PhoneLockForm = nullptr;
    CBAccChangePass = nullptr;
    SelectCharacterForm = nullptr;
    IDPassoredForm = nullptr;
    LocalPlayer = nullptr;
    TFConnect::SetComposer(nullptr);
    SocketOpenedFlag = 0;
    SendQueue = nullptr;
    FConnect = nullptr;
    ResetLoginAccount();
  }
  // A 63/100 payload (the minor, then the name as a pstr).
  static std::string AccountOffer(const std::string& name) {
    // The name's length goes into one byte: "cb0042" gives 100, 6 and then the six characters, and
    // an empty name gives 100 and 0.
    return std::string(1, char(100)) + char(name.size()) + name;
  }
  // Boxes 0 and 1 belong to the password page; the second password page uses 2 and 3.
  void Type(const std::string& first, const std::string& second) {
    window_.Boxes[0]->SetText(first);
    window_.Boxes[1]->SetText(second);
  }

  using Request = std::tuple<int, int, int>;
  std::vector<Request> sent_;
  std::string passwordAtSend_;
  StringQueue queue_;
  TFConnect connect_;
  TPlayer player_;
  TFq_IDPassored login_;
  TFq_SelectCharacter select_;
  THv_CBAccChangePass window_;
  TPhoneLockForm lock_;
};

TEST_F(TestAccountWindow, OfferShowsThePasswordPageAndAnEmptyNameDoesNothing) {
  window_.RevTestAccount(AccountOffer(""));
  EXPECT_FALSE(window_.Visible);

  login_.LoginSentTime = 5'000;
  // The other page is opened first, so the offer has to switch back for the checks below to hold.
  window_.ShowSecondPasswordPage();
  window_.RevTestAccount(AccountOffer("cb0042"));
  EXPECT_TRUE(window_.Visible);
  EXPECT_EQ(window_.TestAccount, "cb0042");
  EXPECT_TRUE(window_.PasswordPage);
  EXPECT_TRUE(window_.Boxes[0]->Visible);
  EXPECT_FALSE(window_.Boxes[2]->Visible);
  EXPECT_EQ(login_.LoginSentTime, 0);
}

TEST_F(TestAccountWindow, RefusedPasswordSendsNothingAndKeepsTheWindowOpen) {
  window_.RevTestAccount(AccountOffer("cb0042"));
  Type("ab!", "ab!");
  window_.ConfirmPassword();
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(window_.Visible);
  EXPECT_EQ(window_.Boxes[0]->Text, "ab!");
}

TEST_F(TestAccountWindow, ConfirmedPasswordLogsInWithSlotOneAndLeavesNoSecretBehind) {
  window_.RevTestAccount(AccountOffer("cb0042"));
  Type("Abcdef123456", "Abcdef123456");
  window_.ConfirmPassword();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0], Request(63, 101, 0));
  EXPECT_EQ(passwordAtSend_, "Abcdef123456");
  EXPECT_TRUE(LoginAccount().TestAccountPassword.empty());
  EXPECT_FALSE(window_.Visible);
  EXPECT_TRUE(window_.Boxes[0]->Text.empty());
  EXPECT_TRUE(window_.Boxes[1]->Text.empty());

  select_.CharacterListBody = "old";
  // The payload is the minor 101 (0x65) and a little-endian account number: 0x39 + 0x30 * 256 = 57
  // + 12288 = 12345. The explicit length keeps the zero bytes, which would otherwise end the
  // string. The reply carries no password, so the typed one must have been held since
  // ConfirmPassword; its first ten of twelve characters are remembered.
  window_.RevPasswordSet(std::string("\x65\x39\x30\x00\x00", 5));
  EXPECT_EQ(player_.AccountNumber, 12345u);
  EXPECT_EQ(login_.AccountText, "cb0042");
  EXPECT_EQ(LoginAccount().RememberedPassword, "Abcdef1234");
  EXPECT_TRUE(window_.NewPassword.empty());
  EXPECT_TRUE(select_.CharacterListBody.empty());
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[1], Request(63, 2, 1));
}

TEST_F(TestAccountWindow, CancelSendsOncePerShowing) {
  window_.RevTestAccount(AccountOffer("cb0042"));
  window_.Cancel();
  window_.Cancel();
  EXPECT_EQ(sent_, std::vector<Request>{Request(63, 102, 0)});
  // A new showing allows one more cancel request, which brings the total to two.
  window_.Hide();
  window_.RevTestAccount(AccountOffer("cb0042"));
  window_.Cancel();
  EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(TestAccountWindow, RefusalReturnsToTheLoginWindowAndForgetsThePassword) {
  window_.RevTestAccount(AccountOffer("cb0042"));
  Type("abcd1", "abcd1");
  window_.ConfirmPassword();
  player_.Id = 7;
  player_.AccountNumber = 9;
  window_.RevRefused("Server is busy");
  EXPECT_EQ(player_.Id, 0u);
  EXPECT_EQ(player_.AccountNumber, 0u);
  EXPECT_TRUE(window_.NewPassword.empty());
  EXPECT_FALSE(window_.Visible);
  EXPECT_TRUE(login_.Visible);
}

TEST_F(TestAccountWindow, SecondPasswordMayNotRepeatTheRememberedOne) {
  LoginAccount().RememberedPassword = "secret1";
  window_.ShowSecondPasswordPage();
  // Both boxes agree, so it is the match with the remembered password that refuses them.
  window_.Boxes[2]->SetText("secret1");
  window_.Boxes[3]->SetText("secret1");
  EXPECT_FALSE(window_.CheckSecondPassword());
  window_.Boxes[3]->SetText("secret2");
  window_.Boxes[2]->SetText("secret2");
  EXPECT_TRUE(window_.CheckSecondPassword());
}

TEST_F(TestAccountWindow, EnterWalksTheBoxesAndThenRests) {
  // The index moves in a cycle of three, so the fourth press gives the same index as the first.
  const int expected[] = {1, 2, 0, 1};
  for (const int index : expected) {
    window_.EnterPressed();
    EXPECT_EQ(window_.FocusIndex, index);
  }
}

TEST_F(TestAccountWindow, PhoneLockFollowsTheFirstByte) {
  struct Case {
    uint8_t Value;
    bool Visible;
    bool Mark;
  };
  // One window takes the four values in turn, so its state carries over from case to case. Value 1
  // shows it with the mark off, 2 and 7 show it with the mark on, and 0 hides it.
  const Case cases[] = {{1, true, false}, {2, true, true}, {7, true, true}, {0, false, true}};
  for (const Case& c : cases) {
    lock_.RevPhoneLock(std::string{char(11), char(c.Value)});
    EXPECT_EQ(lock_.Visible, c.Visible) << int(c.Value);
    EXPECT_EQ(lock_.PhoneLockMark, c.Mark) << int(c.Value);
  }
}

TEST(TestAccountFactories, BothWindowsAreMadeAndBound) {
  fixtures::RecordedWindows factories;
  RegisterWindowClasses_login(factories);
  const registration::WindowFactory* pass = factories.FindWindow("THv_CBAccChangePass");
  const registration::WindowFactory* lock = factories.FindWindow("TPhoneLockForm");
  ASSERT_NE(pass, nullptr);
  ASSERT_NE(lock, nullptr);
  // The test owns what Create returns, while Bind makes the global point at the same object.
  std::unique_ptr<TFq_Component> passWindow(pass->Create());
  std::unique_ptr<TFq_Component> lockWindow(lock->Create());
  EXPECT_FALSE(passWindow->Visible);
  EXPECT_FALSE(lockWindow->Visible);
  pass->Bind(passWindow.get(), 0);
  lock->Bind(lockWindow.get(), 0);
  ASSERT_EQ(static_cast<TFq_Component*>(CBAccChangePass), passWindow.get());
  ASSERT_EQ(static_cast<TFq_Component*>(PhoneLockForm), lockWindow.get());

  // The globals must let go before the unique_ptrs delete the windows at the end of the test.
  CBAccChangePass = nullptr;
  PhoneLockForm = nullptr;
}

}  // namespace
