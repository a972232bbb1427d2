// The oven and the beer barrel: which bag items they take and the marks
// they leave, the totals and pieces, the room test, and the loads 23/164
// and 23/130 byte by byte.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/housing/brew_forms.h"
#include "items/item_icon.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using Bodies = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// The food ids matter for the byte tests below: 4701 is 0x125D and travels as 5D 12, 4702 as 5E 12
// and 4703 as 5F 12.
constexpr uint16_t kOven = 39125, kBarrel = 39002;
constexpr uint16_t kBread = 4701;    // HP 100
constexpr uint16_t kTea = 4702;      // SP 3
constexpr uint16_t kStew = 4703;     // HP 1 and SP 150
constexpr uint16_t kBottle = 4704;   // a bottle, HP 80
constexpr uint16_t kLocked = 4705;   // sub-kind 118
constexpr uint16_t kStone = 4706;    // no bonus
constexpr uint16_t kSour = 4707;     // HP -5
constexpr uint16_t kBanned = 34495;  // HP 10, but never placed

// Both windows share one bag and one set of slot marks, so an item marked by one window is busy
// for the other. The oven is piece 7 in object slot 3, the barrel piece 8 in object slot 4.
class BrewTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    // Bonus values are stored with 100 added: bread's 100 HP is written as 200 and the sour food's
    // -5 as 95. Attribute 25 is HP and 26 is SP.
    const auto food = [&w](uint16_t id, uint16_t attr, int32_t value) -> fixtures::TableRecord& {
      return AddItem(w, id, "Food" + std::to_string(id))
          .U16(f::BonusAttr1, attr)
          .I32(f::BonusValue1, value + 100)
          .U16(f::Picture, 9017);
    };
    food(kBread, 25, 100);
    food(kTea, 26, 3);
    // The second bonus bypasses the helper's addition, so 250 is written by hand for 150 SP.
    food(kStew, 25, 1).U16(f::BonusAttr2, 26).I32(f::BonusValue2, 250);
    food(kBottle, 25, 80).U8(f::SubKind, 154);
    food(kLocked, 25, 80).U8(f::SubKind, 118);
    food(kSour, 25, -5);
    food(kBanned, 25, 10);
    AddItem(w, kStone, "Stone");
    AddItem(w, kOven, "Oven").U16(f::PlaceWord1, 7001);
    AddItem(w, kBarrel, "Barrel").U16(f::PlaceWord1, 7001);
    AddItem(w, 32407, "Cake").U16(f::Picture, 9017);
    AddItem(w, 32029, "Beer").U16(f::Picture, 9017);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterBrewRequests(c); }});
    // Bag slots count from 1 to 50 and index states_ directly, which is why it has 51 entries.
    // Other slot numbers get a null state.
    things_.IconState = [this](uint8_t s) { return s >= 1 && s <= 50 ? &states_[s] : nullptr; };
    ThingManage = &things_;
    Place(3, 7, kOven, 100, 100);
    Place(4, 8, kBarrel, 200, 100);
    oven_ = std::make_unique<TOvenForm>();
    OvenWindow = oven_.get();
    beer_ = std::make_unique<TBeerForm>();
    BeerForm = beer_.get();
    for (uint8_t s = 1; s <= 50; ++s)
      player_.Inventory[s] = TThing(s);
  }
  // ThingManage stays set until both windows are destroyed, so the slot marks can still be reached
  // while they go.
  void TearDown() override {
    OvenWindow = nullptr;
    BeerForm = nullptr;
    oven_.reset();
    beer_.reset();
    ThingManage = nullptr;
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Changes the stack in place and leaves the slot's mark alone. For a bottle fill goes the other
  // way round from its name: 0 is a full bottle, and 5 is refused as not full.
  void Give(uint8_t slot, uint16_t item, uint8_t count, uint32_t fill = 0) {
    TThing& t = player_.Inventory[slot];
    t.ItemId = item;
    t.Count = count;
    t.Value1 = fill;
  }
  void OpenOven() {
    // Show copies the current object into UtensilSlot, and Bake later sends it, so it must be set
    // before the oven opens.
    manage_.CurrentObject = 3;
    oven_->FurnitureNo = 7;
    oven_->Show();
  }
  void OpenBeer() {
    beer_->FurnitureNo = 8;
    beer_->Show();
  }

  std::optional<nettest::NetSession> net_;
  std::array<TSlotState, 51> states_{};
  TThingManage things_;
  std::unique_ptr<TOvenForm> oven_;
  std::unique_ptr<TBeerForm> beer_;
};

TEST_F(BrewTest, OnlyTheRightPieceOpensEachWindow) {
  // The number is valid but belongs to the other piece, so Show has to look at which item is
  // placed under it; 0 stands for no piece at all.
  oven_->FurnitureNo = 8;  // the barrel
  oven_->Show();
  EXPECT_FALSE(oven_->Visible);
  oven_->FurnitureNo = 0;
  oven_->Show();
  EXPECT_FALSE(oven_->Visible);
  OpenOven();
  EXPECT_TRUE(oven_->Visible);
  EXPECT_EQ(oven_->UtensilSlot, 3);
  beer_->FurnitureNo = 7;  // the oven
  beer_->Show();
  EXPECT_FALSE(beer_->Visible);
  OpenBeer();
  EXPECT_TRUE(beer_->Visible);
}

