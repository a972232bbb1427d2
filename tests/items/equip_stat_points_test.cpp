// The status window's stat points (moved, given back, capped and sent as
// 8/1) and the courier's replies 25/20 and 25/22-25/23, through the real
// composer and dispatcher.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "gui/widgets/fixed_button.h"
#include "player/player_frame.h"
#include "player/status_messages.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// Gives each test an open window with three free points and a live session, so clicks can be
// checked both by the bytes sent and by the notices shown. Replies go in through Dispatch and take
// the registered handlers.
class EquipStatPointsTest : public ItemWindowTest {
 protected:
  // The base set-up runs first because form_ and player_ come from it. STR and CON start at 100,
  // so the cap stays out of the way until a test raises a stat itself.
  void SetUp() override {
    ItemWindowTest::SetUp();
    session_.emplace(
        std::initializer_list<nettest::Family>{[](net::Dispatcher& h, net::Composer& b) {
          RegisterStatusMessages(h, b);
          RegisterEquipFormMessages(h, b);
        }});
    player_.StoreAttribute(38, 3);
    player_.StoreAttribute(attr::kStr, 100);
    player_.StoreAttribute(attr::kCon, 100);
    form_->Show();
  }
  // The session goes before the base tears down what its handlers work on, and the shared request
  // texts are reset so that no test inherits them.
  void TearDown() override {
    session_.reset();
    StatRequestTexts() = {};
    ItemWindowTest::TearDown();
  }
  int32_t Free() const { return player_.GetAttribute(38); }
  bool Dispatch(const std::string& body) { return session_->Connect.DispatchBody(body); }

