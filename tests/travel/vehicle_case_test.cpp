// The vehicle case: where a dropped vehicle lands, the withdraw-only slots,
// taking a vehicle out, the server's replies that open, fill, empty and
// restrict the case, and its drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/item_icon.h"
#include "net/field_codec.h"
#include "tests/travel/vehicle_fixture.h"

namespace vehicle_test {
namespace {

using nettest::B;

class VehicleCaseTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    carCase_->ObjectId = kCaseNumber;
  }
  void Occupy(std::initializer_list<int32_t> slots) {
    for (int32_t s = 1; s <= 4; ++s)
      carCase_->ClearSlot(s);
    for (const int32_t s : slots)
      carCase_->Slots[size_t(s)]->ItemId = kCar;
  }
  // A 62/47 reply putting the car into position p, kept as record index b.
  static std::string ItemIn(uint16_t number, uint8_t position, uint32_t value, uint8_t b = 0) {
    std::string record(TUseCarCaseForm::kRecordSize, '\0');
    record[1] = char(kCar & 0xFF);
    record[2] = char(kCar >> 8);
    record[3] = 1;
    for (int i = 0; i < 4; ++i)
      record[size_t(13 + i)] = char(value >> (8 * i));
    return B({62, 47, uint8_t(number), uint8_t(number >> 8), position, b}) + record;
  }
};

TEST_F(VehicleCaseTest, ADroppedVehicleLandsOnItsSlotOrTheFirstFreeOne) {
  struct Case {
    uint8_t Mode;
    std::vector<int32_t> Occupied;
    int32_t Dropped;
    std::string Body;  // of 62/47; empty: nothing sent
    Texts Told;
  };
  const std::vector<Case> cases = {
      {0, {}, 3, B({62, 47, kCaseNumber, 0, 9, 3}), {}},
      {0, {1}, 1, B({62, 47, kCaseNumber, 0, 9, 2}), {}},  // slots 2 and 3 free
      {0, {1, 2, 3, 4}, 2, "", {{"It's full, can't add", 2000}}},
      {1, {}, 4, "", {{"Space only to withdraw", 2000}}},
      {1, {1, 2, 4}, 1, "", {}},  // only slot 3 is free: silently nothing
      {1, {1}, 2, B({62, 47, kCaseNumber, 0, 9, 2}), {}},
      {2, {}, 4, B({62, 47, kCaseNumber, 0, 9, 4}), {}},  // mode 2 is as 0
  };
  for (const Case& c : cases) {
    Occupy({});
    for (const int32_t s : c.Occupied)
      carCase_->Slots[size_t(s)]->ItemId = kCar;
    carCase_->Mode = c.Mode;
    ClearSent();
    texts_.clear();
    carCase_->DropItem(9, c.Dropped);
    EXPECT_EQ(Sent(), c.Body.empty() ? std::vector<std::string>{} : std::vector{c.Body})
        << int(c.Mode) << " " << c.Dropped;
    EXPECT_EQ(texts_, c.Told) << int(c.Mode) << " " << c.Dropped;
  }
}

TEST_F(VehicleCaseTest, TakingOutNeedsRoomInTheBagAndFreesTheDisplayFirst) {
  std::vector<std::string> order;
  CarCaseLinks().ReleaseDisplaySlot = [&](uint8_t slot) {
    order.push_back("display " + std::to_string(slot));
  };
  Occupy({2});
  carCase_->TakeOut(1);  // empty
  carCase_->TakeOut(0);
  EXPECT_TRUE(Sent().empty());
  things_.InventoryGrid = nullptr;  // no place in the bag
  carCase_->TakeOut(2);
  EXPECT_EQ(texts_, (Texts{{"Inv. is full", 2000}}));
  EXPECT_TRUE(Sent().empty());
  things_.InventoryGrid = grid_.get();
  // The right button on the slot.
  carCase_->Slots[2]->OnRightDownTag(2);
  ASSERT_EQ(order, (std::vector<std::string>{"display 2"}));
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({62, 48, kCaseNumber, 0, 2})}));
  // The slot empties only with the server's reply.
  EXPECT_EQ(carCase_->Slots[2]->ItemId, kCar);
}

