// The warehouse and the item bank: marks set by presses on their icons, the
// transfer requests as bytes on the captured connection, the refusals of a
// mark, the end replies, and how hiding the windows lets the NPC event go on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "features/crafting/bank_item_form.h"
#include "features/crafting/bank_messages.h"
#include "features/crafting/ware_menu.h"
#include "features/events/event_manage.h"
#include "fixtures/frame_writer.h"
#include "gui/widgets/fixed_button.h"
#include "items/bank_manage.h"
#include "items/item_grid.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace crafttest {
namespace {

using nettest::B;
using StoreTexts = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kStPlain = 5101;
constexpr uint16_t kStNoStore = 5102;  // restriction bit $20
constexpr uint16_t kStChest = 5103;    // 2 x 3 cells
constexpr uint16_t kStBarred = 39111;  // never stored
constexpr uint16_t kStPouch = 25154;   // a container

class BankWarehouseTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kStPlain, "Plain").U8(f::Kind, 16);
    AddItem(w, kStNoStore, "Bound").U16(f::RestrictFlags, 0x20);
    AddItem(w, kStChest, "Chest").U8(f::Width, 2).U8(f::Height, 3);
    AddItem(w, kStBarred, "Barred");
    AddItem(w, kStPouch, "Pouch");
    storageItems_ = LoadItems(w, notices_);
    ItemTable = storageItems_.get();
    form_->Grid->SetItemTable(ItemTable);
    TFConnect::SetComposer(nullptr);
    FConnect = &net_.Connect;
    SocketOpenedFlag = 1;
    BankThingManage = &bank_;
    EventManage = &events_;

    ware_ = new TWk_WareMenu();
    UIHandler->AddWindow(ware_);
    WareMenu = ware_;
    bankForm_ = new TZi_BankItemForm();
    bankForm_->Grid->SetItemTable(ItemTable);
    UIHandler->AddWindow(bankForm_);
    BankItemForm = bankForm_;
    ItemWindowLinks().BankWithdrawDone = [this] { bankForm_->WithdrawDone(); };
    ItemWindowLinks().BankDepositDone = [this] { bankForm_->DepositDone(); };
  }
  void TearDown() override {
    WareMenu = nullptr;
    BankItemForm = nullptr;
    BankThingManage = nullptr;
    EventManage = nullptr;
    FConnect = nullptr;
    ItemWindowTest::TearDown();
  }

  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  void Press(TFq_GrBasic& icon) { icon.LeftButtonDown(0, 0, 0); }
  void Warehouse(int slot, uint16_t id, uint8_t count = 1) {
    TThing& t = player_.WarehouseItems[size_t(slot)];
    t.SlotNo = uint8_t(slot);
    t.ItemId = id;
    t.Count = count;
  }
  void Bank(int slot, uint16_t id, uint8_t count = 1) {
    player_.BankItems[size_t(slot)].AddItems(id, count, {});
  }
  uint8_t Busy(int slot) { return form_->Icons[size_t(slot)]->BusyKind; }
  uint8_t BankBusy(int slot) { return bankForm_->BankIcons[size_t(slot)]->BusyKind; }

  std::unique_ptr<TFItem> storageItems_;
  TBankThingManage bank_;
  TEventManage events_;
  TWk_WareMenu* ware_ = nullptr;
  TZi_BankItemForm* bankForm_ = nullptr;
  StoreTexts shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterBankWarehouseMessages, RegisterBankMessages}};
};

TEST_F(BankWarehouseTest, WarehouseSendsTheMarkedSlotsInOrderAndClearsEveryMark) {
  for (int s : {3, 12, 40})
    Warehouse(s, kStPlain);
  Put(1, kStPlain, 2);
  Put(5, kStPlain, 1);
  Receive(fixtures::BodyWriter(23, 46).take());
  ASSERT_TRUE(ware_->Visible);
  ware_->SyncIcons();
  for (int s : {12, 3, 40})
    Press(*ware_->WarehouseIcons[size_t(s)]);
  Press(*ware_->InventoryIcons[5]);
  ware_->WithdrawButton->OnLeftUp();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 35, 3, 12, 40})});
  for (int s = 1; s <= 50; ++s) {
    EXPECT_EQ(ware_->WarehouseIcons[size_t(s)]->Selected, 0) << s;
    EXPECT_EQ(ware_->InventoryIcons[size_t(s)]->Selected, 0) << s;
  }
  net_.ClearSent();
  Press(*ware_->InventoryIcons[1]);
  ware_->DepositButton->OnLeftUp();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 34, 1})});

  // Nothing marked that holds an item: nothing goes, nothing is told.
  net_.ClearSent();
  Press(*ware_->InventoryIcons[9]);
  ware_->DepositSelected();
  ware_->WithdrawSelected();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(ware_->InventoryIcons[9]->Selected, 0);
}

