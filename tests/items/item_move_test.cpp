// Moving an inventory item onto another cell of the bag, with every request
// read as bytes leaving the real composer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/inventory_messages.h"
#include "items/thing_manage.h"
#include "tests/items/items_fixture.h"
#include "tests/support/net_session.h"

namespace itemtest {
namespace {

using nettest::B;
using Strings = std::vector<std::string>;

class ItemMoveTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    TFConnect::SetComposer(nullptr);
    FConnect = &net_.Connect;
    SocketOpenedFlag = 1;
    // Herbs in cell 1, a sword in cell 2, a 2 x 2 chest over cells 3, 4, 8, 9.
    Put(1, kHerb, 3);
    Put(2, kSword, 1);
    Put(3, kChest, 1);
  }

  nettest::NetSession net_{
      {[](net::Dispatcher& h, net::Composer& b) { RegisterInventoryMessages(h, b); }}};
};

TEST_F(ItemMoveTest, ACountMovesToTheCellOrANeighbourAndOneCellItemsSwap) {
  struct Case {
    const char* Name;
    uint8_t Source, Count, Target;
    bool Neighbours;
    Strings Sent;
  } cases[] = {
      {"onto a free cell", 1, 3, 12, false, {B({23, 10, 1, 3, 12})}},
      {"part of the stack onto a free cell", 1, 2, 6, true, {B({23, 10, 1, 2, 6})}},
      {"onto the sword: a swap", 1, 3, 2, true, {B({23, 8, 1, 2})}},
      {"the sword onto the herbs: a swap", 2, 1, 1, true, {B({23, 8, 2, 1})}},
      // Left (the sword) and right (the chest) are taken; down-left is free.
      {"onto the chest: the first free neighbour", 1, 3, 3, true, {B({23, 10, 1, 3, 7})}},
      {"onto the chest without neighbours", 1, 3, 3, false, {}},
      {"the chest onto the herbs: no swap, a neighbour", 3, 1, 1, true, {B({23, 10, 3, 1, 6})}},
      {"the chest over the grid's edge", 3, 1, 50, false, {}},
      {"an empty slot", 20, 1, 12, true, {}},
  };
  for (const Case& c : cases) {
    net_.ClearSent();
    manage_.SkipNextMouseUp = false;
    manage_.MoveItem(c.Source, c.Count, c.Target, c.Neighbours);
    EXPECT_EQ(net_.Sent(), c.Sent) << c.Name;
    EXPECT_EQ(manage_.SkipNextMouseUp, !c.Sent.empty() && c.Sent[0][1] == 8) << c.Name;
  }
}

TEST_F(ItemMoveTest, LockedAndBusySlotsAreRefusedWithTheirText) {
  icons_[1].LockFlags[2] = 1;
  manage_.MoveItem(1, 3, 12, true);
  icons_[1].LockFlags[2] = 0;
  icons_[1].BusyKind = 9;
  manage_.MoveItem(1, 3, 12, true);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{
                        {"Locked, can't use item", 2000}, {"Can't do while fishing", 2000}}));
}

}  // namespace
}  // namespace itemtest
