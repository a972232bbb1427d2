/*
 * Checks when using a job mirror opens the job change window, which text each refusal shows, and
 * how message 79 opens the same window. The fixture replaces the inventory search and the window
 * opening with callbacks, so a test sets the player's state, calls UseJobMirror and finds the
 * outcome in either opened_ or shown_. Those callbacks and LocalPlayer are global and refer to the
 * fixture, so they are reset after each test.
 */
#include "player/job_change.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/attribute_codes.h"
#include "net/dispatcher.h"
#include "player/inventory_links.h"
#include "player/player.h"
#include "player/player_links.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Texts = std::vector<std::string>;

// A job 8 character whose inventory search answers from a set of slots.
class JobMirror : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer = &player_;
    player_.SetAttribute(attr::kJob, 8);
    player_.SetAttribute(attr::kCurve, 1);
    PlayerInventoryLinks().FindItemSlot = [this](uint16_t id, bool, uint8_t where) -> uint8_t {
      EXPECT_EQ(where, 0) << "the bag and the extra packs are searched";
      // Slot 53 lies past the 50 bag slots that LeaveFree fills, so it stands for an extra pack; 0
      // means not found.
      return id == suitHeld_ ? 53 : 0;
    };
    PlayerLinks().ShowJobChange = [this](bool mode) {
      opened_.push_back(mode ? "change mode" : "first job");
    };
  }
  void TearDown() override {
    PlayerInventoryLinks() = {};
    PlayerLinks().ShowJobChange = nullptr;
    LocalPlayer = nullptr;
  }
  // Fills every inventory slot but the given number.
  void LeaveFree(int free) {
    // Slots count from 1. With one free, slots 1 to 49 are filled and 50 stays empty.
    for (size_t s = 1; s < player_.Inventory.size(); ++s) {
      player_.Inventory[s].ItemId = s <= size_t(50 - free) ? 30'000 : 0;
      player_.Inventory[s].Count = s <= size_t(50 - free) ? 1 : 0;
    }
  }
  std::vector<std::string> CareerCalls() const { return opened_; }

  TPlayer player_{-1};
  uint16_t suitHeld_ = 0;
  Texts shown_;
  Texts opened_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(JobMirror, TheSuitInAnExtraPackAndOneFreeSlotOpenTheWindow) {
  suitHeld_ = 21191;
  LeaveFree(1);
  player_.UseJobMirror();
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(CareerCalls(), Texts{"change mode"});
}

TEST_F(JobMirror, EachRuleRefusesWithItsText) {
  struct Case {
    const char* what;
    int job;
    int curve;
    uint16_t suit;
    int free;
    uint16_t worn;
    const char* text;
  };
  // Job 8 needs suit 21191 and job 10 needs 21194. A full bag has its own text only when the suit
  // is held; without it, one text covers both.
  const Case cases[] = {
      {"job 6", 6, 1, 21191, 5, 0, "#rhas no job/#r and can't use mirror 1500"},
      {"other curve", 8, 2, 21191, 5, 0, "#rhas no job/#r and can't use mirror 1500"},
      {"nothing", 8, 1, 0, 0, 0,
       "#RInventory/#R is full or #RJob Suit/#R is not in the inventory 1500"},
      {"no room", 8, 1, 21191, 0, 0, "#RInventory/#R is full, can't switch job 1500"},
      {"another job's suit", 8, 1, 21193, 3, 0,
       "Can't change job class. #RJob suit/#R is not in your #Rinventory/#R 1500"},
      {"wearing a suit", 8, 1, 21191, 3, 21193, "Can't convert Job suit to change job 3000"},
      {"job 10's suit", 10, 1, 21194, 3, 21193, "Can't convert Job suit to change job 3000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    player_.SetAttribute(attr::kJob, c.job);
    player_.SetAttribute(attr::kCurve, c.curve);
    suitHeld_ = c.suit;
    LeaveFree(c.free);
    player_.EquipLooks[2].ItemId = c.worn;
    player_.UseJobMirror();
    EXPECT_EQ(shown_, (Texts{c.text}));
  }
  // The last case's worn suit is still on, yet the battle text appears, so battle is tested before
  // that rule.
  player_.BattleState = 1;
  shown_.clear();
  player_.UseJobMirror();
  EXPECT_EQ(shown_, (Texts{"Can't use here 1500"}));
  EXPECT_TRUE(CareerCalls().empty());
}

// Byte 1 opens the window with mode false, and byte 2 opens nothing.
TEST_F(JobMirror, TheServersMessageOpensTheWindowWithValue0) {
  net::Dispatcher handlers;
  RegisterJobChangeMessages(handlers);
  handlers.DispatchMessage(79, std::string(1, char(1)));
  handlers.DispatchMessage(79, std::string(1, char(2)));
  EXPECT_EQ(CareerCalls(), Texts{"first job"});
}

}  // namespace
