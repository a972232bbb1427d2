// The preview figure of the windows: which layers it draws, in which order,
// with which sets and pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/human.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "login/role_image.h"
#include "tests/login/role_recorder.h"

namespace {

// These ids only find rows in the table that SetUp writes; the pictures drawn come from each row's
// look words. Item 807, for example, draws 4500 on body type 3 and 5500 on body type 4.
constexpr uint16_t kClothesWide = 801, kClothes = 802, kWeaponAtBase = 803, kWeapon = 804,
                   kLayer2ClassB = 805, kLayer4 = 806, kLayer5 = 807, kPosition6 = 808,
                   kLayer2ClassD = 809;

class RoleImage : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace f = tables::item_field;
    fixtures::TableFileWriter items(tables::kItemLayout);
    // Look words for body types 3 and 4, and the layering class.
    const auto item = [&](uint16_t id, uint16_t look3, uint16_t look4, uint8_t layerClass) {
      items.Add().U16(f::Id, id).U16(26, look3).U16(28, look4).U8(408, layerClass);
    };
    // The two clothes rows differ by one look so that both sets are reached: on body type 3, 4233
    // draws from "004c_1" and 4232 from "004c".
    item(kClothesWide, 4233, 5233, 0);
    item(kClothes, 4232, 5232, 0);
    // A weapon's picture is its look less one, so 4050 draws 4049, while a look of exactly 4000 or
    // 5000 is the base and stands for no weapon.
    item(kWeaponAtBase, 4000, 5000, 0);
    item(kWeapon, 4050, 5050, 0);
    // The last argument matters only for the items worn in position 2: class 5 here and class 15
    // below each move that position to another place in the order.
    item(kLayer2ClassB, 4300, 5300, 5);
    item(kLayer4, 4400, 5400, 0);
    item(kLayer5, 4500, 5500, 0);
    item(kPosition6, 4600, 5600, 0);
    item(kLayer2ClassD, 4301, 5301, 15);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &items_;
  }
  // ItemTable points into the fixture, so it is cleared before items_ is destroyed.
  void TearDown() override { ItemTable = nullptr; }

  TFItem items_;
  // Constructing the recorder installs it as the role drawer, so holding it as a member is enough
  // for image.Paint() to reach it.
  logintest::RoleRecorder role_;
};

struct WornCase {
  const char* name;
  uint8_t bodyType;
  std::vector<std::pair<int, uint16_t>> worn;  // position, item
  std::vector<std::string> drawn;
};

// Each case compares the whole call list, so an extra, absent or reordered layer fails it.
// Positions 1 to 5 end their set names in c, e, w, a and s, and the hair, ending in h, comes after
// 2, 4 and 5 but before 1 and 3. An empty position adds no call; position 6 is worn in the fourth
// case and adds none either.
TEST_F(RoleImage, PaintDrawsTheBodyThenTheWornLayersInTheTablesOrder) {
  const WornCase cases[] = {
      {"body type 1 draws nothing", 1, {{1, kClothes}}, {}},
      {"body type 2 draws nothing", 2, {}, {}},
      {"an NPC look draws its body only", 0, {{1, kClothes}}, {"001_2:1007 fs8 s255"}},
      {"no item in position 2: 6, 5, 4, 2, 1, 3",
       3,
       {{1, kClothesWide}, {3, kWeapon}, {4, kLayer4}, {5, kLayer5}, {6, kPosition6}},
       {"004:4007 fs8 s255", "004s:4500 fs8 s255", "004a:4400 fs8 s255", "004h:4102 fs8 s255",
        "004c_1:4233 fs8 s255", "004w:4049 fs8 s255"}},
      {"look 4232 wears the plain clothes set",
       3,
       {{1, kClothes}},
       {"004:4007 fs8 s255", "004h:4102 fs8 s255", "004c:4232 fs8 s255"}},
      {"class 5 in position 2 puts it before position 4",
       3,
       {{2, kLayer2ClassB}, {4, kLayer4}},
       {"004:4007 fs8 s255", "004e:4300 fs8 s255", "004a:4400 fs8 s255", "004h:4102 fs8 s255"}},
      {"class 15 draws position 2 right after 6",
       4,
       {{2, kLayer2ClassD}, {5, kLayer5}},
       {"005:5007 fs8 s255", "005e:5301 fs8 s255", "005s:5500 fs8 s255", "005h:5102 fs8 s255"}},
      {"a weapon at the base is not drawn",
       3,
       {{3, kWeaponAtBase}},
       {"004:4007 fs8 s255", "004h:4102 fs8 s255"}},
      {"the weapon puts the hair first",
       4,
       {{3, kWeapon}},
       {"005:5007 fs8 s255", "005h:5102 fs8 s255", "005w:5049 fs8 s255"}},
  };
  // This makes the NPC body, picture 1007 of family "001", come out as set "001_2". The other
  // cases' pictures are not listed, so their set names appear unchanged.
  role_.Members[{1007, "001"}] = "001_2";
  for (const WornCase& c : cases) {
    // A new image per case keeps one case's worn items out of the next.
    TCw_RoleImage image;
    image.SetPosition(100, 50);
    image.SetSize(80, 120);
    THuman& body = *image.Body;
    body.BodyType = c.bodyType;
    // With picture 7 and variant 2, body type 3 draws body 4007 and hair 4102, and type 4 draws
    // 5007 and 5102.
    body.BodyPicture = 7;  // the style word picks the body
    body.LookVariant = 2;  // the style byte picks the hair
    body.StateByte = 255;
    body.FrameSet = 0;
    for (const auto& [position, item] : c.worn)
      body.EquipLooks[size_t(position)].ItemId = item;
    // The recorder outlives the image, so both lists are emptied before each Paint.
    role_.Calls.clear();
    role_.Points.clear();
    image.Paint();
    EXPECT_EQ(role_.Calls, c.drawn) << c.name;
    // Body types 1 and 2 draw nothing and leave no point to check. For the rest, y is 50 + 120 - 8
    // = 162, and x is 138, two left of the middle at 140.
    if (!role_.Points.empty()) {
      // Centred on the control, standing 8 pixels above its bottom edge.
      EXPECT_EQ(role_.Points[0], std::make_pair(138, 162)) << c.name;
    }
  }
}

