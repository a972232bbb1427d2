// The local player's rule checks: the mining button's gate with its refusals
// in their order and the request it lets out, the usable stack of an item and
// the full garage.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "player/inventory_links.h"
#include "player/rule_checks.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace rule_checks_test {

// Drives the mining gate, the usable-slot search and the garage limit on a real player whose
// outside world is replaced by flags and recorders. The constructor points the rule-check links at
// event_ and miniGame_, so a test changes what the gate sees by setting a bool. Notices land in
// shown_ as text@milliseconds and requests in the session's sent list, so a refusal and a request
// that went out can be told apart. The links are global and hold lambdas over this fixture, so the
// destructor empties them.
class RuleChecks : public ::testing::Test {
 protected:
  RuleChecks() {
    RegisterRuleCheckRequests(w_.Connect.Builders);
    TFConnect::SetComposer(nullptr);
    TRuleCheckLinks& h = RuleCheckLinks();
    h.SceneEventRunning = [this] { return event_; };
    h.MiniGameRunning = [this] { return miniGame_; };
  }
  ~RuleChecks() override {
    RuleCheckLinks() = {};
    PlayerInventoryLinks() = {};
  }
  TPlayer& P() { return w_.Player; }

  bool event_ = false, miniGame_ = false;
  PlayerNet w_;
  // Declared before box_, whose callback appends here, so it is built first and destroyed last.
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "@" + std::to_string(ms));
  }};
};

TEST_F(RuleChecks, TheMiningGateTellsTheFirstReasonThatHolds) {
  struct Case {
    const char* Name;
    std::function<void(TPlayer&)> Set;
    std::string Told;  // empty: refused silently
  };
  const Case cases[] = {
      {"riding a pet", [](TPlayer& p) { p.RidingPet = 1; }, "Currently riding@1000"},
      {"a team member", [](TPlayer& p) { p.TeamRole = 2; }, "Cant use in team@1000"},
      {"in battle", [](TPlayer& p) { p.BattleRole = 1; }, "Can't use here@1000"},
      {"a stall before a mini-game",
       [this](TPlayer& p) {
         // Two reasons hold at once here. Only the stall notice may appear, which pins the stall
         // check ahead of the mini-game check.
         p.PetStallOpen = 1;
         miniGame_ = true;
       },
       "Stall is open@1000"},
      {"an event, silently",
       [this](TPlayer&) {
         // The mini-game would give a notice of its own, so an empty result proves that the event
         // is checked first and ends the gate without a word.
         event_ = true;
         miniGame_ = true;
       },
       ""},
      {"a mini-game", [this](TPlayer&) { miniGame_ = true; }, "Unavailable now@1000"},
      {"fishing", [](TPlayer& p) { p.Fishing = 1; }, "Can't use now@1000"},
      {"collecting", [](TPlayer& p) { p.Gathering = 1; }, "Collecting, can't do@1000"},
      {"bathing", [](TPlayer& p) { p.Bathing = 1; }, "Can't do in bath@1000"},
      {"at the piano, silently", [](TPlayer& p) { p.PianoPlaying = 1; }, ""},
      {"in a vehicle", [](TPlayer& p) { p.VehicleState = 2; }, "Not available in trasport@1000"},
  };
  for (const Case& c : cases) {
    TPlayer& p = P();
    // All cases share one player, so every flag a case can set is cleared first. A flag left over
    // from an earlier row could answer in place of the one under test.
    p.RidingPet = p.TeamRole = p.BattleRole = p.PetStallOpen = p.Fishing = 0;
    p.Gathering = p.Bathing = p.PianoPlaying = p.VehicleState = 0;
    event_ = miniGame_ = false;
    shown_.clear();
    w_.ClearSent();
    c.Set(p);
    StartMining();
    // The whole list is compared, so a second notice after the first reason fails too.
    EXPECT_EQ(shown_, c.Told.empty() ? std::vector<std::string>{} : std::vector{c.Told}) << c.Name;
    EXPECT_TRUE(w_.Sent().empty()) << c.Name;
  }
  // The last case leaves only VehicleState set, so changing 2 to 1 opens the gate.
  P().VehicleState = 1;  // a vehicle taken out but not ridden
  StartMining();
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{nettest::B({23, 122})});
}

TEST_F(RuleChecks, TheUsableStackSkipsWornOutAndRefusedSlots) {
  PlayerInventoryLinks().CanUseSlot = [](uint8_t slot) { return slot != 4; };
  for (const uint8_t s : {2, 4, 7, 9})
    P().Inventory[s].ItemId = 30'001;
  // Slot 2 is worn out at 250 and slot 4 is refused by the link. Slot 7, at 249, is the first that
  // passes, and it wins over slot 9, which would do as well.
  P().Inventory[2].Wear = 250;
  P().Inventory[7].Wear = 249;
  EXPECT_EQ(P().FindUsableItemSlot(30'001), 7);
  EXPECT_EQ(P().FindUsableItemSlot(30'002), 0);
  // Slot 0 means none found, and item id 0 gets that answer too instead of matching an empty slot.
  EXPECT_EQ(P().FindUsableItemSlot(0), 0);
}

TEST_F(RuleChecks, TheGarageIsFullFromTwentyFiveItems) {
  // Fills the even slots 2 to 48, which makes 24 items with gaps between them. The limit therefore
  // follows the number of filled slots, not the highest one in use.
  for (size_t i = 1; i <= 24; ++i)
    P().GarageItems[i * 2].ItemId = 30'001;
  EXPECT_FALSE(P().IsGarageFull());
  P().GarageItems[49].ItemId = 30'001;
  EXPECT_TRUE(P().IsGarageFull());
}

}  // namespace rule_checks_test