TEST_F(BrewTest, ADropIsRefusedForEachReasonOrTakesTheFirstEmptySlot) {
  OpenOven();
  struct Case {
    uint16_t item;
    uint32_t fill;
    bool locked;
    Shown refusal;  // empty: taken
  };
  // Every case uses a bag slot of its own, numbered from 1 in this order, so a mark left by one
  // cannot influence the next. Bread comes twice to show that the lock alone makes the difference.
  const Case cases[] = {
      {kLocked, 0, false, {{"Can't place", 1200}}},
      {kBottle, 5, false, {{"Bottle is not full", 1200}}},
      {kBottle, 0, false, {}},  // a full bottle
      {kBanned, 0, false, {{"Can't be placed", 1200}}},
      {kStone, 0, false, {{"Can't place", 1200}}},
      {kSour, 0, false, {{"Can't place", 1200}}},  // restores nothing
      {kBread, 0, true, {{"Can't place", 1000}}},
      {kBread, 0, false, {}},
  };
  uint8_t slot = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item));
    shown_.clear();
    Give(slot, c.item, 2, c.fill);
    states_[slot].LockFlags[2] = c.locked ? 1 : 0;
    oven_->DropItem(slot);
    EXPECT_EQ(shown_, c.refusal);
    // 25 is the oven's own mark; the barrel marks its items with 18. A refused item must stay
    // unmarked.
    EXPECT_EQ(states_[slot].BusyKind, c.refusal.empty() ? 25 : 0);
    ++slot;
  }
  // The third and eighth cases were taken, hence bag slots 3 and 8. Index 0 is unused, as the
  // window's places count from 1 to 5.
  EXPECT_EQ(oven_->SourceSlots, (std::array<uint8_t, 6>{0, 3, 8, 0, 0, 0}));
  EXPECT_EQ(oven_->Icons[2]->ItemId, kBread);
  // The same slot again is busy; five fill the oven and a sixth does nothing.
  shown_.clear();
  oven_->DropItem(8);
  EXPECT_EQ(oven_->SourceSlots[3], 0);
  // Three places are left for five teas: 20, 21 and 22 go in, while 23 and 24 are turned away
  // without a message or a mark.
  for (uint8_t s = 20; s <= 24; ++s) {
    Give(s, kTea, 1);
    oven_->DropItem(s);
  }
  EXPECT_EQ(oven_->SourceSlots, (std::array<uint8_t, 6>{0, 3, 8, 20, 21, 22}));
  EXPECT_EQ(states_[23].BusyKind, 0);
  EXPECT_EQ(shown_, (Shown{{"Locked, can't use item", 1000}}));  // the busy slot's own text
  // A right press gives the item back; closing frees every slot.
  oven_->RemoveSlot(2);
  // RemoveSlot takes the place in the oven, not the bag slot: place 2 held the bread from bag slot
  // 8.
  EXPECT_EQ(states_[8].BusyKind, 0);
  EXPECT_EQ(oven_->Icons[2]->ItemId, 0);
  oven_->Hide();
  for (const uint8_t s : {3, 20, 21, 22})
    EXPECT_EQ(states_[s].BusyKind, 0) << int(s);
  EXPECT_EQ(oven_->FurnitureNo, 0);
}

// The oven halves SP and the barrel halves HP, both rounding down, and each counts the other
// attribute in full.
TEST_F(BrewTest, TotalsHalveTheirOwnAttributeAndCountTheStackAsItIsNow) {
  OpenOven();
  OpenBeer();
  Give(1, kTea, 1);  // SP 3
  oven_->DropItem(1);
  oven_->Recalc();
  EXPECT_EQ(oven_->SpTotal, 1);  // 3 div 2
  Give(2, kStew, 1);             // HP 1, SP 150
  beer_->DropItem(2);
  beer_->Recalc();
  EXPECT_EQ(beer_->HpTotal, 0);  // 1 div 2
  EXPECT_EQ(beer_->SpTotal, 150);
  EXPECT_EQ(beer_->Pieces, 0);
  struct Case {
    uint8_t breads;
    int64_t cakes;  // 100 HP a bread, 400 a cake
    int64_t beers;  // 50 HP a bread, 300 a beer
  };
  Give(3, kBread, 1);
  oven_->DropItem(3);
  // Removing the first item does not move the second up: the bread stays in place 2 of each
  // window, which the loop below relies on.
  oven_->RemoveSlot(1);
  beer_->RemoveSlot(1);
  Give(4, kBread, 1);
  beer_->DropItem(4);
  // Six breads are 600 HP. The oven divides that by 400 and gets 1 cake; the barrel halves it to
  // 300 and gets 1 beer. With five the barrel has only 250, so no beer.
  for (const Case& c :
       {Case{3, 0, 0}, Case{4, 1, 0}, Case{5, 1, 0}, Case{6, 1, 1}, Case{12, 3, 2}}) {
    SCOPED_TRACE(int(c.breads));
    // The counts change in the bag without a new drop, so Recalc has to read the stack again
    // rather than keep the count it saw at the drop.
    player_.Inventory[3].Count = c.breads;
    player_.Inventory[4].Count = c.breads;
    oven_->Recalc();
    beer_->Recalc();
    EXPECT_EQ(oven_->Icons[2]->Count, c.breads);
    EXPECT_EQ(oven_->HpTotal, c.breads * 100);
    EXPECT_EQ(oven_->Pieces, c.cakes);
    EXPECT_EQ(beer_->Pieces, c.beers);
  }
  // Both totals make the pieces: 51 HP and 300 SP, one beer.
  Give(6, kStew, 2);
  // Two stews and one bread give 102 HP, halved to 51, and 300 SP. The sum of 351 divided by 300
  // makes one beer.
  beer_->DropItem(6);
  player_.Inventory[4].Count = 1;
  beer_->Recalc();
  EXPECT_EQ(beer_->HpTotal, 51);
  EXPECT_EQ(beer_->Pieces, 1);
  // A bag slot that no longer holds the item counts nothing.
  player_.Inventory[3].ItemId = kStone;
  // The oven still lists bag slot 3, but the item there is no longer the bread that was dropped,
  // so its 100 HP a piece must not be counted.
  oven_->Recalc();
  EXPECT_EQ(oven_->HpTotal, 0);
}

