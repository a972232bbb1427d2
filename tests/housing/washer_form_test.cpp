// The washing machine: the checks of a dropped piece (wear at its limit,
// the day's use in each mode), the marks, the requests 23/165 and 94/11
// byte by byte, and the replies 88/35 and 104/4.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/housing/washer_form.h"
#include "items/item_icon.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "net/field_codec.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using Bodies = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

// 4801 is 0x12C1, so this id stands in the message bodies below as the bytes 0xC1, 0x12, low byte
// first.
constexpr uint16_t kArmour = 4801;  // position 2
constexpr uint16_t kGun = 4802;     // kind 11
constexpr uint16_t kRing = 4803;    // position 9
constexpr uint16_t kRelic = 26505;  // position 1, never washed

class WasherTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    AddItem(w, kArmour, "Armour").U8(f::EquipPos, 2).U16(f::Picture, 9017);
    AddItem(w, kGun, "Gun").U8(f::Kind, 11).U8(f::EquipPos, 1);
    AddItem(w, kRing, "Ring").U8(f::EquipPos, 9);
    AddItem(w, kRelic, "Relic").U8(f::EquipPos, 1);
    AddItem(w, TwasherForm::kWasher, "Washer").U16(f::PlaceWord1, 7001);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher& d, net::Composer& c) { RegisterWasherMessages(d, c); }});
    // states_ has 51 elements so that a slot number is its own index: slots 1 to 50 have a state,
    // element 0 is unused, and other numbers get nullptr instead of a read past the array.
    things_.IconState = [this](uint8_t s) { return s >= 1 && s <= 50 ? &states_[s] : nullptr; };
    ThingManage = &things_;
    Place(2, 9, TwasherForm::kWasher, 100, 100);
    form_ = std::make_unique<TwasherForm>();
    WasherForm = form_.get();
  }
  void TearDown() override {
    WasherForm = nullptr;
    form_.reset();
    ThingManage = nullptr;
    net_.reset();
    HousePieceTest::TearDown();
  }
  void Give(uint8_t slot, uint16_t item, uint8_t wear) {
    player_.Inventory[slot] = TThing(slot);
    player_.Inventory[slot].ItemId = item;
    player_.Inventory[slot].Count = 1;
    player_.Inventory[slot].Wear = wear;
  }
  void Open(uint8_t mode) {
    form_->Mode = mode;
    form_->FurnitureNo = mode == 1 ? 9 : 0;
    form_->Show();
  }
  void Receive(const std::string& body) {
    net_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  std::optional<nettest::NetSession> net_;
  std::array<TSlotState, 51> states_{};
  TThingManage things_;
  std::unique_ptr<TwasherForm> form_;
};

TEST_F(WasherTest, ADroppedPieceMustBeSlightlyWornEquipment) {
  Open(1);
  ASSERT_TRUE(form_->Visible);
  struct Case {
    uint16_t item;
    uint8_t wear;
    Shown refusal;  // empty: taken
  };
  // Armour is refused both unworn and too worn; the rows at wear 51 and 50 stand on the two sides
  // of the upper limit.
  const Case cases[] = {
      {kGun, 10, {{"Guns are not allowed", 2000}}},
      {kRing, 10, {{"Can't place", 1000}}},
      {kArmour, 0, {{"Only for damaged eq ", 1000}}},
      {kArmour, 51, {{"Can't repair, state below 80", 1000}}},
      {kRelic, 10, {{"Cant place this item", 1000}}},
      {kArmour, 50, {}},  // state exactly 80
  };
  uint8_t slot = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " wear " + std::to_string(c.wear));
    shown_.clear();
    Give(slot, c.item, c.wear);
    form_->DropItem(slot, c.item);
    EXPECT_EQ(shown_, c.refusal);
    EXPECT_EQ(states_[slot].BusyKind, c.refusal.empty() ? 18 : 0);
    ++slot;
  }
  // The cases used slots 1 to 6 and only the last was taken, so slot 6 stands in the first icon.
  // SourceSlots is counted from 1, and 0 means a free icon.
  EXPECT_EQ(form_->SourceSlots[1], 6);
  shown_.clear();
  form_->DropItem(6, kArmour);  // already inside
  EXPECT_EQ(shown_, (Shown{{"Locked, can't use item", 1000}}));
  EXPECT_EQ(form_->SourceSlots[2], 0);
  // Two icons are free and four pieces come: 10 and 11 fill icons 2 and 3, then 12 and 13 find no
  // room.
  for (uint8_t s = 10; s <= 13; ++s) {
    Give(s, kArmour, 5);
    form_->DropItem(s, kArmour);
  }
  EXPECT_EQ(form_->SourceSlots, (std::array<uint8_t, 4>{0, 6, 10, 11}));
  EXPECT_EQ(states_[12].BusyKind, 0);
  // Closing sends nothing and frees the slots.
  form_->Hide();
  EXPECT_TRUE(net_->Sent().empty());
  for (const uint8_t s : {6, 10, 11})
    EXPECT_EQ(states_[s].BusyKind, 0) << int(s);
}