// The face is a second figure with its own body type, variant and frame set: type 4 and variant 3
// give "005f:5604" although the body is type 3. With ShowFace still on, a face of body type 0 adds
// no layer.
TEST_F(RoleImage, TheFaceDrawsOverTheBodyOnlyWhenShown) {
  TCw_RoleImage image;
  image.Body->BodyType = 3;
  image.Body->StateByte = 255;
  image.Face->BodyType = 4;
  image.Face->LookVariant = 3;
  image.Face->FrameSet = 37;
  image.Face->StateByte = 9;
  image.Paint();
  EXPECT_EQ(role_.Calls.size(), 2u);  // body and hair
  role_.Calls.clear();
  image.ShowFace = true;
  image.Paint();
  ASSERT_EQ(role_.Calls.size(), 3u);
  EXPECT_EQ(role_.Calls.back(), "005f:5604 fs37 s0");  // its state byte reset to 0
  EXPECT_EQ(image.Face->StateByte, 0);
  role_.Calls.clear();
  image.Face->BodyType = 0;
  image.Paint();
  EXPECT_EQ(role_.Calls.size(), 2u);
}

// The badge covers x 100 to 180 and y 50 to 70 on the screen, so (140, 55) stops on it and not on
// the image beneath, while (140, 120) lies below it.
TEST_F(RoleImage, HoveredOnlyWhileTheMouseStopsOnTheImageItself) {
  TFq_GrBasic window;
  window.SetPosition(0, 0);
  window.SetSize(300, 300);
  auto* image = new TCw_RoleImage(&window);
  image->SetPosition(100, 50);
  image->SetSize(80, 120);
  auto* badge = new TFq_GrBasic(image);  // a control drawn over its top
  badge->SetPosition(0, 0);
  badge->SetSize(80, 20);
  TFq_HInputDevice device;
  const struct {
    int32_t x, y;
    bool hovered;
  } cases[] = {{140, 120, true}, {140, 55, false}, {20, 20, false}};
  for (const auto& c : cases) {
    // The stop object of the previous case must go first, since PaintTree looks for a new one at
    // the new mouse position.
    device.ClearStopObject();
    device.SetMousePos(c.x, c.y);
    window.PaintTree(device);
    EXPECT_EQ(image->Hovered, c.hovered) << c.x << "," << c.y;
  }
}

// In these rows classes 5 to 7 choose b, c and d for body types 1 and 3, classes 9 to 11 do so for
// types 2 and 4, and classes 13 to 15 for types 0, 4 and 3. A class meant for other body types,
// such as 5 on type 4, falls back to a, as do 0, 4, 8, 12, 16 and 255.
TEST(RoleImageOrder, TheItemInPositionTwoChoosesTheTableByBodyType) {
  const std::vector<uint8_t> a = {6, 5, 4, 2, 1, 3}, b = {6, 5, 2, 4, 1, 3}, c = {6, 4, 2, 5, 1, 3},
                             d = {6, 2, 5, 4, 1, 3};
  const struct {
    uint8_t bodyType, layerClass;
    const std::vector<uint8_t>& order;
  } cases[] = {{1, 4, a},  {3, 5, b},  {3, 6, c},  {1, 7, d},  {3, 8, a},  {2, 8, a},
               {4, 9, b},  {4, 10, c}, {2, 11, d}, {4, 5, a},  {0, 13, b}, {4, 14, c},
               {3, 15, d}, {3, 0, a},  {4, 12, a}, {3, 16, a}, {3, 255, a}};
  for (const auto& t : cases) {
    const uint8_t* got = RoleImageLayerOrder(t.bodyType, t.layerClass);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 6), t.order)
        << int(t.bodyType) << "/" << int(t.layerClass);
  }
}

TEST(RoleImageScratch, TheLoadingRoutineMakesTwoAndKeepsThem) {
  CreateScratchRoleImages();
  TCw_RoleImage* first = ScratchRoleImage1;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(ScratchRoleImage2, nullptr);
  EXPECT_EQ(first->Body->TargetId, -2);
  EXPECT_EQ(first->Body->BodyType, 1);
  EXPECT_EQ(first->Body->FrameSet, 4);
  // A second call must keep the existing image, or pointers already taken from the global would no
  // longer match it.
  CreateScratchRoleImages();
  EXPECT_EQ(ScratchRoleImage1, first);
  delete ScratchRoleImage1;
  delete ScratchRoleImage2;
  // The globals are cleared after the deletes so that a later creation makes new images instead of
  // keeping dangling pointers.
  ScratchRoleImage1 = ScratchRoleImage2 = nullptr;
}

}  // namespace