TEST_F(VehicleCaseTest, TheServerOpensFillsEmptiesAndRestrictsTheCase) {
  carCase_->Open(kCaseNumber);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({62, 51, kCaseNumber, 0})}));
  // 23/136 changes the mode only of an open case.
  Receive(B({23, 136, 9}));
  EXPECT_EQ(carCase_->Mode, 0);
  Receive(B({62, 51, 1}));
  EXPECT_TRUE(carCase_->Visible);
  EXPECT_EQ(carCase_->Mode, 1);
  Receive(B({23, 136, 8}));
  EXPECT_EQ(carCase_->Mode, 2);
  Receive(B({23, 136, 9}));
  EXPECT_EQ(carCase_->Mode, 1);
  Receive(ItemIn(kCaseNumber, 3, 1'234));
  const TWk_EquipImage& slot3 = *carCase_->Slots[3];
  EXPECT_EQ(slot3.ItemId, kCar);
  EXPECT_EQ(slot3.Value1, 1'234u);
  EXPECT_EQ(carCase_->FreeSlot(), 1);
  // Another furniture's number, a position or record past 4: nothing.
  Receive(ItemIn(kCaseNumber + 1, 1, 0));
  Receive(ItemIn(kCaseNumber, 5, 0));
  Receive(ItemIn(kCaseNumber, 1, 0, 5));
  EXPECT_EQ(carCase_->FreeSlot(), 1);
  // A record cut short fills nothing.
  const std::string cut = ItemIn(kCaseNumber, 1, 0);
  EXPECT_THROW(Receive(cut.substr(0, cut.size() - 1)), net::RangeError);
  EXPECT_EQ(carCase_->Slots[1]->ItemId, 0);
  Receive(B({62, 48, kCaseNumber, 0, 3, 0}));
  EXPECT_EQ(slot3.ItemId, 0);
  // Hiding forgets the mode.
  carCase_->Hide();
  EXPECT_EQ(carCase_->Mode, 0);
}

TEST_F(VehicleCaseTest, OnlyAPlacedVehicleCaseShowsAndStaysOpen) {
  carCase_->ObjectId = 0;
  carCase_->Show();
  EXPECT_FALSE(carCase_->Visible);
  carCase_->ObjectId = kCaseNumber;
  caseItem_ = 39001;  // the display case
  carCase_->Show();
  EXPECT_FALSE(carCase_->Visible);
  caseItem_ = TUseCarCaseForm::kCaseItem;
  carCase_->Show();
  EXPECT_TRUE(carCase_->Visible);
  // The case taken away while open: the next paint closes the window.
  caseItem_ = 0;
  carCase_->Paint();
  EXPECT_FALSE(carCase_->Visible);
}

TEST_F(VehicleCaseTest, WithdrawOnlyCoversTheRightSlots) {
  const auto pixelAt = [this](uint8_t mode, int32_t x, int32_t y) {
    carCase_->Show();
    carCase_->Mode = mode;
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    carCase_->Paint();
    const TPoint o = carCase_->AbsolutePos();
    return FrameBuffer[size_t(o.Y + y) * 800 + size_t(o.X + x)];
  };
  const uint16_t cover = P565(90, 90, 95);
  EXPECT_EQ(pixelAt(1, 270, 140), cover);  // slot 3
  EXPECT_EQ(pixelAt(1, 270, 320), cover);  // slot 4
  EXPECT_NE(pixelAt(1, 100, 140), cover);  // slot 1
  EXPECT_NE(pixelAt(0, 270, 140), cover);
}

}  // namespace
}  // namespace vehicle_test
