// The stall windows' item cells: which picture and hint a selectable cell
// takes (the look item's picture, never for the item that holds another;
// the points card's terms), what emptying it leaves, and the red cover of a
// selected cell.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/trade/stall_cells.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace stallcells {
namespace {

namespace f = tables::item_field;

// Fills one cell at a time from a small item table and reads back its fields or the pixels it
// paints, with no stall window around it. The fixture builds the table, points the global
// ItemTable at it and loads pictures whose names are the table's picture numbers, so 501 in a
// record leads to the picture named "501".
constexpr uint16_t kSword = 1001;
constexpr uint16_t kShield = 1002;  // the sword's look item
constexpr uint16_t kBox = 34194;    // holds an item, shows its own picture

class StallCells : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword").U16(f::Picture, 501);
    AddItem(w, kShield, "Shield").U16(f::Picture, 502);
    AddItem(w, kBox, "Box").U16(f::Picture, 503);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    for (const char* name : {"501", "502", "503", "icon_Card"})
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(32, 32, fixtures::Rgb{90, 90, 90})),
                        name, "", 0, true);
  }
  void TearDown() override {
    // The global is cleared first because items_ itself is freed only with the fixture, after
    // TearDown.
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }
  int32_t Index(const char* name) { return PicDB->IndexOfName(name); }

  std::unique_ptr<TFItem> items_;
};

TEST_F(StallCells, ALookItemLendsItsPictureExceptToTheHoldingItem) {
  TGy_SelectImage cell;
  TThing::TAttributes look;
  look.LookItemId = kShield;
  cell.SetItem(7, kSword, 3, look);
  EXPECT_EQ(cell.PictureIndex, Index("502"));
  EXPECT_EQ(cell.Hint, "Sword");
  EXPECT_EQ(std::tuple(cell.SourceSlot, cell.ItemId, cell.Count), std::tuple(7, 1001, 3));
  // The same cell is filled again, so every call must replace the picture the one before it left:
  // 502, then 503, then 501.
  cell.SetItem(8, kBox, 1, look);
  EXPECT_EQ(cell.PictureIndex, Index("503"));
  cell.SetItem(9, kSword, 1, {});
  EXPECT_EQ(cell.PictureIndex, Index("501"));
}

TEST_F(StallCells, ThePointsCardTakesItsTermsAsHint) {
  // Days give "30Day" and points give "500pts"; with both at 0 the hint set beforehand stays.
  struct Case {
    uint16_t Days, Points;
    const char* Hint;
  } cases[] = {{30, 0, "Points card 30Day"}, {0, 500, "Points card 500pts"}, {0, 0, "before"}};
  for (const Case& c : cases) {
    TGy_SelectImage cell;
    cell.SetHint("before");
    TThing::TAttributes worn;
    worn.Wear = 100;
    // A count of 7 and a wear of 100 go in, but the card must come out as one unworn piece.
    cell.SetItem(99, TGy_SelectImage::kPointsCard, 7, worn, c.Days, c.Points);
    EXPECT_EQ(cell.Hint, c.Hint);
    EXPECT_EQ(std::tuple(cell.Count, cell.Wear, cell.PictureIndex),
              std::tuple(1, uint8_t(0), Index("icon_Card")))
        << c.Hint;
  }
}

TEST_F(StallCells, EmptyingForgetsTheItemAndTheSelection) {
  TGy_SelectImage cell;
  TThing::TAttributes a;
  a.Wear = 30;
  a.ForgeLevel = 2;
  cell.SetItem(4, kSword, 2, a);
  cell.Selected = true;
  cell.ClearItem();
  // The empty picture is -1, since 0 can be a real index.
  EXPECT_EQ(std::tuple(cell.SourceSlot, cell.ItemId, cell.Count, cell.PictureIndex, cell.Wear,
                       cell.ForgeLevel, cell.Selected, cell.Hint),
            std::tuple(uint16_t(0), 0, 0, -1, uint8_t(0), uint8_t(0), false, std::string()));
}

TEST_F(StallCells, ASelectedCellIsCoveredRed) {
  TGy_SelectImage cell;
  cell.SetItem(1, kSword, 1, {});
  cell.SetPosition(100, 100);
  cell.SetSize(32, 32);
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  cell.Selected = true;
  // The picture covers pixels 100 to 131 and the cover reaches 132, so red at (132, 132) can come
  // only from the cover. The shift by 11 keeps the red bits of the 16-bit pixel.
  cell.Paint();
  // Inside the 33 x 33 square red shows through; outside nothing.
  const uint16_t inside = FrameBuffer[132 * 800 + 132];
  EXPECT_GT(inside >> 11, 0) << std::hex << inside;
  EXPECT_EQ(FrameBuffer[133 * 800 + 133], 0);
}

}  // namespace
}  // namespace stallcells
