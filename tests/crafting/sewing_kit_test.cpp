// The sewing kit: the tools, the design and equipment rules, the request
// and its reply, and the marks it gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/crafting/item_services_fixture.h"

namespace {

using namespace servicetest;

class SewingKit : public ItemServicesTest {
 protected:
  void SetUp() override {
    ItemServicesTest::SetUp();
    PutItem(1, 34167);
    PutItem(2, kWoolHat);
    PutItem(3, kIronHelm);
    PutItem(4, kSilkHat);
    PutItem(5, kPlainCap);
    PutItem(6, kGun);
    PutItem(7, 34170);
    form_->SyncFromInventory();
  }
  void PlaceBoth(int design, int equip) {
    sewing_->DropItem(design, 1);
    Answer(ask_, "Model equip stats will disappear.\nSure to use as design?");
    sewing_->DropItem(equip, 2);
  }
};

TEST_F(SewingKit, TheToolChoosesThePicture) {
  sewing_->OpenWithTool(7);
  EXPECT_EQ(sewing_->ToolKind, 2);
  EXPECT_EQ(sewing_->PictureName, "Form_WeaponMold_1");
  sewing_->Hide();
  EXPECT_EQ(Busy(7), 0);
  sewing_->OpenWithTool(1);
  EXPECT_EQ(sewing_->PictureName, "Form_JanSiyon");
  EXPECT_EQ(Busy(1), TKz_SewingKitForm::kBusyKind);
}

TEST_F(SewingKit, DesignsNeedALookAndFirearmsAreRefused) {
  sewing_->OpenWithTool(1);
  sewing_->DropItem(5, 1);
  EXPECT_EQ(TakeShown(), (Shown{{"Not suitable", 3'000}}));
  sewing_->DropItem(6, 2);
  EXPECT_EQ(TakeShown(), (Shown{{"Can't use thisTool", 3'000}}));
  sewing_->DropItem(2, 3);  // the preview takes nothing
  EXPECT_EQ(sewing_->EquipSlot, 0);
  // A cancelled design question leaves the slot forgotten by the next
  // frame.
  sewing_->DropItem(2, 1);
  EXPECT_EQ(sewing_->DesignSlot, 2);
  sewing_->Paint();
  EXPECT_EQ(sewing_->DesignSlot, 0);
  EXPECT_EQ(Busy(2), 0);
}

TEST_F(SewingKit, TypeBytesMustMatchAtOk) {
  sewing_->OpenWithTool(1);
  PlaceBoth(4, 3);  // type bytes 1 and 2
  EXPECT_EQ(TakeShown(), (Shown{{"Equipment types not match", 3'000}}));
  EXPECT_EQ(sewing_->PreviewIcon->ItemId, 0);
  sewing_->OkClick();
  EXPECT_EQ(TakeShown(), (Shown{{"Equipment types not match", 3'000}}));
  EXPECT_TRUE(net_.Sent().empty());
  // The design's slot dropped on the equipment icon moves there.
  sewing_->DropItem(4, 2);
  EXPECT_EQ(sewing_->EquipSlot, 4);
  EXPECT_EQ(sewing_->DesignSlot, 0);
  EXPECT_EQ(sewing_->DesignIcon->ItemId, 0);
}

TEST_F(SewingKit, TheSewingIsSentAndItsReplyWritesTheLook) {
  sewing_->OpenWithTool(1);
  PlaceBoth(4, 2);  // the wool hat (type 0) takes any design
  ASSERT_EQ(sewing_->PreviewIcon->ItemId, kWoolHat);
  EXPECT_EQ(sewing_->PreviewIcon->LookItemId, kSilkHat);
  sewing_->OkClick();
  Answer(ask_, "Change of equip model makes it #rnon-tradeable/#r.\nSure to use?Tool?");
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{std::string("\x17\x69\x01\x01\x02\x04", 6)});
  // Closing while pending keeps every mark.
  sewing_->Hide();
  for (const int slot : {1, 2, 4})
    EXPECT_EQ(Busy(slot), TKz_SewingKitForm::kBusyKind) << slot;
  // A slot outside the bag is refused and logged; the request stays.
  Receive(std::string("\x17\x69\x01\x3C\x55\x14", 6));
  EXPECT_EQ(sewing_->RequestPending, 1);
  Receive(std::string("\x17\x69\x01\x02\x55\x14", 6));
  EXPECT_EQ(player_.Inventory[2].LookItemId, 0x1455);
  EXPECT_EQ(form_->Icons[2]->LookItemId, 0x1455);
  EXPECT_EQ(TakeShown(), (Shown{{"Shape successful", 2'000}}));
  for (const int slot : {1, 2, 4})
    EXPECT_EQ(Busy(slot), 0) << slot;
}

// The world entry while a request is pending gives back every mark.
TEST_F(SewingKit, TheWorldEntryReleasesEveryMarkWhilePending) {
  sewing_->OpenWithTool(1);
  PlaceBoth(4, 2);
  sewing_->OkClick();
  Answer(ask_, "Change of equip model makes it #rnon-tradeable/#r.\nSure to use?Tool?");
  sewing_->ClearAll();
  for (const int slot : {1, 2, 4})
    EXPECT_EQ(Busy(slot), 0) << slot;
  EXPECT_EQ(sewing_->DesignIcon->ItemId, 0);
  EXPECT_EQ(sewing_->EquipSlot, 0);
}

}  // namespace
