// The garage: where a dropped vehicle parks (23/92), the take-out's refusals
// (23/93), the places the server fills and empties (23/153, 23/154,
// 23/156), its window (23/157) and the outcome texts of 23/155.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/park_form.h"
#include "items/item_icon.h"
#include "net/field_codec.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Bodies = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kCar = 48100;    // a name as long as the table holds
constexpr uint16_t kScoot = 48101;  // of 5

class ParkTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kCar, "ABCDEFGHIJKLMN");
    AddItem(w, kScoot, "Scoot");
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    // Only the park messages are registered, so Receive can reach no other window's handlers.
    net_.emplace(std::initializer_list<nettest::Family>{RegisterParkMessages});
    form_.emplace();
    ParkForm = &*form_;
  }
  // Undoes SetUp from the end: ParkForm is nulled before the form it points into is destroyed, and
  // ItemTable before items_ goes with the fixture.
  void TearDown() override {
    ParkForm = nullptr;
    form_.reset();
    net_.reset();
    ItemTable = nullptr;
    PicDbTest::TearDown();
  }
  // Bodies are written with their leading 23, like the sent ones they sit beside. The dispatcher
  // takes that number as its own argument, hence the substr(1).
  void Receive(const std::string& body) {
    net_->Connect.Handlers.DispatchMessage(23, std::string_view(body).substr(1));
  }
  // One 11-byte garage entry.
  static std::string Entry(uint16_t item, uint32_t value, uint16_t value16) {
    // Low byte first: item in bytes 0 and 1, value in 5 and 6, value16 in 9 and 10. Just two bytes
    // of value are written, so keep it below 65536; 300 goes out as 44, 1 (44 + 256).
    return B({item & 0xFF, item >> 8, 0, 0, 0, int(value & 0xFF), int(value >> 8), 0, 0,
              value16 & 0xFF, value16 >> 8});
  }
  int32_t ItemAt(int slot) const { return form_->Slots[size_t(slot)]->ItemId; }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  std::optional<nettest::NetSession> net_;
  std::optional<TParkForm> form_;
  Shown shown_;
  // Declared after shown_, so it is destroyed first and its callback cannot reach a dead vector.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

TEST_F(ParkTest, TheServerFillsShowsAndEmptiesThePlaces) {
  // The list fills places 1 to 4 in order. Item 0 leaves a place empty, so the first free one is
  // 2.
  Receive(B({23, 153}) + Entry(kCar, 300, 7) + Entry(0, 0, 0) + Entry(kScoot, 1, 2) +
          Entry(0, 0, 0));
  EXPECT_EQ(ItemAt(1), kCar);
  EXPECT_EQ(form_->Slots[1]->Value1, 300u);
  EXPECT_EQ(form_->Slots[1]->Content, 7);
  EXPECT_EQ(form_->Slots[2]->Count, 1) << "an empty entry counts 1 too";
  EXPECT_EQ(ItemAt(3), kScoot);
  EXPECT_EQ(form_->FreeSlot(), 2);

  // The single-place message names its place in the byte after the four item bytes: 2 here, 5 in
  // the refused one below.
  Receive(B({23, 154, kScoot & 0xFF, kScoot >> 8, 0, 0, 2, 5, 0, 0, 0, 1, 0}));
  EXPECT_EQ(ItemAt(2), kScoot);
  EXPECT_THROW(Receive(B({23, 154, kCar & 0xFF, kCar >> 8, 0, 0, 5, 5, 0, 0, 0, 1, 0})),
               net::RangeError);
  EXPECT_EQ(ItemAt(2), kScoot) << "place 5 does not exist: nothing changes";
  EXPECT_EQ(form_->FreeSlot(), 4);

  Receive(B({23, 157, 2}));
  EXPECT_FALSE(form_->Visible);
  Receive(B({23, 157, 1}));
  EXPECT_TRUE(form_->Visible);
  // 156 carries no place number and empties the garage, so the first free place is 1 again.
  Receive(B({23, 156}));
  EXPECT_EQ(ItemAt(1), 0);
  EXPECT_EQ(form_->FreeSlot(), 1);
  EXPECT_EQ(shown_, (Shown{{"Parking is full", 1000}}));
}

TEST_F(ParkTest, ADropOnATakenPlaceParksInTheFirstFreeOne) {
  Receive(B({23, 153}) + Entry(kCar, 0, 0) + Entry(kCar, 0, 0) + Entry(0, 0, 0) + Entry(0, 0, 0));
  // Place 1 is taken, so the request names 3 instead; place 4 is free and is kept. The place is
  // the last byte sent, after the 12 or 13 passed in.
  form_->DropItem(12, 1);
  form_->DropItem(13, 4);
  EXPECT_EQ(net_->Sent(), (Bodies{B({23, 92, 0, 0, 12, 3}), B({23, 92, 0, 0, 13, 4})}));
  Receive(B({23, 153}) + Entry(kCar, 0, 0) + Entry(kCar, 0, 0) + Entry(kCar, 0, 0) +
          Entry(kCar, 0, 0));
  net_->ClearSent();
  form_->DropItem(12, 2);
  // Place 0 is out of range: it sends nothing and adds no text of its own, as the single text
  // below shows.
  form_->TakeOut(0);
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(shown_, (Shown{{"It's full, can't add", 2000}}));
  Receive(B({23, 156}));
  form_->TakeOut(2);
  EXPECT_TRUE(net_->Sent().empty()) << "an empty place gives nothing back";
}

TEST_F(ParkTest, TheOutcomeTextsAreCutTo30Characters) {
  struct Case {
    std::string body;
    std::string text;
  };
  // Results 1 and 3 carry an item; the bodies of 2, 4, 5 and 6 end after the result, so no item
  // may be read for them.
  const auto with = [](int result, uint16_t item) {
    return B({23, 155, result, item & 0xFF, item >> 8, 0, 0});
  };
  // The car's 14 letters and the 17 of "Placed in parking" make 31, so the last "g" is lost. For
  // result 3 the name is cut as well: 14 characters of "Vehicle taken ", 12 of the name, then the
  // 4 of "success" that still fit.
  const Case cases[] = {
      {with(1, kCar), "ABCDEFGHIJKLMNPlaced in parkin"},
      {with(1, kScoot), "ScootPlaced in parking"},
      {with(3, kCar), "Vehicle taken ABCDEFGHIJKLsucc"},
      {with(3, kScoot), "Vehicle taken Scootsuccess"},
      {B({23, 155, 2}), "Unable to use "},
      {B({23, 155, 4}), "Parking is full"},
      {B({23, 155, 5}), "Not available in trasport"},
      {B({23, 155, 6}), "Not enough point"},
  };
  for (const Case& c : cases) {
    shown_.clear();
    Receive(c.body);
    EXPECT_EQ(shown_, (Shown{{c.text, 1000}})) << c.text;
  }
  shown_.clear();
  Receive(B({23, 155, 7}));
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
