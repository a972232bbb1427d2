// The own house's storage windows: the cupboard's layout by capacity, its
// drops and take-outs (62/41, 62/42) byte by byte, the bookcase and book
// desk (5/9..5/12) and their icons, and the door plate dialog (62/45,
// 62/46) behind the word filter.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/housing/cupboard_forms.h"
#include "features/housing/door_plate_form.h"
#include "gui/lists/editor.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using StoreBodies = std::vector<std::string>;
using StoreShown = std::vector<std::pair<std::string, int32_t>>;

// Tests four windows that send requests and read their contents from shared state. The cupboard
// takes two steps: the piece's Contents gives a shelf record number for each slot, and that
// ShelfGoods record holds the item and count. The bookcase and book desk read item ids straight
// from player_, and the door plate dialog reads the player's current text. Sending a request does
// not change this state, so the tests set it by hand between calls.
constexpr uint16_t kCupboard3 = 4401;   // three slots
constexpr uint16_t kCupboard10 = 4402;  // ten slots
constexpr uint16_t kCupboard7 = 4403;   // no layout
constexpr uint16_t kBook = 4410;        // a design item

class StorageWindowsTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    // Rank holds the number of slots; Cupboard() reads it back through GetSubKind109Param.
    AddItem(w, kCupboard3, "Shelf").U8(f::SubKind, 109).U8(f::Rank, 3).U16(f::PlaceWord1, 7001);
    AddItem(w, kCupboard10, "Chest").U8(f::SubKind, 109).U8(f::Rank, 10).U16(f::PlaceWord1, 7001);
    AddItem(w, kCupboard7, "Odd").U8(f::SubKind, 109).U8(f::Rank, 7).U16(f::PlaceWord1, 7001);
    AddItem(w, kBook, "Plan").U8(f::SubKind, 103).U16(f::Picture, 9017);
    AddItem(w, 48017, "Cup").U16(f::Picture, 9017);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    net_.emplace(std::initializer_list<nettest::Family>{[](net::Dispatcher&, net::Composer& c) {
      RegisterCupboardRequests(c);
      RegisterDoorPlateRequests(c);
    }});
    ThingManage = &things_;
    grid_.SetItemTable(ItemTable);
    things_.InventoryGrid = &grid_;
    cupboard_ = std::make_unique<TZi_UseCupboardForm>();
    UseCupboardForm = cupboard_.get();
    bookcase_ = std::make_unique<TZi_UseBookCaseForm>();
    UseBookCaseForm = bookcase_.get();
    desk_ = std::make_unique<TZi_UseBookDeskForm>();
    UseBookDeskForm = desk_.get();
    plate_ = std::make_unique<Zi_doorplateInPutForm>();
    DoorPlateForm = plate_.get();
  }
  void TearDown() override {
    // The filter set by the door plate test captures a local string by reference. It is dropped
    // here so that no later test calls it after that string is gone.
    UtensilLinks().IsTextClean = nullptr;
    plate_.reset();
    desk_.reset();
    bookcase_.reset();
    cupboard_.reset();
    ThingManage = nullptr;
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Cupboard number 5 in slot 2; shelf record b holds a cup of count n.
  TGdUtensil& Cupboard(uint16_t item) {
    // The piece always goes into object slot 2 under number 5, so a second call replaces the
    // cupboard before it.
    TGdUtensil& o = Place(2, 5, item, 100, 100);
    cupboard_->FurnitureNo = 5;
    // Capacity is set by hand because the tests do not open the window by a click on the piece. It
    // bounds both the layout and the search for a free slot.
    cupboard_->Capacity = ItemTable->GetSubKind109Param(item);
    return o;
  }
  void Shelf(uint8_t b, uint8_t count) {
    auto& data = manage_.ShelfGoods[b].Goods;
    // The number ties the record to cupboard 5. The item id is stored lowest byte first: 48017 is
    // 0xBB91, so data[1] is 0x91 and data[2] is 0xBB, with the count after them.
    manage_.ShelfGoods[b].Number = 5;
    data[1] = 48017 & 0xFF;
    data[2] = 48017 >> 8;
    data[3] = count;
  }
  void FillInventory() {
    // Occupies all 50 cells of the inventory grid, which is what the take-out check looks at for
    // room.
    for (uint8_t n = 1; n <= 50; ++n)
      grid_.FillCells(TGY_ItemGrid::CellRect(n, {}), n, 1, kCupboard3);
  }
  std::optional<nettest::NetSession> net_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
  std::unique_ptr<TZi_UseCupboardForm> cupboard_;
  std::unique_ptr<TZi_UseBookCaseForm> bookcase_;
  std::unique_ptr<TZi_UseBookDeskForm> desk_;
  std::unique_ptr<Zi_doorplateInPutForm> plate_;
};

