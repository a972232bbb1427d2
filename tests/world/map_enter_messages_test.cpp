// Major 4 (and another character's major-3 record): the world list always
// hears of the character; only one on the local map takes an actor slot.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/map_presence.h"

namespace presence {
namespace {

using Strings = std::vector<std::string>;

// The other-character record: id, three look bytes, map, x, y, then the
// world list's part, the state byte last.
std::string Record(uint8_t major, uint32_t id, uint16_t map, uint16_t x, uint16_t y,
                   uint8_t state) {
  return Bytes(major).u32(id).fill(3).u16(map).u16(x).u16(y).fill(20, 9).u8(state);
}

class MapEnter : public PresenceTest {};

TEST_F(MapEnter, OnTheLocalMapTakesASlotAndStandsThere) {
  ASSERT_TRUE(Dispatch(Record(4, 7'000, kHere, 300, 200, 3)));
  const int32_t slot = PlayerSlotById(7'000);
  ASSERT_GE(slot, 1);
  const TPlayers& p = *PlayersArray[size_t(slot)];
  EXPECT_EQ(p.PosX, 300);
  EXPECT_EQ(p.PosY, 200);
  EXPECT_EQ(p.StateByte, 3);
  EXPECT_EQ(p.Entered, 1);
  EXPECT_EQ(uint16_t(p.PlayerMapNo), kHere);
  EXPECT_EQ(calls_,
            (Strings{"World 34 @0", "Watch 7000 @0", "Count " + std::to_string(slot) + " @0"}));
}

TEST_F(MapEnter, OnAnotherMapReachesOnlyTheWorldList) {
  ASSERT_TRUE(Dispatch(Record(4, 7'000, kElsewhere, 300, 200, 3)));
  EXPECT_EQ(PlayerSlotById(7'000), 0);
  EXPECT_EQ(calls_, (Strings{"World 34 @0", "Watch 7000 @0"}));
}

TEST_F(MapEnter, TheSameIdAgainKeepsItsSlotAndIsCountedOnce) {
  ASSERT_TRUE(Dispatch(Record(4, 7'000, kHere, 300, 200, 3)));
  const int32_t slot = PlayerSlotById(7'000);
  const TPlayers* first = PlayersArray[size_t(slot)].get();
  ASSERT_TRUE(Dispatch(Record(4, 7'000, kHere, 340, 260, 4)));
  EXPECT_EQ(PlayerSlotById(7'000), slot);
  EXPECT_EQ(PlayersArray[size_t(slot)].get(), first);
  EXPECT_EQ(first->PosX, 340);
  EXPECT_EQ(first->StateByte, 4);
  EXPECT_EQ(std::count_if(calls_.begin(), calls_.end(),
                          [](const std::string& c) { return c.rfind("Count", 0) == 0; }),
            1);
}

TEST_F(MapEnter, AGameMasterShowsFigure206WhateverItsRecordSays) {
  ASSERT_TRUE(Dispatch(Record(4, kGmId, kHere, 300, 200, 0)));
  const TPlayers& p = *PlayersArray[size_t(PlayerSlotById(kGmId))];
  EXPECT_EQ(p.LookVariant, 0);
  EXPECT_EQ(p.BodyPicture, 206);
}

TEST_F(MapEnter, AnotherCharactersMajor3SkipsTheMonitorAndClearsEntered) {
  // The world entry hands over from the third step; its own world-list call
  // is the world entry's hook, not this one.
  ASSERT_TRUE(Dispatch(Record(3, 7'000, kHere, 300, 200, 3)));
  const int32_t slot = PlayerSlotById(7'000);
  ASSERT_GE(slot, 1);
  EXPECT_EQ(PlayersArray[size_t(slot)]->Entered, 0);
  EXPECT_EQ(calls_, (Strings{"Count " + std::to_string(slot) + " @0"}));
}

TEST_F(MapEnter, SlotsOutsideTheTableAndShortRecordsChangeNothing) {
  for (const int32_t answer : {0, -1, kMaxPlayerSlot + 1}) {
    MapPresenceLinks().FindPlayerSlot = [answer](uint32_t) { return answer; };
    EXPECT_TRUE(Dispatch(Record(4, 7'000, kHere, 300, 200, 3))) << answer;
  }
  MapPresenceLinks().FindPlayerSlot = {};
  // Cut before the map (which reads 0) and an empty record.
  EXPECT_TRUE(Dispatch(Bytes(4).u32(7'000).u8(1)));
  EXPECT_TRUE(Dispatch(Bytes(4)));
  for (int32_t s = 1; s <= kMaxPlayerSlot; ++s)
    ASSERT_FALSE(PlayersArray[size_t(s)]) << s;
}

TEST_F(MapEnter, AFullTableEndsTheMessageSilently) {
  for (int32_t s = 1; s <= kMaxPlayerSlot; ++s) {
    PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
    PlayersArray[size_t(s)]->CharId = 100'000 + uint32_t(s);
  }
  EXPECT_TRUE(Dispatch(Record(4, 7'000, kHere, 300, 200, 3)));
  EXPECT_EQ(PlayerSlotById(7'000), 0);
}

}  // namespace
}  // namespace presence
