// Items and money on the map: the server's ground replies through the real
// dispatcher, the pick-up request through the real composer, the flights
// on the stepped clock.
#include "items/ground_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/light.h"
#include "fixtures/frame_writer.h"
#include "fixtures/item_record_writers.h"
#include "gui/input/input_device.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "tests/items/items_fixture.h"
#include "tests/support/net_session.h"

namespace itemtest {
namespace {

using fixtures::GroundRecord;
using Strings = std::vector<std::string>;

// Records follow the two header bytes back to back with no count, so the receiver must work out
// their number from the body's length.
std::string GroundList(std::initializer_list<GroundRecord> records) {
  fixtures::BodyWriter w(23, 4);
  for (const GroundRecord& r : records)
    w.bytes(fixtures::GroundRecordBytes(r));
  return w.take();
}

// The body a request should have: major 23, the minor, then the fields one byte each. A 16-bit
// ground index is given low byte first, so entry 12 is {12, 0}.
std::string Request(uint8_t minor, std::initializer_list<uint8_t> fields = {}) {
  std::string s{char(23), char(minor)};
  for (uint8_t b : fields)
    s.push_back(char(b));
  return s;
}

class GroundItemsTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    // Requests must reach net_ through its own composer, where Sent() can read them.
    TFConnect::SetComposer(nullptr);
    FConnect = &net_.Connect;
    GdThingManage = &ground_;
    InputDevice = &device_;
    player_->PosX = 1'000;
    player_->PosY = 800;
  }
  void TearDown() override {
    GdThingManage = nullptr;
    InputDevice = nullptr;
    // Tests put lambdas here that capture their own locals by reference; left in place, a later
    // test could call one after those locals are gone.
    GroundItemLinks() = {};
    FConnect = nullptr;
    ItemsTest::TearDown();
  }

  // The dispatcher takes the major apart from the rest, so the view passed on starts with the
  // minor. The body must not be empty.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Draining on each call means a later check sees only the requests made since the one before.
  Strings Sent() {
    Strings sent = net_.Sent();
    net_.ClearSent();
    return sent;
  }
  // Runs the flights until none is left (at most 200 frames of 30 ms).
  void FlyAll() {
    // The cap of 200 x 30 ms = 6 seconds keeps a flight that never ends from hanging the test; the
    // caller's check for empty lists then fails.
    for (int frame = 0;
         frame < 200 && !(ground_.FlyingLights.empty() && ground_.LandingLights.empty()); ++frame) {
      clock_.Advance(30);
      ground_.UpdateLights();
    }
  }
  void Release(TGdThing& item) {
    item.LeftButtonDown({}, item.ScreenX, item.ScreenY);
    item.LeftButtonUp({}, item.ScreenX, item.ScreenY);
  }

  TFq_HInputDevice device_;
  TGdThingManage ground_;
  nettest::NetSession net_{
      {[](net::Dispatcher& h, net::Composer& b) { RegisterGroundItemMessages(h, b); }}};
};

