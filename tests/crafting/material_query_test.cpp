// The material query: what a drop takes, the paid question and the
// answer's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "tests/crafting/item_services_fixture.h"
#include "world/world_links.h"

namespace {

using namespace servicetest;

// Drives the query window through its real entry points: SetUp stocks slots 1 to 5, grants two
// points and shows the window. The tests then drop items, confirm the paid question and feed raw
// reply bytes in, reading the outcome from the window's fields, the shown texts and the sent
// bytes.
class MaterialQuery : public ItemServicesTest {
 protected:
  void SetUp() override {
    ItemServicesTest::SetUp();
    // This link is global and outlives the fixture, so TearDown sets it back to null before the
    // base class cleans up.
    world::WorldLinks().InWorld = [] { return true; };
    PutItem(1, kBlade);
    PutItem(2, kCrate);
    PutItem(3, kStick);
    PutItem(4, kSled);
    PutItem(5, kSealed);
    player_.MallPoints = 2;
    query_->Show();
  }
  void TearDown() override {
    world::WorldLinks().InWorld = nullptr;
    ItemServicesTest::TearDown();
  }
};

TEST_F(MaterialQuery, ADropTakesOneCellOrLineItemsOfTheBag) {
  // The empty icon draws no picture.
  EXPECT_EQ(query_->ItemIcon->PictureIndex, -1);
  struct Case {
    int slot;
    uint16_t id;
    Shown shown;
    bool placed;
  } cases[] = {
      {9, 5999, {}, false},  // the id lies in no slot
      {2, kCrate, {{"Can't place", 1'000}}, false},
      {4, kSled, {{"Can't place", 1'000}}, false},
      {5, kSealed, {{"Can't put in query", 2'000}}, false},
      {3, kStick, {}, true},
  };
  // Reset empties the window first, so ItemId speaks for this drop alone. The accepted stick comes
  // last because the checks after the loop read the slot and name it leaves behind.
  for (const Case& c : cases) {
    query_->Reset();
    query_->DropItem(c.slot, c.id);
    EXPECT_EQ(TakeShown(), c.shown) << c.id;
    EXPECT_EQ(query_->ItemId != 0, c.placed) << c.id;
  }
  EXPECT_EQ(query_->Slot, 3);
  EXPECT_EQ(query_->NameText, "Stick");
  // The blade does lie in slot 1, so the refusal comes from the battle state and not from a
  // missing item.
  player_.BattleState = 4;
  query_->DropItem(1, kBlade);
  EXPECT_EQ(TakeShown(), (Shown{{"Cant repair inbattle", 1'000}}));
}

TEST_F(MaterialQuery, TheQueryCostsTwoPointsAndTheAnswerFillsTheRows) {
  query_->DropItem(1, kBlade);
  player_.MallPoints = 1;
  query_->QueryClick();
  EXPECT_EQ(TakeShown(), (Shown{{"Insufficient points", 1'000}}));
  player_.MallPoints = 2;
  query_->QueryClick();
  Answer(confirm_, "Price 2 pts. Sure to check?");
  // The id travels low byte first, and the last byte matches the blade's slot, 1.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{std::string("\x17\x67") + char(kBlade & 0xFF) +
                                                  char(kBlade >> 8) + "\x01"});
  // The explicit length keeps the zero byte, where a plain literal would end. Here 07 and 0C
  // become the answers 7 and 12, and the codes 3, 0, 5 fill rows 1 to 3, the zero leaving row 2
  // blank.
  Receive(std::string("\x17\xA6\x01\x07\x0C\x03\x00\x05", 8));
  EXPECT_EQ(query_->AnswerA, 7);
  EXPECT_EQ(query_->AnswerB, 12);
  EXPECT_EQ(query_->Materials[1].Name, "Yellow Clay");
  EXPECT_EQ(query_->Materials[2].Name, "");
  EXPECT_EQ(query_->Materials[3].Name, "Red Iron");
  // The button does nothing while an answer is shown.
  net_.ClearSent();
  query_->QueryClick();
  EXPECT_TRUE(confirm_.OnOK == nullptr);
  // Codes past the five rows are dropped and logged.
  platform::SetDeveloperLog(&net_.Log);
  // Seven codes follow the two answers: 1 to 5 fill the rows, 6 and 7 are the two bytes counted in
  // the log.
  Receive(std::string("\x17\xA6\x01\x01\x02\x01\x02\x03\x04\x05\x06\x07", 12));
  EXPECT_EQ(query_->Materials[5].Name, "Red Iron");
  ASSERT_FALSE(net_.Log.Lines().empty());
  EXPECT_EQ(net_.Log.Lines().back(), "23/166: 2 bytes past the five materials dropped");
  Receive(std::string("\x17\xA6\x02", 3));
  EXPECT_EQ(TakeShown(), (Shown{{"Can't put in query", 2'000}}));
  // A hidden window drops the answer.
  query_->CloseClick();
  Receive(std::string("\x17\xA6\x01\x09\x09\x01", 6));
  EXPECT_EQ(query_->AnswerA, -1);
}

}  // namespace
