/*
 * Exercises the bank window from the typed amount to the request body, with a test player and a
 * recorder for the timed messages. Text is parsed to a whole number, checked against the carried
 * and banked gold, and sent as 29/1 to withdraw or 29/2 to deposit. A sent request raises a
 * pending flag that holds back both actions until it is cleared, while a refusal leaves the flags
 * down. The gold figures stay as they are when a request goes out.
 */
#include "panels/money_account_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/lists/editor.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Bodies = std::vector<std::string>;
using BankTexts = std::vector<std::string>;

class BankMoney : public ::testing::Test {
 protected:
  // The session passes a dispatcher and a composer, but only requests are registered here, so the
  // lambda drops the dispatcher. The message callback writes to texts_, which is built after
  // timed_, so it may run only once construction is done.
  BankMoney()
      : net_({[](net::Dispatcher&, net::Composer& b) { RegisterMoneyAccountRequests(b); }}),
        timed_([this](const std::string& text, int32_t ms) {
          texts_.push_back(text + "/" + std::to_string(ms));
        }) {}
  void SetUp() override {
    LocalPlayer = &me_;
    MoneyAccountForm = &form_;
  }
  void TearDown() override {
    // The lock hook is global; left in place, it would reach into later tests.
    UsabilityLinks() = {};
    MoneyAccountForm = nullptr;
    LocalPlayer = nullptr;
  }
  Bodies Sent() {
    Bodies out = net_.Sent();
    net_.ClearSent();
    return out;
  }

  nettest::NetSession net_;
  fixtures::RecordingTimedMsgBox timed_;
  BankTexts texts_;
  TPlayer me_;
  TMoneyAccountForm form_;
};

TEST(BankAmount, OnlyWholeNumbersFromOneToTheCeilingCount) {
  // 0 means "no valid amount". Too large a number is rejected and not cut to the ceiling, and the
  // twenty-digit text must not wrap into a valid value.
  const std::pair<const char*, int32_t> cases[] = {
      {"1", 1},        {"9999999", 9'999'999},
      {"10000000", 0}, {"0", 0},
      {"", 0},         {"-5", 0},
      {"12a", 0},      {" 7", 0},
      {"00042", 42},   {"99999999999999999999", 0},
  };
  for (const auto& [text, want] : cases)
    EXPECT_EQ(TMoneyAccountForm::ParseAmount(text), want) << text;
}

TEST_F(BankMoney, WithdrawAndDepositSendTheAmountOnceUntilAnswered) {
  me_.Gold = 9'999'990;
  me_.BankGold = 500;
  form_.WithdrawEdit->SetText("100");
  form_.Withdraw();  // the carried gold may pass the ceiling: the server decides
  EXPECT_EQ(Sent(), (Bodies{B({29, 1, 100, 0, 0, 0})}));
  EXPECT_TRUE(form_.WithdrawPending);
  // One pending withdrawal blocks a deposit as well as a second withdrawal.
  form_.Withdraw();
  form_.Deposit();
  EXPECT_TRUE(Sent().empty());
  form_.WithdrawPending = false;  // 29/7

  form_.DepositEdit->SetText("300");
  form_.Deposit();
  // 300 is 0x012C, sent low byte first as 2C 01 00 00.
  EXPECT_EQ(Sent(), (Bodies{B({29, 2, 0x2C, 1, 0, 0})}));
  EXPECT_TRUE(form_.DepositPending);
  EXPECT_EQ(me_.Gold, 9'999'990);  // only the replies move gold
  EXPECT_TRUE(texts_.empty());
}

TEST_F(BankMoney, RefusalsSendNothing) {
  struct Case {
    const char* what;
    int32_t gold, bank;
    bool withdraw;
    const char* amount;
    BankTexts told;
  };
  const Case cases[] = {
      {"carried at the ceiling", 9'999'999, 50, true, "10", {}},
      {"bank at the ceiling", 50, 9'999'999, false, "10", {}},
      {"bank short", 0, 99, true, "100", {"Can't withdraw, not enough money/2000"}},
      {"carried short", 99, 0, false, "100", {"Can't store, not enough money/2000"}},
      {"nothing typed", 50, 50, true, "", {}},
      {"zero", 50, 50, false, "0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    me_.Gold = c.gold;
    me_.BankGold = c.bank;
    (c.withdraw ? form_.WithdrawEdit : form_.DepositEdit)->SetText(c.amount);
    c.withdraw ? form_.Withdraw() : form_.Deposit();
    EXPECT_TRUE(Sent().empty());
    // A flag raised by a refusal would silence the cases after it.
    EXPECT_FALSE(form_.WithdrawPending || form_.DepositPending);
    EXPECT_EQ(std::exchange(texts_, {}), c.told);
  }
}

TEST_F(BankMoney, TextsFollowThePlayerAndHidingResetsTheEditors) {
  me_.Gold = 1'234;
  me_.BankGold = 9'999'999;
  // The figures are right-aligned to seven characters, the width of the ceiling 9,999,999.
  form_.UpdateMoneyTexts();
  EXPECT_EQ(form_.CarriedText, "   1234");
  EXPECT_EQ(form_.BankText, "9999999");

  // The security lock forbids storing: the window says so and stays hidden.
  UsabilityLinks().LockFeatureOn = [] { return true; };
  me_.SecurityLockSet = 1;
  me_.LockedKinds[7] = 1;
  form_.DepositEdit->SetText("55");
  form_.Show();
  EXPECT_FALSE(form_.Visible);
  // The typed 55 is gone even though the window did not open.
  EXPECT_EQ(form_.DepositEdit->Text, "0");
  EXPECT_EQ(texts_, BankTexts{"Unlock to store items/2000"});
  me_.SecurityUnlocked = 1;
  form_.Show();
  EXPECT_TRUE(form_.Visible);
}

}  // namespace