TEST_F(BankWarehouseTest, WarehouseMarksFollowTheSlotsAndTheRestriction) {
  Put(1, kStNoStore, 1);
  Put(2, kStPlain, 1);
  Warehouse(1, kStNoStore);
  ware_->Open();
  ware_->SyncIcons();
  // The inventory side refuses restriction $20; the warehouse side does not.
  Press(*ware_->InventoryIcons[1]);
  EXPECT_EQ(shown_, (StoreTexts{{"Can't store in warehouse", 1200}}));
  EXPECT_EQ(ware_->InventoryIcons[1]->Selected, 0);
  Press(*ware_->WarehouseIcons[1]);
  EXPECT_EQ(ware_->WarehouseIcons[1]->Selected, 1);
  // A second press unmarks; a mark on an empty slot lasts until the next copy.
  Press(*ware_->InventoryIcons[2]);
  Press(*ware_->InventoryIcons[2]);
  EXPECT_EQ(ware_->InventoryIcons[2]->Selected, 0);
  Press(*ware_->InventoryIcons[30]);
  EXPECT_EQ(ware_->InventoryIcons[30]->Selected, 1);
  // A marked slot whose item leaves loses its mark too.
  Press(*ware_->InventoryIcons[2]);
  player_.Inventory[2].Clear();
  ware_->SyncIcons();
  EXPECT_EQ(ware_->InventoryIcons[30]->Selected, 0);
  EXPECT_EQ(ware_->InventoryIcons[2]->Selected, 0);
  EXPECT_EQ(ware_->WarehouseIcons[1]->Selected, 1);
  // 23/46 while open clears the marks and keeps it open.
  Receive(fixtures::BodyWriter(23, 46).take());
  EXPECT_TRUE(ware_->Visible);
  EXPECT_EQ(ware_->WarehouseIcons[1]->Selected, 0);
}

TEST_F(BankWarehouseTest, WarehouseSendsAllFiftySlots) {
  std::string body = B({23, 34});
  for (int s = 1; s <= 50; ++s) {
    Put(s, kStPlain, 1);
    body.push_back(char(s));
  }
  ware_->Open();
  ware_->SyncIcons();
  for (int s = 50; s >= 1; --s)
    Press(*ware_->InventoryIcons[size_t(s)]);
  ware_->DepositSelected();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{body});
}

TEST_F(BankWarehouseTest, WarehouseOpenedInAnEventLetsItGoOnHoweverItIsHidden) {
  // Esc (the base's close) after the server's opening.
  Receive(fixtures::BodyWriter(23, 46).take());
  ware_->CloseByEsc();
  EXPECT_FALSE(ware_->Visible);
  EXPECT_EQ(events_.Continue, 1);
  // Opened by the developer's toggle: the close buttons still let the event
  // go on, Esc does not.
  events_.Continue = 0;
  ware_->Toggle();
  ware_->CloseByEsc();
  EXPECT_EQ(events_.Continue, 0);
  ware_->Toggle();
  ware_->CloseButton->OnLeftUp();
  EXPECT_FALSE(ware_->Visible);
  EXPECT_EQ(events_.Continue, 1);
}

TEST_F(BankWarehouseTest, BankStoresTheMarkedInventorySlotsAndTheEndClearsTheirMarks) {
  for (int s : {2, 7, 30})
    Put(s, kStPlain, 1);
  bankForm_->Show();
  ASSERT_TRUE(bankForm_->Visible);
  for (int s : {7, 2, 30})
    bankForm_->Icons[size_t(s)]->LeftButtonDown(0, 0, 0);
  for (int s : {2, 7, 30})
    EXPECT_EQ(Busy(s), TZi_BankItemForm::kBankBusy) << s;
  bankForm_->LeftArrow->OnLeftUp();
  bankForm_->LeftArrow->OnLeftUp();
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({30, 2, 2, 7, 30}), B({30, 2, 2, 7, 30})}));
  // Another feature's mark stays when the bank's go.
  Put(9, kStPlain, 1);
  form_->Icons[9]->BusyKind = 1;
  Receive(fixtures::BodyWriter(30, 7).take());
  EXPECT_FALSE(bank_.DepositPending);
  for (int s : {2, 7, 30})
    EXPECT_EQ(Busy(s), 0) << s;
  EXPECT_EQ(Busy(9), 1);
}

