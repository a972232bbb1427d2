#pragma once
// A house on view for the placed-object tests: an item table with the
// pieces they use, pictures named by number in the picture database, the
// local player with its house layout, the furniture manager, the input
// device and the drag item. Pieces are put into object slots the way the
// manager places them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_machine.h"
#include "features/housing/utensil_manage.h"
#include "gui/input/input_device.h"
#include "items/drag_item.h"
#include "player/layouts.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace housepiece {

constexpr uint16_t kTable = 4200;     // turns: pictures 7001 / 7002, 1 level
constexpr uint16_t kWardrobe = 4300;  // 3 levels, no turned picture
constexpr uint16_t kBed = 39012;      // two places: a bed
constexpr uint16_t kFire = 39126;
constexpr uint16_t kClock = 39176;
constexpr uint16_t kCrackers = 39449;
constexpr uint16_t kLamp = 39486;
constexpr uint16_t kHourglass = 39074;  // counts its uses in the state byte
constexpr uint16_t kStand = 39059;      // sale kind 1
constexpr uint16_t kPoster = 39342;     // hangs on a wall, level 1

// Stripes 30 pixels wide: the red channel tells the stripe, so a strip
// drawn from the wrong column shows.
// Pure green is the pictures' see-through colour once loaded.
inline constexpr fixtures::Rgb kKey{0, 255, 0};

inline fixtures::Rgb Stripe(int32_t x) {
  return fixtures::Rgb{uint8_t(16 + 24 * (x / 30)), 128, 64};
}

// A question box that records its texts; its answer callbacks stay set.
class QuestionBox : public TFq_TalkMsgFormPlus {
 public:
  void ShowMessage(const std::string& text, int32_t, bool, bool) override { Asked.push_back(text); }
  std::vector<std::string> Asked;
};

class HousePieceTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    AddItem(w, kTable, "Table")
        .U8(f::PlaceByte1, 2)
        .U8(f::PlaceByte2, 1)
        .U8(f::PlaceByte3, 1)
        .U16(f::PlaceWord1, 7001)
        .U16(f::PlaceWord2, 7002);
    AddItem(w, kWardrobe, "Wardrobe")
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte2, 1)
        .U8(f::PlaceByte3, 3)
        .U16(f::PlaceWord1, 7010);
    AddItem(w, kBed, "Bed")
        .U8(f::PlaceByte1, 2)
        .U8(f::PlaceByte2, 2)
        .U8(f::PlaceByte3, 1)
        .U16(f::PlaceWord1, 7001)
        .U16(f::PlaceWord2, 7002);
    AddItem(w, kFire, "Fireplace")
        .U8(f::PlaceByte3, 2)
        .U16(f::PlaceWord1, 7001)
        .U16(f::PlaceWord2, 7002);
    AddItem(w, kClock, "Clock").U16(f::PlaceWord1, 7001).U16(f::PlaceWord2, 7002);
    AddItem(w, kCrackers, "Crackers").U16(f::PlaceWord1, 7001).U16(f::PlaceWord2, 7002);
    AddItem(w, kLamp, "Lamp").U16(f::PlaceWord1, 7077).U16(f::PlaceWord2, 7076);
    AddItem(w, kHourglass, "Hourglass").U16(f::PlaceWord1, 7001).U16(f::UseCount, 50);
    AddItem(w, kStand, "Stand").U16(f::PlaceWord1, 7001).U16(f::PlaceWord2, 7002);
    AddItem(w, 39046, "Chair").U16(f::PlaceWord1, 7001);
    AddItem(w, 39100, "Gauge").U16(f::PlaceWord1, 7001);
    AddItem(w, 39001, "Display").U16(f::PlaceWord1, 7001);
    AddItem(w, 39540, "Glow").U16(f::PlaceWord1, 7001);
    AddItem(w, 48017, "Cup").U16(f::Picture, 9017);
    // The pieces of the click dispatch and the recycling.
    for (const uint16_t id : {38055, 38001, 39121, 39448, 39052, 39057, 39071, 39094, 39051, 39229,
                              39099, 39072, 39030, 39115, 39096, 39084, 39224, 39075, 39177, 39110})
      AddItem(w, id, "Piece" + std::to_string(id)).U16(f::PlaceWord1, 7001);
    AddItem(w, kPoster, "Poster")
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte2, 1)
        .U8(f::PlaceByte3, 1)
        .U8(f::FurnitureFlags, 4)
        .U16(f::PlaceWord1, 7001)
        .U16(f::PlaceWord2, 7002);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();

    fixtures::Picture striped(300, 100);
    for (int32_t y = 0; y < 100; ++y)
      for (int32_t x = 0; x < 300; ++x)
        striped.At(x, y) = Stripe(x);
    Add("7001", striped);
    Add("7002", striped);
    Add("7010", striped);
    for (const char* name : {"7076", "7077", "7078", "7079"})
      Add(name, Solid(40, 40, {200, 200, 0}));
    // Overlay strips: frame k is filled with red 40 + 40 k.
    AddFrames("Fire_LB", 30, 25, 4);
    AddFrames("Fire_RB", 30, 25, 4);
    AddFrames("GuGuClock_L", 78, 82, 4);
    AddFrames("BianPao_LB", 54, 82, 8);
    Add("9017", Solid(32, 32, {0, 0, 200}));

    player_.Id = 77;
    player_.MapNo = 63600;
    player_.FloorKind = 1;
    if (!player_.HomeLayout) player_.HomeLayout = std::make_unique<TGY_FurnitureMng>();
    LocalPlayer = &player_;
    manage_.OwnerId = 77;
    UtensilManage = &manage_;
    InputDevice = &device_;
    DragItem = &drag_;
    savedBox_ = MsgBox;
    MsgBox = &question_;
    UtensilGoods().ExhibitItem.OwnerStandNo = 0;
  }
  void TearDown() override {
    MsgBox = savedBox_;
    DragItem = nullptr;
    InputDevice = nullptr;
    UtensilManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }

  void Add(const std::string& name, const fixtures::Picture& p) {
    PicDB->AddPicture(fixtures::MakeBmp(p), name, "", 0, true);
  }
  void AddFrames(const std::string& name, int32_t w, int32_t h, int32_t frames) {
    fixtures::Picture p(w, h * frames, kKey);
    for (int32_t k = 0; k < frames; ++k)
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
          p.At(x, k * h + y) = fixtures::Rgb{uint8_t(40 + 40 * k), 0, 0};
    Add(name, p);
  }

  // Furniture number n holding item at (x, y, level) with its rotation,
  // its object in slot with its anchor at the map point (mapX, mapY).
  TGdUtensil& Place(int32_t slot, uint16_t n, uint16_t item, int32_t mapX, int32_t mapY,
                    uint8_t rotation = 0, uint16_t standsOn = 0, int32_t cellX = 30,
                    int32_t cellY = 30) {
    TGY_FurnitureMng::TPlace place;
    place.X = cellX;
    place.Y = cellY;
    place.Level = 1;
    place.Rotation = rotation;
    place.BaseRecord = standsOn;
    place.Floor = 1;
    player_.HomeLayout->AddFurniture(n, item, place);
    TGdUtensil& o = *manage_.At(slot);
    o.Reset();
    o.Slot = slot;
    o.FurnitureNo = n;
    o.ItemId = item;
    const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(item));
    const uint16_t picture =
        r.U16(rotation == 1 ? tables::item_field::PlaceWord2 : tables::item_field::PlaceWord1);
    o.UsePicture(PicDB->IndexOfName(std::to_string(picture)));
    o.MapX = mapX;
    o.MapY = mapY;
    utensil_machine::SetupMachine(o, rotation, 0);
    return o;
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TUtensilManage manage_;
  TFq_HInputDevice device_;
  TFq_DragItem drag_;
  QuestionBox question_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  std::vector<std::pair<std::string, int32_t>> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

}  // namespace housepiece
