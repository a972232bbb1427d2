// The ice box: a drop's checks and its slot choice, the take-out's room
// check, the requests 62/52 byte by byte, and the reply 62/57 with its
// range check.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/housing/ice_box_form.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/field_reader.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using IceBodies = std::vector<std::string>;
using IceShown = std::vector<std::pair<std::string, int32_t>>;

// 4601 is 0x11F9, so it appears in the reply bodies below as 0xF9, 0x11, low byte first.
constexpr uint16_t kMilk = 4601;  // kind 23
constexpr uint16_t kRock = 4602;  // kind 3

// Replies are passed straight to RevIceBox, so the session registers only the composer side. The
// globals point at members of this fixture and are valid only while it lives.
class IceBoxTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    AddItem(w, kMilk, "Milk").U8(f::Kind, 23).U16(f::Picture, 9017);
    AddItem(w, kRock, "Rock").U8(f::Kind, 3);
    AddItem(w, 10001, "Probe");
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterIceBoxRequests(c); }});
    grid_.SetItemTable(ItemTable);
    // The room check looks at this grid, not at player_.Inventory: the take-out test blocks the
    // request by filling grid cells alone.
    things_.InventoryGrid = &grid_;
    ThingManage = &things_;
    form_ = std::make_unique<TKz_IceBoxForm>();
    IceBoxForm = form_.get();
    // This number comes back as the fourth byte of each request expected below.
    form_->FurnitureNo = 7;
    player_.Inventory[4] = {};
    player_.Inventory[4].ItemId = kMilk;
    player_.Inventory[4].Count = 3;
    player_.Inventory[5] = {};
    player_.Inventory[5].ItemId = kRock;
    player_.Inventory[5].Count = 1;
  }
  void TearDown() override {
    // The form goes first, while the manager and the session it was built with still exist.
    form_.reset();
    ThingManage = nullptr;
    net_.reset();
    HousePieceTest::TearDown();
  }
  std::optional<nettest::NetSession> net_;
  TGY_ItemGrid grid_{nullptr, 50, 50};
  TThingManage things_;
  std::unique_ptr<TKz_IceBoxForm> form_;
};

TEST_F(IceBoxTest, ADropGoesToItsSlotOrTheFirstFreeOne) {
  // The first argument is the inventory slot, the second the box slot. The comparison of sent
  // bodies below also proves that this refusal sent nothing.
  form_->DropItem(5, 1);  // not food: refused
  EXPECT_EQ(shown_, (IceShown{{"Can't store this", 1000}}));
  form_->DropItem(4, 3);
  player_.IceBox[3] = {kMilk, 2};
  player_.IceBox[1] = {kMilk, 1};
  form_->DropItem(4, 3);  // occupied: the first free one, 2
  // After 62, 52 come action 1 (put in), furniture 7, the box slot and the inventory slot. With 1
  // and 3 taken, the second drop goes to 2.
  EXPECT_EQ(net_->Sent(), (IceBodies{B({62, 52, 1, 7, 3, 4}), B({62, 52, 1, 7, 2, 4})}));
  net_->ClearSent();
  for (int32_t n = 1; n <= 10; ++n)
    player_.IceBox[size_t(n)] = {kMilk, 1};
  form_->DropItem(4, 3);  // all ten taken: nothing goes
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(form_->PendingSlot, 0);
}

TEST_F(IceBoxTest, TakingOutNeedsRoomButNotAStack) {
  // Box slot 6 was not filled by this test; the form does not check that before asking.
  form_->TakeOut(6);  // empty, yet the request goes out
  EXPECT_EQ(net_->Sent(), (IceBodies{B({62, 52, 2, 7, 6})}));
  net_->ClearSent();
  for (uint8_t n = 1; n <= 50; ++n)
    grid_.FillCells(TGY_ItemGrid::CellRect(n, {}), n, 1, kRock);
  form_->TakeOut(6);
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(shown_, (IceShown{{"No inventory space", 1000}}));
}

TEST_F(IceBoxTest, TheReplyKeepsTheTableAndTheIcons) {
  form_->RevIceBox(B({57, 1, 4, 0xF9, 0x11, 5}));
  EXPECT_EQ(player_.IceBox[4].ItemId, kMilk);
  EXPECT_EQ(form_->Icons[4]->Count, 5);
  // A count of 0 changes the table but leaves the icon as it was.
  form_->RevIceBox(B({57, 1, 4, 0xF9, 0x11, 0}));
  EXPECT_EQ(player_.IceBox[4].Count, 0);
  EXPECT_EQ(form_->Icons[4]->Count, 5);
  // Action 2 carries only the slot, with no item or count after it.
  form_->RevIceBox(B({57, 2, 4}));
  EXPECT_EQ(player_.IceBox[4].ItemId, 0);
  EXPECT_EQ(form_->Icons[4]->ItemId, 0);
  EXPECT_EQ(form_->Icons[4]->PictureIndex, -1);
  form_->RevIceBox(B({57, 9, 4}));  // another action: ignored
  // Box slots run from 1 to 10, so 11 is the first number past the range.
  EXPECT_THROW(form_->RevIceBox(B({57, 1, 11, 0xF9, 0x11, 5})), net::RangeError);
}

}  // namespace
}  // namespace housepiece
