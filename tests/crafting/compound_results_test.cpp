// The compound window's answers: the result channels of 23/13, the flights
// that land in the bag slots, the inserted gem of 23/77 and the slots the
// server may not name.
#include <gtest/gtest.h>

#include <string>

#include "actors/light.h"
#include "net/field_codec.h"
#include "tests/crafting/compound_fixture.h"

namespace crafttest {
namespace {

using nettest::B;

class CompoundResultTest : public CompoundTest {
 protected:
  // Frames of 30 ms until the slot's icon shows again; the frames taken.
  int FramesUntilShown(int slot, int limit = 200) {
    for (int f = 1; f <= limit; ++f) {
      clock_.Advance(30);
      compound_->StepEffects();
      if (IconShown(slot)) return f;
    }
    return -1;
  }
};

TEST_F(CompoundResultTest, TwoResultsFlyIntoTheirSlotsAtTheSixthFrame) {
  PutItem(7, kOre);
  PutItem(9, kWood);
  Open();
  Receive(B({23, 13, 0x89, 0x13, 0, 7}));
  EXPECT_EQ(compound_->FlightCursor, 2);
  Receive(B({23, 13, 0x8A, 0x13, 0, 9, 0xEE, 0xEE, 0}));  // a 3-byte tail is ignored
  EXPECT_EQ(compound_->FlightCursor, 1);
  EXPECT_EQ(compound_->Flights[2].Slot, 7);
  EXPECT_EQ(compound_->Flights[1].Slot, 9);
  EXPECT_EQ(compound_->Flights[1].PendingId, 0x138A);
  EXPECT_EQ(compound_->PendingResults, 2);
  EXPECT_FALSE(IconShown(7));
  EXPECT_FALSE(IconShown(9));
  // The working look reaches its sixth frame after five steps of more than
  // 100 ms (four frames each);
  // then both pictures fly and land.
  for (int f = 0; f < 21; ++f) {
    clock_.Advance(30);
    compound_->StepEffects();
  }
  EXPECT_TRUE(compound_->Flights[1].Running);
  EXPECT_TRUE(compound_->Flights[2].Running);
  EXPECT_FALSE(IconShown(7));
  EXPECT_GT(FramesUntilShown(9), 0);
  EXPECT_GT(FramesUntilShown(7), 0);
  EXPECT_EQ(compound_->PendingResults, 0);
  EXPECT_FALSE(compound_->FlightsRunning);
}

TEST_F(CompoundResultTest, EmptyHiddenAndBadResultsLeaveNoIconHidden) {
  PutItem(7, kOre);
  PutItem(8, kWood);
  // Hidden: nothing visible changes.
  Receive(B({23, 13, 0x89, 0x13, 0, 7}));
  EXPECT_TRUE(IconShown(7));
  EXPECT_EQ(compound_->PendingResults, 0);

  Open();
  Receive(B({23, 13, 0x89, 0x13, 0, 7}));  // channel 2
  Receive(B({23, 13}));                    // channel 1: only the cursor moves
  EXPECT_EQ(compound_->FlightCursor, 1);
  EXPECT_EQ(compound_->PendingResults, 1);
  Receive(B({23, 13}));  // channel 2 again: its earlier result ends
  EXPECT_TRUE(IconShown(7));
  EXPECT_EQ(compound_->PendingResults, 0);

  // Several records of one message: the channel keeps the last, and the
  // earlier slot shows again instead of staying hidden.
  Receive(B({23, 13, 0x89, 0x13, 0, 7, 0x8A, 0x13, 0, 8}));
  EXPECT_TRUE(IconShown(7));
  EXPECT_FALSE(IconShown(8));
  EXPECT_EQ(compound_->PendingResults, 1);

  // A slot above 50 is dropped: no channel holds it.
  Receive(B({23, 13, 0x89, 0x13, 0, 51}));
  EXPECT_EQ(compound_->Flights[compound_->FlightCursor].Slot, 0);
  EXPECT_EQ(compound_->PendingResults, 1);
  compound_->Hide();
  EXPECT_TRUE(IconShown(8));
}

TEST_F(CompoundResultTest, InsertedGemIsSetAndTold) {
  PutItem(4, kSword);
  Receive(B({23, 77, 4, 0x56, 0x57}));  // gem 22358: unknown, no name
  EXPECT_EQ(player_.Inventory[4].InsertedItemId, 0x5756);
  EXPECT_EQ(shown_, (Shown{{"Has a gem[ Sword ]", 2000}}));
  EXPECT_EQ(compound_->Flights[1].Slot, 4);
  EXPECT_EQ(compound_->Flights[1].PendingId, kSword);
  EXPECT_FALSE(IconShown(4));

  // Slot 51 drops the whole message.
  shown_.clear();
  EXPECT_THROW(Receive(B({23, 77, 51, 0x56, 0x57})), net::RangeError);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(compound_->Flights[1].Slot, 4);
}

}  // namespace
}  // namespace crafttest
