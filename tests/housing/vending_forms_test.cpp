// The vending machine's rows and the buy dialog: five rows rebuilt from the
// piece's contents, the visitor's buy and the owner's stop (62/25), the
// dialog's quantity rules, its refusals and its three requests byte by
// byte; and the goods texts (levels and descriptions) by table.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/goods_marks.h"
#include "features/housing/goods_description.h"
#include "features/housing/vending_forms.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using VendBodies = std::vector<std::string>;
using VendShown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kVending = 4501;
constexpr uint16_t kSword = 4510;   // equipment position 1, bonus ATK and DEF
constexpr uint16_t kPotion = 4511;  // kind 21: its description always
constexpr uint16_t kPlain = 4512;   // nothing to show but its description

class VendingTest : public HousePieceTest {
 protected:
  // The goods tables are the program's one set: every good emptied.
  static void ClearGoods() {
    TUtensilGoods& g = UtensilGoods();
    const auto clear = [](TStallInFurItem& good) {
      good.ItemId = 0;
      good.Count = 0;
      good.Price = 0;
      good.Position = 0;
      good.Index = 0;
      good.ItemData.fill(0);
    };
    for (TStallInFurItem& good : g.SaleItems)
      clear(good);
    for (TStallInFurItem& good : g.CaseItems)
      clear(good);
    for (TStallInFurItem& good : g.VendItems)
      clear(good);
  }
  void SetUp() override {
    HousePieceTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    AddItem(w, kVending, "Vendor").U8(f::SubKind, 111).U8(f::Rank, 1).U16(f::PlaceWord1, 7001);
    AddItem(w, kStand, "Stand").U16(f::PlaceWord1, 7001);
    AddItem(w, kSword, "Sword")
        .U8(f::EquipPos, 1)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 103)
        .U16(f::BonusAttr2, 211)
        .I32(f::BonusValue2, 100)
        .U16(f::Picture, 9017);
    AddItem(w, kPotion, "Potion")
        .U8(f::Kind, 21)
        .U8(f::RequiredLevel, 5)
        .Str(f::Description, 254, "Heals a little.");
    AddItem(w, kPlain, "Stone")
        .U8(f::Kind, 3)
        .U16(f::BonusAttr1, 250)
        .Str(f::Description, 254, "Just a stone.");
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterVendingRequests(c); }});
    ClearGoods();
    dialog_ = std::make_unique<TZi_BuyitemFOrm>();
    BuyItemForm = dialog_.get();
    vending_ = std::make_unique<TZi_VendingmachineForm>();
    VendingMachineForm = vending_.get();
    player_.Gold = 1000;
    grid_.SetItemTable(ItemTable);
    ThingManage = &things_;
    things_.InventoryGrid = &grid_;
  }
  void TearDown() override {
    ThingManage = nullptr;
    vending_.reset();
    dialog_.reset();
    ClearGoods();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Good c of a table: its index, item, count, price, position and the
  // 32-bit value at data offset 6.
  static void Good(TStallInFurItem& g, int32_t index, uint16_t item, uint8_t count, int32_t price,
                   uint8_t position) {
    g.Index = index;
    g.ItemId = item;
    g.Count = count;
    g.Price = price;
    g.Position = position;
    g.ItemData[1] = uint8_t(item);
    g.ItemData[2] = uint8_t(item >> 8);
    g.ItemData[6] = 0x44;
    g.ItemData[9] = 0x11;
  }
  TGdUtensil& VendingPiece() {
    TGdUtensil& o = Place(2, 6, kVending, 100, 100);
    vending_->FurnitureNo = 6;
    return o;
  }
  std::optional<nettest::NetSession> net_;
  std::unique_ptr<TZi_BuyitemFOrm> dialog_;
  std::unique_ptr<TZi_VendingmachineForm> vending_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
};

TEST_F(VendingTest, TheFiveRowsFollowThePieceContents) {
  TGdUtensil& o = VendingPiece();
  Good(UtensilGoods().VendItems[3], 3, kSword, 2, 500, 1);
  Good(UtensilGoods().VendItems[4], 4, kPotion, 9, 20, 4);
  o.Contents[1] = 3;
  o.Contents[4] = 4;
  vending_->RebuildRows();
  ASSERT_EQ(vending_->ItemList->Count(), 5);
  EXPECT_EQ(vending_->ItemList->LineData, (std::vector<std::string>{"0", "0", "0", "0", "0"}));
  const TLineItem& first = vending_->ItemList->LineItems[0];
  EXPECT_EQ(first.Texts[1].Text(), "Sword");
  EXPECT_EQ(first.Texts[3].Text(), "500");
  EXPECT_EQ(first.Pictures[1].Number, 2);
  EXPECT_EQ(vending_->ItemList->LineItems[3].Texts[2].Text(), "Heals a little.");
  EXPECT_EQ(vending_->Icons[1]->ItemId, kSword);
  EXPECT_EQ(vending_->Icons[2]->ItemId, 0);
  // Not a vending piece: no rows at all.
  o.ItemId = kStand;
  vending_->RebuildRows();
  EXPECT_EQ(vending_->ItemList->Count(), 0);
}

