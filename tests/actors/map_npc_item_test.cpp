// Map NPCs drawn as an item picture: the picture and its icon rectangle, the
// drawing on the frame buffer (flat and slanted, hovered or not) and the
// click that selects and clicks the NPC.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/item_npc.h"
#include "actors/map_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/input/input_device.h"
#include "platform/display_globals.h"
#include "tests/actors/actor_fixture.h"
#include "tests/graphics/pixel_canvas.h"

namespace {

constexpr uint16_t kBack = 0x0001;
// RGB565 of the fixture colours: red (64, 0, 0) and the same brightened by an
// additive copy of strength 15.
constexpr uint16_t kItemRed = 8 << 11;
constexpr uint16_t kRedHovered = 11 << 11;

// The fixture's view origin is (1000, 2000): map point (1100, 2100) is view
// point (100, 100).
class MapNpcItemTest : public actortest::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    savedBuffer_ = FrameBuffer;
    savedWidth_ = ScreenWidth;
    savedHeight_ = ScreenHeight;
    FrameBuffer = canvas_.Data();
    ScreenWidth = 200;
    ScreenHeight = 200;
    pics_.SetBuffer(FrameBuffer);
    pics_.AddPicture(fixtures::MakeBmp(fixtures::Picture(32, 32, {64, 0, 0})), "501", "", 0, true);
    pics_.AddPicture(fixtures::MakeBmp(fixtures::Picture(80, 40, {64, 0, 0})), "502", "", 0, true);
    pics_.AddPicture(fixtures::MakeBmp(fixtures::Picture(40, 40, {64, 0, 0})), "505", "", 0, true);
    pics_.AddPicture(fixtures::MakeBmp(fixtures::Picture(32, 32, {0, 0, 64})), "1000", "", 0, true);
    PicDB = &pics_;

    namespace f = tables::item_field;
    fixtures::TableFileWriter items(tables::kItemLayout);
    // Id, picture, cells across and down.
    const std::tuple<uint16_t, uint16_t, uint8_t, uint8_t> rows[] = {
        {31001, 501, 1, 1}, {31002, 502, 2, 1}, {31003, 503, 2, 2},
        {31004, 501, 0, 0}, {31005, 505, 3, 3},
    };
    for (const auto& [id, picture, across, down] : rows)
      items.Add().U16(f::Id, id).U16(f::Picture, picture).U8(f::Width, across).U8(f::Height, down);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    ItemTable = &items_;
    ItemIconLinks().ItemFootprint = ItemIconFootprint;
    router_.SetMousePos(-500, -500);
    InputDevice = &router_;
  }
  void TearDown() override {
    ClearMapNpcs();
    InputDevice = nullptr;
    MapNpcLinks() = TMapNpcLinks{};
    ItemIconLinks() = TItemIconLinks{};
    ItemTable = nullptr;
    PicDB = nullptr;
    FrameBuffer = savedBuffer_;
    ScreenWidth = savedWidth_;
    ScreenHeight = savedHeight_;
    ActorTest::TearDown();
  }

  PixelCanvas canvas_{200, 200, kBack};
  ScopedPixelGlobals pixelGlobals_;
  TFq_CachePicDB pics_;
  TFItem items_;
  TFq_HInputDevice router_;
  uint16_t* savedBuffer_ = nullptr;
  uint16_t savedWidth_ = 0;
  uint16_t savedHeight_ = 0;
};

TEST_F(MapNpcItemTest, SetItemTakesThePictureAndItsIconRectangle) {
  struct Case {
    uint16_t Item;
    std::string Name;
    int32_t Width, Height;
    bool UseSrc;
    int32_t SrcX, SrcY;
  };
  // A 2 x 1 item takes 66 x 32 pixels centred in its 80 x 40 picture; a
  // 3 x 3 item in a 40 x 40 picture starts at the corner; a missing picture
  // falls back to "1000" at 32 x 32; a footprint of 0 cells is one cell.
  const Case cases[] = {
      {31001, "501", 32, 32, false, 0, 0},  {31002, "502", 66, 32, true, 6, 3},
      {31003, "1000", 32, 32, false, 0, 0}, {31004, "501", 32, 32, false, 0, 0},
      {31005, "505", 100, 100, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Item);
    TGdItemNpc item(1503);
    item.SetItem(c.Item, 1100, 2100);
    EXPECT_EQ(std::tuple(item.PictureName, item.Width, item.Height, item.UseSrcRect, item.SrcX,
                         item.SrcY, item.SrcW, item.SrcH),
              std::tuple(c.Name, c.Width, c.Height, c.UseSrc, c.SrcX, c.SrcY, c.Width, c.Height));
    EXPECT_EQ(
        std::tuple(item.MapX, item.MapY, item.AnchorX, item.AnchorY, item.Left, item.Top),
        std::tuple(1100, 2100, c.Width / 2, c.Height / 2, 100 - c.Width / 2, 100 - c.Height / 2));
  }

  // An item the table lacks leaves everything as it was.
  TGdItemNpc item(1503);
  item.SetItem(31001, 1100, 2100);
  item.SetItem(39999, 5, 5);
  EXPECT_EQ(std::tuple(item.PictureName, item.MapX, item.MapY), std::tuple("501", 1100, 2100));
  EXPECT_EQ(TGdItemNpc(1503).NpcIndex, 3);
  EXPECT_EQ(TGdItemNpc(1500).NpcIndex, 1500);
}