TEST_F(StorageWindowsTest, TheCupboardLaysOutItsSlotsByCapacity) {
  TGdUtensil& o = Cupboard(kCupboard3);
  o.Contents[2] = 4;
  Shelf(4, 7);
  cupboard_->Show();
  ASSERT_TRUE(cupboard_->Visible);
  for (int32_t i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cupboard_->Icons[size_t(i)]->Visible, i <= 3);
  }
  EXPECT_EQ(cupboard_->Icons[1]->Left, 59);
  // Icons stand 34 apart, so the third is 2 * 34 = 68 to the right of the first.
  EXPECT_EQ(cupboard_->Icons[3]->Left, 59 + 68);
  EXPECT_EQ(cupboard_->Icons[1]->Top, 57);
  EXPECT_EQ(cupboard_->Icons[2]->ItemId, 48017) << "slot 2 shows shelf record 4";
  EXPECT_EQ(cupboard_->Icons[2]->Count, 7);
  EXPECT_EQ(cupboard_->Icons[1]->ItemId, 0);
  EXPECT_EQ(cupboard_->PictureName, "Form_Cupboard_1_3");

  // Ten slots stand in two rows of five.
  cupboard_->Hide();
  Cupboard(kCupboard10);
  cupboard_->Show();
  EXPECT_EQ(cupboard_->PictureName, "Form_Materials_1");
  // Icon 6 starts the second row, back at the left edge and 34 lower. Icon 10 is the fifth in that
  // row, at 25 + 4 * 34 = 161.
  EXPECT_EQ(cupboard_->Icons[6]->Left, 25);
  EXPECT_EQ(cupboard_->Icons[6]->Top, 57 + 34);
  EXPECT_EQ(cupboard_->Icons[10]->Left, 25 + 4 * 34);

  // A capacity of 7 has no layout: shown with its icons as they were.
  cupboard_->Hide();
  // This id is a marker. Filling the icons from the piece's empty slots would clear it, so its
  // survival shows that the contents were not touched.
  cupboard_->Icons[9]->ItemId = 48017;
  Cupboard(kCupboard7);
  cupboard_->Show();
  EXPECT_TRUE(cupboard_->Visible);
  EXPECT_EQ(cupboard_->Icons[9]->ItemId, 48017);
}

TEST_F(StorageWindowsTest, ADropStoresIntoTheSlotOrTheFirstFreeOne) {
  TGdUtensil& o = Cupboard(kCupboard3);
  o.Contents[1] = 9;
  cupboard_->DropItem(6, 3);  // an empty slot keeps its place
  cupboard_->DropItem(7, 1);  // a filled one goes to the first free slot
  // The piece number takes two bytes, then come the bag slot and the target slot. The second drop
  // goes to 2 and not 3 because the search starts at slot 1.
  EXPECT_EQ(net_->Sent(), (StoreBodies{B({62, 41, 5, 0, 6, 3}), B({62, 41, 5, 0, 7, 2})}));
  net_->ClearSent();
  // All three slots are now taken. The piece's further slots are empty, so the refusal also shows
  // that the search stops at the capacity of 3; FreeSlot returns 0 for none.
  o.Contents[2] = o.Contents[3] = 8;
  cupboard_->DropItem(7, 2);
  EXPECT_EQ(shown_, (StoreShown{{"It's full, can't add", 2000}}));
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(cupboard_->FreeSlot(), 0);
}