TEST_F(VendingTest, AVisitorBuysARowAndTheOwnerStopsSellingIt) {
  TGdUtensil& o = VendingPiece();
  Good(UtensilGoods().VendItems[3], 3, kSword, 2, 500, 1);
  o.Contents[1] = 3;
  vending_->BuyRow(0);  // the owner's click: nothing
  EXPECT_FALSE(dialog_->Visible);
  vending_->AskStopSelling(0);
  ASSERT_EQ(question_.Asked, std::vector<std::string>{"Stop selling this item?"});
  vending_->StopSelling();
  EXPECT_EQ(net_->Sent(), (VendBodies{B({62, 25, 3, 0})}));
  net_->ClearSent();

  manage_.OwnerId = 0x01020304;  // a visitor
  question_.Asked.clear();
  vending_->AskStopSelling(0);
  EXPECT_TRUE(question_.Asked.empty());
  vending_->BuyRow(1);  // an empty row
  EXPECT_FALSE(dialog_->Visible);
  vending_->BuyRow(0);
  ASSERT_TRUE(dialog_->Visible);
  EXPECT_EQ(dialog_->Mode, 1);
  EXPECT_EQ(dialog_->DisplayName, "Sword");
  EXPECT_EQ(dialog_->SaleIndex, 3);
  dialog_->QuantityEdit->SetText("2");
  dialog_->Confirm();
  EXPECT_EQ(net_->Sent(),
            (VendBodies{B({62, 26, 4, 3, 2, 1, 3, 0, 2, 0x9E, 0x11, 0x44, 0, 0, 0x11})}));
  EXPECT_FALSE(dialog_->Visible);
}

TEST_F(VendingTest, TheBuyDialogChecksGoldAndRoomAndSendsItsMode) {
  TGdUtensil& stand = Place(3, 7, kStand, 100, 100);
  manage_.OwnerId = 0x0A0B0C0D;
  Good(UtensilGoods().SaleItems[12], 12, kPotion, 9, 400, 2);
  stand.Contents[2] = 12;
  const auto open = [&](uint8_t mode, const char* quantity) {
    dialog_->FurnitureNo = 7;
    dialog_->Position = 2;
    dialog_->SaleIndex = 12;
    dialog_->Price = 400;
    dialog_->Count = 9;
    dialog_->Show();
    dialog_->Mode = mode;
    dialog_->QuantityEdit->SetText(quantity);
    dialog_->Confirm();
  };
  open(0, "3");  // 1200 gold for 1000
  EXPECT_EQ(shown_, (VendShown{{"Low on gold", 2000}}));
  EXPECT_TRUE(dialog_->Visible);
  open(0, "2");
  EXPECT_EQ(
      net_->Sent(),
      (VendBodies{B({62, 23, 0x0D, 0x0C, 0x0B, 0x0A, 12, 0, 2, 0x9F, 0x11, 0x44, 0, 0, 0x11})}));
  // A quantity of 0 passes the gold check and goes as 0.
  net_->ClearSent();
  open(0, "0");
  EXPECT_EQ(net_->Sent().size(), 1u);
  // The stall case's mode sends the case good's price.
  net_->ClearSent();
  Good(UtensilGoods().CaseItems[2], 12, kPotion, 9, 0x01020304, 2);
  stand.Contents[2] = 2;
  open(2, "1");
  EXPECT_EQ(net_->Sent(), (VendBodies{B({62, 59, 0x0D, 0x0C, 0x0B, 0x0A, 12, 0, 1, 4, 3, 2, 1})}));
  // A full bag refuses the sale piece's good.
  net_->ClearSent();
  shown_.clear();
  stand.Contents[2] = 12;
  grid_.SetItemTable(ItemTable);
  for (uint8_t n = 1; n <= 50; ++n)
    grid_.FillCells(TGY_ItemGrid::CellRect(n, {}), n, 1, kSword);
  open(0, "1");
  EXPECT_EQ(shown_, (VendShown{{"Inv. is full", 2000}}));
  EXPECT_TRUE(net_->Sent().empty());
}

TEST_F(VendingTest, TheQuantityIsKeptWithinPriceCountAndFifty) {
  struct Case {
    int32_t Price;
    uint8_t Count;
    const char* Typed;
    const char* Kept;
  };
  const Case cases[] = {
      {9'999'999, 50, "7", "1"}, {9'999'998, 50, "7", "7"}, {100, 9, "20", "9"},
      {100, 200, "99", "50"},    {100, 9, "-4", "0"},       {100, 9, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    dialog_->Show();
    dialog_->Price = c.Price;
    dialog_->Count = c.Count;
    dialog_->QuantityEdit->Text = c.Typed;
    dialog_->Paint();
    EXPECT_EQ(dialog_->QuantityEdit->Text, c.Kept);
  }
}

TEST_F(VendingTest, TheGoodsTextsShowLevelsBonusesAndDescriptions) {
  struct Case {
    const char* Name;
    uint16_t Item;
    uint8_t Plus, Second, Adjust;
    const char* NameText;
    const char* Description;
  };
  const Case cases[] = {
      {"plain sword", kSword, 0, 0, 0, "Sword", "ATK:+3, DEF State: 100/100"},
      {"levels", kSword, 3, 2, 0, "Sword+3+ 2", "ATK:+3+6+4, DEF State: 100/100"},
      {"adjusted", kSword, 0, 0, 0xD0, "Sword", "ATK:-2, DEF State: 100/100"},
      {"always described", kPotion, 0, 0, 0, "Potion", "Heals a little."},
      {"nothing else", kPlain, 0, 0, 0, "Stone", "Just a stone."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGoodsRecord data{};
    data[36] = c.Plus;
    data[11] = c.Second;
    data[37] = c.Adjust;
    EXPECT_EQ(GoodsNameText(c.Item, data), c.NameText);
    EXPECT_EQ(GoodsDescription(c.Item, data, 0), c.Description);
  }
  EXPECT_EQ(goods_marks::HighNibble(0xD0), -5);
  EXPECT_EQ(goods_marks::HighNibble(0x30), 3);
}

}  // namespace
}  // namespace housepiece