TEST_F(GroundItemsTest, TheListPlacesItemsAndMoneyAtTheEntriesItNames) {
  std::vector<int32_t> pouches;
  // Index and kind are packed into one number: entry 7 with kind 1 gives 71, entry 9 with kind 3
  // gives 93.
  GroundItemLinks().StartPouch = [&](int32_t index, int32_t, int32_t, uint8_t kind) {
    pouches.push_back(index * 10 + kind);
    return index == 7;  // the pouch of entry 9 finds no room
  };
  // Each record gives kind, ground index, item id or amount of money, map x, map y and value.
  Receive(GroundList({{1, 3, kSword, 500, 600, 42},
                      {2, 4, 250, 520, 610, 0},
                      {3, 5, kHerb, 540, 620, 0},
                      {4, 7, kHerb, 560, 630, 0},
                      {4, 9, 34'304, 580, 640, 0},
                      {6, 11, kHerb, 0, 0, 0}}));
  // The record of unknown kind is counted too.
  EXPECT_EQ(ground_.Count, 6);
  const TGdThing* sword = ground_.At(3);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->Kind, TGdThing::kItem);
  EXPECT_EQ(sword->ItemId, kSword);
  EXPECT_EQ(sword->GroundIndex, 3);
  EXPECT_EQ(sword->MapX, 500);
  EXPECT_EQ(sword->GroundValue, 42u);
  EXPECT_TRUE(sword->Shown);
  EXPECT_EQ(ground_.At(4)->Kind, TGdThing::kMoney);
  EXPECT_EQ(ground_.At(4)->Amount, 250);
  EXPECT_EQ(ground_.At(5)->Kind, TGdThing::kItem);
  // Kind 4 waits for its pouch; one that could not start shows at once.
  EXPECT_FALSE(ground_.At(7)->Shown);
  EXPECT_TRUE(ground_.At(9)->Shown);
  EXPECT_EQ(pouches, (std::vector<int32_t>{71, 93}));
  // An unknown kind keeps an object that was never placed and is not drawn.
  ASSERT_NE(ground_.At(11), nullptr);
  EXPECT_EQ(ground_.At(11)->Kind, 0);
  int32_t key = 0;
  EXPECT_FALSE(ground_.DepthEntry(11, key));
  EXPECT_TRUE(ground_.DepthEntry(3, key));
  // The list names its own entries, none of them 1, so the lowest free one is still 1.
  EXPECT_EQ(ground_.FirstFreeIndex(), 1);

  // A new list counts afresh and replaces what lies in the entries it names.
  Receive(GroundList({{2, 3, 10, 1, 1, 0}}));
  EXPECT_EQ(ground_.Count, 1);
  EXPECT_EQ(ground_.At(3)->Kind, TGdThing::kMoney);
}