TEST_F(StorageWindowsTest, TakingOutNeedsAnItemAndRoomInTheBag) {
  TGdUtensil& o = Cupboard(kCupboard3);
  cupboard_->TakeOut(2);  // an empty slot: nothing at all
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_TRUE(shown_.empty());
  o.Contents[2] = 4;
  Shelf(4, 1);
  cupboard_->TakeOut(2);
  EXPECT_EQ(net_->Sent(), (StoreBodies{B({62, 42, 5, 0, 2})}));
  net_->ClearSent();
  // Slot 2 still holds its cup, since the request alone does not empty it. The full bag is
  // therefore the only reason for the second refusal.
  FillInventory();
  cupboard_->TakeOut(2);
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(shown_, (StoreShown{{"Inv. is full", 2000}}));
}

TEST_F(StorageWindowsTest, TheBookWindowsSendTheirOwnRequestsAndFollowTheReplies) {
  player_.BookcaseItems[1] = kBook;
  bookcase_->DropItem(4, 1);  // slot 1 is taken: the first free one, 2
  desk_->DropItem(4, 10);
  bookcase_->TakeOut(1);
  desk_->TakeOut(3);  // empty: nothing
  player_.BookDeskItems[3] = kBook;
  desk_->TakeOut(3);
  // These requests carry no piece number, because the contents belong to the player. The bookcase
  // uses 5/9 and 5/10, the book desk 5/11 and 5/12, each pair for storing and taking out.
  EXPECT_EQ(net_->Sent(),
            (StoreBodies{B({5, 9, 4, 2}), B({5, 11, 4, 10}), B({5, 10, 1}), B({5, 12, 3})}));
  bookcase_->SetSlot(4, kBook);
  EXPECT_EQ(bookcase_->Icons[4]->ItemId, kBook);
  EXPECT_EQ(bookcase_->Icons[4]->Count, 1);
  bookcase_->SetSlot(4, 0);
  // Item 0 empties the icon completely: the count returns to 0 and the picture index to -1,
  // meaning no picture.
  EXPECT_EQ(bookcase_->Icons[4]->Count, 0);
  EXPECT_EQ(bookcase_->Icons[4]->PictureIndex, -1);
  bookcase_->SetSlot(11, kBook);  // outside the ten slots: nothing
  EXPECT_EQ(bookcase_->Icons[6]->Left, 18);
  EXPECT_EQ(bookcase_->Icons[6]->Top, 64 + 34);
  EXPECT_EQ(bookcase_->Icons[1]->SourceKind, 14);
  EXPECT_EQ(desk_->Icons[1]->SourceKind, 25);
}

TEST_F(StorageWindowsTest, TheDoorPlateSendsItsTextOrClearsIt) {
  std::string filtered;
  // Keeps the text it was given, so the test can see that the dialog passes on the whole text
  // before sending anything.
  UtensilLinks().IsTextClean = [&filtered](const std::string& text) {
    filtered = text;
    return text.find("bad") == std::string::npos;
  };
  player_.DoorPlate = "Ann's";
  plate_->Show();
  EXPECT_EQ(plate_->TextEdit->Text, "Ann's") << "it opens with the current text";
  plate_->Confirm();
  EXPECT_FALSE(plate_->Visible);
  plate_->Show();
  plate_->TextEdit->SetText("");
  plate_->Confirm();
  // The unchanged text is sent again on Confirm. An empty text goes out as 62/45 with no data, not
  // as a 62/46 with an empty text.
  EXPECT_EQ(net_->Sent(), (StoreBodies{B({62, 46, 'A', 'n', 'n', '\'', 's'}), B({62, 45})}));
  net_->ClearSent();

  plate_->Show();
  plate_->TextEdit->SetText("a bad word");
  plate_->Confirm();
  EXPECT_EQ(filtered, "a bad word");
  EXPECT_EQ(shown_, (StoreShown{{"Don't swear!", 2000}}));
  EXPECT_TRUE(plate_->Visible) << "refused, the text stays to be changed";
  EXPECT_EQ(plate_->TextEdit->Text, "a bad word");
  EXPECT_TRUE(net_->Sent().empty());
  // The editor takes 14 bytes at most.
  plate_->TextEdit->SetText("");
  // Types the letters one at a time, since the limit is applied per key. Of the 20 letters the
  // first 14 stay and the rest are dropped.
  for (const char ch : std::string("abcdefghijklmnopqrst"))
    plate_->TextEdit->KeyChar(uint16_t(ch));
  EXPECT_EQ(plate_->TextEdit->Text, "abcdefghijklmn");
}

}  // namespace
}  // namespace housepiece
