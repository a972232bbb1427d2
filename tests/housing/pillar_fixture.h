/*
 * Wires the game's globals to the members of one test class, so that the adornment code runs as it
 * would in a real house. SetUp goes from the item table and pictures through the session and the
 * player's layout to the managers that use them. Tests change the house through the managers or
 * PutFurniture, then read the floor grid with Cell, the requests from net_ and the texts from
 * shown_. TearDown clears the globals that point at these members, and a test that replaces one
 * must point its global at the new object.
 */
#pragma once
// A house for the adornment tests: the wall piece 39300 (pictures 8001 and
// its see-through 8002), a wall-hung shelf, a wall opening and a table; the
// local player in its own house with a set-up layout model, the furniture
// manager, the pillar manager, the adornment window and the requests going
// out through a recording session.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/fur_adjust.h"
#include "features/housing/home_adorn_form.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/utensil_object_click.h"
#include "gui/input/input_device.h"
#include "items/drag_item.h"
#include "player/layouts.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace pillartest {

constexpr uint16_t kPiece = 39300;
constexpr uint16_t kShelf = 4400;     // wall-hung, one cell
constexpr uint16_t kOpening = 39218;  // a wall opening
constexpr uint16_t kTable = 4200;
constexpr uint32_t kOwner = 77;

using Shown = std::vector<std::pair<std::string, int32_t>>;

class PillarTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    // Each item covers one cell, so a footprint marks exactly the cell it is put on. The record is
    // returned so that callers can chain the fields in which the items differ.
    const auto cell = [&](uint16_t id, const char* name,
                          uint16_t picture) -> fixtures::TableRecord& {
      return AddItem(w, id, name)
          .U8(f::PlaceByte1, 1)
          .U8(f::PlaceByte2, 1)
          .U8(f::PlaceByte3, 1)
          .U8(f::Width, 1)
          .U8(f::Height, 1)
          .U16(f::PlaceWord1, picture);
    };
    cell(kPiece, "Wall", 8001).U16(f::PlaceWord2, 8002);
    // Flag 4 is set on the shelf alone and makes it hang on a wall piece.
    cell(kShelf, "Shelf", 7001).U16(f::PlaceWord2, 7001).U8(f::FurnitureFlags, 4);
    // Apart from number and name this record equals the table's, so its fields do not mark it as
    // an opening.
    cell(kOpening, "Door", 7001).U16(f::PlaceWord2, 7001);
    cell(kTable, "Table", 7001).U16(f::PlaceWord2, 7001);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    // Pictures are found by name, the decimal text of the numbers in PlaceWord1 and PlaceWord2.
    PicDB->AddPicture(fixtures::MakeBmp(Solid(60, 60, {200, 40, 40})), "8001", "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(Solid(60, 60, {40, 40, 200})), "8002", "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(Solid(40, 40, {40, 200, 40})), "7001", "", 0, true);

    // Joins three registrations into one family. Only the pillar one gets the dispatcher; the two
    // furniture ones just add requests to send.
    net_.emplace(std::initializer_list<nettest::Family>{[](net::Dispatcher& h, net::Composer& c) {
      RegisterPillarMessages(h, c);
      RegisterFurnitureLayoutRequests(c);
      RegisterFurnitureClickRequests(c);
    }});
    player_.Id = kOwner;
    player_.MapNo = 63600;
    player_.FloorKind = 1;
    player_.HomeLayout = std::make_unique<TGY_FurnitureMng>();
    SetupHomeLayout(*player_.HomeLayout, ItemTable);
    LocalPlayer = &player_;
    // Equal to the player's Id, which makes this the player's own house.
    manage_.OwnerId = kOwner;
    UtensilManage = &manage_;
    pillars_ = std::make_unique<TPillarManage>();
    PillarManage = pillars_.get();
    adorn_ = std::make_unique<TGy_HomeAdornForm>();
    HomeAdornForm = adorn_.get();
    // Two different bytes show the order on the wire: a 65/11 request carries them as 3, 2.
    HomeAdornForm->AdornToolNumber = 0x0203;
    InputDevice = &device_;
    DragItem = &drag_;
  }
  // A global is nulled before its object is reset, so nothing run by a destructor finds a
  // half-destroyed manager or window through it.
  void TearDown() override {
    DragItem = nullptr;
    InputDevice = nullptr;
    HomeAdornForm = nullptr;
    adorn_.reset();
    PillarManage = nullptr;
    pillars_.reset();
    UtensilManage = nullptr;
    LocalPlayer = nullptr;
    net_.reset();
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }

  TGY_FurnitureMng& Home() { return *player_.HomeLayout; }
  // Gives 0 for a free cell, the record number for furniture, or kAdornment for a wall piece.
  uint8_t Cell(int32_t houseX, int32_t houseY, uint8_t floor) {
    return Home().GridValueAt(houseX, houseY, 1, floor);
  }
  // The player stands on a house cell of its floor.
  void StandOn(int32_t houseX, int32_t houseY) {
    // CellToScreen gives the cell's top point, which lies on its border; 15 pixels lower is
    // inside. The check converts back to prove it.
    const TPoint top = Home().CellToScreen(houseX, houseY, 1);
    player_.PosX = top.X;
    player_.PosY = top.Y + 15;
    ASSERT_EQ(Home().ScreenToCell(player_.PosX, player_.PosY), (THouseCell{houseX, houseY, 1}));
  }
  // A piece of furniture as layout record n.
  void PutFurniture(uint16_t n, uint16_t item, int32_t x, int32_t y, uint8_t floor,
                    uint8_t rotation = 0) {
    TFurnitureRec r;
    r.ItemId = item;
    r.X = x;
    r.Y = y;
    r.Z = 1;
    r.Floor = floor;
    r.Rotation = rotation;
    Home().PutRecord(n, r);
    // A grid cell is one byte, so n must stay between 1 and 255; 0 means free. To take a piece
    // away, mark its footprint with 0 while the record still exists, then remove the record.
    Home().MarkFootprint(r, uint8_t(n), floor);
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  std::optional<nettest::NetSession> net_;
  TPlayer player_;
  TUtensilManage manage_;
  std::unique_ptr<TPillarManage> pillars_;
  std::unique_ptr<TGy_HomeAdornForm> adorn_;
  TFq_HInputDevice device_;
  TFq_DragItem drag_;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

}  // namespace pillartest
