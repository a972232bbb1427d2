// Using an item aimed at a map point: which bag slot goes out with 23/144,
// read as bytes leaving the composer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/place_item_use.h"
#include "tests/items/items_fixture.h"
#include "tests/support/net_session.h"

namespace itemtest {
namespace place_item_use_test {

using nettest::B;

constexpr uint16_t kFlare = 34'245, kBeacon = 34'460;  // place kinds 1 and 2

class PlaceItemUse : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHerb, "Herb");
    AddItem(w, kFlare, "Flare");
    AddItem(w, kBeacon, "Beacon");
    placeItems_ = LoadItems(w, notices);
    // The global only borrows the table, so placeItems_ has to own it for as long as the test
    // looks items up.
    ItemTable = placeItems_.get();
    TFConnect::SetComposer(nullptr);
    FConnect = &net_.Connect;
    SocketOpenedFlag = 1;
    // Two beacons, in slots 5 and 9, tell the two ways of choosing apart: with 9 armed the request
    // must carry 9, although a search from the front would meet 5 first. The herb in slot 2 serves
    // the row whose target kind is 0.
    player_->Inventory[2].ItemId = kHerb;
    player_->Inventory[5].ItemId = kBeacon;
    player_->Inventory[8].ItemId = kFlare;
    player_->Inventory[9].ItemId = kBeacon;
  }

  std::unique_ptr<TFItem> placeItems_;
  nettest::NetSession net_{
      {[](net::Dispatcher&, net::Composer& b) { RegisterPlaceItemRequest(b); }}};
};

// After 23/144 come the slot and the two coordinates, low byte first: 300 is 0x012C and leaves as
// 2C 01, 400 is 0x0190 and leaves as 90 01.
TEST_F(PlaceItemUse, TheArmedSlotOrTheFirstOfTheKindGoesOutWithThePoint) {
  struct Case {
    const char* Name;
    uint8_t Armed, Kind;
    bool Piano;
    std::vector<std::string> Sent;
  } cases[] = {
      {"the armed slot of the kind", 9, 2, false, {B({23, 144, 9, 0x2C, 0x01, 0x90, 0x01})}},
      {"another kind armed: the first beacon",
       8,
       2,
       false,
       {B({23, 144, 5, 0x2C, 0x01, 0x90, 0x01})}},
      {"nothing armed: the first flare", 0, 1, false, {B({23, 144, 8, 0x2C, 0x01, 0x90, 0x01})}},
      {"a kind no bag item has", 9, 3, false, {}},
      {"no kind: nothing", 2, 0, false, {}},
      {"at the piano", 9, 2, true, {}},
  };
  for (const Case& c : cases) {
    net_.ClearSent();
    manage_.UseSlot = c.Armed;
    manage_.UseTargetKind = c.Kind;
    player_->PianoPlaying = c.Piano ? 1 : 0;
    UsePlaceItem(300, 400);
    EXPECT_EQ(net_.Sent(), c.Sent) << c.Name;
    // Sending disarms the slot by setting UseSlot to 0. When nothing goes out the armed slot is
    // kept, so at the piano it is still 9.
    EXPECT_EQ(manage_.UseSlot, c.Sent.empty() ? c.Armed : 0) << c.Name;
  }
}

}  // namespace place_item_use_test
}  // namespace itemtest