TEST_F(BankWarehouseTest, BankWithdrawalWaitsForItsEndReply) {
  Bank(3, kStPlain, 4);
  Bank(5, kStPlain, 1);
  bankForm_->Show();
  bankForm_->BankIcons[5]->LeftButtonDown(0, 0, 0);
  bankForm_->BankIcons[3]->LeftButtonDown(0, 0, 0);
  bankForm_->RightArrow->OnLeftUp();
  bankForm_->RightArrow->OnLeftUp();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({30, 1, 3, 5})});
  EXPECT_EQ(BankBusy(3), TZi_BankItemForm::kBankBusy);
  Receive(fixtures::BodyWriter(30, 6).take());
  EXPECT_FALSE(bank_.WithdrawPending);
  EXPECT_EQ(BankBusy(3), 0);
  EXPECT_EQ(BankBusy(5), 0);
  // With nothing marked the player is asked to select.
  net_.ClearSent();
  bankForm_->WithdrawSelected();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shown_, (StoreTexts{{"Select items to store", 2000}}));
}

TEST_F(BankWarehouseTest, BankRefusesMarksWithTheirTexts) {
  const struct {
    uint16_t id;
    uint8_t vehicleState;
    const char* text;
  } cases[] = {
      {kStNoStore, 0, "Can't store this"},
      {kStPlain, 1, "Put things away before deposit!"},
      {kStBarred, 0, "Can't store this"},
  };
  bankForm_->Show();
  for (const auto& c : cases) {
    shown_.clear();
    Put(4, c.id, 1).VehicleState = c.vehicleState;
    bankForm_->SelectInventorySlot(4);
    EXPECT_EQ(shown_, (StoreTexts{{c.text, 2000}})) << c.id;
    EXPECT_EQ(Busy(4), 0) << c.id;
    EXPECT_FALSE(bank_.DepositMarks[4]) << c.id;
  }
  // Marked by another feature: not taken over.
  Put(6, kStPlain, 1);
  form_->Icons[6]->BusyKind = 1;
  bankForm_->SelectInventorySlot(6);
  EXPECT_EQ(Busy(6), 1);
  EXPECT_FALSE(bank_.DepositMarks[6]);
}

TEST_F(BankWarehouseTest, BankCellsFollowTheRecordsAndClosingLetsTheEventGoOn) {
  Bank(1, kStChest);
  Put(2, kStPlain, 1);
  bankForm_->Show();
  bankForm_->FillBankIcons();
  EXPECT_EQ(bankForm_->BankIcons[1]->Width, 66);
  EXPECT_EQ(bankForm_->BankIcons[1]->Height, 100);
  EXPECT_EQ(bankForm_->BankIcons[1]->Hint, "Chest");
  EXPECT_EQ(bankForm_->BankIcons[2]->Width, 32);
  // A right click unmarks; on an unmarked cell it does nothing.
  bankForm_->BankIcons[1]->LeftButtonDown(0, 0, 0);
  bankForm_->BankIcons[1]->RightButtonDown(0, 0, 0);
  EXPECT_EQ(BankBusy(1), 0);
  EXPECT_FALSE(bank_.WithdrawMarks[1]);
  bankForm_->BankIcons[1]->LeftButtonDown(0, 0, 0);
  bankForm_->SelectInventorySlot(2);
  // Closing takes the inventory marks off and lets the event go on; the
  // bank's marks stay until the next opening.
  bankForm_->CloseButton->OnLeftUp();
  EXPECT_FALSE(bankForm_->Visible);
  EXPECT_EQ(events_.Continue, 1);
  EXPECT_EQ(Busy(2), 0);
  EXPECT_EQ(BankBusy(1), TZi_BankItemForm::kBankBusy);
  bankForm_->Show();
  EXPECT_EQ(BankBusy(1), 0);
  EXPECT_FALSE(bank_.WithdrawMarks[1]);
  // A bank the maid offered closes through her request, not the event.
  int maidRequests = 0;
  BankItemFormLinks().MaidServing = [] { return true; };
  BankItemFormLinks().SendMaidRequest = [&] { ++maidRequests; };
  events_.Continue = 0;
  bankForm_->CloseButton->OnLeftUp();
  EXPECT_EQ(maidRequests, 1);
  EXPECT_EQ(events_.Continue, 0);
  BankItemFormLinks() = {};
}

}  // namespace
}  // namespace crafttest
