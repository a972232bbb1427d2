// The server's money words through the dispatcher: carried and bank gold
// within their common ceiling, the gold texts and gain sound only on the
// map, the house ATM's balance and transfers, and the money windows.
#include "player/money_messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "gui/forms/form.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "player/player_links.h"
#include "player/player_service_messages.h"
#include "tests/player/player_net.h"
#include "tests/support/gain_sound.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;
using Lines = std::vector<std::string>;
constexpr int32_t kMaxI32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinI32 = std::numeric_limits<int32_t>::min();

class MoneyMessages : public ::testing::Test {
 protected:
  MoneyMessages() {
    // Other suites of this program may leave calls behind.
    gui::ResetWindowFacades();
    RegisterMoneyMessages(w_.Connect.Handlers);
    UIHandler = &handler_;
    ServiceLinks().WorldPlayerName = [](uint32_t id, std::string& name) {
      if (id != 77) return false;
      name = "Amber";
      return true;
    };
    // Every line is the ATM's, from sender 10.
    ServiceLinks().AddChatLine = [this](uint32_t sender, const std::string& text) {
      lines_.push_back(sender == 10 ? text : "sender " + std::to_string(sender));
    };
    TMoneyAccountLinks& bank = MoneyAccountLinks();
    bank.UpdateMoneyTexts = [this] { bankCalls_.push_back("texts"); };
    bank.ClearWithdrawPending = [this] { bankCalls_.push_back("withdrawn"); };
    bank.ClearDepositPending = [this] { bankCalls_.push_back("deposited"); };
  }
  ~MoneyMessages() override {
    ServiceLinks() = {};
    MoneyAccountLinks() = {};
    UIHandler = nullptr;
    gui::ResetWindowFacades();
  }

  bool Send(BodyWriter body) { return w_.Connect.DispatchBody(body.take()); }
  bool Amount(uint8_t major, uint8_t minor, int32_t amount) {
    return Send(BodyWriter(major, minor).i32(amount));
  }
  TFq_Form& AddWindow(const char* windowClass) {
    auto* window = new TFq_Form;
    window->ClassName = windowClass;
    window->Visible = false;
    handler_.AddWindow(window);
    return *window;
  }
  Lines Timed() { return std::exchange(timed_, {}); }
  TPlayer& P() { return w_.Player; }

