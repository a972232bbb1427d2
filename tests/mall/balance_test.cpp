// The points balance reply and who takes it: a waiting mall payment, the
// points shop, else the player through the chat log and a pop-up (or the chat
// log alone when the shop expects a change); the value a prize game's play
// won; and world entry's clear of that expectation.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "features/mall/mall_links.h"
#include "platform/registration.h"
#include "tests/mall/cart_fixture.h"

namespace malltest {
namespace {

using BalanceTest = MallCartTest;

// Builds the 35/4 body as two 32-bit numbers, each with its lowest byte first: 1'000 goes out as
// 232, 3, 0, 0. The top byte needs no mask because shifting an unsigned 32-bit value right by 24
// leaves only those eight bits.
std::string Balance(uint32_t a, uint32_t b) {
  return B({35, 4, int(a & 0xFF), int(a >> 8 & 0xFF), int(a >> 16 & 0xFF), int(a >> 24),
            int(b & 0xFF), int(b >> 8 & 0xFF), int(b >> 16 & 0xFF), int(b >> 24)});
}

TEST_F(BalanceTest, TheTwoBalancesAndTheirSumAreThePlayers) {
  Receive(Balance(1'000, 234));
  EXPECT_EQ(player_.MallPointsA, 1'000u);
  EXPECT_EQ(player_.MallPointsB, 234u);
  EXPECT_EQ(player_.MallPoints, 1'234);
  // A trailing double changes nothing; a cut body reads its missing values as 0.
  Receive(Balance(5, 6) + std::string(8, '\x01'));
  EXPECT_EQ(player_.MallPoints, 11);
  // The body ends after the first balance, so B reads as 0 and overwrites the 6 from the message
  // before; the sum is 9, not 15.
  Receive(B({35, 4, 9, 0, 0, 0}));
  EXPECT_EQ(player_.MallPoints, 9);
  EXPECT_EQ(player_.MallPointsB, 0u);
}

// The rows run in order of precedence. A waiting payment takes the balance even though the points
// shop is visible and expects a change, and a visible shop keeps it from both the chat and the
// pop-up.
TEST_F(BalanceTest, TheBalanceGoesToTheFirstThatWaitsForIt) {
  struct Case {
    const char* Name;
    bool MallPending;
    bool ShopVisible;
    int32_t ShopPoints;
    bool ShopExpects;
    Shown Told;
    std::vector<std::string> Chat;
    int32_t ShopPointsAfter;
  };
  const Case cases[] = {
      {"mall payment", true, true, 0, true, {{"Insufficient points!", 1'500}}, {}, 0},
      {"points shop", false, true, 0, true, {}, {}, 77},
      {"points shop already set", false, true, 5, false, {}, {}, 5},
      {"shop expects a change", false, false, 0, true, {}, {"(System):Points:77"}, 0},
      {"general", false, false, 0, false, {{"Points:77", 10'000}}, {"(System):Points:77"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    told_.clear();
    chat_.ChatList->Store.clear();
    mall_.ClearCart();
    // The line costs 100 against a balance of 70 + 7 = 77, so the row with a waiting payment must
    // end in the refusal text, and no row may send a purchase.
    Line(Offer(kPotion, 1, 100), 1);
    mall_.CartTotal = 100;
    mall_.PointBalance = 0;
    mall_.PointPurchasePending = c.MallPending;
    EightTwelveForm->Visible = c.ShopVisible;
    EightTwelveForm->Points = c.ShopPoints;
    EightTwelveForm->PointsChangePending = c.ShopExpects;
    Receive(Balance(70, 7));
    EXPECT_EQ(told_, c.Told);
    EXPECT_EQ(Chat(), c.Chat);
    EXPECT_EQ(EightTwelveForm->Points, c.ShopPointsAfter);
    EXPECT_EQ(mall_.PointBalance, c.MallPending ? 77 : 0);
    EXPECT_EQ(mall_.PointPurchasePending, 0);
    // The chat-only rule is used up by the balance it kept from the pop-up.
    if (!c.ShopVisible) {
      EXPECT_FALSE(EightTwelveForm->PointsChangePending);
    }
    EXPECT_TRUE(Sent().empty());
  }
}

// The won value is a double of eight bytes behind the two balances. When it is present the chat
// line appears even in the cases where a payment or the shop takes the balance; seven bytes count
// as no value, so the game is not called.
TEST_F(BalanceTest, AWonValueAfterTheBalanceReachesTheChatAndTheRunningGame) {
  std::vector<double> won;
  MallLinks().PrizeGameWon = [&](double v) { won.push_back(v); };
  std::string value(8, '\0');
  const double kWon = 40;
  std::memcpy(value.data(), &kWon, 8);
  struct Case {
    const char* Name;
    bool MallPending, ShopVisible;
    std::string Tail;
    std::vector<std::string> Chat;
    std::vector<double> Won;
  };
  const std::vector<std::string> line{"(System):Points:77"};
  const Case cases[] = {
      {"general", false, false, value, line, {kWon}},
      {"mall payment", true, true, value, line, {kWon}},
      {"points shop", false, true, value, line, {kWon}},
      {"points shop, no value", false, true, "", {}, {}},
      {"a value cut short is none", false, false, value.substr(0, 7), line, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    won.clear();
    chat_.ChatList->Store.clear();
    mall_.PointPurchasePending = c.MallPending;
    EightTwelveForm->Visible = c.ShopVisible;
    EightTwelveForm->Points = 0;
    Receive(Balance(70, 7) + c.Tail);
    EXPECT_EQ(player_.MallPoints, 77);
    EXPECT_EQ(Chat(), c.Chat);
    EXPECT_EQ(won, c.Won);
  }
  // The link is global and its lambda holds a reference to the local vector, so it must be emptied
  // before the test returns or a later balance would write to a dead object.
  MallLinks().PrizeGameWon = nullptr;
}

// The step is asked with the summed balance and its answer decides who is told: 0 keeps the pop-up
// and the chat, 1 leaves the chat alone, 2 tells nobody. The player's own balance is stored
// whatever the answer.
TEST_F(BalanceTest, AWindowsStepKeepsTheBalanceToTheChatOrToItself) {
  struct Case {
    const char* Name;
    uint8_t Answer;
    Shown Told;
    std::vector<std::string> Chat;
  };
  const Case cases[] = {
      {"as usual", 0, {{"Points:77", 10'000}}, {"(System):Points:77"}},
      {"chat only", 1, {}, {"(System):Points:77"}},
      {"silent", 2, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    told_.clear();
    chat_.ChatList->Store.clear();
    // The -1 is no possible sum of two unsigned balances, so a step that was never called shows up
    // as a mismatch with 77.
    int64_t asked = -1;
    MallLinks().BalanceStep = [&](int64_t points) {
      asked = points;
      return c.Answer;
    };
    Receive(Balance(70, 7));
    EXPECT_EQ(asked, 77);
    EXPECT_EQ(told_, c.Told);
    EXPECT_EQ(Chat(), c.Chat);
    EXPECT_EQ(player_.MallPoints, 77);
  }
  MallLinks().BalanceStep = nullptr;
}

// 4'294'967'295 + 2 would wrap to 1 in 32 bits. The text shows the full 64-bit sum, while the
// player's signed field stops at its largest value.
TEST_F(BalanceTest, TwoLargeBalancesAddUpWithoutWrapping) {
  Receive(Balance(0xFFFF'FFFFu, 2));
  EXPECT_EQ(player_.MallPoints, INT32_MAX);
  EXPECT_EQ(told_, (Shown{{"Points:4294967297", 10'000}}));
}

// The world-entry rows as a table the test can run.
class Steps : public registration::StepRegistry {
 public:
  void Register(std::string_view key, registration::Action run) override {
    rows_[std::string(key)] = std::move(run);
  }
  // Looking the row up with at() throws when the key was never registered, so a renamed or missing
  // world-entry step fails the test instead of passing without running anything.
  void Run(const std::string& key) { rows_.at(key)(); }

 private:
  std::map<std::string, registration::Action> rows_;
};

TEST_F(BalanceTest, EnteringTheWorldForgetsAnExpectedPointsChange) {
  Steps entry;
  RegisterPointsShopEntry(entry);
  EightTwelveForm->PointsChangePending = true;
  entry.Run("PointsShop");
  EXPECT_FALSE(EightTwelveForm->PointsChangePending);
}

}  // namespace
}  // namespace malltest
