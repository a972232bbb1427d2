// The house layout's searches over its furniture entries.
#include <gtest/gtest.h>

#include <memory>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "player/layouts.h"
#include "tests/support/item_fixture.h"

namespace {
namespace house_layout_cases {

constexpr uint16_t kBench = 39075;
constexpr uint16_t kLamp = 39082;
constexpr uint16_t kPicture = 39083;  // hangs on the wall

class HouseLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kBench, "Bench");
    AddItem(w, kLamp, "Lamp");
    AddItem(w, kPicture, "Picture").U8(f::FurnitureFlags, 4);
    items_ = LoadItems(w, notices_);
    home_.SetItemTable(items_.get());
    home_.SetupGrid(60, 30, 960, 1472);
    home_.SetViewOrigin(67, -183);
  }
  void Place(uint32_t n, uint16_t item, int32_t x, int32_t y, uint8_t floor = 0, uint16_t base = 0,
             uint8_t retained = 0) {
    TGY_FurnitureMng::TPlace p;
    p.X = x;
    p.Y = y;
    p.Floor = floor;
    p.BaseRecord = base;
    p.Retained = retained;
    home_.AddFurniture(n, item, p);
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TGY_FurnitureMng home_;
};

TEST_F(HouseLayoutTest, FindsByFloorDepotAndDistance) {
  Place(4, kBench, 10, 10, 1, 0, 1);  // in the depot
  Place(7, kBench, 10, 10, 1);
  Place(8, kLamp, 13, 13, 1);  // 6 cells away
  Place(9, kLamp, 10, 11, 5);  // another floor
  EXPECT_EQ(home_.FindFurniture(kBench, 1, false), 4);
  EXPECT_EQ(home_.FindFurniture(kBench, 1, true), 7);
  EXPECT_EQ(home_.FindFurniture(kBench, 0, true), 0);
  EXPECT_EQ(home_.FindFurniture(kLamp, TGY_FurnitureMng::kAnyFloor, true), 8);
  EXPECT_EQ(home_.FindFurniture(0, TGY_FurnitureMng::kAnyFloor, false), 0);
  EXPECT_EQ(home_.FindNearby(7, kLamp, 6), 8);
  EXPECT_EQ(home_.FindNearby(7, kLamp, 5), 0);
  EXPECT_EQ(home_.FindNearby(131, kLamp, 6), 0);
  EXPECT_FALSE(home_.AddFurniture(131, kLamp, {}));
}

TEST_F(HouseLayoutTest, StackedPiecesButNotWallPictures) {
  Place(2, kBench, 5, 5);
  Place(3, kPicture, 0, 0, 0, 2);
  EXPECT_FALSE(home_.HasStackedItems(2));
  Place(4, kLamp, 0, 0, 0, 2);
  EXPECT_TRUE(home_.HasStackedItems(2));
  EXPECT_TRUE(home_.HasStackedItems(0));
  EXPECT_TRUE(home_.HasStackedItems(131));
}

TEST_F(HouseLayoutTest, CellsToMapPixels) {
  struct Case {
    int32_t x, y, level, px, py;
  } cases[] = {{0, 0, 1, 30 * 57 + 67, -30 - 183},
               {10, 4, 1, 30 * 63 + 67, 15 * 12 - 183},
               {10, 4, 3, 30 * 63 + 67, 15 * 12 - 183 - 60},
               {-1, 4, 1, -1, -1}};
  for (const Case& c : cases) {
    const TPoint p = home_.CellToScreen(c.x, c.y, c.level);
    EXPECT_EQ(p.X, c.px) << c.x << "," << c.y;
    EXPECT_EQ(p.Y, c.py) << c.x << "," << c.y;
  }
}

}  // namespace house_layout_cases
}  // namespace