  PlayerNet w_;
  TFq_UIHandler handler_{nullptr};
  Lines lines_;
  Lines bankCalls_;
  Lines timed_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(MoneyMessages, GoldGainedAndSpentStayWithinTheCeilingAndTellTheAmount) {
  struct Case {
    const char* Name;
    uint8_t Minor;
    int32_t Held, Amount, Want;
    Lines Told;
  };
  const Case cases[] = {
      {"gain", 1, 0, 5, 5, {"Obtain 5Gold/2000"}},
      {"gain up to the ceiling", 1, 9'999'949, 50, 9'999'999, {"Obtain 50Gold/2000"}},
      {"gain past the ceiling", 1, 9'999'950, 100, 9'999'950, {}},
      // The sum is taken in 64 bits: no wrap below the ceiling.
      {"gain that would wrap", 1, 10, kMaxI32, 10, {}},
      {"spend", 2, 20, 20, 0, {"Decrease 20Gold/2000"}},
      {"spend more than held", 2, 20, 21, 20, {}},
      {"spend the lowest amount", 2, 0, kMinI32, 0, {}},
  };
  fixtures::GainSoundCapture sound;
  for (const Case& c : cases) {
    P().Gold = c.Held;
    ASSERT_TRUE(Amount(26, c.Minor, c.Amount)) << c.Name;
    EXPECT_EQ(P().Gold, c.Want) << c.Name;
    EXPECT_EQ(Timed(), c.Told) << c.Name;
    // Only a gain that was made plays the gain sound.
    EXPECT_EQ(sound.Played(), c.Minor == 1 && !c.Told.empty() ? 1 : 0) << c.Name;
  }
}

TEST_F(MoneyMessages, GoldTextsAndSoundWaitWhileAMoneyWindowIsOpen) {
  fixtures::GainSoundCapture sound;
  for (const char* windowClass : {"TMoneyAccountForm", "TInterForm"}) {
    TFq_Form& window = AddWindow(windowClass);
    window.Visible = true;
    P().Gold = 100;
    ASSERT_TRUE(Amount(26, 1, 5));
    ASSERT_TRUE(Amount(26, 2, 3));
    EXPECT_EQ(P().Gold, 102) << windowClass;
    EXPECT_EQ(Timed(), Lines{}) << windowClass;
    EXPECT_EQ(sound.Played(), 0) << windowClass;
    window.Visible = false;
  }
  ASSERT_TRUE(Amount(26, 1, 5));
  EXPECT_EQ(Timed(), Lines{"Obtain 5Gold/2000"});
  EXPECT_EQ(sound.Played(), 1);
}

TEST_F(MoneyMessages, TheSecondCounterStaysWithinItsLimitsWithoutATextAndATradeFailureIsTold) {
  P().Money = 1'999'999'000;
  ASSERT_TRUE(Amount(26, 5, 1'000));
  ASSERT_TRUE(Amount(26, 5, 1));  // past 2,000,000,000
  EXPECT_EQ(P().Money, 2'000'000'000);
  ASSERT_TRUE(Amount(26, 5, kMaxI32));  // no wrap past the limit
  ASSERT_TRUE(Amount(26, 6, 2'000'000'001));
  EXPECT_EQ(P().Money, 2'000'000'000);
  ASSERT_TRUE(Amount(26, 6, 2'000'000'000));
  EXPECT_EQ(P().Money, 0);
  EXPECT_EQ(P().Gold, 0);
  EXPECT_EQ(Timed(), Lines{});

  ASSERT_TRUE(Send(BodyWriter(26, 7).u8(2)));
  ASSERT_TRUE(Send(BodyWriter(26, 7).u8(1)));
  EXPECT_FALSE(Send(BodyWriter(26, 7)));
  EXPECT_EQ(Timed(), Lines{"Trade failed/1500"});
}

TEST_F(MoneyMessages, BankMoneyMovesSilentlyWithinTheSameCeiling) {
  P().BankGold = 9'999'000;
  ASSERT_TRUE(Amount(29, 1, 999));
  ASSERT_TRUE(Amount(29, 1, 1));  // past the ceiling
  EXPECT_EQ(P().BankGold, 9'999'999);
  ASSERT_TRUE(Amount(29, 2, 10'000'000));  // more than there is
  ASSERT_TRUE(Amount(29, 2, 9'999'998));
  EXPECT_EQ(P().BankGold, 1);
  EXPECT_EQ(P().Gold, 0);
  EXPECT_EQ(Timed(), Lines{});
  // Each change made refreshes the money account window; a refusal does not.
  EXPECT_EQ(bankCalls_, (Lines{"texts", "texts"}));
}

TEST_F(MoneyMessages, WholeAmountsAreSetAndACutAmountChangesNothing) {
  ASSERT_TRUE(Amount(26, 4, 12'345'678));  // the server's word, above the ceiling too
  ASSERT_TRUE(Amount(29, 4, 777));
  EXPECT_EQ(P().Gold, 12'345'678);
  EXPECT_EQ(P().BankGold, 777);
  EXPECT_EQ(bankCalls_.size(), 2u);

  for (const uint8_t major : {26, 29})
    for (const uint8_t minor : {1, 2, 4}) {
      EXPECT_FALSE(Send(BodyWriter(major, minor).u16(1))) << int(major) << "/" << int(minor);
    }
  EXPECT_EQ(P().Gold, 12'345'678);
  EXPECT_EQ(P().BankGold, 777);
  EXPECT_EQ(Timed(), Lines{});
}

TEST_F(MoneyMessages, AtmTransfersKeepTheBalanceWithinItsBoundsAndNameThePlayer) {
  P().AtmBalance = 399'999'000;
  ASSERT_TRUE(Send(BodyWriter(26, 8).i32(5'000).u32(0)));  // capped; no sender, no line
  EXPECT_EQ(P().AtmBalance, 400'000'000u);
  EXPECT_EQ(lines_, Lines{});

  ASSERT_TRUE(Send(BodyWriter(26, 9).i32(1'000).u32(77)));
  EXPECT_EQ(P().AtmBalance, 399'999'000u);
  ASSERT_TRUE(Send(BodyWriter(26, 9).i32(500'000'000).u32(5)));  // more than held; unknown id
  EXPECT_EQ(P().AtmBalance, 0u);
  ASSERT_TRUE(Send(BodyWriter(26, 8).i32(250).u32(77)));
  EXPECT_EQ(P().AtmBalance, 250u);
  EXPECT_EQ(lines_, (Lines{"Transferred 1000Gold to Amber", "Received from Amber: 250Gold"}));

  // A transfer that would leave the balance below 0, or a negative balance,
  // is refused with nothing changed or told.
  lines_.clear();
  EXPECT_FALSE(Send(BodyWriter(26, 8).i32(-251).u32(77)));
  EXPECT_FALSE(Send(BodyWriter(26, 10).i32(-1)));
  EXPECT_EQ(P().AtmBalance, 250u);
  EXPECT_EQ(lines_, Lines{});
  ASSERT_TRUE(Send(BodyWriter(26, 10).i32(1'234)));
  EXPECT_EQ(P().AtmBalance, 1'234u);
}

TEST_F(MoneyMessages, TheReceivedLineCutsALongNameWholeCharacters) {
  // "Received from " and the name are cut to 23 bytes, never inside a Big5
  // character (the third would end at byte 24: it goes whole); the colon
  // after them, and the amount uncut.
  const std::string big5 = "\xA4\x40";
  const std::string name = std::string(4, 'N') + big5 + big5 + big5 + big5;
  ServiceLinks().WorldPlayerName = [&name](uint32_t, std::string& out) {
    out = name;
    return true;
  };
  ASSERT_TRUE(Send(BodyWriter(26, 8).i32(12'345).u32(1)));
  EXPECT_EQ(lines_, Lines{"Received from NNNN" + big5 + big5 + ": 12345Gold"});
}

TEST_F(MoneyMessages, NoticesAndTheMoneyWindows) {
  for (const auto& [major, minor] : {std::pair{26, 3}, {26, 11}, {29, 3}})
    ASSERT_TRUE(Send(BodyWriter(uint8_t(major), uint8_t(minor))));
  EXPECT_EQ(Timed(), (Lines{"Money reached max../2000", "Player ATM deposit max/2000",
                            "Bank is full../2000"}));

  TFq_Form& account = AddWindow("TMoneyAccountForm");
  TFq_Form& bank = AddWindow("TZi_BankItemForm");
  ASSERT_TRUE(Send(BodyWriter(29, 5)));
  EXPECT_TRUE(account.Visible);
  EXPECT_FALSE(bank.Visible);
  ASSERT_TRUE(Send(BodyWriter(29, 6)));
  EXPECT_TRUE(bank.Visible);
  ASSERT_TRUE(Send(BodyWriter(29, 7)));
  ASSERT_TRUE(Send(BodyWriter(29, 8)));
  EXPECT_EQ(bankCalls_, (Lines{"withdrawn", "deposited"}));
}

}  // namespace