  // Optional, because the session can only be built in SetUp, after the base fixture is ready.
  std::optional<nettest::NetSession> session_;
  Shown shown_;
  // Declared after shown_, which its callback fills: members are destroyed in reverse order, so
  // the list outlives the recorder.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

TEST_F(EquipStatPointsTest, TwoStrAndOneConGoOutAsOneAssignment) {
  form_->RaiseStatPoint(1);
  form_->RaiseStatPoint(1);
  form_->RaiseStatPoint(2);
  EXPECT_EQ(Free(), 0);
  EXPECT_TRUE(form_->OkButton->Visible);
  form_->RaiseStatPoint(3);  // no points left: nothing
  EXPECT_EQ(form_->PendingPoints[3], 0);
  form_->OkButton->OnLeftUp();
  // After 8, 1, 0 comes the number of stats, then five bytes for each: the stat code and a 32-bit
  // amount, low byte first. Here 28 gets 2 and 29 gets 1; rows without points are left out.
  EXPECT_EQ(session_->Sent(),
            (std::vector<std::string>{B({8, 1, 0, 2, 28, 2, 0, 0, 0, 29, 1, 0, 0, 0})}));
  EXPECT_FALSE(form_->OkButton->Visible);
  EXPECT_EQ(form_->PendingTotal, 0);
  EXPECT_EQ(form_->PendingPoints[1], 0);
  // Confirming empties the pending rows without refunding them, unlike cancelling.
  EXPECT_EQ(Free(), 0);  // the server's reply brings the stats and points
}

TEST_F(EquipStatPointsTest, LoweringCancellingAndHidingGiveThePointsBack) {
  form_->RaiseStatPoint(4);
  form_->RaiseStatPoint(5);
  form_->LowerStatPoint(4);
  form_->LowerStatPoint(4);  // nothing left in the row
  EXPECT_EQ(Free(), 2);
  // Row 5 still holds one point, so the buttons stay until the last pending point is gone.
  EXPECT_TRUE(form_->OkButton->Visible);
  form_->LowerStatPoint(5);
  EXPECT_EQ(Free(), 3);
  EXPECT_FALSE(form_->OkButton->Visible);
  EXPECT_FALSE(form_->CancelButton->Visible);

  form_->RaiseStatPoint(1);
  form_->RaiseStatPoint(1);
  form_->CancelButton->OnLeftUp();
  EXPECT_EQ(Free(), 3);

  form_->RaiseStatPoint(2);
  // Hiding with a point pending acts like a cancel: the count returns to 3 and nothing is sent.
  form_->Hide();
  EXPECT_EQ(Free(), 3);
  form_->Show();
  EXPECT_EQ(form_->PendingPoints[2], 0);
  EXPECT_TRUE(session_->Sent().empty());
}

TEST_F(EquipStatPointsTest, CapsAndBattleRefuseAndKeepThePoints) {
  // Potential 8 caps a base stat at 600: 598 + 3 passes it.
  player_.Potential = 8;
  player_.StoreAttribute(attr::kCon, 598);
  for (int k = 0; k < 3; ++k)
    form_->RaiseStatPoint(2);
  form_->ConfirmStatPoints();
  EXPECT_EQ(shown_, (Shown{{"CON is maxed", 1500}}));
  // A refusal leaves the rows as they were, so the player can lower one and confirm again.
  EXPECT_EQ(form_->PendingPoints[2], 3);
  EXPECT_TRUE(form_->OkButton->Visible);

  // Two of them fit.
  form_->LowerStatPoint(2);
  // 598 + 2 = 600 just meets the cap, so battle is the only reason left to refuse.
  player_.BattleRole = 1;
  form_->ConfirmStatPoints();
  EXPECT_EQ(shown_.back(), (std::pair<std::string, int32_t>{"Can't be set in battle", 2000}));
  EXPECT_TRUE(session_->Sent().empty());
  player_.BattleRole = 0;
  form_->ConfirmStatPoints();
  // One message in total: neither refused attempt sent anything, and the points survived both.
  EXPECT_EQ(session_->Sent(), (std::vector<std::string>{B({8, 1, 0, 1, 29, 2, 0, 0, 0})}));
}

TEST_F(EquipStatPointsTest, CourierRepliesNameThePartnerTheItemAndThePlayer) {
  AddPartner(4, 1);
  player_.Pets[4]->Name = "Bo";
  const uint32_t id = player_.Pets[4]->CharId;
  std::vector<std::string> chat;
  // Only 77 has a name, so the later reply about 78 must leave no notice or chat line.
  ItemWindowLinks().WorldPlayerName = [](uint32_t who, std::string& name) {
    if (who != 77) return false;
    name = "Ann";
    return true;
  };
  ItemWindowLinks().AddChatLineFrom = [&](uint32_t who, const std::string& text) {
    chat.push_back(std::to_string(who) + " " + text);
  };
  std::vector<int> states;
  ItemWindowLinks().ExpressStateChanged = [&](uint8_t state) { states.push_back(state); };
  // Builds the id low byte first; the braces make a four-character string, so zero bytes are kept.
  const auto u32 = [](uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  EXPECT_TRUE(Dispatch(B({25, 20}) + u32(id) + B({1})));
  EXPECT_EQ(form_->Delivering, 1);
  // With a stop requested, state 2 reads "stopped" instead of "finished". The same reply sent
  // again reads "finished", so the request counts once.
  form_->ExpressStopRequested = 1;
  EXPECT_TRUE(Dispatch(B({25, 20}) + u32(id) + B({2})));
  EXPECT_EQ(form_->Delivering, 0);
  EXPECT_TRUE(Dispatch(B({25, 20}) + u32(id) + B({2})));
  EXPECT_TRUE(Dispatch(B({25, 20}) + u32(999) + B({1})));  // not a partner: nothing
  // Reason 1 puts the item's name right before the text.
  EXPECT_TRUE(Dispatch(B({25, 22, 1}) + B({uint8_t(kBagPotion & 0xFF), uint8_t(kBagPotion >> 8)})));
  EXPECT_TRUE(Dispatch(B({25, 22, 3})));
  // A reason without a text is still accepted, but shows nothing.
  EXPECT_TRUE(Dispatch(B({25, 22, 9})));
  // The body is the player's id, the item's id in two bytes and the count.
  EXPECT_TRUE(Dispatch(B({25, 23, 1}) + u32(77) +
                       B({uint8_t(kBagHerb & 0xFF), uint8_t(kBagHerb >> 8), 5})));
  EXPECT_TRUE(Dispatch(B({25, 23, 2}) + u32(77) +
                       B({uint8_t(kBagHerb & 0xFF), uint8_t(kBagHerb >> 8), 1})));
  EXPECT_TRUE(Dispatch(B({25, 23, 1}) + u32(78) + B({1, 0, 1})));  // not in the world list
  EXPECT_TRUE(Dispatch(B({25, 24})));
  EXPECT_EQ(shown_, (Shown{{"Bo delivering", 1500},
                           {"Bo stopped", 1500},
                           {"Bo finished", 1500},
                           {"PotionDelivery canceled", 1500},
                           {"No space in target inventory", 1500},
                           {"Ann sent Herb5 pcs", 1200},
                           {"Delivered to Ann Herb1 pcs", 1200}}));
  // Only the 25/23 replies also reach the chat, under the id of the player they name.
  EXPECT_EQ(chat,
            (std::vector<std::string>{"77 Ann sent Herb5 pcs", "77 Delivered to Ann Herb1 pcs"}));
  // One entry for each reply about the real partner; the one for 999 adds none.
  EXPECT_EQ(states, (std::vector<int>{1, 2, 2}));
  // The name with its blank keeps to 18 bytes (a long one is cut, the
  // blank stays), the whole notice to 26.
  player_.Pets[4]->Name = "ABCDEFGHIJKLMNOPQRST";
  shown_.clear();
  EXPECT_TRUE(Dispatch(B({25, 20}) + u32(id) + B({1})));
  EXPECT_TRUE(Dispatch(B({25, 20}) + u32(id) + B({2})));
  // 17 letters and the blank make the 18 bytes, so the 20-letter name loses its last three.
  EXPECT_EQ(shown_,
            (Shown{{"ABCDEFGHIJKLMNOPQ delivering", 1500}, {"ABCDEFGHIJKLMNOPQ finished", 1500}}));
  // A reply cut before its state or reason is refused, not guessed.
  EXPECT_FALSE(Dispatch(B({25, 20}) + u32(id)));
  EXPECT_FALSE(Dispatch(B({25, 22})));
}

// Each click clears one more obstacle, so the list of notices shows the order of the checks:
// loyalty, then level, then online time.
TEST_F(EquipStatPointsTest, TheCourierRefusesInOrderAndGetsOffARiddenPartnerFirst) {
  AddPartner(3, 1);
  TFollowNpc& pet = *player_.Pets[3];
  std::vector<std::pair<uint8_t, uint8_t>> states;
  // The callback holds a reference to the local list, which is why the link is cleared before the
  // test returns.
  PlayerFrameLinks().SetPetState = [&](uint8_t slot, uint8_t, uint8_t state) {
    states.emplace_back(slot, state);
  };
  form_->ShowMember(1);
  form_->ExpressClick();
  pet.StoreAttribute(attr::kLoyalty, 2);
  form_->ExpressClick();
  player_.StoreAttribute(attr::kLevel, 10);  // the effective level follows it
  form_->ExpressClick();
  EXPECT_EQ(shown_, (Shown{{"Dead partner can't express", 1200},
                           {"Have to be LV10 to open!", 2000},
                           {"Blocked. Online time not enough", 2000}}));
  EXPECT_TRUE(states.empty());

  player_.OnlineTimeEnough = 1;
  player_.RidingPet = 1;
  player_.RidePetSlot = 3;
  form_->ExpressClick();
  // Slot 3 is both ridden and shown, so the click sets its state to 0.
  EXPECT_EQ(states, (std::vector<std::pair<uint8_t, uint8_t>>{{3, 0}}));
  player_.RidePetSlot = 4;  // riding another partner: this one is not touched
  form_->ExpressClick();
  EXPECT_EQ(states.size(), 1u);
  PlayerFrameLinks().SetPetState = nullptr;
}

}  // namespace
}  // namespace itemtest