TEST_F(GroundItemsTest, AGroundIndexOutsideTheTableEndsTheListKeepingWhatCameBefore) {
  // Valid indexes run from 1 to 255; 0 and 256 lie just outside and 65,535 is the largest the
  // field holds.
  for (uint16_t bad : {0, 256, 65'535}) {
    ground_.ClearAll();
    EXPECT_THROW(Receive(GroundList(
                     {{1, 2, kHerb, 5, 5, 0}, {1, bad, kHerb, 5, 5, 0}, {1, 4, kHerb, 5, 5, 0}})),
                 net::RangeError)
        << bad;
    EXPECT_EQ(ground_.Count, 1) << bad;
    EXPECT_NE(ground_.At(2), nullptr);
    EXPECT_EQ(ground_.At(4), nullptr);
    EXPECT_NE(ground_.GroundItems[0], nullptr) << "the placeholder stays";
  }
  // A body shorter than a record holds none.
  Receive(fixtures::BodyWriter(23, 4).u8(1).u16(5).take());
  EXPECT_EQ(ground_.Count, 0);
}

TEST_F(GroundItemsTest, ASingleItemTakesTheFirstFreeEntryByItsKind) {
  // A negative kind leaves the last byte out: 2 + 2 + 2 + 4 bytes and the minor make 11, against
  // 12 with a kind.
  const auto item = [](uint32_t value, int kind) {
    fixtures::BodyWriter w(23, 3);
    w.u16(kHerb).u16(300).u16(400).u32(value);
    if (kind >= 0) w.u8(uint8_t(kind));
    return w.take();
  };
  // An 11-byte body: a plain item, no flight, no answer.
  Receive(item(5, -1));
  ASSERT_NE(ground_.At(1), nullptr);
  EXPECT_TRUE(ground_.At(1)->Shown);
  EXPECT_TRUE(ground_.LandingLights.empty());
  EXPECT_TRUE(Sent().empty());
  // Kind 1, the player's own drop: flies from the player, then the drop
  // queue is answered (empty: 23/1).
  Receive(item(5, 1));
  ASSERT_NE(ground_.At(2), nullptr);
  EXPECT_FALSE(ground_.At(2)->Shown);
  ASSERT_EQ(ground_.LandingLights.size(), 1u);
  EXPECT_EQ(ground_.LandingLights[0].GroundIndex, 2);
  EXPECT_EQ(Sent(), (Strings{Request(1)}));
  FlyAll();
  EXPECT_TRUE(ground_.LandingLights.empty());
  EXPECT_TRUE(ground_.At(2)->Shown) << "shown where it landed";
  // Kind 2 from the NPC the player talks to; without one it lies there at once.
  GroundItemLinks().TalkNpcPoint = [](int32_t& x, int32_t& y) {
    x = 50;
    y = 60;
    return true;
  };
  Receive(item(5, 2));
  EXPECT_FALSE(ground_.At(3)->Shown);
  EXPECT_EQ(ground_.LandingLights.size(), 1u);
  GroundItemLinks().TalkNpcPoint = nullptr;
  Receive(item(5, 2));
  EXPECT_TRUE(ground_.At(4)->Shown);
  // A value above 65,535 fails before anything is placed.
  EXPECT_THROW(Receive(item(65'536, 0)), net::RangeError);
  EXPECT_EQ(ground_.At(5), nullptr);
  EXPECT_EQ(ground_.Count, 4);
  // A full table ignores it.
  for (int32_t i = 1; i <= TGdThingManage::kEntries; ++i)
    if (!ground_.At(i)) ground_.GroundItems[size_t(i)] = std::make_unique<TGdThing>();
  // The entries above were filled directly, past the counting, so the count is set by hand.
  ground_.Count = 255;
  Receive(item(5, 1));
  EXPECT_EQ(ground_.Count, 255);
  // Sent() was last drained after the kind 1 drop, so this also shows that the two kind 2 drops
  // and the failed one sent nothing.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GroundItemsTest, MoneyArrivesWithItsPileAndFliesOnlyWithALongerBody) {
  // The amounts sit at edges of the ranges: 99 is still the first pile and 100 the second, 99,999
  // the fourth and 100,000 the fifth. Zero and negative amounts also take the fifth.
  const struct {
    int32_t Amount;
    const char* Picture;
  } piles[] = {{1, "GdMoney1"},       {99, "GdMoney1"},     {100, "GdMoney2"},
               {9'999, "GdMoney3"},   {10'000, "GdMoney4"}, {99'999, "GdMoney4"},
               {100'000, "GdMoney5"}, {0, "GdMoney5"},      {-5, "GdMoney5"}};
  for (const auto& p : piles)
    EXPECT_EQ(MoneyPictureName(p.Amount), p.Picture) << p.Amount;
  Receive(fixtures::BodyWriter(23, 18).i32(700).u16(10).u16(20).take());
  ASSERT_NE(ground_.At(1), nullptr);
  EXPECT_TRUE(ground_.At(1)->Shown);
  EXPECT_EQ(ground_.At(1)->LabelText(), "700 gold");
  Receive(fixtures::BodyWriter(23, 18).i32(70).u16(10).u16(20).u8(1).take());
  EXPECT_FALSE(ground_.At(2)->Shown);
  EXPECT_EQ(ground_.LandingLights.size(), 1u);
  EXPECT_EQ(ground_.Count, 2);
}

TEST_F(GroundItemsTest, RemovalFliesToThePlayerOnlyWithALongerBodyAndIgnoresBadIndexes) {
  Receive(GroundList({{1, 5, kHerb, 900, 800, 0}, {2, 6, 40, 900, 800, 0}}));
  // The removed object is destroyed, so a pointer hit left on it would dangle; the removal has to
  // clear it.
  InputDevice->FStopObject = ground_.At(5);
  Receive(fixtures::BodyWriter(23, 2).u16(5).take());
  EXPECT_EQ(ground_.At(5), nullptr);
  EXPECT_EQ(InputDevice->FStopObject, nullptr);
  EXPECT_TRUE(ground_.FlyingLights.empty());
  EXPECT_EQ(ground_.Count, 1);
  // By now entry 5 is empty too; an empty or outside index must neither throw nor lower the count.
  for (uint16_t bad : {0, 5, 256})
    Receive(fixtures::BodyWriter(23, 2).u16(bad).take());
  EXPECT_EQ(ground_.Count, 1);
  // The extra byte is 0, so it is its presence and not its value that starts the flight.
  Receive(fixtures::BodyWriter(23, 2).u16(6).u8(0).take());
  EXPECT_EQ(ground_.At(6), nullptr);
  EXPECT_EQ(ground_.FlyingLights.size(), 1u);
  EXPECT_EQ(ground_.Count, 0);
  FlyAll();
  EXPECT_TRUE(ground_.FlyingLights.empty());
  // The count never goes below 0.
  ground_.GroundItems[8] = std::make_unique<TGdThing>();
  // The object was put in without counting, so the count is already 0 and a plain decrement would
  // give -1.
  ground_.Remove(8, false);
  EXPECT_EQ(ground_.Count, 0);
}

TEST_F(GroundItemsTest, APickUpNeedsReachAndRoomExceptForMoney) {
  struct Case {
    const char* Name;
    int32_t Dx, Dy;
    Strings Texts;
    bool Sends;
  };
  // Reach is judged on each axis by itself: 170 px on both axes is about 240 px in a straight
  // line, yet the request goes out, while 171 on either axis is refused.
  const Case cases[] = {
      {"170 px away", 170, -170, {}, true},
      {"171 px across", 171, 0, {"Too far away"}, false},
      {"171 px up", 0, -171, {"Too far away"}, false},
  };
  for (const Case& c : cases) {
    shown_.clear();
    ground_.ClearAll();
    Receive(GroundList({{1, 12, kSword, uint16_t(1'000 + c.Dx), uint16_t(800 + c.Dy), 0}}));
    Release(*ground_.At(12));
    Strings texts;
    for (const auto& [text, ms] : shown_)
      texts.push_back(text);
    EXPECT_EQ(texts, c.Texts) << c.Name;
    EXPECT_EQ(Sent(), c.Sends ? Strings{Request(2, {12, 0})} : Strings{}) << c.Name;
  }
  EXPECT_EQ(shown_.back().second, 1'500);

  // A full bag refuses an item but not money; a stack with room takes it.
  for (uint8_t slot = 1; slot <= 49; ++slot)
    Put(slot, kSword, 1);
  // With slots 1 to 49 taken by swords, no slot is free; the three herbs in slot 50 are a stack
  // that can still take a fourth.
  Put(50, kHerb, 3);
  shown_.clear();
  Receive(GroundList(
      {{1, 20, kSword, 1'000, 800, 0}, {2, 21, 9, 1'000, 800, 0}, {1, 22, kHerb, 1'000, 800, 0}}));
  Release(*ground_.At(20));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], (std::pair<std::string, int32_t>{"Not enough space", 1'200}));
  EXPECT_TRUE(Sent().empty());
  Release(*ground_.At(21));
  EXPECT_EQ(Sent(), (Strings{Request(2, {21, 0})}));
  Release(*ground_.At(22));
  EXPECT_EQ(Sent(), (Strings{Request(2, {22, 0})}));

  // A game master's clicks ask nothing.
  player_->CharId = 150;
  Release(*ground_.At(21));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GroundItemsTest, ClearingEmptiesEveryEntryAndTheNextListRebuilds) {
  Receive(GroundList({{1, 5, kHerb, 1, 1, 0}, {2, 250, 3, 1, 1, 0}}));
  ground_.ClearAll();
  EXPECT_EQ(ground_.Count, 0);
  for (int32_t i = 1; i <= TGdThingManage::kEntries; ++i)
    ASSERT_EQ(ground_.At(i), nullptr) << i;
  Receive(GroundList({{1, 5, kHerb, 1, 1, 0}}));
  EXPECT_EQ(ground_.Count, 1);
}

TEST_F(GroundItemsTest, TheItemsFollowTheViewAndTheLightsWaitForTheEndOfABattle) {
  Receive(GroundList({{1, 5, kHerb, 640, 480, 0}}));
  ground_.UpdateAll();
  const TViewFrame view = CurrentViewFrame();
  EXPECT_EQ(ground_.At(5)->ScreenX, 640 - view.ViewX);
  EXPECT_EQ(ground_.At(5)->ScreenY, 480 - view.ViewY);
  Receive(fixtures::BodyWriter(23, 2).u16(5).u8(0).take());
  player_->BattleState = 1;
  // 50 frames of 30 ms are 1.5 seconds of clock time in which the light must not finish; it flies
  // on once the battle state returns to 0.
  for (int i = 0; i < 50; ++i) {
    clock_.Advance(30);
    ground_.UpdateLights();
  }
  EXPECT_EQ(ground_.FlyingLights.size(), 1u);
  player_->BattleState = 0;
  FlyAll();
  EXPECT_TRUE(ground_.FlyingLights.empty());
}

}  // namespace
}  // namespace itemtest
