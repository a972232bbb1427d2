// The packing window: the rules of a drop, the packing request and its
// answer, and a gift box opened beside an open window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/crafting/item_services_fixture.h"

namespace {

using namespace servicetest;

class Packing : public ItemServicesTest {
 protected:
  void SetUp() override {
    ItemServicesTest::SetUp();
    PutItem(1, TPackingForm::kPackingTool);
    PutItem(2, kBlade).ForgeLevel = 2;
    PutItem(3, TPackingForm::kGiftBox).Content = kBlade;
    PutItem(4, TPackingForm::kGiftBox);
    form_->SyncFromInventory();
  }
  // The weapon of slot 5 with the look, forging and gem given.
  void Weapon(uint16_t id, uint16_t look, uint8_t forge, uint16_t gem, uint8_t bag = 0) {
    TThing& t = PutItem(5, id);
    t.LookItemId = look;
    t.ForgeLevel = forge;
    t.InsertedItemId = gem;
    t.ContentFlag = bag;
    form_->SyncFromInventory();
  }
};

TEST_F(Packing, ADropMustBeAChangedTradeableWeapon) {
  packing_->OpenWithTool(1);
  ASSERT_TRUE(packing_->Visible);
  EXPECT_EQ(Busy(1), TPackingForm::kBusyKind);
  struct Case {
    uint16_t id, look;
    uint8_t forge;
    uint16_t gem;
    uint8_t bag;
    const char* text;  // nullptr: placed
  } cases[] = {
      {kQuestBlade, 0, 1, 0, 0, "Can't place quest equip"},
      {kRobe, 0, 1, 0, 0, "Can't use non-weapon"},
      {kBoundBlade, 0, 1, 0, 0, "Can't use, item can't be traded"},
      {kBlade, kBlade, 0, 0, 0, "No packing required"},
      {kBlade, 0, 0, 0, 0, "Can't pack equip w/o model, forge, gem"},
      {kEmptyBox, 0, 0, 0, 1, "Clear and close, use Empty Box!"},
      {kEmptyBox, 0, 0, 0, 0, nullptr},
      {kBlade, 0, 0, 22150, 0, nullptr},
      {kBlade, 1002, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    Weapon(c.id, c.look, c.forge, c.gem, c.bag);
    packing_->DropItem(5);
    const Shown shown = TakeShown();
    if (c.text) {
      EXPECT_EQ(shown, (Shown{{c.text, 3'000}})) << c.id;
      EXPECT_EQ(packing_->ItemSlot, 0) << c.id;
      EXPECT_EQ(Busy(5), 0) << c.id;
    } else {
      EXPECT_TRUE(shown.empty()) << shown[0].first;
      EXPECT_EQ(packing_->ItemSlot, 5) << c.id;
      EXPECT_EQ(Busy(5), TPackingForm::kBusyKind) << c.id;
    }
  }
}

TEST_F(Packing, OkAsksAndSendsThePackingWhichTheAnswerReleases) {
  packing_->OpenWithTool(1);
  packing_->DropItem(2);
  packing_->OkClick();
  Answer(ask_, "Use Packer?");
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{std::string("\x17\x9D\x01\x01\x02", 5)});
  EXPECT_FALSE(packing_->Visible);
  EXPECT_EQ(Busy(1), TPackingForm::kBusyKind);
  EXPECT_EQ(Busy(2), TPackingForm::kBusyKind);
  // A failed answer only ends the request.
  Receive(std::string("\x5E\x01\x00", 3));
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_EQ(packing_->RequestPending, 0);
  EXPECT_EQ(Busy(2), TPackingForm::kBusyKind);
  packing_->RequestPending = 1;
  Receive(std::string("\x5E\x01\x01", 3));
  EXPECT_EQ(TakeShown(), (Shown{{"Pack success", 3'000}}));
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(Busy(2), 0);
  EXPECT_EQ(packing_->ToolSlot, 0);
}

// The box keeps its own slot: the open window's tool and mark stay, and
// the opening names the box.
TEST_F(Packing, AFullGiftBoxAsksAndOpensBesideAnOpenWindow) {
  packing_->OpenWithTool(4);  // empty: nothing at all
  EXPECT_TRUE(ask_.Text.empty());
  packing_->OpenWithTool(1);
  packing_->OpenWithTool(3);
  EXPECT_EQ(packing_->ToolSlot, 1);
  EXPECT_EQ(Busy(3), 0);
  Answer(ask_, "Box contents can't be traded. Open it?");
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{std::string("\x17\x9D\x02\x03\x00", 5)});
  EXPECT_EQ(packing_->RequestPending, 0);
  EXPECT_EQ(packing_->ToolSlot, 1);
  EXPECT_EQ(Busy(1), TPackingForm::kBusyKind);
  // Without its tool the window closes on the next frame.
  player_.Inventory[1].ItemId = 0;
  packing_->Paint();
  EXPECT_FALSE(packing_->Visible);
  EXPECT_EQ(Busy(1), 0);
}

}  // namespace
