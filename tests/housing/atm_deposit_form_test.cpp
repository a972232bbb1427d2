// The house ATM's account window: the checks before 29/3 and 29/4 at their
// limits, and the bodies byte for byte.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/housing/atm_deposit_form.h"
#include "gui/lists/editor.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using AtmBodies = std::vector<std::string>;

// The session and the window are optional members so that they are built after the base fixture's
// SetUp and destroyed before its TearDown, in reverse order.
class AtmDepositTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterAtmRequests(c); }});
    form_.emplace();
    AtmDepositForm = &*form_;
    form_->Show();
  }
  void TearDown() override {
    AtmDepositForm = nullptr;
    form_.reset();
    net_.reset();
    HousePieceTest::TearDown();
  }
  std::optional<nettest::NetSession> net_;
  std::optional<TATMDepositForm> form_;
};

TEST_F(AtmDepositTest, DepositAndWithdrawStopAtTheirLimits) {
  struct Case {
    bool deposit;
    int32_t gold;
    uint32_t balance;
    const char* typed;
    const char* refusal;  // nullptr: sent
  };
  // Both limits are tested on either side. 399,000,000 plus 1,000,000 is exactly the 400M allowed,
  // and one more in the account is refused. A withdrawal may fill the purse to 9,999,999:
  // 9,999,000 plus 999 passes, plus 1000 does not.
  const Case cases[] = {
      {true, 500, 0, "   ", "Can't be blank"},
      {true, 500, 0, "000", "Can't be 0"},
      {true, 500, 0, "501", "Insufficient"},
      {true, 500, 0, "500", nullptr},  // the whole purse
      {true, 9'000'000, 399'000'000, "1000000", nullptr},
      {true, 9'000'000, 399'000'001, "1000000", "ATM max deposit 400M"},
      // A balance past the signed range still compares as unsigned.
      {true, 9'000'000, 4'294'000'000u, "1", "ATM max deposit 400M"},
      {false, 0, 4'294'000'000u, "9999999", nullptr},
      {false, 0, 10, "11", "Insufficient"},
      {false, 9'999'000, 5000, "999", nullptr},
      {false, 9'999'000, 5000, "1000", "Gold at max"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.deposit ? "deposit " : "withdraw ") + c.typed);
    shown_.clear();
    // Requests of the case before would otherwise be counted again.
    net_->ClearSent();
    player_.Gold = c.gold;
    player_.AtmBalance = c.balance;
    (c.deposit ? form_->DepositEditor : form_->WithdrawEditor)->SetText(c.typed);
    c.deposit ? form_->DepositClick() : form_->WithdrawClick();
    if (c.refusal) {
      EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{c.refusal, 1300}}));
      EXPECT_TRUE(net_->Sent().empty());
    } else {
      EXPECT_TRUE(shown_.empty());
      EXPECT_EQ(net_->Sent().size(), 1u);
    }
  }
  net_->ClearSent();
  player_.Gold = 70'000;
  player_.AtmBalance = 0;
  // Amounts whose bytes differ show the byte order: 65538 is 0x00010002 and goes out as 2, 0, 1,
  // 0, while 258 is 0x0102 and goes out as 2, 1, 0, 0.
  form_->DepositEditor->SetText("65538");
  form_->DepositClick();
  player_.AtmBalance = 65'538;
  form_->WithdrawEditor->SetText("258");
  form_->WithdrawClick();
  EXPECT_EQ(net_->Sent(), (AtmBodies{B({29, 3, 2, 0, 1, 0}), B({29, 4, 2, 1, 0, 0})}));
  form_->Hide();
  form_->Show();
  // Reopening the window sets the typed amount back to 0.
  EXPECT_EQ(form_->DepositEditor->Text, "0");
}

}  // namespace
}  // namespace housepiece
