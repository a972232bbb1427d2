// A storage icon taking the item of a goods record: which fields each kind of
// window takes, and a record cut short.
#include "items/goods_icon.h"

#include <gtest/gtest.h>

#include <string>

#include "data/item_table.h"
#include "items/item_icon.h"
#include "net/field_codec.h"

namespace {

// Every field the icons read, each with its own value.
std::string Record() {
  std::string r(50, '\0');
  r[1] = char(0x34), r[2] = char(0x12);  // item 0x1234
  r[3] = 7;                              // count
  r[4] = 30;                             // wear
  r[11] = 5;                             // forge level
  r[13] = char(0xE8), r[14] = 3;         // value 1000
  r[21] = 9;                             // content
  r[26] = 2, r[27] = 1;                  // stone 0x0102
  r[35] = char(0x40);                    // start time 2.0 (f64, high byte)
  r[36] = 4;                             // plus level
  r[37] = char(0xD3);                    // adjustments
  r[38] = 6;                             // look item
  r[42] = 1;                             // unusual
  return r;
}

class GoodsIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ItemTable;
    ItemTable = nullptr;
  }
  void TearDown() override { ItemTable = saved_; }
  TFItem* saved_ = nullptr;
};

TEST_F(GoodsIconTest, TheLooksLeaveTheValuesAndAllTakesThem) {
  for (const GoodsFields fields : {GoodsFields::Looks, GoodsFields::All}) {
    const bool all = fields == GoodsFields::All;
    SCOPED_TRACE(all);
    TWk_EquipImage icon;
    ShowGoodsRecord(icon, Record(), fields);
    EXPECT_EQ(icon.ItemId, 0x1234);
    EXPECT_EQ(icon.Count, 7);
    EXPECT_EQ(icon.Wear, 30);
    EXPECT_EQ(icon.InsertedItemId, 0x0102);
    EXPECT_EQ(icon.TimeValue, 2.0);
    EXPECT_EQ(icon.PlusLevel, 4);
    EXPECT_EQ(icon.Attribute3, 0xD3);
    EXPECT_EQ(icon.LookItemId, 6);
    EXPECT_EQ(icon.ForgeLevel, all ? 5 : 0);
    EXPECT_EQ(icon.Value1, all ? 1000u : 0u);
    EXPECT_EQ(icon.Content, all ? 9 : 0);
    EXPECT_EQ(icon.Attribute1, all ? 1 : 0);
    // Without an item table: no picture and no name.
    EXPECT_EQ(icon.PictureIndex, -1);
    EXPECT_EQ(icon.Hint, "");
    EmptyGoodsIcon(icon);
    EXPECT_EQ(icon.ItemId, 0);
    EXPECT_EQ(icon.Count, 0);
  }
}

TEST_F(GoodsIconTest, ARecordCutShortChangesNothing) {
  TWk_EquipImage icon;
  icon.ItemId = 99;
  EXPECT_THROW(ShowGoodsRecord(icon, Record().substr(0, 49), GoodsFields::All), net::RangeError);
  EXPECT_EQ(icon.ItemId, 99);
}

}  // namespace
