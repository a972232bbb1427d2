// The ATM's point exchange: the fee rule, the gold ceiling that lowers the
// points, the confirmation texts, the request 23/109 and the replies
// 23/200-23/202.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/housing/exchange_form.h"
#include "gui/lists/editor.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"
#include "world/world_players.h"

namespace housepiece {
namespace {

using nettest::B;
using Bodies = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// Unlike a fixture that records requests alone, this session also registers the handlers, so
// Receive runs a reply through the real dispatch and the tests see its effect on the form, the
// player and the chat.
class ExchangeTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher& d, net::Composer& c) { RegisterExchangeMessages(d, c); }});
    form_.emplace();
    ExchangeForm = &*form_;
    TalkMsgForm = &chat_;
    player_.MallPoints = 100;
    player_.Gold = 1000;
  }
  void TearDown() override {
    // The global pointers are cleared before the form and the session are destroyed, so nothing
    // can reach a dead object through them.
    TalkMsgForm = nullptr;
    ExchangeForm = nullptr;
    form_.reset();
    net_.reset();
    HousePieceTest::TearDown();
  }
  void Receive(const std::string& body) {
    // The first byte selects the message family and is cut off; the handler gets a view that
    // starts at the sub-code. For an offer that means family 23 and a view beginning with 200.
    net_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // The rate travels as four bytes, low byte first, so this helper covers rates up to 255.
  void Offer(uint8_t rate) { Receive(B({23, 200, rate, 0, 0, 0})); }
  std::string LastChat() const {
    const auto& store = chat_.ChatList->Store;
    return store.empty() ? std::string() : store.back().Text;
  }
  // At another player's ATM.
  void Visit() { manage_.OwnerId = 5; }

  std::optional<nettest::NetSession> net_;
  std::optional<TExchange> form_;
  TTalkMsgForm chat_;
};

// Both conditions must hold: the ATM belongs to somebody else, and the player's map is neither
// 10005 nor 10080.
TEST_F(ExchangeTest, TheFeeAppliesAtAnotherPlayersAtmOffTheTwoMaps) {
  EXPECT_FALSE(TExchange::FeeApplies());
  Visit();
  EXPECT_TRUE(TExchange::FeeApplies());
  for (const uint16_t map : {10005, 10080}) {
    player_.MapNo = map;
    EXPECT_FALSE(TExchange::FeeApplies()) << map;
  }
}

TEST_F(ExchangeTest, OkAsksWithTheComputedGoldEvenBelowTheFee) {
  Visit();
  Offer(10);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->Rate, 10u);
  // 5 points at rate 10 give 50 gold, and the fee of 1000 makes it -950. The negative sum is shown
  // in the question and does not block it.
  form_->PointsEditor->SetText("5");
  form_->OkClick();
  EXPECT_EQ(question_.Asked,
            std::vector<std::string>{" deducted#R5/#R/#Bpt for  #R#B-950/#R/#B's gold "
                                     "#R#B(Pay handling fee 1000)/#R/#B, are you sure?"});
  // The same 5 points on an exempt map give the plain 50, and the fee phrase drops out of the
  // text.
  player_.MapNo = 10005;
  form_->OkClick();
  EXPECT_EQ(question_.Asked.back(),
            " deducted#R5/#R/#Bpt for  #R#B50/#R/#B's gold , are you sure?");
  EXPECT_TRUE(net_->Sent().empty());
  form_->ConfirmExchange();
  EXPECT_EQ(net_->Sent(), Bodies{B({23, 109, 5, 0, 0, 0})});
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->PointsEditor->Text, "0");
}

