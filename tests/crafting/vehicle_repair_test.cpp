// The vehicle repair: what a drop places, what OK and the question test
// before 23/95 leaves, and what the results do to the placed sled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/field_codec.h"
#include "tests/crafting/item_services_fixture.h"

namespace {

using namespace servicetest;

class VehicleRepair : public ItemServicesTest {
 protected:
  void SetUp() override {
    ItemServicesTest::SetUp();
    PutItem(1, kSled).Value1 = 300;
    PutItem(2, kCart).Value1 = 300;
    PutItem(3, kFakeSled);
    PutItem(4, kBlade);
    player_.MallPoints = 4;
    repair_->Show();
  }
  void PlaceAndConfirm() {
    repair_->DropItem(1);
    repair_->OkClick();
    Answer(ask_, "[Sled] Require to repair: 4pts");
  }
};

TEST_F(VehicleRepair, ADropPlacesOnlyARepairableVehicle) {
  struct Case {
    int slot;
    Shown shown;
  } cases[] = {
      {9, {}},  // an empty slot
      {4, {{"Can't place vehicle", 2'000}}},
      {3, {{"Can't place vehicle", 2'000}}},
      {2, {{"Can't repair vehicle", 1'000}}},
  };
  for (const Case& c : cases) {
    repair_->DropItem(c.slot);
    EXPECT_EQ(TakeShown(), c.shown) << c.slot;
    EXPECT_EQ(repair_->TargetSlot, 0) << c.slot;
  }
  repair_->DropItem(1);
  EXPECT_EQ(repair_->TargetSlot, 1);
  EXPECT_EQ(repair_->CostText, "4");
  EXPECT_EQ(Busy(1), TKz_FixTrafficForm::kBusyKind);
  EXPECT_EQ(repair_->TargetIcon->Value1, 300u);
  // The same sled again is held by its own mark.
  repair_->DropItem(1);
  EXPECT_EQ(TakeShown().size(), 1u);
  // A right press lets it go.
  repair_->IconRightDown();
  EXPECT_EQ(repair_->TargetSlot, 0);
  EXPECT_EQ(Busy(1), 0);
}

TEST_F(VehicleRepair, OkAsksOnlyForADamagedVehicleAndTheBalanceMustCoverTheCost) {
  repair_->OkClick();
  EXPECT_EQ(TakeShown(), (Shown{{"Can't place vehicle", 2'000}}));
  player_.Inventory[1].Value1 = 0;
  repair_->DropItem(1);
  repair_->OkClick();
  EXPECT_EQ(TakeShown(), (Shown{{"No need to repair", 1'000}}));
  player_.Inventory[1].Value1 = 300;
  player_.MallPoints = 3;
  repair_->OkClick();
  Answer(ask_, "[Sled] Require to repair: 4pts");
  EXPECT_EQ(TakeShown(), (Shown{{"Not enough point", 1'000}}));
  EXPECT_TRUE(net_.Sent().empty());
  // A balance equal to the cost is enough.
  player_.MallPoints = 4;
  repair_->OkClick();
  Answer(ask_, "[Sled] Require to repair: 4pts");
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{std::string("\x17\x5F\x01", 3)});
  EXPECT_EQ(repair_->RequestPending, 1);
  EXPECT_FALSE(repair_->Visible);
  EXPECT_EQ(Busy(1), TKz_FixTrafficForm::kBusyKind);
}

TEST_F(VehicleRepair, TheResultsLockThenWriteTheDamageAndRelease) {
  PlaceAndConfirm();
  Receive(std::string("\x17\x51\x01", 3));
  EXPECT_EQ(form_->Icons[1]->BusyAux, TKz_FixTrafficForm::kRepairLock);
  EXPECT_FALSE(ThingManage->CanUseSlot(1));
  // The sled's row stays while the request is pending.
  player_.Inventory[1].ItemId = 0;
  repair_->Paint();
  EXPECT_EQ(repair_->TargetSlot, 1);
  player_.Inventory[1].ItemId = kSled;
  Receive(std::string("\x17\x51\x02\x0A\x00\x00\x00", 7));
  EXPECT_EQ(player_.Inventory[1].Value1, 10u);
  EXPECT_EQ(repair_->RequestPending, 0);
  EXPECT_EQ(repair_->TargetSlot, 0);
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(form_->Icons[1]->BusyAux, 0);
  // Result 0 opens the window again.
  Receive(std::string("\x17\x51\x00", 3));
  EXPECT_TRUE(repair_->Visible);
}

// A result with no vehicle placed still ends the request, tells its text
// and hides the window; slot 0 is never written.
TEST_F(VehicleRepair, AFinalResultWithoutAVehicleEndsThePendingRequest) {
  struct Case {
    std::string body;
    Shown shown;
  } cases[] = {
      {std::string("\x17\x51\x03", 3), {{"Failed to repair", 2'000}}},
      {std::string("\x17\x51\x04", 3), {{"Not enough point", 2'000}}},
      {std::string("\x17\x51\x02\x05\x00\x00\x00", 7), {}},
  };
  for (const Case& c : cases) {
    repair_->Show();
    repair_->RequestPending = 1;
    Receive(c.body);
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_EQ(repair_->RequestPending, 0);
    EXPECT_FALSE(repair_->Visible);
    EXPECT_EQ(player_.Inventory[0].Value1, 0u);
  }
  // A damage cut short is dropped with the rest of its message.
  PlaceAndConfirm();
  EXPECT_THROW(Receive(std::string("\x17\x51\x02\x05", 4)), net::RangeError);
  EXPECT_EQ(player_.Inventory[1].Value1, 300u);
  EXPECT_EQ(repair_->RequestPending, 1);
  // The world entry ends it.
  repair_->Release();
  EXPECT_EQ(repair_->RequestPending, 0);
  EXPECT_EQ(Busy(1), 0);
}

}  // namespace