TEST_F(BrewTest, TheRoomTestCountsEmptySlotsAndStacksOfTheProduct) {
  EXPECT_TRUE(TBrewForm::HasRoomFor(32029, 0));
  for (uint8_t s = 1; s <= 50; ++s)
    Give(s, kStone, 1);
  // Asking for no pieces succeeds even in a full bag, so a brew that yields nothing is not refused
  // for lack of room.
  EXPECT_TRUE(TBrewForm::HasRoomFor(32029, 0));
  EXPECT_FALSE(TBrewForm::HasRoomFor(32029, 1));
  // A stack holds 50, so 45 beers leave room for exactly 5 more.
  Give(50, 32029, 45);
  EXPECT_TRUE(TBrewForm::HasRoomFor(32029, 5));
  EXPECT_FALSE(TBrewForm::HasRoomFor(32029, 6));
  // The emptied slot adds a whole stack to those 5, giving 55.
  player_.Inventory[49] = TThing(49);
  EXPECT_TRUE(TBrewForm::HasRoomFor(32029, 55));
  EXPECT_FALSE(TBrewForm::HasRoomFor(32029, 56));
}

TEST_F(BrewTest, BakingSendsTheLoadAndTheObjectSlotAndEmptiesTheOven) {
  OpenOven();
  oven_->Bake();  // empty: the oven number and the object slot alone
  Give(5, kBread, 4);
  Give(9, kTea, 2);
  oven_->DropItem(5);
  oven_->DropItem(9);
  // Each item goes as id low byte first, count and bag slot, in the order of the oven's places.
  // The object slot follows as two bytes, 3 and 0.
  oven_->Bake();
  EXPECT_EQ(net_->Sent(), (Bodies{B({23, 164, 7, 3, 0}),
                                  B({23, 164, 7, 0x5D, 0x12, 4, 5, 0x5E, 0x12, 2, 9, 3, 0})}));
  EXPECT_TRUE(oven_->Visible);
  EXPECT_EQ(oven_->Icons[1]->ItemId, 0);
  EXPECT_EQ(states_[5].BusyKind, 0);
  EXPECT_EQ(states_[9].BusyKind, 0);
}

TEST_F(BrewTest, BrewingNeedsRoomForTheBeersAndKeepsTheMarksUntilTheBarrelCloses) {
  OpenBeer();
  beer_->BrewClick();  // no item: the barrel's number alone
  // With 48 stones and the two ingredients all 50 slots are taken. The ingredients' own slots do
  // not count as room, though brewing will use them up.
  for (uint8_t s = 1; s <= 48; ++s)
    Give(s, kStone, 1);
  Give(49, kStew, 2);  // 300 SP + 1 HP: one beer
  Give(50, kBread, 1);
  beer_->DropItem(49);
  beer_->DropItem(50);
  beer_->BrewClick();
  EXPECT_EQ(shown_, (Shown{{"No inventory space", 1000}}));
  // One empty slot is enough for the single beer. The refused click sent nothing and kept the
  // load, so the same items go out now.
  player_.Inventory[1] = TThing(1);
  beer_->BrewClick();
  EXPECT_EQ(net_->Sent(),
            (Bodies{B({23, 130, 8}), B({23, 130, 8, 0x5F, 0x12, 2, 49, 0x5D, 0x12, 1, 50})}));
  EXPECT_EQ(beer_->Icons[1]->ItemId, 0);
  // The barrel's places are empty but the bag items stay marked until Hide, unlike the oven, which
  // frees them as soon as it has sent.
  EXPECT_EQ(states_[49].BusyKind, 18);
  beer_->Hide();
  EXPECT_EQ(states_[49].BusyKind, 0);
  EXPECT_EQ(states_[50].BusyKind, 0);
}

}  // namespace
}  // namespace housepiece
