// Ground items on the frame buffer: centred on their map point less the
// view, brighter under the pointer, hidden while they fly in, and which of
// them blink.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>

#include "graphics/small_pictures.h"
#include "items/ground_items.h"
#include "tests/items/items_screen.h"

namespace ground_drawing {

namespace f = tables::item_field;

constexpr uint16_t kApple = 30'010;  // kind 3: blinks
constexpr uint16_t kPlank = 30'011;  // kind 20: does not
constexpr uint16_t kOdd = 10'037;    // kind 3, but never blinks
constexpr uint16_t kChest = 30'012;  // 2 x 3 cells

// SetUp keeps a fixed order: rows are added first, LoadTable turns them into the table, then
// pictures are added under the names the rows point to. Place fills an entry of ground_, and a
// test draws that entry by the same index.
class GroundItemDrawingTest : public ItemsScreenTest {
 protected:
  void SetUp() override {
    ItemsScreenTest::SetUp();
    Item(kApple, 501).U8(f::Kind, 3);
    // No picture named 502 is added below, so this item has to fall back on the picture named
    // "1000".
    Item(kPlank, 502).U8(f::Kind, 20);
    Item(kOdd, 501).U8(f::Kind, 3);
    Item(kChest, 503, 2, 3);
    LoadTable();
    AddPic("501", fixtures::Picture(32, 32, fixtures::Rgb{200, 40, 40}));
    AddPic("503", fixtures::Picture(66, 100, fixtures::Rgb{40, 40, 200}));
    // The sparkle's first frame is a dim grey square, the others black.
    fixtures::Picture blink(32, 352, fixtures::Rgb{0, 0, 0});
    // Only the top 32 of the strip's 352 rows are filled, one of 11 square frames. The colour has
    // no red, so the blink test can expect the red bits unchanged and the blue ones raised.
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x)
        blink.At(x, y) = fixtures::Rgb{0, 0, 120};
    AddPic("blink", blink);
    AddPic("GdMoney2", fixtures::Picture(32, 32, fixtures::Rgb{240, 200, 60}));
    GdThingManage = &ground_;
    ItemIconLinks().ItemFootprint = ItemIconFootprint;
  }
  void TearDown() override {
    ItemIconLinks() = {};
    // ground_ is a member and dies after TearDown, so the global pointer must let go of it here.
    GdThingManage = nullptr;
    ItemsScreenTest::TearDown();
  }

  // The reference is good only until the next Place at the same index, which destroys the object
  // held there.
  TGdThing& Place(int32_t index, uint16_t id, int32_t x, int32_t y) {
    auto& entry = ground_.GroundItems[size_t(index)];
    entry = std::make_unique<TGdThing>();
    entry->GroundIndex = index;
    entry->PlaceItem(id, x, y, 0);
    entry->BlinkPhase = 50;  // between two blinks
    return *entry;
  }
  void Clear() { std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0)); }

  TGdThingManage ground_;
};

TEST_F(GroundItemDrawingTest, AnItemIsDrawnAroundItsPointBrighterUnderThePointerAndNotWhileHidden) {
  TGdThing& apple = Place(1, kApple, 200, 150);
  device_.MouseX = 600;
  ground_.DrawItem(1);
  const uint16_t plain = Fb(200, 150);
  EXPECT_NE(plain, 0);
  // A 32 x 32 picture centred on (200, 150) starts at 200 - 16 = 184 and 150 - 16 = 134 and ends
  // at column 215, so columns 183 and 216 must stay black.
  EXPECT_NE(Fb(184, 134), 0);
  EXPECT_EQ(Fb(183, 150), 0);
  EXPECT_EQ(Fb(216, 150), 0);
  EXPECT_EQ(device_.FStopObject, nullptr);

  Clear();
  device_.MouseX = 200;
  device_.MouseY = 150;
  ground_.DrawItem(1);
  // Drawing is also what reports the item under the pointer; no separate hit test is called here.
  EXPECT_EQ(device_.FStopObject, &apple);
  EXPECT_GT(Fb(200, 150) & 0xF800, plain & 0xF800) << "the hovered item is brighter";

  Clear();
  apple.Shown = false;
  // The pointer still rests on the item, so the old hit is cleared first; otherwise the null check
  // below would see the one from the previous draw.
  device_.ClearStopObject();
  ground_.DrawItem(1);
  EXPECT_EQ(CountDrawn(), 0);
  EXPECT_EQ(device_.FStopObject, nullptr);
  int32_t key = 0;
  EXPECT_FALSE(ground_.DepthEntry(1, key));
}

TEST_F(GroundItemDrawingTest, ALargeItemTakesItsFootprintAndAMissingPictureTheStandIn) {
  const TGdThing& chest = Place(1, kChest, 300, 300);
  EXPECT_EQ(chest.Width, 66);
  EXPECT_EQ(chest.Height, 100);
  EXPECT_EQ(chest.HalfWidth, 33);
  EXPECT_EQ(chest.HalfHeight, 50);
  const TGdThing& plank = Place(2, kPlank, 300, 300);
  EXPECT_EQ(plank.PictureName, "1000");
  EXPECT_EQ(plank.Width, 32);
  // An id the table lacks stays unplaced.
  EXPECT_EQ(Place(3, 39'999, 1, 1).Kind, 0);
}

TEST_F(GroundItemDrawingTest, ItemsOfKinds1To14AndMoneyBlinkExceptTheListedItems) {
  const struct {
    uint16_t Id;
    bool Blinks;
  } cases[] = {{kApple, true}, {kPlank, false}, {kOdd, false}};
  for (const auto& c : cases) {
    const TGdThing& item = Place(1, c.Id, 100, 100);
    EXPECT_EQ(item.Blinks(), c.Blinks) << c.Id;
    EXPECT_EQ(item.BlinkPicture != -1, c.Blinks) << c.Id;
  }
  TGdThing money;
  money.PlaceMoney(500, 100, 100, 0);
  EXPECT_TRUE(money.Blinks());
  EXPECT_EQ(money.PictureName, "GdMoney2");
  // The blink runs 101 frames and starts again; its frame adds its light
  // to the picture under it.
  TGdThing& apple = Place(1, kApple, 100, 100);
  // Phases run from 0 to 100. The first draw starts at the last phase and wraps to 0, giving a
  // pixel to compare with; the second moves to phase 1 and adds the light.
  apple.BlinkPhase = 100;
  ground_.DrawItem(1);
  EXPECT_EQ(apple.BlinkPhase, 0);
  const uint16_t plain = Fb(100, 100);
  ground_.DrawItem(1);
  EXPECT_EQ(apple.BlinkPhase, 1);
  EXPECT_EQ(Fb(100, 100) & 0xF800, plain & 0xF800) << "the red stays";
  EXPECT_GT(Fb(100, 100) & 0x001F, plain & 0x001F) << "blue light added";
}

TEST_F(GroundItemDrawingTest, TheLabelNamesTheItemOrTheMoney) {
  EXPECT_EQ(Place(1, kApple, 1, 1).LabelText(), "Item");
  TGdThing money;
  money.PlaceMoney(0, 1, 1, 0);
  EXPECT_EQ(money.LabelText(), "0 gold");
}

}  // namespace ground_drawing
