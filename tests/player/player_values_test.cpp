// The local player's small values from the server's replies, read through
// the dispatcher, and the small rules other parts ask: the worn chat item,
// the part-slot search and the queue of dropped items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_values.h"
#include "tests/player/player_net.h"

namespace player_values_test {

using fixtures::BodyWriter;

constexpr uint16_t kDesign = 30'001, kPlain = 30'002;

// Binds small skill and item tables to the globals that the value handlers look things up in, so a
// test can send a reply and then read the player's fields.
class PlayerValues : public ::testing::Test {
 protected:
  PlayerValues() {
    RegisterPlayerValueMessages(w_.Connect.Handlers, w_.Connect.Builders);
    TFConnect::SetComposer(nullptr);
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    // Key 40 is the place of this skill in SkillGrades, so a test gives the player the skill by
    // writing SkillGrades[40].
    skills.Add().U16(tables::skill_field::Id, 14'014).U16(tables::skill_field::Key, 40);
    skills_.LoadFromBytes(skills.Write(), {}, notices);
    SkillTable = &skills_;
    fixtures::TableFileWriter items(tables::kItemLayout);
    // Sub kind 103 is what lets kDesign into the book slots; kPlain exists in the table without
    // it.
    items.Add().U16(tables::item_field::Id, kDesign).U8(tables::item_field::SubKind, 103);
    items.Add().U16(tables::item_field::Id, kPlain);
    items_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &items_;
  }
  ~PlayerValues() override {
    SkillTable = nullptr;
    ItemTable = nullptr;
  }

  // The dispatch result is dropped, so these tests judge a message only by what it changes.
  void Send(BodyWriter body) { w_.Connect.DispatchBody(body.take()); }
  TPlayer& P() { return w_.Player; }

  TFSkill skills_;
  TFItem items_;
  PlayerNet w_;
};

TEST_F(PlayerValues, ProgressValuesAreCapped) {
  struct Case {
    uint8_t Minor;
    uint8_t SkillLevel;
    // Minor 38 is capped at a fixed 10,000. The cap of minor 33 grows by 1,000 for each skill
    // level: at level 2 it is 12,000, so 12,500 is cut to 12,000 and 11,000 passes unchanged.
    uint16_t Sent, Stored;
  } cases[] = {
      {38, 0, 12'000, 10'000}, {38, 0, 9'000, 9'000},   {33, 0, 10'500, 10'000},
      {33, 2, 12'500, 12'000}, {33, 2, 11'000, 11'000},
  };
  for (const Case& c : cases) {
    P().SkillGrades[40] = c.SkillLevel;
    Send(BodyWriter(5, c.Minor).u16(c.Sent));
    EXPECT_EQ(c.Minor == 33 ? P().Mastery : P().ExpShare, c.Stored)
        << int(c.Minor) << " " << c.Sent << " at level " << int(c.SkillLevel);
  }
  // One byte cannot fill the two-byte value, so Mastery keeps the 11,000 of the last case.
  Send(BodyWriter(5, 33).u8(1));
  EXPECT_EQ(P().Mastery, 11'000) << "a short body changes nothing";
}

TEST_F(PlayerValues, BookSlotsTakeDesignsOrNothingInSlotsOneToTen) {
  Send(BodyWriter(5, 13).u8(1).u16(kDesign));
  Send(BodyWriter(5, 24).u8(10).u16(kDesign));
  EXPECT_EQ(P().BookcaseItems[1], kDesign);
  EXPECT_EQ(P().BookDeskItems[10], kDesign);
  // Slots 11 and 0 lie just outside the range at either end; both are dropped, and index 0 of the
  // array stays unused.
  Send(BodyWriter(5, 13).u8(11).u16(kDesign));
  Send(BodyWriter(5, 13).u8(0).u16(kDesign));
  Send(BodyWriter(5, 13).u8(1).u16(kPlain));
  EXPECT_EQ(P().BookcaseItems[1], kDesign) << "a plain item is refused";
  EXPECT_EQ(P().BookcaseItems[0], 0);
  // Item 0 is no design, yet it is accepted as the way to empty a slot.
  Send(BodyWriter(5, 24).u8(10).u16(0));
  EXPECT_EQ(P().BookDeskItems[10], 0) << "0 takes the book out";
}

TEST_F(PlayerValues, TheReturnPointIsSavedByOneAndKeptByZero) {
  Send(BodyWriter(5, 21).u8(1));
  EXPECT_TRUE(P().RecordPointSaved);
  // Sent while a point is saved, to show that 0 leaves the mark alone and that only 2 removes it.
  Send(BodyWriter(5, 21).u8(0));
  EXPECT_TRUE(P().RecordPointSaved);
  Send(BodyWriter(5, 21).u8(2));
  EXPECT_FALSE(P().RecordPointSaved);
}

TEST_F(PlayerValues, TheWornChatItemAndPartSlotsAreSearchedInOrder) {
  EXPECT_EQ(P().WornChatItemKind(), 0);
  P().CostumeLooks[12].ItemId = 34'266;
  EXPECT_EQ(P().WornChatItemKind(), 3);
  P().CostumeLooks[3].ItemId = 34'076;
  EXPECT_EQ(P().WornChatItemKind(), 2) << "34076 comes first";
  // Owner 0 is the player, and 1 to 10 are the pets.
  EXPECT_EQ(P().FindPartSlotItem(0, 34'266), 12);
  P().Pets[4] = std::make_unique<TFollowNpc>(-1, 0);
  P().Pets[4]->CostumeLooks[5].ItemId = 34'132;
  EXPECT_EQ(P().FindPartSlotItem(4, 34'132), 5);
  // Pet 3 does not wear the item, and 11 and -1 name no pet. All give 0, which here means not
  // found.
  for (const int32_t who : {3, 11, -1})
    EXPECT_EQ(P().FindPartSlotItem(who, 34'132), 0) << who;
}

TEST_F(PlayerValues, ThePetOfASlotIsOneOfSlotsOneToTen) {
  for (const int32_t slot : {1, 10})
    P().Pets[size_t(slot)] = std::make_unique<TFollowNpc>(-1, 0);
  // Slot 0 is filled on purpose, so the null expected for it below comes from the range check and
  // not from an empty place.
  P().Pets[0] = std::make_unique<TFollowNpc>(-1, 0);
  EXPECT_EQ(LocalPlayerPet(1), P().Pets[1].get());
  EXPECT_EQ(LocalPlayerPet(10), P().Pets[10].get());
  P().Pets[3].reset();
  for (const int32_t slot : {0, 3, 11, -1})
    EXPECT_EQ(LocalPlayerPet(slot), nullptr) << slot;
  // The pointer is put back after the check, since the fixture's own player must stay the local
  // one for the teardown.
  TPlayer* player = LocalPlayer;
  LocalPlayer = nullptr;
  EXPECT_EQ(LocalPlayerPet(1), nullptr);
  LocalPlayer = player;
}

TEST_F(PlayerValues, TheDropQueueHoldsTwentyAndLetsThemGoOnePieceAtATime) {
  EXPECT_FALSE(P().PopDropQueue());
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{nettest::B({23, 1})})
      << "an empty queue asks the server";
  w_.ClearSent();
  // The first entry holds two pieces and the others one, so the twenty entries hold 21 pieces. The
  // limit counts entries, not pieces.
  for (uint16_t i = 1; i <= 20; ++i)
    EXPECT_TRUE(P().QueueDrop(uint16_t(100 + i), i == 1 ? 2 : 1));
  EXPECT_FALSE(P().QueueDrop(999, 1));
  EXPECT_TRUE(P().PopDropQueue());
  EXPECT_EQ(P().DropQueue[1].ItemId, 101) << "a count of 2 stays at the head";
  EXPECT_EQ(P().DropQueue[1].Count, 1);
  // This takes the last piece of 101, so the entry goes and the rest move up by one: 102 reaches
  // the head and 120 moves from slot 20 to 19.
  EXPECT_TRUE(P().PopDropQueue());
  EXPECT_EQ(P().DropQueue[1].ItemId, 102);
  EXPECT_EQ(P().DropQueue[19].ItemId, 120);
  EXPECT_EQ(P().DropQueue[20].Count, 0) << "the last slot is free again";
  EXPECT_TRUE(P().QueueDrop(999, 1));
  EXPECT_EQ(P().DropQueue[20].ItemId, 999);
  // Only popping an empty queue sends 23/1; popping pieces leaves the connection quiet.
  EXPECT_TRUE(w_.Sent().empty());
}

}  // namespace player_values_test