TEST_F(MapNpcItemTest, PaintTreeDrawsAtTheAnchorAndBrightensUnderTheMouse) {
  auto item = std::make_unique<TGdItemNpc>(1503);
  item->SetItem(31001, 1100, 2100);
  item->PaintTree(router_);
  EXPECT_EQ(canvas_.CountNot(kBack), 32 * 32);
  const TRect box = canvas_.ChangedBox(kBack);
  EXPECT_EQ(std::tuple(box.Left, box.Top, box.Right, box.Bottom), std::tuple(84, 84, 115, 115));
  EXPECT_EQ(canvas_.At(84, 84), kItemRed);
  EXPECT_FALSE(item->Hovered);
  EXPECT_EQ(router_.FStopObject, nullptr);

  // The scroll moves it; the mouse over it makes it the object under the
  // mouse and adds the brighter copy.
  world_.View.ViewX = 1010;
  router_.SetMousePos(80, 90);
  canvas_.px.assign(canvas_.px.size(), kBack);
  item->PaintTree(router_);
  EXPECT_EQ(canvas_.ChangedBox(kBack).Left, 74);
  EXPECT_TRUE(item->Hovered);
  EXPECT_EQ(router_.FStopObject, item.get());
  EXPECT_EQ(canvas_.At(74, 84), kRedHovered);

  // Freed, it leaves no stale object in the router.
  item.reset();
  EXPECT_EQ(router_.FStopObject, nullptr);
}

TEST_F(MapNpcItemTest, SlantedViewShrinksTowardTheTopAndDropsTheTopRows) {
  struct Case {
    bool Slanted;
    int32_t Top;
    int32_t Drawn;  // drawn width and height, 0: nothing
  };
  // Scale (top + 299) / 29 x 100 / 29 percent: 47 at row 100, 51 at row 130.
  const Case cases[] = {{false, 50, 32}, {true, 99, 0}, {true, 100, 15}, {true, 130, 16}};
  TGdItemNpc item(1503);
  item.SetItem(31001, 1100, 2100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Top);
    // The slanted view: a flight map while the robot style is on.
    MapRulesLinks().Flight = [] { return FlightState{.RobotStyleSwitch = true}; };
    world_.Record.MapNo = c.Slanted ? FlightMaps[1] : 0;
    canvas_.px.assign(canvas_.px.size(), kBack);
    item.Left = 60;
    item.Top = c.Top;
    item.Paint();
    const TRect box = canvas_.ChangedBox(kBack);
    EXPECT_EQ(box.Left < 0 ? 0 : box.Right - box.Left + 1, c.Drawn);
    EXPECT_EQ(box.Top < 0 ? 0 : box.Bottom - box.Top + 1, c.Drawn);
  }
  MapRulesLinks() = {};
}

TEST_F(MapNpcItemTest, MapNpcsShowTheirPlacedItemInsteadOfTheFigure) {
  int32_t figures = 0;
  MapNpcLinks().DrawFigure = [&](THuman&, uint8_t, uint8_t, int32_t, int32_t) { ++figures; };
  TMapNpc npc(1503);
  npc.X = 1100;
  npc.Y = 2100;
  npc.State = 1;
  npc.PresentByte = 1;
  npc.PresentWord = 31001;
  npc.AdoptPlacement();
  EXPECT_EQ(std::tuple(npc.DrawAsObject, npc.ObjectItemId), std::tuple(1, 31001));
  ASSERT_NE(npc.ItemNpc, nullptr);
  EXPECT_EQ(std::tuple(npc.ItemNpc->MapX, npc.ItemNpc->MapY), std::tuple(1100, 2100));

  npc.StepAndDraw();
  EXPECT_EQ(canvas_.ChangedBox(kBack).Left, 84);
  // Without the router it is still drawn.
  InputDevice = nullptr;
  canvas_.px.assign(canvas_.px.size(), kBack);
  npc.StepAndDraw();
  EXPECT_EQ(canvas_.CountNot(kBack), 32 * 32);
  // Hidden: nothing.
  npc.ShowState = 2;
  canvas_.px.assign(canvas_.px.size(), kBack);
  npc.StepAndDraw();
  EXPECT_EQ(std::tuple(canvas_.CountNot(kBack), figures), std::tuple(0, 0));

  // Moved, the NPC takes its item object along.
  TGdItemNpc* object = npc.ItemNpc.get();
  TMapNpc moved(std::move(npc));
  EXPECT_EQ(moved.ItemNpc.get(), object);
}

TEST_F(MapNpcItemTest, ClickReachesTheNpcOfItsSlot) {
  std::vector<std::pair<THuman*, int32_t>> clicked;
  MapNpcLinks().ClickItemNpc = [&](TMapNpc& npc, int32_t index) {
    clicked.emplace_back(&npc, index);
  };
  int32_t count = 5;
  MapNpcLinks().LoopCount = [&] { return count; };
  MapNpcs[0] = std::make_unique<TMapNpc>(1500);
  MapNpcs[3] = std::make_unique<TMapNpc>(1503);

  struct Case {
    const char* What;
    int32_t TargetId;
    int32_t Count;
    bool Clicks;
  };
  const Case cases[] = {
      {"its slot", 1503, 5, true},
      {"a plain slot number", 3, 5, true},
      {"slot past the NPC count", 1503, 2, false},
      {"empty slot", 1504, 5, false},
      {"the placeholder's target id", 1500, 5, false},
      {"negative", -1, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    clicked.clear();
    count = c.Count;
    TGdItemNpc item(c.TargetId);
    item.LeftButtonUp({}, 0, 0);
    if (!c.Clicks) {
      EXPECT_TRUE(clicked.empty());
      continue;
    }
    EXPECT_EQ(clicked, (std::vector<std::pair<THuman*, int32_t>>{{MapNpcs[3].get(), 3}}));
  }
}

}  // namespace