TEST_F(WasherTest, TheDaysUseBlocksTheFurnitureButNotTheServersWindow) {
  player_.WasherUsedToday = 1;
  Open(1);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(shown_, (Shown{{"Washing machine being used today", 1000}}));
  shown_.clear();
  Give(3, kArmour, 5);
  form_->DropItem(3, kArmour);
  EXPECT_EQ(shown_, (Shown{{"Washing machine being used today", 1000}}));
  shown_.clear();
  // 104/4 opens the window in mode 2, where the day's use, still 1 here, stops neither the opening
  // nor the drop that was refused a moment ago.
  Receive(B({104, 4}));
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->Mode, 2);
  form_->DropItem(3, kArmour);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(form_->SourceSlots[1], 3);
  // Another piece than the washer opens nothing.
  form_->Hide();
  form_->Mode = 1;
  form_->FurnitureNo = 5;
  // The day's use is cleared so that the refusal can come only from furniture 5, which is not the
  // washer placed as number 9.
  player_.WasherUsedToday = 0;
  form_->Show();
  EXPECT_FALSE(form_->Visible);
}

TEST_F(WasherTest, OkSendsThePiecesByModeAndClosesTheWindow) {
  Open(1);
  form_->WashClick();
  EXPECT_EQ(shown_, (Shown{{"No items placed", 1000}}));
  EXPECT_TRUE(net_->Sent().empty());
  Give(4, kArmour, 5);
  Give(7, kArmour, 9);
  form_->DropItem(4, kArmour);
  form_->DropItem(7, kArmour);
  form_->RemoveItem(1);
  EXPECT_EQ(states_[4].BusyKind, 0);
  // Removing icon 1 left slot 7 in icon 2. The returning piece takes the first free icon, so the
  // request lists slot 4 before slot 7.
  form_->DropItem(4, kArmour);  // back into the first icon
  form_->WashClick();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(states_[4].BusyKind, 0);
  EXPECT_EQ(states_[7].BusyKind, 0);
  Receive(B({104, 4}));
  Give(8, kArmour, 1);
  form_->DropItem(8, kArmour);
  form_->WashClick();
  // In 23/165 the furniture number 9 comes first, then four bytes for each piece: the id in two
  // bytes, a 1 and the inventory slot. The window opened by the server sends 94/11 instead, with a
  // 0 before its piece.
  EXPECT_EQ(net_->Sent(), (Bodies{B({23, 165, 9, 0xC1, 0x12, 1, 4, 0xC1, 0x12, 1, 7}),
                                  B({94, 11, 0, 0xC1, 0x12, 1, 8})}));
}

TEST_F(WasherTest, TheAnswerTellsThePieceAndSetsOrClearsTheDaysUse) {
  struct Case {
    std::string body;
    const char* text;  // after the item's name; nullptr none
    uint8_t usedAfter;
  };
  // The final 3 is a literal of its own because a hex escape takes in all the hex digits that
  // follow it: joined to the 5F before it, it would make one oversized escape instead of two
  // characters.
  const std::string restored =
      "\xB7\x6C\xC3\x61\xAB\xD7\xA4\x77\xA6\x5E\xB4\x5F"
      "3";
  // The rows share one player, so each starts from the flag left by the row before. Kind 2 clears
  // the 1 set by the first row, kind 9 carries a 1 and still leaves 0, and with kind 3 the flag
  // follows the last byte.
  const Case cases[] = {
      {B({88, 35, 1, 0xC1, 0x12, 1}), restored.c_str(), 1},
      {B({88, 35, 2}), nullptr, 0},
      {B({88, 35, 3, 0xC1, 0x12, 0}), "\xA4\x77\xAD\xD7\xB4\x5F", 0},
      {B({88, 35, 9, 0xC1, 0x12, 1}), nullptr, 0},  // unknown kind
      {B({88, 35, 3, 0xC1, 0x12, 1}), "\xA4\x77\xAD\xD7\xB4\x5F", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.body.size()));
    shown_.clear();
    Receive(c.body);
    const Shown expected = c.text ? Shown{{std::string("Armour") + c.text, 1000}} : Shown{};
    EXPECT_EQ(shown_, expected);
    EXPECT_EQ(player_.WasherUsedToday, c.usedAfter);
  }
  // Cut short: the read fails, and the message is dropped with the flag as it was.
  EXPECT_THROW(Receive(B({88, 35, 1, 0xC1})), net::RangeError);
  EXPECT_EQ(player_.WasherUsedToday, 1);
}

}  // namespace
}  // namespace housepiece
