// The house store window: placing items on its 5 x 5 grid, taking them out
// to the bag (62/9, neighbour cells tried) and removing by item or slot.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/frame_writer.h"
#include "items/garage_form.h"
#include "items/item_grid.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

class GarageTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    garage_ = new TGy_GarageForm();
    UIHandler->AddWindow(garage_);
    GarageForm = garage_;
    garage_->FurnitureNumber = 0x0102;
  }
  void TearDown() override {
    GarageForm = nullptr;
    ItemWindowTest::TearDown();
  }
  std::vector<int> Slots(uint16_t id) const {
    std::vector<int> out;
    for (int s = 1; s <= 50; ++s)
      if (player_.GarageItems[size_t(s)].ItemId == id) out.push_back(s);
    return out;
  }
  // Fills the status window's bag grid as its icons show it.
  void BagCell(uint8_t cell, uint16_t id) { form_->Grid->AddItem(id, 1, cell); }

  TGy_GarageForm* garage_ = nullptr;
  std::vector<std::pair<std::string, int32_t>> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{[](net::Dispatcher&, net::Composer& b) { RegisterGarageRequests(b); }}};
};

TEST_F(GarageTest, TwoByTwoItemsFillTheGridInOrderAndAFifthFindsNoPlace) {
  for (int i = 0; i < 5; ++i)
    garage_->AddItem(kBagBox, 1, {}, 0, false);
  EXPECT_EQ(Slots(kBagBox), (std::vector<int>{1, 3, 11, 13}));
  // A cell of its own outside the 25 cells, or a place that is taken.
  garage_->AddItem(kBagPotion, 1, {}, 26, false);
  garage_->AddItem(kBagPotion, 1, {}, 7, false);
  EXPECT_TRUE(Slots(kBagPotion).empty());
  garage_->AddItem(kBagPotion, 3, {.Wear = 9, .Attribute6 = 4}, 5, true);
  EXPECT_EQ(player_.GarageItems[5].Count, 3);
  EXPECT_EQ(player_.GarageItems[5].Attribute6, 0) << "the store keeps no sixth attribute";
  EXPECT_EQ(
      shown_,
      (std::vector<std::pair<std::string, int32_t>>{{"[Potion] 3 pcs gone to Item Finder", 1500}}));
}

TEST_F(GarageTest, TakingOutTriesTheNeighboursOnlyWhenAskedTo) {
  garage_->AddItem(kBagPotion, 2, {}, 1, false);
  garage_->AddItem(kBagBox, 1, {}, 3, false);
  BagCell(7, kBagRing);  // the target
  BagCell(1, kBagRing);  // its up-left neighbour
  EXPECT_FALSE(garage_->TakeItem(1, 7, false, 2));
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_TRUE(garage_->TakeItem(1, 7, true, 2));
  // Up (2) is the first free neighbour in keypad order.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{
                             fixtures::BodyWriter(62, 9).u8(1).u8(2).u8(2).u16(0x0102).take()});
  net_.ClearSent();
  // The 2 x 2 box at the bag's right edge: cell 5 cannot hold it, its left
  // neighbour can (the cells above lie off the bag).
  EXPECT_TRUE(garage_->TakeItem(3, 5, true, 1));
  ASSERT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(net_.Sent()[0][3], char(4));
  EXPECT_FALSE(garage_->TakeItem(30, 7, true, 1)) << "an empty store slot";
  EXPECT_FALSE(garage_->TakeItem(51, 7, true, 1));
}

TEST_F(GarageTest, RemovalsTakeTheFirstSlotOfAnItemAndIgnoreSlotsOutsideTheList) {
  garage_->AddItem(kBagPotion, 5, {}, 4, false);
  garage_->AddItem(kBagPotion, 5, {}, 9, false);
  garage_->RemoveByItemId(kBagPotion, 2);
  EXPECT_EQ(player_.GarageItems[4].Count, 3);
  EXPECT_EQ(player_.GarageItems[9].Count, 5);
  EXPECT_EQ(garage_->FindItemSlot(kBagPotion, 5), 9);
  EXPECT_EQ(garage_->FindItemSlot(kBagPotion, 51), 0);
  garage_->RemoveAt(4, 3);
  EXPECT_EQ(player_.GarageItems[4].ItemId, 0);
  garage_->RemoveAt(0, 1);
  garage_->RemoveAt(51, 1);
  EXPECT_EQ(player_.GarageItems[9].Count, 5);
  // The grid follows the list when the window draws.
  garage_->Show();
  garage_->RebuildGrid();
  EXPECT_EQ(garage_->Grid->Cell(9).Count, 5);
  EXPECT_EQ(garage_->Grid->Cell(4).ItemId, 0);
  EXPECT_EQ(garage_->Icons[9]->Hint, "Potion");
}

}  // namespace
}  // namespace itemtest
