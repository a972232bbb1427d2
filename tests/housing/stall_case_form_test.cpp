// The stall case: its stacks from the sale entry, the requests 62/58 byte
// by byte with their refusals and the cap of 250 pieces, the price dialog
// it opens and that opens it, and the reply 62/58 for the own stall and for
// another player's.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/housing/stall_case_form.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/vending_forms.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/field_codec.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using fixtures::BodyWriter;
using nettest::B;
using CaseBodies = std::vector<std::string>;
using CaseShown = std::vector<std::pair<std::string, int32_t>>;

// Drives the stall case window through its own methods, through clicks and the price dialog, and
// through reply bodies passed to RevStallCase. One entry number indexes both player_.SaleEntries,
// the owner's record, and UtensilGoods().CaseItems, the good shown in the case, so the tests
// change one side and check the other. Requests are compared as whole bodies from net_->Sent(),
// and refusals as pairs of text and number in shown_. The windows open one another through global
// pointers, so the fixture sets these before each test and withdraws them afterwards.
constexpr uint16_t kCase = 39086;   // sale kind 3: a stall case
constexpr uint16_t kJuice = 4701;   // kind 32
constexpr uint16_t kTea = 4702;     // kind 23
constexpr uint16_t kStone = 4703;   // kind 3
constexpr uint16_t kSealed = 4704;  // kind 23, never traded
constexpr uint8_t kCaseNo = 9;