TEST_F(ExchangeTest, TheGoldCeilingLowersThePointsAndTheBalanceLimitsThem) {
  Offer(200);
  // No Visit here, so no fee enters the sums.
  player_.Gold = 9'998'000;
  form_->PointsEditor->SetText("50");  // 10,000 gold: 2,000 fit, 10 points
  form_->OkClick();
  EXPECT_EQ(shown_, (Shown{{"Gold at max", 1300}}));
  // Ten points would bring the gold to exactly 10,000,000; the expected 9 give 1,800 and end at
  // 9,999,800. The ceiling message does not stop the exchange: the question follows with the
  // lowered number.
  EXPECT_EQ(form_->PointsEditor->Text, "9");
  EXPECT_EQ(question_.Asked.back(),
            " deducted#R9/#R/#Bpt for  #R#B1800/#R/#B's gold , are you sure?");
  form_->ConfirmExchange();
  EXPECT_EQ(net_->Sent(), Bodies{B({23, 109, 9, 0, 0, 0})});

  shown_.clear();
  player_.Gold = 0;
  Offer(200);
  // One more than the 100 points from SetUp. Gold is 0, so the 20,200 gold stays far from the
  // ceiling and the balance check alone answers.
  form_->PointsEditor->SetText("101");
  form_->OkClick();
  EXPECT_EQ(shown_, (Shown{{"Not enough point", 1000}}));
  // Without a rate, or without points, OK does nothing.
  shown_.clear();
  const size_t asked = question_.Asked.size();
  for (const auto& [rate, typed] : {std::pair<uint8_t, const char*>{0, "5"}, {10, ""}, {10, "0"}}) {
    Offer(rate);
    form_->PointsEditor->SetText(typed);
    form_->OkClick();
  }
  // The ceiling is checked even without a rate. The single message expected below belongs to this
  // click, which also shows that the three clicks in the loop stayed silent.
  player_.Gold = 10'000'000;  // past the ceiling at rate 0
  Offer(0);
  form_->PointsEditor->SetText("5");
  form_->OkClick();
  EXPECT_EQ(question_.Asked.size(), asked);
  EXPECT_EQ(shown_, (Shown{{"Gold at max", 1300}}));
  form_->CancelExchange();
  // The one request is still the 9 points confirmed earlier; cancelling sends nothing.
  EXPECT_EQ(net_->Sent().size(), 1u);
}

TEST_F(ExchangeTest, TheResultAndFeeRepliesSetTheMoneyAndTellThePlayer) {
  TWHumManage players;
  WHumManage = &players;
  // The new gold comes first, low byte first: 40 42 0F 00 is 0x0F4240, or 1,000,000. The 25 after
  // it goes into the chat line.
  Receive(B({23, 201, 0x40, 0x42, 0x0F, 0, 25, 0, 0, 0}));
  EXPECT_EQ(player_.Gold, 1'000'000);
  EXPECT_EQ(LastChat(), "Exchange success25");
  struct Case {
    std::string body;
    std::string chat;  // the last chat line after it
    Shown shown;
  };
  // The rows run in order on one player. Since chat is the last line in the log, a row that adds
  // no line repeats the text of the row before, as sub-codes 2, 5 and 6 do.
  const Case cases[] = {
      {B({23, 202, 1, 5, 0, 0, 0}), "Pay ATM fee 1000g", {}},
      {B({23, 202, 2, 5, 0, 0, 0}), "Pay ATM fee 1000g", {{"'s ATM busy and unavailable", 1000}}},
      {B({23, 202, 3, 5, 0, 0, 0, 0xE8, 3, 0, 0}), "Receive ATM fee 1000g", {}},
      {B({23, 202, 4, 5, 0, 0, 0, 0x10, 0x27, 0, 0}), "Max reached. Transfer 1000 to ATM", {}},
      {B({23, 202, 5}), "Max reached. Transfer 1000 to ATM", {{"Not open now", 1000}}},
      {B({23, 202, 6, 5, 0, 0, 0, 1, 0, 0, 0}), "Max reached. Transfer 1000 to ATM", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(uint8_t(c.body[2])));
    shown_.clear();
    Receive(c.body);
    EXPECT_EQ(LastChat(), c.chat);
    EXPECT_EQ(shown_, c.shown);
  }
  // Sub-code 3 replaced the gold with its E8 03, which is 1000, and did not add to the earlier
  // million. Sub-code 4 set the ATM balance with 10 27, which is 10,000. The value 1 of sub-code 6
  // reached neither.
  EXPECT_EQ(player_.Gold, 1000);
  EXPECT_EQ(player_.AtmBalance, 10'000u);
  // The manager is a local of this test and TearDown does not know of it, so the global must let
  // go of it here.
  WHumManage = nullptr;
  FreeWorldPlayers();
}

}  // namespace
}  // namespace housepiece