class StallCaseTest : public HousePieceTest {
 protected:
  // The item table has to be loaded first, because the grid takes it by pointer. The bag is filled
  // last, and slot 9 stays unused so that it can serve as the empty slot.
  void SetUp() override {
    HousePieceTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    AddItem(w, kCase, "Case").U16(f::PlaceWord1, 7001);
    // Juice and Tea share picture 9017, so a picture check alone cannot tell them apart; the tests
    // check ItemId as well.
    AddItem(w, kJuice, "Juice").U8(f::Kind, 32).U16(f::Picture, 9017);
    AddItem(w, kTea, "Tea").U8(f::Kind, 23).U16(f::Picture, 9017);
    AddItem(w, kStone, "Stone").U8(f::Kind, 3);
    AddItem(w, kSealed, "Sealed").U8(f::Kind, 23).U16(f::RestrictFlags, 2);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    // Both request families are registered because the tests also confirm the price dialog, not
    // just the case window.
    net_.emplace(std::initializer_list<nettest::Family>{[](net::Dispatcher&, net::Composer& c) {
      RegisterStallCaseRequests(c);
      RegisterStallPriceRequests(c);
    }});
    grid_.SetItemTable(ItemTable);
    things_.InventoryGrid = &grid_;
    ThingManage = &things_;
    form_ = std::make_unique<TKz_StallCaseForm>();
    StallCaseForm = form_.get();
    dialog_ = std::make_unique<TZi_StallItemInFurForm>();
    StallItemInFurForm = dialog_.get();
    buy_ = std::make_unique<TZi_BuyitemFOrm>();
    BuyItemForm = buy_.get();
    // Each bag slot stands for one outcome against a Juice entry: slot 4 is accepted, 5 is food
    // but another item, 6 is the wrong kind, and 7 is of a fitting kind but restricted.
    Bag(4, kJuice, 30);
    Bag(5, kTea, 12);
    Bag(6, kStone, 1);
    Bag(7, kSealed, 1);
    ClearCaseGoods();
  }
  // Each window's global is set to null before its object is destroyed, so no pointer is left to a
  // dead window. The base fixture goes last because the members here were built on top of it.
  void TearDown() override {
    BuyItemForm = nullptr;
    buy_.reset();
    StallItemInFurForm = nullptr;
    dialog_.reset();
    StallCaseForm = nullptr;
    form_.reset();
    ThingManage = nullptr;
    ClearCaseGoods();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // The goods are reached through a shared accessor and outlive a single test, so they are cleared
  // both before and after. Index is left as it stands, and a test that relies on it sets it
  // itself.
  static void ClearCaseGoods() {
    for (TStallInFurItem& good : UtensilGoods().CaseItems) {
      good.ItemId = 0;
      good.Count = 0;
      good.Price = 0;
      good.FurnitureNo = 0;
      good.Position = 0;
    }
  }
  void Bag(uint8_t slot, uint16_t item, uint8_t count) {
    // The slot is reset as a whole first, so fields that are not set here, such as InsertedItemId,
    // cannot carry over from an earlier use.
    player_.Inventory[slot] = {};
    player_.Inventory[slot].ItemId = item;
    player_.Inventory[slot].Count = count;
  }
  // Entry e of the own stall holds count pieces of item at price, shown in
  // the case's content slot 2; the window shows it.
  void Entry(uint8_t e, uint16_t item, uint8_t count, uint32_t price) {
    // The braces follow the member order: furniture number, content slot, item, count, price. The
    // window's fields are then set directly, without Show, so the icons stay unfilled until a test
    // calls Show or Refresh.
    player_.SaleEntries[e] = {kCaseNo, 2, item, count, price};
    form_->FurnitureNo = kCaseNo;
    form_->Entry = e;
    form_->ItemId = item;
    form_->Price = price;
  }
  // The stall case piece of number kCaseNo in object slot 5.
  TGdUtensil& Stall() {
    TGdUtensil& o = Place(5, kCaseNo, kCase, 200, 200);
    // Replies name the piece by its number, not by its object slot. This mapping joins the two and
    // must agree with the slot given to Place.
    manage_.UtensilOfNumber[kCaseNo] = 5;
    return o;
  }
  // Icons count from 1, so element 0 of the result is icon 1.
  std::vector<int32_t> Stacks() const {
    std::vector<int32_t> out;
    for (int32_t n = 1; n <= TKz_StallCaseForm::kIcons; ++n)
      out.push_back(form_->Icons[size_t(n)]->Count);
    return out;
  }
  // A 62/58 action 1 reply: owner, entry, then the 9-byte sale record.
  static std::string Changed(uint32_t owner, uint8_t entry, uint8_t number, uint8_t slot,
                             uint16_t item, uint8_t count, uint32_t price) {
    return BodyWriter(62, 58)
        .u8(1)
        .u32(owner)
        .u8(entry)
        .u8(number)
        .u8(slot)
        .u16(item)
        .u8(count)
        .u32(price)
        .take();
  }
  // The first byte of the body is cut off before the handler sees it. The view points into body
  // and is valid only during the call, which is enough for a temporary from Changed.
  void Reply(const std::string& body) { form_->RevStallCase(std::string_view(body).substr(1)); }

  std::optional<nettest::NetSession> net_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
  std::unique_ptr<TKz_StallCaseForm> form_;
  std::unique_ptr<TZi_StallItemInFurForm> dialog_;
  std::unique_ptr<TZi_BuyitemFOrm> buy_;
};

TEST_F(StallCaseTest, AnEntryShowsAsStacksOfFifty) {
  const struct {
    uint8_t count;
    std::vector<int32_t> stacks;
  } cases[] = {
      {120, {50, 50, 20, 0, 0}},
      {250, {50, 50, 50, 50, 50}},
      {50, {50, 0, 0, 0, 0}},
      {0, {0, 0, 0, 0, 0}},
  };
  // A count of 120 splits into 50, 50 and a rest of 20, and 250 fills all five icons exactly,
  // which is where the cap comes from.
  for (const auto& c : cases) {
    Entry(2, kJuice, c.count, 40);
    form_->Show();
    EXPECT_EQ(Stacks(), c.stacks) << int(c.count);
  }
  Entry(2, kJuice, 120, 40);
  form_->Refresh();
  EXPECT_EQ(form_->Icons[3]->ItemId, kJuice);
  EXPECT_EQ(form_->Icons[3]->PictureIndex, PicDB->IndexOfName("9017"));
  EXPECT_EQ(form_->Icons[4]->ItemId, 0);
  // A free entry shows nothing.
  player_.SaleEntries[2].ItemId = 0;
  form_->Refresh();
  EXPECT_EQ(Stacks(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(StallCaseTest, TheOwnersClickOnACaseGoodOpensItsEntry) {
  Stall();
  player_.SaleEntries[2] = {kCaseNo, 3, kTea, 7, 12};
  TStallInFurItem& good = UtensilGoods().CaseItems[2];
  good.ItemId = kTea;
  good.FurnitureNo = kCaseNo;
  good.Index = 2;
  good.Price = 12;
  good.Click();
  ASSERT_TRUE(form_->Visible);
  EXPECT_EQ(form_->FurnitureNo, kCaseNo);
  EXPECT_EQ(form_->Entry, 2);
  EXPECT_EQ(form_->ItemId, kTea);
  EXPECT_EQ(form_->Price, 12u);
  // The good's own Count was never set here, so the 7 can only come from SaleEntries[2], found
  // through the good's Index.
  EXPECT_EQ(Stacks(), (std::vector<int32_t>{7, 0, 0, 0, 0}));
  // A visitor's click goes to the buy dialog instead.
  form_->Hide();
  manage_.OwnerId = 90;
  good.Click();
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(buy_->Visible);
  EXPECT_EQ(buy_->Mode, 2);
}

TEST_F(StallCaseTest, AFirstSaleSendsItsPriceWithinSevenDigits) {
  form_->FurnitureNo = kCaseNo;
  // Accepted prices run from 1 to 9,999,999. The values are 64-bit, so the test can pass a
  // negative price and one just past the limit.
  for (const int64_t price : {int64_t(0), int64_t(10'000'000), int64_t(-1)})
    form_->PutItem(4, 1, price);
  EXPECT_TRUE(net_->Sent().empty());
  form_->PutItem(4, 1, 9'999'999);
  // The price goes out as four bytes, lowest first: 9,999,999 is 0x98967F, hence 7F 96 98 00.
  // Before it stand action 1, the piece number and bag slot 4.
  EXPECT_EQ(net_->Sent(), CaseBodies{B({62, 58, 1, kCaseNo, 4, 0x7F, 0x96, 0x98, 0})});
  EXPECT_TRUE(form_->RequestText.empty());
  // Without a furniture number nothing is put on sale.
  net_->ClearSent();
  form_->FurnitureNo = 0;
  form_->PutItem(4, 1, 10);
  EXPECT_TRUE(net_->Sent().empty());
}

TEST_F(StallCaseTest, MoreOfTheSameItemIsCappedAtTwoHundredFifty) {
  Entry(3, kJuice, 240, 40);
  form_->DropItem(4);  // 30 more: only 10 fit
  // No reply arrives in this test, so the entry is changed by hand; DropItem reads its count
  // afresh on each call.
  player_.SaleEntries[3].Count = 250;
  form_->DropItem(4);  // full: no count byte
  player_.SaleEntries[3].Count = 200;
  form_->DropItem(4);  // 230: all of it
  // The order is action 2, piece, bag slot, entry and, for a partial move only, the count. 240 +
  // 30 would be 270, so 250 - 240 = 10 is sent.
  EXPECT_EQ(net_->Sent(),
            (CaseBodies{B({62, 58, 2, kCaseNo, 4, 3, 10}), B({62, 58, 2, kCaseNo, 4, 3}),
                        B({62, 58, 2, kCaseNo, 4, 3})}));
}

TEST_F(StallCaseTest, TheDropsRefusalsSendNothing) {
  const struct {
    const char* what;
    uint8_t slot;
    CaseShown shown;
  } cases[] = {
      {"another item", 5, {{"Not supported item type", 1000}}},
      {"not food", 6, {{"Can't store this", 1000}}},
      {"never traded", 7, {{"Can't send this", 2000}}},
      {"an empty slot", 9, {}},
  };
  // Stone and Sealed also differ from the Juice in the entry, yet each gets its own message. So
  // the checks of kind and of trading come before the comparison with the entry's item, and only
  // Tea reaches that one.
  Entry(1, kJuice, 20, 40);
  for (const auto& c : cases) {
    shown_.clear();
    form_->DropItem(c.slot);
    EXPECT_EQ(shown_, c.shown) << c.what;
  }
  // With no entry in the window (none), the drop does nothing either.
  shown_.clear();
  form_->Entry = 0;
  form_->DropItem(4);
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(net_->Sent().empty());
}

TEST_F(StallCaseTest, APriceChangesOnlyToAnotherPrice) {
  Entry(2, kJuice, 20, 40);
  form_->ChangePrice(40);
  EXPECT_TRUE(net_->Sent().empty());
  form_->ChangePrice(70000);
  // 70000 is 0x11170, sent lowest byte first as 70 11 01 00. Here the byte after the piece number
  // is the entry, not a bag slot.
  EXPECT_EQ(net_->Sent(), CaseBodies{B({62, 58, 4, kCaseNo, 2, 0x70, 0x11, 0x01, 0})});
}

TEST_F(StallCaseTest, AStackIsTakenBackWhenTheBagHasRoom) {
  Entry(2, kJuice, 70, 40);
  // The entry of 70 becomes stacks of 50 and 20, so stack 2 sends a count of 20 and stack 3 has
  // nothing to send.
  form_->Refresh();
  form_->Recycle(2);  // the stack of 20
  form_->Recycle(3);  // empty
  EXPECT_EQ(net_->Sent(), CaseBodies{B({62, 58, 3, kCaseNo, 2, 20})});
  net_->ClearSent();
  // Occupies all 50 cells of the inventory grid. The room check follows this grid;
  // player_.Inventory is not changed here.
  for (uint8_t n = 1; n <= 50; ++n)
    grid_.FillCells(TGY_ItemGrid::CellRect(n, {}), n, 1, kStone);
  form_->Recycle(1);
  EXPECT_EQ(shown_, (CaseShown{{"Not enough inv space to recycle", 1000}}));
  form_->Entry = 0;
  form_->Recycle(1);
  EXPECT_TRUE(net_->Sent().empty());
}

TEST_F(StallCaseTest, SetupOpensThePriceDialogToChangeThePrice) {
  form_->SetupClick();
  EXPECT_FALSE(dialog_->Visible) << "no entry shown";
  Entry(2, kJuice, 20, 40);
  form_->SetupClick();
  ASSERT_TRUE(dialog_->Visible);
  EXPECT_EQ(dialog_->PriceEdit->Text, "40");
  EXPECT_EQ(dialog_->Mode, 2);
  // This field separates the two uses of mode 2. Here Confirm sends action 4 for entry 2, while a
  // dialog opened directly with Open sends action 1 for a first sale.
  EXPECT_EQ(dialog_->CasePriceChange, 1);
  EXPECT_EQ(dialog_->FurnitureNo, kCaseNo);
  dialog_->PriceEdit->SetText("55");
  dialog_->Confirm();
  EXPECT_EQ(net_->Sent(), CaseBodies{B({62, 58, 4, kCaseNo, 2, 55, 0, 0, 0})});
  EXPECT_FALSE(dialog_->Visible);
  // Hiding the case closes a dialog it opened and forgets the entry.
  form_->Show();
  form_->SetupClick();
  form_->Hide();
  EXPECT_FALSE(dialog_->Visible);
  EXPECT_EQ(form_->FurnitureNo, 0);
  EXPECT_EQ(form_->Entry, 0);
  EXPECT_EQ(form_->Price, 0u);
}

TEST_F(StallCaseTest, ThePriceDialogPutsAFirstSaleIntoAFreeEntry) {
  dialog_->Open(kCaseNo, kTea, 5, 12, 2, 0);
  dialog_->PriceEdit->SetText("8");
  for (uint8_t e = 1; e <= 4; ++e)
    player_.SaleEntries[e].ItemId = kJuice;
  dialog_->Confirm();
  EXPECT_EQ(shown_, (CaseShown{{"Not enough space to sell!", 1000}}));
  EXPECT_TRUE(dialog_->Visible) << "the dialog stays open";
  EXPECT_FALSE(form_->Visible);
  player_.SaleEntries[3].ItemId = 0;
  dialog_->Confirm();
  // The request names bag slot 5 and the price 8, but not the entry that was freed. The refused
  // Confirm kept the typed price, so a second one is enough.
  EXPECT_EQ(net_->Sent(), CaseBodies{B({62, 58, 1, kCaseNo, 5, 8, 0, 0, 0})});
  EXPECT_TRUE(form_->Visible);
  EXPECT_FALSE(dialog_->Visible);
}

TEST_F(StallCaseTest, TheOwnStallsEntryFollowsTheReply) {
  TGdUtensil& stall = Stall();
  Entry(2, kJuice, 20, 40);
  form_->Show();
  // The id 77 is the own player's. The record moves the good from content slot 2 to 3 and changes
  // both count and price, but only the price is announced.
  Reply(Changed(77, 2, kCaseNo, 3, kJuice, 120, 45));
  const TPlayerValues::TSaleEntry& e = player_.SaleEntries[2];
  EXPECT_EQ(e.FurnitureNo, kCaseNo);
  EXPECT_EQ(e.ContentSlot, 3);
  EXPECT_EQ(e.Count, 120);
  EXPECT_EQ(e.Price, 45u);
  EXPECT_EQ(form_->Price, 45u);
  EXPECT_EQ(Stacks(), (std::vector<int32_t>{50, 50, 20, 0, 0}));
  EXPECT_EQ(shown_, (CaseShown{{"Price change45", 1000}}));
  // The case piece shows the good in its content slot.
  EXPECT_EQ(UtensilGoods().CaseItems[2].ItemId, kJuice);
  // The content slot stores the entry number, which in turn indexes CaseItems.
  EXPECT_EQ(stall.Contents[3], 2);

  // Emptied: the content slot is freed, the good cleared, the window hides.
  Reply(Changed(77, 2, kCaseNo, 3, 0, 0, 45));
  // Item 0 marks the record as emptied, even though it still carries the piece number, the slot
  // and the price 45.
  EXPECT_EQ(player_.SaleEntries[2].ItemId, 0);
  EXPECT_EQ(stall.Contents[3], 0);
  EXPECT_EQ(UtensilGoods().CaseItems[2].ItemId, 0);
  EXPECT_FALSE(form_->Visible);
  // Entries run from 1 to 4, so a reply for entry 5 throws instead of writing past them.
  EXPECT_THROW(Reply(Changed(77, 5, kCaseNo, 3, kJuice, 1, 1)), net::RangeError);
}

TEST_F(StallCaseTest, AVisitorsBuyWindowHearsOfTheOwnersChanges) {
  Stall();
  Reply(Changed(90, 1, kCaseNo, 2, kTea, 30, 12));  // another player's stall
  EXPECT_EQ(player_.SaleEntries[1].ItemId, 0) << "not the own entries";
  EXPECT_EQ(UtensilGoods().CaseItems[1].Count, 30);
  buy_->FurnitureNo = kCaseNo;
  // Position matches the record's content slot 2, not its entry number 1.
  buy_->Position = 2;
  buy_->Show();
  buy_->Mode = 2;
  Reply(Changed(90, 1, kCaseNo, 2, kTea, 25, 12));
  EXPECT_EQ(shown_, (CaseShown{{"Sale qty changed25", 1000}}));
  EXPECT_EQ(buy_->Count, 25);
  EXPECT_TRUE(buy_->Visible);
  shown_.clear();
  // Only the price differs from the record before, 14 against 12. A changed count updates the open
  // window, but a changed price closes it, so the visitor cannot go on at the old price.
  Reply(Changed(90, 1, kCaseNo, 2, kTea, 25, 14));
  EXPECT_EQ(shown_, (CaseShown{{"Price change14", 1000}}));
  EXPECT_FALSE(buy_->Visible);
  shown_.clear();
  buy_->Show();
  buy_->Mode = 2;
  // Whatever it shows, an emptied record closes it.
  Reply(Changed(90, 1, 0, 0, 0, 0, 0));
  EXPECT_EQ(shown_, (CaseShown{{"Owner disposed item", 1000}}));
  EXPECT_FALSE(buy_->Visible);
}

TEST_F(StallCaseTest, SoldPiecesLeaveTheEntryAndTheGood) {
  TGdUtensil& stall = Stall();
  Entry(1, kJuice, 20, 40);
  Reply(Changed(77, 1, kCaseNo, 4, kJuice, 20, 40));
  // Entry and piece number take two bytes each in this action, but one byte each in action 1.
  const auto sold = [](uint8_t count) {
    return BodyWriter(62, 58).u8(2).u32(77).u16(1).u8(count).u16(kCaseNo).take();
  };
  Reply(sold(5));
  EXPECT_EQ(player_.SaleEntries[1].Count, 15);
  EXPECT_EQ(UtensilGoods().CaseItems[1].Count, 15);
  EXPECT_EQ(Stacks(), (std::vector<int32_t>{15, 0, 0, 0, 0}));
  // 20 - 5 - 15 leaves 0, which frees the entry, the good and content slot 4 together.
  Reply(sold(15));  // sold out
  EXPECT_EQ(player_.SaleEntries[1].ItemId, 0);
  EXPECT_EQ(UtensilGoods().CaseItems[1].ItemId, 0);
  EXPECT_EQ(stall.Contents[4], 0);
  // Off a house map only the own entry counts down.
  Entry(1, kJuice, 20, 40);
  player_.MapNo = 1;
  Reply(sold(20));
  EXPECT_EQ(player_.SaleEntries[1].ItemId, 0);
  EXPECT_THROW(Reply(BodyWriter(62, 58).u8(2).u32(77).u16(9).u8(1).u16(kCaseNo).take()),
               net::RangeError);
}

}  // namespace
}  // namespace housepiece
